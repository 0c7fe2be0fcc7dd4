#pragma once
// Sound effects: every sound the game can make is loaded at start-up into a
// buffer of its own (with duplicates when it may overlap itself), so that
// playing is only a restart. The window thread plays the sounds the game
// thread requests; the menu cursor sound and the options screen's volume
// change come from the game thread itself.
#include "core/path_util.h"
#include "platform/snd/mixer.h"

#include <cstdint>
#include <memory>
#include <vector>

// One loaded sound.
struct DSSOUNDDATA {
    char szName[MAX_PATH] = {};  // the file the sound was loaded from
    // The copies: element 0 made from the WAV data, the others duplicates
    // sharing its memory. Empty while the sound is not loaded.
    std::vector<std::unique_ptr<platform::snd::SoundBuffer>> lpBuffers;
    int32_t nCount = 0;  // number of copies
    int32_t nNext = 0;   // the copy the next play uses
};

// One row of the source table: what to load into the sound list's slot.
struct DSSOUNDSOURCE {
    char szName[MAX_PATH] = {};  // the WAV path
    int32_t nCopies = 1;
    int32_t nVolume = 0;  // hundredths of a decibel; 0 leaves full volume
    int32_t bLoad = 1;    // 0 when the name could not be kept: the slot stays silent
};

// The sound list (system sounds 0..16, then Sound.dat entry k at 16 + k) and
// the table it is loaded from.
extern std::vector<DSSOUNDDATA> g_SoundList;
extern std::vector<DSSOUNDSOURCE> g_SoundSources;

// The sound device; null while sound is not set up. Every operation does
// nothing (and reports success where it reports anything) without it.
extern std::unique_ptr<platform::snd::Mixer> g_lpDirectSound;

// Play flag: keep playing from the start when the end is reached.
enum : uint32_t { DSPLAY_LOOPING = 1 };

// Opens the sound device. The primary format (samples per second, bits,
// channels) is what the game has always asked for its sound effects; as with
// a primary buffer under a system mixer it does not shape what is heard: the
// device runs in stereo at its own rate, each sound is converted to it from
// its own format, and music keeps its channels and its highs. With no usable
// device the null sink, running at NullFormat, takes its place, so this fails
// only when nothing can be set up at all.
int DS_Init(int nSamplesPerSec, int nBitsPerSample, int nChannels,
            platform::snd::Sink nSink = platform::snd::Sink::Device,
            const platform::snd::OutputFormat& NullFormat = {});

// Loads every entry of the list that is not loaded yet from its source row;
// nVolume non-zero overrides the rows' volumes. Remembers both tables for
// DSPlayCursorSound and DSRelease. Always 1.
int DSLoadSoundList(std::vector<DSSOUNDDATA>& SoundList, std::vector<DSSOUNDSOURCE>& SoundSources, int nVolume);
int DSLoadSound(DSSOUNDDATA& Sound, const char* szFileName, int nCopies, int nVolume);
int DSCreateBufferFromWave(std::unique_ptr<platform::snd::SoundBuffer>& lpBuffer, const char* szFileName);
int DSDuplicateBuffer(std::unique_ptr<platform::snd::SoundBuffer>& lpBuffer,
                      const platform::snd::SoundBuffer& Source);

// Plays the next copy of the sound from its start.
void DSPlaySound(DSSOUNDDATA& Sound, uint32_t dwFlags);
// Sets (or with bRelative 1 adds to) a copy's volume, kept within
// -10000..0; returns the volume set, 0 when the copy does not exist.
int DSSetVolume(DSSOUNDDATA& Sound, int nCopy, int nVolume, int bRelative);
int DSGetVolume(DSSOUNDDATA& Sound, int nCopy);
// Plays sound nSound of the remembered list once when nAxes bit 1 is set and
// the direction word holds left or right, and again when bit 2 is set and it
// holds up or down.
void DSPlayCursorSound(const uint16_t* pDir, int nAxes, int nSound);

void DSFreeSound(DSSOUNDDATA& Sound);
// Frees every sound of the remembered list and closes the device.
void DSRelease();
