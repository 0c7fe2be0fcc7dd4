#include "audio/smf_file.h"

#include "core/report_log.h"
#include "platform/win/file_ops.h"
#include "platform/win/host_path.h"

#include <algorithm>
#include <cstring>
#include <queue>

namespace {

// Music files larger than this are not read.
constexpr uint64_t MAX_SMF_BYTES = 16ull << 20;

uint32_t Big32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

uint32_t Big16(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) << 8 | p[1];
}

// One event of a track: its absolute tick, its status and the bytes after
// the status (a view into the file).
struct SMFEVENT {
    uint64_t nTick;
    uint8_t byStatus;
    const uint8_t* pBytes;
    uint32_t nBytes;
};

// The bytes an event takes after its status, read within [p, end): data
// bytes, or a length and that many bytes. 0 when it does not fit.
uint32_t EventSize(uint8_t byStatus, const uint8_t* p, const uint8_t* end)
{
    size_t nAvail = static_cast<size_t>(end - p);
    uint32_t nSize;
    if (byStatus == 0xFF || byStatus == 0xF0 || byStatus == 0xF7) {
        size_t nType = byStatus == 0xFF ? 1 : 0;
        if (nAvail < nType) return 0;
        uint32_t dwLength = 0;
        int nField = ReadVarLen(p + nType, nAvail - nType, &dwLength);
        if (nField == 0) return 0;
        uint64_t nTotal = nType + static_cast<uint64_t>(nField) + dwLength;
        if (nTotal > nAvail) return 0;
        nSize = static_cast<uint32_t>(nTotal);
    } else {
        nSize = byStatus >= 0xC0 && byStatus <= 0xDF ? 1 : 2;
        if (nSize > nAvail) return 0;
    }
    return nSize;
}

// The events of one track chunk's body up to its end-of-track event, or up
// to the chunk's end when the event is missing or the last one is cut.
// Returns the tick where the track ends (its last event when cut short).
uint64_t ParseTrack(const uint8_t* p, const uint8_t* end, std::vector<SMFEVENT>& vecOut)
{
    uint64_t nTick = 0;
    uint8_t byRunning = 0;
    while (p < end) {
        uint32_t dwDelta = 0;
        int nField = ReadVarLen(p, static_cast<size_t>(end - p), &dwDelta);
        if (nField == 0) break;
        p += nField;
        if (p >= end) break;
        uint8_t byStatus = byRunning;
        if (*p & 0x80) byStatus = *p++;
        // A data byte with no status to run on: the track is broken here.
        if (byStatus == 0) break;
        byRunning = byStatus;
        uint32_t nSize = EventSize(byStatus, p, end);
        if (nSize == 0) break;
        nTick += dwDelta;
        if (byStatus == 0xFF && p[0] == 0x2F) return nTick;
        vecOut.push_back({nTick, byStatus, p, nSize});
        p += nSize;
    }
    return nTick;
}

}  // namespace

int ReadVarLen(const uint8_t* pData, size_t nAvail, uint32_t* pValue)
{
    uint32_t dwValue = 0;
    for (int i = 0; i < 4 && static_cast<size_t>(i) < nAvail; ++i) {
        dwValue = (dwValue << 7) | (pData[i] & 0x7F);
        if (!(pData[i] & 0x80)) {
            *pValue = dwValue;
            return i + 1;
        }
    }
    return 0;
}

int WriteVarLen(uint8_t* pOut, uint32_t dwValue)
{
    if (dwValue > SMF_VARLEN_MAX) return 0;
    int n = dwValue < (1u << 7) ? 1 : dwValue < (1u << 14) ? 2 : dwValue < (1u << 21) ? 3 : 4;
    for (int i = 0; i < n; ++i) {
        uint8_t by = static_cast<uint8_t>((dwValue >> (7 * (n - 1 - i))) & 0x7F);
        pOut[i] = i + 1 < n ? static_cast<uint8_t>(by | 0x80) : by;
    }
    return n;
}

cSmfFile::cSmfFile(const char* szFileName) : m_strFileName(szFileName ? szFileName : "")
{
    Load(m_strFileName.c_str());
}

void cSmfFile::Load(const char* szFileName)
{
    m_vecImage.clear();
    auto host = platform::HostPath(szFileName ? szFileName : "");
    std::string data;
    if (!host || !platform::ReadWholeFile(*host, data, MAX_SMF_BYTES)) {
        WriteReportLog("Midi %s Create ファイルが開けません", szFileName ? szFileName : "");
        return;
    }
    m_vecImage = CheckHeader(reinterpret_cast<const uint8_t*>(data.data()), data.size());
}

