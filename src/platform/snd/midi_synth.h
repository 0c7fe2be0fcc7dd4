#pragma once
// The General MIDI synthesizer: FluidSynth with a sound font found at run
// time. Loading the font takes a while, so synthesizers are kept for reuse
// once let go of.
#include "platform/snd/midi_sink.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct _fluid_synth_t;

namespace platform::snd {

// The variable that names a sound font file to use instead of the system's.
constexpr const char* SOUND_FONT_VARIABLE = "PLAYER_SOUNDFONT";

// The variable's file when it is set, else the General MIDI font of the
// system; empty (with the reason) when there is none.
std::optional<std::filesystem::path> FindSoundFont(std::string* why);

class MidiSynth {
public:
    ~MidiSynth();
    MidiSynth(const MidiSynth&) = delete;
    MidiSynth& operator=(const MidiSynth&) = delete;

    _fluid_synth_t* Get() const { return m_synth; }
    int SampleRate() const { return m_nRate; }
    // Adds `frames` frames of the synthesizer's sound times `gain` to `out`.
    void RenderInto(float* out, int frames, int channels, float gain);
    // Notes off, controllers and programs back to their start.
    void Reset();

private:
    friend std::shared_ptr<MidiSynth> AcquireMidiSynth(int, std::string*);
    MidiSynth() = default;

    void* m_settings = nullptr;
    _fluid_synth_t* m_synth = nullptr;
    int m_nRate = 0;
    std::filesystem::path m_font;
    std::vector<float> m_scratch;
};

// A synthesizer at that rate with the sound font in use, for the caller
// alone, reset; it goes back for reuse when the last reference goes. Null (with the reason) when no sound
// font is found or FluidSynth cannot start.
std::shared_ptr<MidiSynth> AcquireMidiSynth(int nSampleRate, std::string* why);

// The synthesizer as the MIDI stream device's sink.
class SynthMidiSink : public MidiEventSink {
public:
    explicit SynthMidiSink(std::shared_ptr<MidiSynth> synth) : m_synth(std::move(synth)) {}
    void ShortMessage(std::uint32_t packed) override;
    void LongMessage(const std::uint8_t* data, std::size_t bytes) override;
    void AllNotesOff() override;
    void Render(float* out, int frames, int channels, int sampleRate) override;

private:
    std::shared_ptr<MidiSynth> m_synth;
};

}  // namespace platform::snd
