/*
 * Holds the five tunes as data and turns a tune's bar roots into bass notes. SampleTunes builds
 * the list once from BuildTunes into a function-local static and hands out that one copy by
 * reference; BassLine works on any cTune, one bar root at a time.
 */
#include "tunes.h"

namespace {

// Key numbers of the notes used (middle C is 60).
enum : int {
    // 0 marks a rest; the other values count semitones, twelve to an octave.
    R = 0,
    D2 = 38, E2 = 40, F2 = 41, G2 = 43, A2 = 45, Bb2 = 46, C3 = 48, D3 = 50,
    E4 = 64, F4 = 65, G4 = 67, Gs4 = 68, A4 = 69, Bb4 = 70, B4 = 71,
    C5 = 72, D5 = 74, E5 = 76, F5 = 77, Fs5 = 78, G5 = 79, A5 = 81, B5 = 83,
    C6 = 84, D6 = 86, E6 = 88,
};

// General MIDI programs, counted from 0.
enum : int { PROG_SQUARE_LEAD = 80, PROG_FLUTE = 73, PROG_VIBRAPHONE = 11, PROG_FINGER_BASS = 33, PROG_ACOUSTIC_BASS = 32 };

// Each melody's lengths add up to 64 eighths, eight bars of EIGHTHS_PER_BAR, and each tune has
// eight bar roots, so melody and bass end together; each row of Title, for example, is 16 eighths,
// two bars.
std::vector<cTune> BuildTunes()
{
    return {
        {"Title", "タイトル", 120, PROG_SQUARE_LEAD, PROG_FINGER_BASS,
         {{E5, 2}, {G5, 2}, {C6, 2}, {G5, 2}, {A5, 2}, {G5, 2}, {E5, 4},
          {F5, 2}, {A5, 2}, {D6, 2}, {A5, 2}, {G5, 6}, {R, 2},
          {E5, 2}, {G5, 2}, {C6, 2}, {E6, 2}, {D6, 2}, {C6, 2}, {A5, 4},
          {B5, 2}, {D6, 2}, {G5, 2}, {B5, 2}, {C6, 6}, {R, 2}},
         {C3, C3, F2, G2, C3, F2, G2, C3}},
        {"WorldMap", "ワールドマップ", 100, PROG_FLUTE, PROG_ACOUSTIC_BASS,
         {{G4, 2}, {C5, 2}, {E5, 2}, {D5, 2}, {C5, 4}, {A4, 4},
          {F4, 2}, {A4, 2}, {C5, 2}, {B4, 2}, {G4, 8},
          {G4, 2}, {C5, 2}, {E5, 2}, {G5, 2}, {F5, 4}, {D5, 4},
          {E5, 2}, {D5, 2}, {B4, 2}, {D5, 2}, {C5, 8}},
         {C3, A2, F2, G2, C3, F2, G2, C3}},
        {"Challenge", "チャレンジ", 150, PROG_SQUARE_LEAD, PROG_FINGER_BASS,
         {{A4, 1}, {A4, 1}, {C5, 1}, {A4, 1}, {E5, 2}, {D5, 2}, {C5, 2}, {B4, 2}, {A4, 4},
          {F4, 1}, {F4, 1}, {A4, 1}, {F4, 1}, {C5, 2}, {B4, 2}, {A4, 2}, {Gs4, 2}, {E4, 4},
          {A4, 1}, {A4, 1}, {C5, 1}, {A4, 1}, {E5, 2}, {G5, 2}, {F5, 2}, {E5, 2}, {D5, 4},
          {C5, 2}, {B4, 2}, {Gs4, 2}, {B4, 2}, {A4, 8}},
         {A2, A2, F2, E2, A2, D3, E2, A2}},
        {"Option", "オプション", 90, PROG_VIBRAPHONE, PROG_ACOUSTIC_BASS,
         {{F5, 4}, {C5, 4}, {D5, 4}, {A4, 4}, {Bb4, 4}, {F4, 4}, {C5, 8},
          {A4, 4}, {C5, 4}, {F5, 4}, {E5, 4}, {D5, 2}, {E5, 2}, {F5, 2}, {G5, 2}, {F5, 8}},
         {F2, D2, Bb2, C3, F2, A2, Bb2, F2}},
        {"Stage", "ステージ", 132, PROG_SQUARE_LEAD, PROG_FINGER_BASS,
         {{G4, 2}, {B4, 2}, {D5, 2}, {B4, 2}, {C5, 2}, {E5, 2}, {D5, 4},
          {B4, 2}, {D5, 2}, {G5, 2}, {Fs5, 2}, {E5, 4}, {D5, 4},
          {C5, 2}, {E5, 2}, {A5, 2}, {G5, 2}, {Fs5, 2}, {E5, 2}, {D5, 4},
          {E5, 2}, {Fs5, 2}, {G5, 2}, {A5, 2}, {G5, 6}, {R, 2}},
         {G2, C3, G2, C3, A2, D3, C3, G2}},
    };
}

}  // namespace

const std::vector<cTune>& SampleTunes()
{
    // Built on the first call only and kept to program exit, so the returned reference stays
    // valid.
    static const std::vector<cTune> s_vecTunes = BuildTunes();
    return s_vecTunes;
}

std::vector<cNote> BassLine(const cTune& tune)
{
    std::vector<cNote> vec;
    for (int nRoot : tune.vecBarRoot) {
        // Four quarters (two eighths each) per bar, root then the key seven semitones up: a root
        // of C3 (48) gives 48, 55, 48, 55, so eight roots yield 32 notes.
        for (int i = 0; i < 4; ++i) vec.push_back({i % 2 == 0 ? nRoot : nRoot + 7, 2});
    }
    return vec;
}
