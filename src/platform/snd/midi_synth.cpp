/*
 * Finds a sound font, builds FluidSynth synthesizers on it, and hands each one out as a shared
 * pointer whose deleter resets it and puts it back into a small idle pool, keyed by sample rate
 * and font path. AcquireMidiSynth first searches that pool under its mutex. Only on a miss does it
 * create settings, a synthesizer and load the font, which is the slow step the pool avoids.
 * SynthMidiSink turns packed short messages and system exclusive bytes into FluidSynth calls. Its
 * Render adds the synthesizer's stereo output into the mixer's block.
 */
#include "platform/snd/midi_synth.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace platform::snd {

namespace {

// Where Debian's General MIDI font package puts its file, and the system's
// chosen default font.
const char* const SYSTEM_SOUND_FONTS[] = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
};

// FluidSynth's own default (0.2) is far quieter than recorded music; at 1.0
// a two-part tune peaks near 0.4, leaving headroom for fuller arrangements.
constexpr double SYNTH_GAIN = 1.0;
// A synthesizer coming back when two are already idle first evicts the oldest one (the front),
// which is then destroyed.
constexpr std::size_t MAX_IDLE_SYNTHS = 2;

// Guarded by its mutex because the deleter of an acquired synthesizer runs on whatever thread
// drops the last reference.
struct SynthPool {
    std::mutex mutex;
    std::vector<std::unique_ptr<MidiSynth>> idle;
};

SynthPool& Pool()
{
    static SynthPool pool;
    return pool;
}

void QuietFluidLog()
{
    static std::once_flag once;
    // call_once lets concurrent first acquisitions replace FluidSynth's log handler at every level
    // exactly once, before any synthesizer is made.
    std::call_once(once, [] {
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(level, nullptr, nullptr);
    });
}

}  // namespace

std::optional<std::filesystem::path> FindSoundFont(std::string* why)
{
    std::error_code ec;
    // A set but empty variable counts as unset; a set one that names no file fails outright, with
    // no fallback to the system fonts.
    if (const char* chosen = std::getenv(SOUND_FONT_VARIABLE); chosen && *chosen) {
        // Passing `ec` makes filesystem errors read as "not a file" instead of throwing.
        if (std::filesystem::is_regular_file(chosen, ec)) return std::filesystem::path(chosen);
        if (why) *why = std::string(SOUND_FONT_VARIABLE) + " names no file: " + chosen;
        return std::nullopt;
    }
    // The first listed path that exists wins.
    for (const char* path : SYSTEM_SOUND_FONTS)
        if (std::filesystem::is_regular_file(path, ec)) return std::filesystem::path(path);
    if (why) *why = "no General MIDI sound font (package timgm6mb-soundfont)";
    return std::nullopt;
}

MidiSynth::~MidiSynth()
{
    if (m_synth) delete_fluid_synth(m_synth);
    if (m_settings) delete_fluid_settings(static_cast<fluid_settings_t*>(m_settings));
}

void MidiSynth::RenderInto(float* out, int frames, int channels, float gain)
{
    if (frames <= 0) return;
    // Left and right share one scratch buffer: for 512 frames it holds 1024 floats, left at 0..511
    // and right at 512..1023, each written with stride 1.
    m_scratch.resize(static_cast<std::size_t>(frames) * 2);
    float* left = m_scratch.data();
    float* right = left + frames;
    // On a failed write the block is left as it was, so this source adds silence.
    if (fluid_synth_write_float(m_synth, frames, left, 0, 1, right, 0, 1) != FLUID_OK) return;
    for (int i = 0; i < frames; ++i) {
        // Mono gets the average of both sides; any other channel count is written as two
        // interleaved channels per frame.
        if (channels == 1) {
            out[i] += 0.5f * (left[i] + right[i]) * gain;
        } else {
            out[2 * i] += left[i] * gain;
            out[2 * i + 1] += right[i] * gain;
        }
    }
}

void MidiSynth::Reset()
{
    fluid_synth_system_reset(m_synth);
}

