#pragma once
// The MIDI stream device: buffers of timed MIDI events are queued and played
// in order on the audio thread, their delta times counted in ticks of the
// time division at the current tempo. An event flagged for it reports its
// position to the owner once it has played. The stream opens paused.
#include "platform/snd/midi_sink.h"
#include "platform/snd/stream_source.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace platform::snd {

// A buffer of stream records: each is {delta ticks, stream id, event} as
// three little-endian 32-bit words, a long event followed by its bytes padded
// to whole words. The memory stays the owner's.
struct MidiStreamBuffer {
    std::uint8_t* data = nullptr;
    std::uint32_t bufferLength = 0;
    std::uint32_t bytesRecorded = 0;
    std::uintptr_t user = 0;
    std::uint32_t flags = 0;
    // The record that made the last position report.
    std::uint32_t offset = 0;
};

namespace midi {
// Buffer flags.
constexpr std::uint32_t BUFFER_DONE = 0x1;
constexpr std::uint32_t BUFFER_PREPARED = 0x2;
constexpr std::uint32_t BUFFER_IN_QUEUE = 0x4;
// Event word: the kind in bits 24..29, the data below, two flags on top.
constexpr std::uint32_t EVENT_LONG = 0x80000000u;
constexpr std::uint32_t EVENT_CALLBACK = 0x40000000u;
constexpr std::uint32_t EVENT_SHORT = 0x00;
constexpr std::uint32_t EVENT_TEMPO = 0x01;
constexpr std::uint32_t RECORD_BYTES = 12;
// Microseconds per quarter note before a tempo event.
constexpr std::uint32_t DEFAULT_TEMPO = 500000;
}  // namespace midi

enum class MidiResult {
    Ok,
    InvalidParameter,
    Unprepared,
    StillPlaying,
};

const char* MidiResultText(MidiResult result);

class MidiStreamDevice : public StreamSource {
public:
    // Called on the audio thread when a flagged event has played, with its
    // buffer (`offset` names the record); must not call back into the device.
    using PositionCallback = std::function<void(MidiStreamBuffer&)>;

    MidiStreamDevice(std::unique_ptr<MidiEventSink> sink, PositionCallback onPosition);

    // Ticks per quarter note, or with the top bit set SMPTE frames and ticks
    // per frame.
    MidiResult SetTimeDivision(std::uint32_t division);
    MidiResult Prepare(MidiStreamBuffer& buffer);
    MidiResult Unprepare(MidiStreamBuffer& buffer);
    MidiResult Out(MidiStreamBuffer& buffer);
    MidiResult Restart();
    // Holds the position; sounding notes end.
    MidiResult Pause();
    // Every queued buffer comes back done, the position goes to the start,
    // sounding notes end; the stream stays paused.
    MidiResult Stop();

    bool IsRunning() const;

    void MixInto(float* out, int frames, int channels, int sampleRate) override;

private:
    double TicksPerFrameLocked(int sampleRate) const;
    // Plays the record at the front of the queue.
    void PlayRecordLocked(std::vector<MidiStreamBuffer*>& reports);
    void FinishFrontLocked();
    void ReturnAllLocked();

    mutable std::mutex m_mutex;
    std::unique_ptr<MidiEventSink> m_sink;
    PositionCallback m_onPosition;
    std::deque<MidiStreamBuffer*> m_queue;
    std::uint32_t m_readOffset = 0;  // in the front buffer
    double m_elapsedTicks = 0.0;     // since the previous event
    std::uint32_t m_division = 96;
    std::uint32_t m_tempo = midi::DEFAULT_TEMPO;
    bool m_bRunning = false;
};

}  // namespace platform::snd
