/*
 * Plays queued MIDI stream buffers in step with the audio it renders. Callers prepare buffers,
 * queue them with Out and start playback with Restart. For each output block, MixInto walks the
 * records, sends each event to the sink at the frame its delta time falls on, and renders the
 * sink's sound between events. All state sits behind one mutex; finished buffers are flagged done,
 * and records that ask for it are reported to the position callback.
 */
#include "platform/snd/midi_stream_device.h"

#include <cmath>

namespace platform::snd {

namespace {

// Little-endian 32-bit word.
std::uint32_t Word(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Time that rounds to nothing at output rates.
constexpr double TICK_EPSILON = 1e-9;

}  // namespace

const char* MidiResultText(MidiResult result)
{
    switch (result) {
    case MidiResult::Ok: return "no error";
    case MidiResult::InvalidParameter: return "invalid parameter";
    case MidiResult::Unprepared: return "header not prepared";
    case MidiResult::StillPlaying: return "buffer still in the queue";
    }
    return "unknown error";
}

MidiStreamDevice::MidiStreamDevice(std::unique_ptr<MidiEventSink> sink, PositionCallback onPosition)
    : m_sink(std::move(sink)), m_onPosition(std::move(onPosition))
{
}

MidiResult MidiStreamDevice::SetTimeDivision(std::uint32_t division)
{
    // The low 16 bits must be nonzero and no bits may be set above them.
    if ((division & 0xFFFF) == 0 || division > 0xFFFF) return MidiResult::InvalidParameter;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_division = division;
    return MidiResult::Ok;
}

MidiResult MidiStreamDevice::Prepare(MidiStreamBuffer& buffer)
{
    if (!buffer.data || buffer.bufferLength == 0) return MidiResult::InvalidParameter;
    std::lock_guard<std::mutex> lock(m_mutex);
    buffer.flags |= midi::BUFFER_PREPARED;
    return MidiResult::Ok;
}

MidiResult MidiStreamDevice::Unprepare(MidiStreamBuffer& buffer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (buffer.flags & midi::BUFFER_IN_QUEUE) return MidiResult::StillPlaying;
    buffer.flags &= ~midi::BUFFER_PREPARED;
    return MidiResult::Ok;
}

MidiResult MidiStreamDevice::Out(MidiStreamBuffer& buffer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!(buffer.flags & midi::BUFFER_PREPARED)) return MidiResult::Unprepared;
    if (buffer.flags & midi::BUFFER_IN_QUEUE) return MidiResult::StillPlaying;
    if (!buffer.data || buffer.bytesRecorded > buffer.bufferLength || buffer.bytesRecorded % 4 != 0)
        return MidiResult::InvalidParameter;
    // Done is cleared so the caller can watch for it again on completion.
    buffer.flags = (buffer.flags & ~midi::BUFFER_DONE) | midi::BUFFER_IN_QUEUE;
    // A buffer queued onto an empty queue starts reading at its first record.
    if (m_queue.empty()) m_readOffset = 0;
    m_queue.push_back(&buffer);
    return MidiResult::Ok;
}

MidiResult MidiStreamDevice::Restart()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bRunning = true;
    return MidiResult::Ok;
}

MidiResult MidiStreamDevice::Pause()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Notes are turned off only on a running device; the queue and elapsed time are kept, so
    // Restart resumes where playback stopped.
    if (m_bRunning) m_sink->AllNotesOff();
    m_bRunning = false;
    return MidiResult::Ok;
}

MidiResult MidiStreamDevice::Stop()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Queued buffers are marked done without any position callback.
    ReturnAllLocked();
    m_elapsedTicks = 0.0;
    m_bRunning = false;
    m_sink->AllNotesOff();
    return MidiResult::Ok;
}

bool MidiStreamDevice::IsRunning() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bRunning;
}

double MidiStreamDevice::TicksPerFrameLocked(int sampleRate) const
{
    double ticksPerSecond;
    if (m_division & 0x8000) {
        // SMPTE: minus the frames per second in the high byte (-29 is 29.97
        // drop-frame), ticks per frame in the low byte.
        int fps = -static_cast<int>(static_cast<std::int8_t>(m_division >> 8));
        // For example, 0xE728 has high byte -25 and 40 ticks per frame: 25 x 40 gives 1000 ticks a
        // second.
        double rate = fps == 29 ? 29.97 : fps;
        ticksPerSecond = rate * static_cast<double>(m_division & 0xFF);
    } else {
        // Tempo is in microseconds per quarter note: division 96 at tempo 500000 gives 192 ticks a
        // second, or 0.004 ticks per frame at 48000 Hz.
        ticksPerSecond = static_cast<double>(m_division) * 1e6 / static_cast<double>(m_tempo);
    }
    return ticksPerSecond / sampleRate;
}

