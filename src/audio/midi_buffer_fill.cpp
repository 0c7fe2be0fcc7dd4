/*
 * Walks the MIDI image one event at a time from nPos, reading a variable-length delta and a status
 * byte. It writes 12-byte little-endian records until an end-of-track event, a full buffer or a
 * truncated event stops it. The caller continues the next buffer from nPos + nConsumed and passes
 * the same dwCarryDelta, so delta time from skipped events crosses buffer boundaries. An event
 * that does not fit is not consumed, so it starts the next buffer.
 */
#include "audio/midi_buffer_fill.h"

#include "audio/smf_file.h"
#include "core/report_log.h"

#include <algorithm>
#include <cstring>

namespace {

// Each record holds the delta at +0, the stream id at +4 (left zero by the clear) and the event
// word at +8.
constexpr uint32_t RECORD_BYTES = 12;

void PutWord(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t GetWord(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

// For example, MIDI_END_RECORD 0x40002FFF masked with 0xBFFFFFFF gives 0x2FFF, which matches. The
// mask clears only the report bit, so the long bit and the tempo byte still make other records
// differ.
bool IsMidiEndRecord(uint32_t dwEvent)
{
    // A short event of the bytes FF 2F 00; tempo and long records whose low
    // bits happen to match are not the end.
    return (dwEvent & 0xBFFFFFFFu) == 0x002FFF;
}

MIDIFILL FillMidiBuffer(const std::vector<uint8_t>& vecImage, size_t nPos, uint8_t* pBuffer, uint32_t nBufSize,
                        uint32_t& dwCarryDelta, const char* szFileName)
{
    // The clear also zeroes the stream words and the padding of long records.
    std::memset(pBuffer, 0, nBufSize);
    const uint8_t* const image = vecImage.data();
    const size_t end = vecImage.size();
    MIDIFILL fill;
    long nLast = -1;  // offset of the last record written
    size_t pos = nPos;
    // Sets the report bit on the last record written, if any record was written.
    auto flagLast = [&] {
        if (nLast >= 0) PutWord(pBuffer + nLast + 8, GetWord(pBuffer + nLast + 8) | MEVT_F_CALLBACK);
    };
    auto put = [&](uint32_t dwDelta, uint32_t dwEvent) {
        nLast = static_cast<long>(fill.nWritten);
        PutWord(pBuffer + fill.nWritten, dwDelta);
        PutWord(pBuffer + fill.nWritten + 8, dwEvent);
        fill.nWritten += RECORD_BYTES;
    };
    bool bStopped = false;
    while (pos < end && !bStopped) {
        uint32_t dwDelta = 0;
        int nVar = ReadVarLen(image + pos, end - pos, &dwDelta);
        size_t p = pos + static_cast<size_t>(nVar);
        // A bad delta, or a status byte past the image, stops the fill without consuming the
        // event.
        if (nVar == 0 || p >= end) break;
        // The carried delta is added, and the sum is capped at UINT32_MAX.
        const uint64_t nTime = std::min<uint64_t>(static_cast<uint64_t>(dwDelta) + dwCarryDelta, UINT32_MAX);
        const uint32_t dwTime = static_cast<uint32_t>(nTime);
        const uint8_t byStatus = image[p];
        const bool bRoom = fill.nWritten + RECORD_BYTES <= nBufSize;
        if (byStatus == 0xFF || byStatus == 0xF0 || byStatus == 0xF7) {
            // A meta event is FF, a type byte and then a length; a system-exclusive event has its
            // length right after the status byte.
            size_t nHead = byStatus == 0xFF ? 2 : 1;
            uint32_t dwLength = 0;
            int nField = p + nHead <= end ? ReadVarLen(image + p + nHead, end - p - nHead, &dwLength) : 0;
            const size_t data = p + nHead + static_cast<size_t>(nField);
            if (nField == 0 || dwLength > end - data) break;
            const size_t next = data + dwLength;
            const uint8_t byType = byStatus == 0xFF ? image[p + 1] : 0;
            // The end record already carries the report bit, and bStopped keeps flagLast from
            // touching it.
            if (byStatus == 0xFF && byType == 0x2F) {
                if (!bRoom) break;
                put(dwTime, MIDI_END_RECORD);
                dwCarryDelta = 0;
                pos = next;
                bStopped = true;
                continue;
            }
            // Other meta events, and tempo events not 3 bytes long, hand on their time. For
            // example, a meta at delta 10 followed by a note at delta 5 gives the note 15.
            if (byStatus == 0xFF && !(byType == 0x51 && dwLength == 3)) {
                dwCarryDelta = dwTime;
                pos = next;
                continue;
            }
            if (byStatus == 0xFF) {
                if (!bRoom) break;
                // The 3 tempo bytes go big-endian into the low 24 bits; for example 07 A1 20 gives
                // 0x0107A120.
                put(dwTime, MEVT_TEMPO | static_cast<uint32_t>(image[data]) << 16 |
                                static_cast<uint32_t>(image[data + 1]) << 8 | image[data + 2]);
            } else {
                // The status byte and the data are rounded up to 4 bytes. For example, a length of
                // 5 gives 6 bytes, padded to 8, so the record takes 20 bytes.
                const uint64_t nRecord = RECORD_BYTES + ((static_cast<uint64_t>(dwLength) + 1 + 3) & ~3ull);
                if (nRecord > nBufSize) {
                    WriteReportLog("Midi %s 長すぎるイベント（%u バイト）を飛ばします", szFileName,
                                   static_cast<unsigned>(dwLength + 1));
                    dwCarryDelta = dwTime;
                    pos = next;
                    continue;
                }
                // An event that fits an empty buffer but not the rest of this one waits for the
                // next buffer.
                if (fill.nWritten + nRecord > nBufSize) break;
                const uint32_t at = fill.nWritten;
                // The length in the event word counts the status byte that is stored before the
                // data.
                put(dwTime, MEVT_F_LONG | (dwLength + 1));
                pBuffer[at + RECORD_BYTES] = byStatus;
                std::memcpy(pBuffer + at + RECORD_BYTES + 1, image + data, dwLength);
                // This moves past the padded end instead of the 12 bytes put added.
                fill.nWritten = at + static_cast<uint32_t>(nRecord);
            }
            dwCarryDelta = 0;
            pos = next;
            continue;
        }
        // Status bytes C0..DF carry one data byte, other channel messages two.
        const size_t nData = byStatus >= 0xC0 && byStatus <= 0xDF ? 1 : 2;
        if (p + 1 + nData > end) break;
        if (!bRoom) break;
        uint32_t dwEvent = byStatus | static_cast<uint32_t>(image[p + 1]) << 8;
        if (nData == 2) dwEvent |= static_cast<uint32_t>(image[p + 2]) << 16;
        put(dwTime, dwEvent);
        dwCarryDelta = 0;
        pos = p + 1 + nData;
    }
    // Whatever stopped the fill short of an end event, the last record asks for a report when it
    // is played.
    if (!bStopped) flagLast();
    fill.nConsumed = pos - nPos;
    return fill;
}
