/*
 * Plays the rebuilt one-track image through a MIDI stream device whose sink comes from the music
 * back ends. OutLocked fills its fixed buffers in turn, starting at m_nPos. The device's position
 * reports go to the player's own thread, where OnPosition either refills the next buffer or, on
 * the end record, rewinds and maybe restarts. State changes and refills run under m_Mutex, and
 * m_nPosted and m_nHandled count the reports for PendingCallbacks.
 */
#include "audio/midi_stream.h"

#include "audio/midi_buffer_fill.h"
#include "audio/music_back_ends.h"
#include "core/report_log.h"

using platform::snd::MidiResult;
using platform::snd::MidiStreamBuffer;

cMidiStream::cMidiStream(const char* szFileName) : cSmfFile(szFileName)
{
    if (IsLoaded()) Open();
}

cMidiStream::~cMidiStream()
{
    if (IsLoaded()) Close();
}

void cMidiStream::LogResult(const char* szWhat, MidiResult nResult) const
{
    if (nResult != MidiResult::Ok)
        WriteReportLog("Midi %s %s %s", m_strFileName.c_str(), szWhat, platform::snd::MidiResultText(nResult));
}

bool cMidiStream::HasOutput(const char* szWhat) const
{
    // A player whose output did not open fails every call, and each says so.
    if (!m_hStream) WriteReportLog("Midi %s %s %s", m_strFileName.c_str(), szWhat, "no MIDI output");
    return m_hStream != nullptr;
}

void cMidiStream::Open()
{
    m_nCurBuf = 0;
    // Each header points into its buffer here, so neither vector may be resized while the device
    // holds a header.
    m_vecBuffers.assign(m_nBuffers, std::vector<uint8_t>(static_cast<size_t>(m_nBufSize)));
    m_pHeaders.assign(m_nBuffers, MidiStreamBuffer{});
    for (size_t i = 0; i < m_pHeaders.size(); ++i) {
        m_pHeaders[i].data = m_vecBuffers[i].data();
        m_pHeaders[i].bufferLength = static_cast<uint32_t>(m_nBufSize);
        m_pHeaders[i].user = i;
    }
    // The thread's queue exists once it is started, so the reports that the
    // device posts are never lost.
    m_hThread.Start(MidiCallbackThread, this);

    auto sink = GetMusicBackEnds().CreateMidiSink(MusicOutputRate());
    if (sink) {
        // The id is read after Start, so reports are posted to a thread whose queue already
        // exists.
        const DWORD dwThread = m_hThread.m_dwThreadId.load();
        m_hStream = std::make_shared<platform::snd::MidiStreamDevice>(
            std::move(sink), [this, dwThread](MidiStreamBuffer& Header) {
                ++m_nPosted;
                // A report that cannot be posted is counted as handled at once, so
                // PendingCallbacks still returns to zero.
                if (!PostThreadMessageA(dwThread, MM_MOM_POSITIONCB, 0, reinterpret_cast<LPARAM>(&Header))) ++m_nHandled;
            });
    }
    // Called only for its report-log line when no sink could be had.
    HasOutput("Open");
    if (HasOutput("Property")) {
        // The division is the big-endian word at image bytes 12 and 13; for example, 0x01 0xE0
        // gives 480.
        const uint32_t dwTimeDiv = static_cast<uint32_t>(m_vecImage[SMF_DIVISION_OFFSET]) << 8 |
                                   m_vecImage[SMF_DIVISION_OFFSET + 1];
        LogResult("Property", m_hStream->SetTimeDivision(dwTimeDiv));
        m_pOutput = AttachMusicStream(m_hStream);
    }
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_nPos = SMF_FIRST_EVENT;
    m_dwCarryDelta = 0;
    m_nState = 0;
    // Queues only one buffer; Restart from the stopped state queues the next one.
    OutLocked();
}

void cMidiStream::Close()
{
    // No more sound and no more reports, then the thread ends before the
    // buffers and the player go.
    m_pOutput.reset();
    // Output is detached, the device stopped and the thread joined before the headers are
    // unprepared and the device dropped. The thread reads headers and the device's callback
    // captures this.
    if (HasOutput("Reset")) LogResult("Reset", m_hStream->Stop());
    PostThreadMessageA(m_hThread.m_dwThreadId.load(), WM_QUIT, 0, 0);
    m_hThread.Wait();
    for (MidiStreamBuffer& Header : m_pHeaders)
        if (HasOutput("Unprepare")) LogResult("Unprepare", m_hStream->Unprepare(Header));
    if (HasOutput("Close")) m_hStream.reset();
}

