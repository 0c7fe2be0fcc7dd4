#include "platform/snd/ogg_stream.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::snd {

// The file's bytes served to libvorbisfile from memory, so that the audio
// thread never waits for the disk.
struct OggStreamIo {
    static std::size_t Read(void* ptr, std::size_t size, std::size_t count, void* source)
    {
        auto& s = *static_cast<OggStream*>(source);
        if (size == 0) return 0;
        std::size_t n = std::min(count, (s.m_data.size() - s.m_readPos) / size);
        std::memcpy(ptr, s.m_data.data() + s.m_readPos, n * size);
        s.m_readPos += n * size;
        return n;
    }
    static int Seek(void* source, ogg_int64_t offset, int whence)
    {
        auto& s = *static_cast<OggStream*>(source);
        long long base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<long long>(s.m_readPos)
                                                                   : static_cast<long long>(s.m_data.size());
        long long pos = base + offset;
        if (pos < 0 || pos > static_cast<long long>(s.m_data.size())) return -1;
        s.m_readPos = static_cast<std::size_t>(pos);
        return 0;
    }
    static long Tell(void* source) { return static_cast<long>(static_cast<OggStream*>(source)->m_readPos); }
};

namespace {

constexpr int DECODE_FRAMES = 1024;
constexpr std::size_t COMPACT_FRAMES = 8192;
// The rates a sound device can play, and the channels mixed: one is spread
// to both sides, two are left and right.
constexpr long MIN_RATE = 1000;
constexpr long MAX_RATE = 384000;
constexpr int MAX_CHANNELS = 2;

bool UsableFormat(const vorbis_info* info)
{
    return info && info->rate >= MIN_RATE && info->rate <= MAX_RATE && info->channels >= 1 &&
           info->channels <= MAX_CHANNELS;
}

}  // namespace

std::shared_ptr<OggStream> OggStream::Open(std::string data, std::string* error)
{
    std::shared_ptr<OggStream> s(new OggStream);
    s->m_data = std::move(data);
    ov_callbacks io{&OggStreamIo::Read, &OggStreamIo::Seek, nullptr, &OggStreamIo::Tell};
    if (ov_open_callbacks(s.get(), &s->m_file, nullptr, 0, io) != 0) {
        if (error) *error = "not an Ogg Vorbis stream";
        return nullptr;
    }
    s->m_bOpen = true;
    // Every link of a chained file is checked before anything plays.
    const long nLinks = ov_streams(&s->m_file);
    for (long i = 0; i < std::max(nLinks, 1L); ++i) {
        if (!UsableFormat(ov_info(&s->m_file, static_cast<int>(i)))) {
            if (error) *error = "the Vorbis stream has no usable format";
            return nullptr;
        }
    }
    // Opening a chained file can leave the decoder at a later link: play
    // from the first sample of the first.
    if (nLinks > 1 && ov_pcm_seek(&s->m_file, 0) != 0) {
        if (error) *error = "not an Ogg Vorbis stream";
        return nullptr;
    }
    return s;
}

OggStream::~OggStream()
{
    if (m_bOpen) ov_clear(&m_file);
}

void OggStream::Play()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bPlaying = true;
}

void OggStream::Stop()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bPlaying = false;
}

void OggStream::SetLoopCount(int nCount)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nLoops = std::max(nCount, 0);
}

void OggStream::SetGain(float fGain)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fGain = std::clamp(fGain, 0.0f, 1.0f);
}

bool OggStream::DecodeMoreLocked()
{
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        long n = ov_read_float(&m_file, &pcm, DECODE_FRAMES, &section);
        if (n > 0) {
            // Each link decodes with its own channels and rate.
            const vorbis_info* info = ov_info(&m_file, section);
            if (!UsableFormat(info)) return false;
            const int rate = static_cast<int>(info->rate);
            for (long i = 0; i < n; ++i) {
                float l = pcm[0][i];
                float r = info->channels > 1 ? pcm[1][i] : l;
                m_pending.push_back(l);
                m_pending.push_back(r);
            }
            const std::size_t end = m_pending.size() / 2;
            if (!m_runs.empty() && m_runs.back().rate == rate)
                m_runs.back().end = end;
            else
                m_runs.push_back(RateRun{end, rate});
            return true;
        }
        if (n == OV_HOLE) continue;
        // The end, or a stream that cannot be read on: loop or finish.
        if (n == 0 && m_nLoops > 0 && ov_pcm_seek(&m_file, 0) == 0) {
            --m_nLoops;
            continue;
        }
        return false;
    }
}

int OggStream::RateAtLocked(std::size_t frame) const
{
    for (const RateRun& run : m_runs)
        if (frame < run.end) return run.rate;
    return m_runs.empty() ? 0 : m_runs.back().rate;
}

void OggStream::CompactLocked()
{
    const std::size_t keep = std::min(m_pendingPos, m_pending.size() / 2);
    m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(keep * 2));
    m_pendingPos -= keep;
    std::erase_if(m_runs, [keep](const RateRun& run) { return run.end <= keep; });
    for (RateRun& run : m_runs) run.end -= keep;
}

void OggStream::MixInto(float* out, int frames, int channels, int sampleRate)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_bPlaying || sampleRate <= 0) return;
    for (int f = 0; f < frames; ++f) {
        while ((m_pendingPos + 2) * 2 > m_pending.size() && DecodeMoreLocked()) {
        }
        const std::size_t have = m_pending.size() / 2;
        if (m_pendingPos >= have) {
            m_bPlaying = false;
            break;
        }
        // The next frame is blended in only while it belongs to the same
        // link's rate.
        const int rate = RateAtLocked(m_pendingPos);
        const float* a = &m_pending[m_pendingPos * 2];
        const bool bNext = m_pendingPos + 1 < have && RateAtLocked(m_pendingPos + 1) == rate;
        const float* b = bNext ? a + 2 : a;
        const double frac = m_phase;
        float l = static_cast<float>(a[0] + (b[0] - a[0]) * frac) * m_fGain;
        float r = static_cast<float>(a[1] + (b[1] - a[1]) * frac) * m_fGain;
        if (channels == 1) {
            out[f] += 0.5f * (l + r);
        } else {
            out[f * 2] += l;
            out[f * 2 + 1] += r;
        }
        m_phase += static_cast<double>(rate) / sampleRate;
        const double whole = std::floor(m_phase);
        m_pendingPos += static_cast<std::size_t>(whole);
        m_phase -= whole;
    }
    if (m_pendingPos >= COMPACT_FRAMES) CompactLocked();
}

}  // namespace platform::snd