std::vector<uint8_t> cSmfFile::CheckHeader(const uint8_t* pData, size_t nSize) const
{
    const char* szName = m_strFileName.c_str();
    if (nSize < 14 || std::memcmp(pData, "MThd", 4) != 0) {
        WriteReportLog("Midi %s Init 標準MIDIでない(4)", szName);
        return {};
    }
    if (Big32(pData + 4) != 6) {
        WriteReportLog("Midi %s Init 標準MIDIでない(6)", szName);
        return {};
    }
    uint32_t nFormat = Big16(pData + 8);
    if (nFormat == 2) {
        WriteReportLog("Midi %s Init 対応フォーマットが2でない", szName);
        return {};
    }
    if (nFormat > 2) {
        WriteReportLog("Midi %s Init 対応フォーマットが0または1でない", szName);
        return {};
    }
    if (nSize < 18 || std::memcmp(pData + 14, "MTrk", 4) != 0) {
        WriteReportLog("Midi %s Init 標準MIDIでない(4)", szName);
        return {};
    }
    uint32_t nTracks = Big16(pData + 10);
    if (nTracks == 0) {
        WriteReportLog("Midi %s Init トラックがありません", szName);
        return {};
    }

    // Each track within its own chunk; chunks of other kinds are passed over.
    std::vector<std::vector<SMFEVENT>> vecTracks;
    uint64_t nLastTick = 0;
    const uint8_t* const end = pData + nSize;
    const uint8_t* p = pData + 14;
    while (vecTracks.size() < nTracks && end - p >= 8) {
        uint32_t nLength = Big32(p + 4);
        const uint8_t* body = p + 8;
        const uint8_t* bodyEnd = static_cast<size_t>(end - body) < nLength ? end : body + nLength;
        if (std::memcmp(p, "MTrk", 4) == 0) {
            vecTracks.emplace_back();
            nLastTick = std::max(nLastTick, ParseTrack(body, bodyEnd, vecTracks.back()));
        }
        p = bodyEnd;
    }

    // Merge: the smallest tick first, the lower track on equal ticks.
    using HEAD = std::pair<uint64_t, size_t>;
    std::priority_queue<HEAD, std::vector<HEAD>, std::greater<HEAD>> heads;
    std::vector<size_t> vecCursor(vecTracks.size(), 0);
    for (size_t t = 0; t < vecTracks.size(); ++t)
        if (!vecTracks[t].empty()) heads.push({vecTracks[t][0].nTick, t});

    std::vector<uint8_t> image(SMF_FIRST_EVENT, 0);
    std::memcpy(image.data(), "MThd\0\0\0\x06\0\0\0\x01", 12);
    image[SMF_DIVISION_OFFSET] = pData[12];
    image[SMF_DIVISION_OFFSET + 1] = pData[13];
    std::memcpy(image.data() + 14, "MTrk", 4);
    uint64_t nPrevTick = 0;
    auto putDelta = [&](uint64_t nTick) {
        uint8_t abyVar[4];
        uint64_t nDelta = std::min<uint64_t>(nTick - nPrevTick, SMF_VARLEN_MAX);
        image.insert(image.end(), abyVar, abyVar + WriteVarLen(abyVar, static_cast<uint32_t>(nDelta)));
        nPrevTick = nTick;
    };
    while (!heads.empty()) {
        size_t t = heads.top().second;
        heads.pop();
        const SMFEVENT& e = vecTracks[t][vecCursor[t]];
        putDelta(e.nTick);
        image.push_back(e.byStatus);
        image.insert(image.end(), e.pBytes, e.pBytes + e.nBytes);
        if (++vecCursor[t] < vecTracks[t].size()) heads.push({vecTracks[t][vecCursor[t]].nTick, t});
    }
    putDelta(nLastTick);
    image.insert(image.end(), {0xFF, 0x2F, 0x00});
    const uint32_t nTrackLength = static_cast<uint32_t>(image.size() - SMF_FIRST_EVENT);
    for (int i = 0; i < 4; ++i) image[SMF_TRACK_LENGTH_OFFSET + i] = static_cast<uint8_t>(nTrackLength >> (24 - 8 * i));
    return image;
}