void cMidiStream::OutLocked()
{
    // Past the image's end there is nothing left to send; the queued buffers simply drain.
    if (m_nPos >= m_vecImage.size()) return;
    MidiStreamBuffer& Header = m_pHeaders[static_cast<size_t>(m_nCurBuf)];
    // A buffer still in the device's queue is never refilled, so at most m_nBuffers buffers are in
    // flight.
    if (Header.flags & platform::snd::midi::BUFFER_IN_QUEUE) return;
    MIDIFILL fill = FillMidiBuffer(m_vecImage, m_nPos, Header.data, Header.bufferLength, m_dwCarryDelta,
                                   m_strFileName.c_str());
    m_nPos += fill.nConsumed;
    Header.bytesRecorded = fill.nWritten;
    Header.flags = 0;
    Header.offset = 0;
    if (HasOutput("Prepare")) LogResult("Prepare", m_hStream->Prepare(Header));
    if (HasOutput("Out")) LogResult("Out", m_hStream->Out(Header));
    // With two buffers the slots go 0, 1, 0, 1 and so on.
    m_nCurBuf = (m_nCurBuf + 1) % m_nBuffers;
}

void cMidiStream::Restart(int bLoop)
{
    if (!IsLoaded()) return;
    std::lock_guard<std::mutex> lock(m_Mutex);
    RestartLocked(bLoop);
}

void cMidiStream::RestartLocked(int bLoop)
{
    m_bLoop = bLoop;
    // While already playing, only the loop flag changes.
    if (m_nState == 1) return;
    if (HasOutput("Restart")) LogResult("Restart", m_hStream->Restart());
    const int nOld = m_nState;
    m_nState = 1;
    // A paused device keeps its queued buffers, so resuming needs no refill. Starting from stopped
    // queues one more.
    if (nOld == 2) return;
    OutLocked();
}

void cMidiStream::Stop(int bPause)
{
    if (!IsLoaded()) return;
    std::lock_guard<std::mutex> lock(m_Mutex);
    StopLocked(bPause);
}

void cMidiStream::StopLocked(int bPause)
{
    // Only 0 stops and rewinds. 1 pauses, and only while playing. Any other value does nothing.
    if (bPause == 0) {
        if (HasOutput("Stop")) LogResult("Stop", m_hStream->Stop());
        m_nState = 0;
        m_nPos = SMF_FIRST_EVENT;
        m_dwCarryDelta = 0;
        OutLocked();
    } else if (bPause == 1 && m_nState == 1) {
        if (HasOutput("Pause")) LogResult("Pause", m_hStream->Pause());
        m_nState = 2;
    }
}

void cMidiStream::OnPosition(const MidiStreamBuffer& Header)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const uint8_t* pRecord = Header.data + Header.offset;
    // The 32-bit word at bytes 8 to 11 of the reported record, read little-endian.
    const uint32_t dwEvent = static_cast<uint32_t>(pRecord[8]) | static_cast<uint32_t>(pRecord[9]) << 8 |
                             static_cast<uint32_t>(pRecord[10]) << 16 | static_cast<uint32_t>(pRecord[11]) << 24;
    if (IsMidiEndRecord(dwEvent)) {
        StopLocked(0);
        // The loop flag is checked after StopLocked has rewound, so a looping file starts again
        // from SMF_FIRST_EVENT.
        if (m_bLoop) RestartLocked(1);
    } else {
        OutLocked();
    }
}

unsigned cMidiStream::MidiCallbackThread(void* pArg)
{
    auto* pStream = static_cast<cMidiStream*>(pArg);
    MSG msg;
    // The loop runs until WM_QUIT makes GetMessageA return 0, or an error makes it return -1.
    while (GetMessageA(&msg, 0, 0, 0) > 0) {
        if (msg.message != MM_MOM_POSITIONCB) continue;
        pStream->OnPosition(*reinterpret_cast<const MidiStreamBuffer*>(msg.lParam));
        // The report is counted only after OnPosition returns, so a nonzero PendingCallbacks
        // covers one still being handled.
        ++pStream->m_nHandled;
    }
    return 0;
}
