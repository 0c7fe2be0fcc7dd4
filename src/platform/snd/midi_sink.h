#pragma once
// Where the MIDI stream device sends the messages it plays: the synthesizer
// (which also makes the sound) or, in tests, a recording of what was sent
// and when.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::snd {

class MidiEventSink {
public:
    virtual ~MidiEventSink() = default;
    // A message of up to three bytes packed status first from the low byte.
    virtual void ShortMessage(std::uint32_t packed) = 0;
    // A system-exclusive message with its F0 or F7 byte.
    virtual void LongMessage(const std::uint8_t* data, std::size_t bytes) = 0;
    // Every sounding note ends (pause, stop, reset).
    virtual void AllNotesOff() = 0;
    // Adds the next `frames` frames of sound to `out`.
    virtual void Render(float* out, int frames, int channels, int sampleRate) = 0;
};

// One message as the recording sink saw it: the output frame it came at and
// its bytes; empty bytes stand for all notes off.
struct RecordedMidiEvent {
    long long frame = 0;
    std::vector<std::uint8_t> bytes;
};

// What a recording sink saw; shared with whoever reads it.
class MidiRecording {
public:
    void Add(RecordedMidiEvent e);
    std::vector<RecordedMidiEvent> Events() const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::vector<RecordedMidiEvent> m_events;
};

// Makes no sound; counts the frames it is asked for as its clock.
class RecordingMidiSink : public MidiEventSink {
public:
    explicit RecordingMidiSink(std::shared_ptr<MidiRecording> recording) : m_recording(std::move(recording)) {}
    void ShortMessage(std::uint32_t packed) override;
    void LongMessage(const std::uint8_t* data, std::size_t bytes) override;
    void AllNotesOff() override;
    void Render(float* out, int frames, int channels, int sampleRate) override;

private:
    std::shared_ptr<MidiRecording> m_recording;
    long long m_frame = 0;
};

}  // namespace platform::snd
