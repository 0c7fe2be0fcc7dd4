/*
 * Makes sound samples and writes them as WAV data. RenderTones plays a list of segments back to
 * back into float samples. MixNote adds one enveloped note into an existing buffer. EncodeWav16
 * packs floats into a mono 16-bit PCM file image. All three share WaveAt for the wave shapes and
 * EdgeFade for short fades at the ends, and each render or note starts a fresh cNoise, so the
 * output is the same on every run.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr double PI = 3.14159265358979323846;

// The noise source: the system's own random formula, so noise is the same
// on every run.
class cNoise {
public:
    double Next()
    {
        // Linear congruential step; bits 16 to 30 give a value from 0 to 32767, mapped to -1.0 ..
        // 1.0 (32767 / 16383.5 − 1 = 1.0).
        m_nState = m_nState * 214013u + 2531011u;
        return static_cast<double>((m_nState >> 16) & 0x7FFF) / 16383.5 - 1.0;
    }

private:
    // Every cNoise starts from the same seed, so it repeats the same sequence each time.
    uint32_t m_nState = 1;
};

double WaveAt(SynthWave nWave, double dPhase, cNoise& noise)
{
    // Keeps only the fractional part of the phase, so the phase may grow without limit. For the
    // triangle, p = 0 gives -1, 0.25 gives 0, 0.5 gives 1 and 1 returns to -1.
    const double p = dPhase - std::floor(dPhase);
    switch (nWave) {
        case WAVE_SQUARE: return p < 0.5 ? 1.0 : -1.0;
        case WAVE_TRIANGLE: return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
        case WAVE_SINE: return std::sin(2.0 * PI * p);
        // Noise ignores the phase and simply takes the next random value.
        case WAVE_NOISE: return noise.Next();
    }
    return 0.0;
}

// Short fades at both ends of a part keep it from clicking.
double EdgeFade(size_t i, size_t n)
{
    // The fade lasts SYNTH_RATE / 400 samples (2.5 ms). At the end, n − i counts down to 1, so the
    // last sample is scaled by 1 / nEdge rather than to zero.
    const size_t nEdge = SYNTH_RATE / 400;
    double d = 1.0;
    if (i < nEdge) d = static_cast<double>(i) / nEdge;
    if (n - i < nEdge) d = std::min(d, static_cast<double>(n - i) / nEdge);
    return d;
}

void Put16(std::string& s, uint32_t v)
{
    // Little-endian, as the WAV format requires.
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void Put32(std::string& s, uint32_t v)
{
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

}  // namespace

std::vector<float> RenderTones(const std::vector<cToneSegment>& vecSegment)
{
    std::vector<float> out;
    cNoise noise;
    // The phase carries across segments, so one tone joins the next without a jump in the wave.
    double dPhase = 0.0;
    for (const cToneSegment& seg : vecSegment) {
        // Multiplying by the rate before dividing by 1000 keeps lengths that are not whole
        // milliseconds' worth of samples from rounding to zero.
        const size_t n = static_cast<size_t>(seg.nMs) * SYNTH_RATE / 1000;
        // Noise is held for a stretch of samples set by the pitch, so that a
        // higher "pitch" gives a brighter hiss.
        double dHeld = 0.0;
        double dNoisePhase = 1.0;
        for (size_t i = 0; i < n; ++i) {
            // t runs from 0 to 1 across the segment, and pitch and volume both slide linearly with
            // it. A one-sample segment uses t = 0.
            const double t = n > 1 ? static_cast<double>(i) / (n - 1) : 0.0;
            const double f = seg.f0 + (seg.f1 - seg.f0) * t;
            double v;
            if (seg.nWave == WAVE_NOISE) {
                // A new random value comes each time this phase wraps, that is f times a second.
                // At 6000 Hz a value is held for SYNTH_RATE / 6000 samples.
                dNoisePhase += f / SYNTH_RATE;
                if (dNoisePhase >= 1.0) {
                    dNoisePhase -= std::floor(dNoisePhase);
                    dHeld = noise.Next();
                }
                v = dHeld;
            } else {
                v = WaveAt(seg.nWave, dPhase, noise);
                dPhase += f / SYNTH_RATE;
            }
            // The level moves from dVolume to dVolume × dVolumeEnd; for 0.5 and 0.1, the segment
            // ends at 0.05.
            const double dLevel = seg.dVolume * (1.0 + (seg.dVolumeEnd - 1.0) * t);
            out.push_back(static_cast<float>(v * dLevel * EdgeFade(i, n)));
        }
    }
    return out;
}

void MixNote(std::vector<float>& vecOut, size_t nStart, size_t nLength, SynthWave nWave, double dFrequency,
             double dVolume, double dSustain)
{
    cNoise noise;
    // A linear attack of SYNTH_RATE / 200 samples (5 ms) ramps the note in from silence.
    const size_t nAttack = SYNTH_RATE / 200;
    // Samples past the end of vecOut are dropped, and the note adds to what is already there
    // rather than replacing it.
    for (size_t i = 0; i < nLength && nStart + i < vecOut.size(); ++i) {
        const double t = static_cast<double>(i) / nLength;
        // The envelope decays linearly from 1 toward dSustain over the note.
        double dEnv = 1.0 - (1.0 - dSustain) * t;
        if (i < nAttack) dEnv *= static_cast<double>(i) / nAttack;
        dEnv *= EdgeFade(i, nLength);
        // The phase restarts at 0 for each note.
        const double dPhase = dFrequency * static_cast<double>(i) / SYNTH_RATE;
        vecOut[nStart + i] += static_cast<float>(WaveAt(nWave, dPhase, noise) * dVolume * dEnv);
    }
}

std::string EncodeWav16(const std::vector<float>& vecSample, int nRate)
{
    // Two bytes per sample; the RIFF size field, 36 + nData, is the file's total length minus the
    // 8 bytes of "RIFF" and the size itself.
    const uint32_t nData = static_cast<uint32_t>(vecSample.size() * 2);
    std::string s;
    s += "RIFF";
    Put32(s, 36 + nData);
    s += "WAVEfmt ";
    Put32(s, 16);
    // Format 1 (PCM) and one channel; the byte rate is rate × 2 and each block is 2 bytes of 16
    // bits.
    Put16(s, 1);
    Put16(s, 1);
    Put32(s, static_cast<uint32_t>(nRate));
    Put32(s, static_cast<uint32_t>(nRate) * 2);
    Put16(s, 2);
    Put16(s, 16);
    s += "data";
    Put32(s, nData);
    for (float f : vecSample) {
        // Clamped to ±1, then scaled to ±32767 and rounded; the cast to int16_t and then to
        // uint16_t stores it as two's complement.
        const double d = std::clamp(static_cast<double>(f), -1.0, 1.0);
        Put16(s, static_cast<uint16_t>(static_cast<int16_t>(std::lround(d * 32767.0))));
    }
    return s;
}