std::shared_ptr<MidiSynth> AcquireMidiSynth(int nSampleRate, std::string* why)
{
    auto font = FindSoundFont(why);
    if (!font) return nullptr;
    std::unique_ptr<MidiSynth> synth;
    {
        std::lock_guard<std::mutex> lock(Pool().mutex);
        auto& idle = Pool().idle;
        // Both rate and font must match, so a synthesizer built for another device rate or another
        // font is never reused.
        auto it = std::find_if(idle.begin(), idle.end(),
                               [&](const auto& s) { return s->m_nRate == nSampleRate && s->m_font == *font; });
        if (it != idle.end()) {
            synth = std::move(*it);
            idle.erase(it);
        }
    }
    if (!synth) {
        QuietFluidLog();
        synth.reset(new MidiSynth);
        fluid_settings_t* settings = new_fluid_settings();
        // Stored before the null check so the destructor frees it on any later failure return.
        synth->m_settings = settings;
        if (!settings) {
            if (why) *why = "FluidSynth settings could not be made";
            return nullptr;
        }
        fluid_settings_setnum(settings, "synth.sample-rate", nSampleRate);
        fluid_settings_setnum(settings, "synth.gain", SYNTH_GAIN);
        synth->m_synth = new_fluid_synth(settings);
        synth->m_nRate = nSampleRate;
        synth->m_font = *font;
        // The final 1 asks FluidSynth to reset its presets after loading; a failed load returns
        // null and the unique_ptr destroys the half-built synthesizer.
        if (!synth->m_synth || fluid_synth_sfload(synth->m_synth, font->c_str(), 1) == FLUID_FAILED) {
            if (why) *why = "FluidSynth could not load the sound font " + font->string();
            return nullptr;
        }
    }
    // Reused and new synthesizers alike reach the caller with notes off and controllers at their
    // start.
    synth->Reset();
    return std::shared_ptr<MidiSynth>(synth.release(), [](MidiSynth* p) {
        std::unique_ptr<MidiSynth> back(p);
        // Reset happens outside the pool lock; only the pool bookkeeping holds it.
        back->Reset();
        std::lock_guard<std::mutex> lock(Pool().mutex);
        auto& idle = Pool().idle;
        if (idle.size() >= MAX_IDLE_SYNTHS) idle.erase(idle.begin());
        idle.push_back(std::move(back));
    });
}

void SynthMidiSink::ShortMessage(std::uint32_t packed)
{
    fluid_synth_t* s = m_synth->Get();
    // Status sits in the low byte, data 1 in bits 8..14, data 2 in bits 16..22: 0x00403C90 gives
    // status 0x90, channel 0, d1 0x3C, d2 0x40.
    const int status = static_cast<int>(packed & 0xFF);
    const int chan = status & 0x0F;
    const int d1 = static_cast<int>((packed >> 8) & 0x7F);
    const int d2 = static_cast<int>((packed >> 16) & 0x7F);
    switch (status & 0xF0) {
    case 0x80: fluid_synth_noteoff(s, chan, d1); break;
    case 0x90: fluid_synth_noteon(s, chan, d1, d2); break;
    case 0xA0: fluid_synth_key_pressure(s, chan, d1, d2); break;
    case 0xB0: fluid_synth_cc(s, chan, d1, d2); break;
    case 0xC0: fluid_synth_program_change(s, chan, d1); break;
    case 0xD0: fluid_synth_channel_pressure(s, chan, d1); break;
    // Pitch bend joins two 7-bit values low part first: d1 = 0, d2 = 0x40 gives 8192.
    case 0xE0: fluid_synth_pitch_bend(s, chan, d1 | (d2 << 7)); break;
    default: break;  // system messages carry nothing for the synthesizer
    }
}

void SynthMidiSink::LongMessage(const std::uint8_t* data, std::size_t bytes)
{
    // FluidSynth takes the body without F0 and the closing F7.
    if (bytes < 2 || data[0] != 0xF0) return;
    // Dropping F0 leaves bytes - 1, and a closing F7 takes one more: six bytes ending in F7 pass
    // four, starting at data + 1.
    std::size_t n = bytes - 1;
    if (data[bytes - 1] == 0xF7) --n;
    fluid_synth_sysex(m_synth->Get(), reinterpret_cast<const char*>(data + 1), static_cast<int>(n), nullptr, nullptr,
                      nullptr, 0);
}

void SynthMidiSink::AllNotesOff()
{
    // Channel -1 applies it to every channel.
    fluid_synth_all_notes_off(m_synth->Get(), -1);
}

void SynthMidiSink::Render(float* out, int frames, int channels, int)
{
    m_synth->RenderInto(out, frames, channels, 1.0f);
}

}  // namespace platform::snd
