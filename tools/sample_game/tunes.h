#pragma once
// The five pieces of music of the sample game: a melody over a bass line of
// chord roots, eight bars of 4/4 each. The same notes are written as a MIDI
// file and rendered into an Ogg file.
#include <cstdint>
#include <vector>

// A melody note: MIDI key (0 for a rest) and its length in eighths.
struct cNote {
    int nKey;
    int nEighths;
};

struct cTune {
    // The file name under "bgm\" without extension ("Title" ...).
    const char* szName;
    const char* szTitle;
    int nTempo;
    // General MIDI programs of the melody and the bass.
    int nMelodyProgram;
    int nBassProgram;
    std::vector<cNote> vecMelody;
    // One bass key per bar; the bass plays root and fifth in quarters.
    std::vector<int> vecBarRoot;
};

constexpr int EIGHTHS_PER_BAR = 8;

// In the order of the scene music slots: title, world map, challenge,
// options, stage.
const std::vector<cTune>& SampleTunes();

// The bass line of a tune as notes.
std::vector<cNote> BassLine(const cTune& tune);
