/*
 * Records MIDI messages for tests, stamped with the output frame they arrived at. The shared
 * recording takes its mutex on each call, so a reader can copy the events while the sink adds
 * them.
 */
#include "platform/snd/midi_sink.h"

namespace platform::snd {

void MidiRecording::Add(RecordedMidiEvent e)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_events.push_back(std::move(e));
}

std::vector<RecordedMidiEvent> MidiRecording::Events() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_events;
}

void MidiRecording::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_events.clear();
}

void RecordingMidiSink::ShortMessage(std::uint32_t packed)
{
    std::uint8_t status = packed & 0xFF;
    // Data bytes as a MIDI message of this status carries them.
    std::size_t n = status >= 0xC0 && status < 0xE0 ? 2 : 3;
    RecordedMidiEvent e{m_frame, {}};
    for (std::size_t i = 0; i < n; ++i) e.bytes.push_back(static_cast<std::uint8_t>(packed >> (8 * i)));
    m_recording->Add(std::move(e));
}

void RecordingMidiSink::LongMessage(const std::uint8_t* data, std::size_t bytes)
{
    m_recording->Add({m_frame, std::vector<std::uint8_t>(data, data + bytes)});
}

void RecordingMidiSink::AllNotesOff()
{
    m_recording->Add({m_frame, {}});
}

void RecordingMidiSink::Render(float*, int frames, int, int)
{
    // out is left untouched; only the clock advances.
    m_frame += frames;
}

}  // namespace platform::snd
