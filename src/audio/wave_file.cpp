#include "audio/wave_file.h"

#include "core/report_log.h"
#include "platform/snd/pcm_format.h"
#include "platform/win/file_ops.h"
#include "platform/win/host_path.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

namespace {

// Sound effects are short; anything larger is not read.
constexpr uint64_t WAVE_FILE_LIMIT = 256ull << 20;

struct RiffChunk {
    size_t nData;    // offset of the chunk's contents
    uint32_t nSize;  // size the chunk header claims
};

uint32_t ReadLE(const std::string& s, size_t nOffset, int nBytes)
{
    uint32_t n = 0;
    for (int i = nBytes - 1; i >= 0; --i) n = (n << 8) | static_cast<uint8_t>(s[nOffset + static_cast<size_t>(i)]);
    return n;
}

// The chunk's end with the pad byte that keeps chunks on even offsets.
uint64_t ChunkEnd(const RiffChunk& c)
{
    return static_cast<uint64_t>(c.nData) + c.nSize + (c.nSize & 1);
}

// Walks the chunks from nFrom up to nEnd for the first one named szId whose
// header lies inside; with szForm, only a chunk whose contents start with
// that form type counts.
std::optional<RiffChunk> FindChunk(const std::string& s, size_t nFrom, size_t nEnd, const char* szId,
                                   const char* szForm = nullptr)
{
    uint64_t nPos = nFrom;
    while (nPos + 8 <= nEnd) {
        RiffChunk c{static_cast<size_t>(nPos) + 8, ReadLE(s, static_cast<size_t>(nPos) + 4, 4)};
        bool bName = std::memcmp(s.data() + nPos, szId, 4) == 0;
        bool bForm = !szForm || (c.nSize >= 4 && c.nData + 4 <= nEnd && std::memcmp(s.data() + c.nData, szForm, 4) == 0);
        if (bName && bForm) return c;
        nPos = ChunkEnd(c);
    }
    return std::nullopt;
}

// Reads the format block, each field only when the chunk holds it.
DSWAVEFORMAT ParseFormat(const std::string& s, const RiffChunk& c)
{
    auto field = [&](uint32_t nOffset, int nBytes) -> uint32_t {
        return nOffset + static_cast<uint32_t>(nBytes) <= c.nSize ? ReadLE(s, c.nData + nOffset, nBytes) : 0;
    };
    DSWAVEFORMAT f;
    f.wFormatTag = static_cast<uint16_t>(field(0, 2));
    f.nChannels = static_cast<uint16_t>(field(2, 2));
    f.nSamplesPerSec = field(4, 4);
    f.nAvgBytesPerSec = field(8, 4);
    f.nBlockAlign = static_cast<uint16_t>(field(12, 2));
    f.wBitsPerSample = static_cast<uint16_t>(field(14, 2));
    f.cbSize = static_cast<uint16_t>(field(16, 2));
    return f;
}

bool IsPlayable(const DSWAVEFORMAT& f)
{
    if (f.nSamplesPerSec > static_cast<uint32_t>(platform::snd::MAX_SAMPLE_RATE)) return false;
    platform::snd::PcmFormat pcm{static_cast<int>(f.nSamplesPerSec), f.wBitsPerSample, f.nChannels};
    return platform::snd::IsPlayablePcm(pcm) && f.nBlockAlign == pcm.BlockAlign();
}

void ReportUnsupported(const char* szFileName)
{
    WriteReportLog("%s の読み込みに失敗しました…\n対応していない形式か、不正なwavファイルです。\n本ソフトではPCM形式のみ再生できます。",
                   szFileName);
}

}  // namespace

int DSLoadWave(const char* szFileName, DSWAVE& Wave)
{
    Wave = DSWAVE{};
    auto host = platform::HostPath(szFileName ? szFileName : "");
    std::string s;
    if (!host || !platform::ReadWholeFile(*host, s, WAVE_FILE_LIMIT)) return 0;

    auto riff = FindChunk(s, 0, s.size(), "RIFF", "WAVE");
    if (!riff) {
        WriteReportLog("%s の読み込みに失敗しました…\n不正なファイルです。", szFileName);
        return 0;
    }
    // A file cut short keeps what it holds: the form ends where the file does.
    size_t nFormEnd = static_cast<size_t>(std::min<uint64_t>(ChunkEnd(*riff), s.size()));

    auto fmt = FindChunk(s, riff->nData + 4, nFormEnd, "fmt ");
    if (!fmt) return 0;
    if (fmt->nSize > DSWAVE_FORMAT_BYTES || s.size() - fmt->nData < fmt->nSize) {
        ReportUnsupported(szFileName);
        return 0;
    }
    DSWAVEFORMAT format = ParseFormat(s, *fmt);
    if (format.wFormatTag != DSWAVE_FORMAT_PCM) {
        WriteReportLog("%s の読み込みに失敗しました…\nPCM形式以外の形式です。\n本ソフトではPCM形式のみ再生できます。", szFileName);
        return 0;
    }
    if (!IsPlayable(format)) {
        ReportUnsupported(szFileName);
        return 0;
    }

    size_t nAfterFmt = static_cast<size_t>(std::min<uint64_t>(ChunkEnd(*fmt), nFormEnd));
    auto data = FindChunk(s, nAfterFmt, nFormEnd, "data");
    if (!data) return 0;
    // A data chunk that claims more than the file holds plays what is there.
    size_t nBytes = std::min<size_t>(data->nSize, s.size() - data->nData);
    nBytes -= nBytes % format.nBlockAlign;
    if (nBytes == 0) return 0;

    Wave.Format = format;
    Wave.vecData.assign(s.begin() + static_cast<std::ptrdiff_t>(data->nData),
                        s.begin() + static_cast<std::ptrdiff_t>(data->nData + nBytes));
    return 1;
}

void DSFreeWave(DSWAVE& Wave)
{
    std::vector<uint8_t>().swap(Wave.vecData);
}
