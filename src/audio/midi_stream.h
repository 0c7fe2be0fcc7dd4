#pragma once
// The program's own MIDI player: one file played through the MIDI stream
// device, two buffers of 24000 bytes filled in turn from the rebuilt image.
// A callback thread of the player's own refills a buffer when its last
// record has played, and at the end record rewinds and, when looping,
// starts again. The thread ends before the player is freed.
#include "audio/smf_file.h"
#include "core/thread.h"
#include "platform/snd/mixer.h"
#include "platform/snd/midi_stream_device.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

// The thread message of a position report; lParam is the buffer.
constexpr UINT MM_MOM_POSITIONCB = 0x3CA;

class cMidiStream : public cSmfFile {
public:
    explicit cMidiStream(const char* szFileName);
    ~cMidiStream() override;

    // Starts or resumes playing.
    void Restart(int bLoop);
    // 0 stops and rewinds; 1 pauses while playing.
    void Stop(int bPause);

    int m_nState = 0;  // 0 stopped, 1 playing, 2 paused
    // Position reports given to the callback thread and not yet handled.
    int PendingCallbacks() const { return m_nPosted.load() - m_nHandled.load(); }

private:
    void Open();
    void Close();
    void OutLocked();
    void RestartLocked(int bLoop);
    void StopLocked(int bPause);
    void OnPosition(const platform::snd::MidiStreamBuffer& Header);
    void LogResult(const char* szWhat, platform::snd::MidiResult nResult) const;
    // False, with its report-log line, when there is no output to call.
    bool HasOutput(const char* szWhat) const;
    static unsigned MidiCallbackThread(void* pArg);

    std::mutex m_Mutex;
    int m_nCurBuf = 0;
    std::shared_ptr<platform::snd::MidiStreamDevice> m_hStream;
    std::unique_ptr<platform::snd::StreamAttachment> m_pOutput;
    std::vector<platform::snd::MidiStreamBuffer> m_pHeaders;
    std::vector<std::vector<uint8_t>> m_vecBuffers;
    uint8_t m_nBuffers = 2;
    int m_nBufSize = 24000;
    size_t m_nPos = SMF_FIRST_EVENT;
    uint32_t m_dwCarryDelta = 0;
    int m_bLoop = 0;
    cThread m_hThread;
    std::atomic<int> m_nPosted{0};
    std::atomic<int> m_nHandled{0};
};
