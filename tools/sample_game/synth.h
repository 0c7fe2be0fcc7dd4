#pragma once
// A small tone generator for the sound effects and the Ogg music: square,
// triangle and sine waves and noise, with pitch slides and plain envelopes.
// Everything is computed the same way on every run.
#include <string>
#include <vector>

constexpr int SYNTH_RATE = 22050;

enum SynthWave { WAVE_SQUARE, WAVE_TRIANGLE, WAVE_SINE, WAVE_NOISE };

// One part of a sound: the wave slides from f0 to f1 Hz over nMs
// milliseconds at the volume (0..1), fading from full to dVolumeEnd times it.
struct cToneSegment {
    SynthWave nWave;
    double f0;
    double f1;
    int nMs;
    double dVolume;
    double dVolumeEnd;
};

// The segments one after another, the phase running on between them.
std::vector<float> RenderTones(const std::vector<cToneSegment>& vecSegment);

// Adds a note into the buffer at sample nStart: nLength samples of the wave
// at the frequency, with a short attack and a decay to dSustain of its level.
void MixNote(std::vector<float>& vecOut, size_t nStart, size_t nLength, SynthWave nWave, double dFrequency,
             double dVolume, double dSustain);

// A mono 16-bit PCM WAV file of the samples (each clamped to -1..1).
std::string EncodeWav16(const std::vector<float>& vecSample, int nRate);