void MidiStreamDevice::FinishFrontLocked()
{
    MidiStreamBuffer& b = *m_queue.front();
    b.flags = (b.flags & ~midi::BUFFER_IN_QUEUE) | midi::BUFFER_DONE;
    m_queue.pop_front();
    m_readOffset = 0;
}

void MidiStreamDevice::ReturnAllLocked()
{
    while (!m_queue.empty()) FinishFrontLocked();
}

void MidiStreamDevice::PlayRecordLocked(std::vector<MidiStreamBuffer*>& reports)
{
    MidiStreamBuffer& b = *m_queue.front();
    const std::uint32_t at = m_readOffset;
    const std::uint8_t* rec = b.data + at;
    const std::uint32_t event = Word(rec + 8);
    std::uint32_t size = midi::RECORD_BYTES;
    if (event & midi::EVENT_LONG) {
        const std::uint32_t length = event & 0xFFFFFF;
        // Long data is padded to whole words: a length of 5 takes 8 bytes after the record header.
        size += (length + 3) & ~3u;
        // A record that runs past the recorded bytes ends the buffer.
        if (size > b.bytesRecorded - at) {
            FinishFrontLocked();
            return;
        }
        m_sink->LongMessage(rec + midi::RECORD_BYTES, length);
    } else {
        const std::uint32_t kind = (event >> 24) & 0x3F;
        if (kind == midi::EVENT_SHORT) m_sink->ShortMessage(event & 0xFFFFFF);
        // A tempo of 0 is ignored, so the tick-rate division never divides by zero.
        if (kind == midi::EVENT_TEMPO && (event & 0xFFFFFF) != 0) m_tempo = event & 0xFFFFFF;
    }
    // b.offset points at the record that asked for the callback.
    if (event & midi::EVENT_CALLBACK) {
        b.offset = at;
        reports.push_back(&b);
    }
    m_readOffset += size;
    // The buffer ends when no full record header remains after this one.
    if (m_readOffset + midi::RECORD_BYTES > b.bytesRecorded) FinishFrontLocked();
}

void MidiStreamDevice::MixInto(float* out, int frames, int channels, int sampleRate)
{
    std::vector<MidiStreamBuffer*> reports;
    std::lock_guard<std::mutex> lock(m_mutex);
    int pos = 0;
    while (pos < frames) {
        float* at = out + static_cast<std::size_t>(pos) * static_cast<std::size_t>(channels);
        // When the device is stopped, the queue is empty or there is no sample rate, the rest of
        // the block is only rendered.
        if (!m_bRunning || m_queue.empty() || sampleRate <= 0) {
            m_sink->Render(at, frames - pos, channels, sampleRate);
            break;
        }
        MidiStreamBuffer& b = *m_queue.front();
        if (m_readOffset + midi::RECORD_BYTES > b.bytesRecorded) {
            FinishFrontLocked();
            continue;
        }
        const double delta = Word(b.data + m_readOffset);
        // Ticks still to wait before this record, after the time already spent since the last
        // event.
        const double need = delta - m_elapsedTicks;
        if (need <= TICK_EPSILON) {
            // Overshoot past the event carries over to the next one, so rounding to whole frames
            // does not drift.
            m_elapsedTicks = need < 0 ? -need : 0.0;
            PlayRecordLocked(reports);
            continue;
        }
        const double perFrame = TicksPerFrameLocked(sampleRate);
        // The epsilon keeps a quotient such as 2500.0000001 from rounding up an extra frame. With
        // 10 ticks to wait at 0.004 ticks per frame this gives 2500 frames, or the block's
        // remainder if fewer are left.
        const double wait = std::ceil(need / perFrame - TICK_EPSILON);
        const int n = wait >= frames - pos ? frames - pos : static_cast<int>(wait);
        m_sink->Render(at, n, channels, sampleRate);
        m_elapsedTicks += n * perFrame;
        pos += n;
    }
    // Callbacks run after the whole block is rendered, in the order the records played, with the
    // mutex still held.
    if (m_onPosition)
        for (MidiStreamBuffer* b : reports) m_onPosition(*b);
}

}  // namespace platform::snd
