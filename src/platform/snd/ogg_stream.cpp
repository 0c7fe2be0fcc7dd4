#include "platform/snd/ogg_stream.h"

#include <algorithm>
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
// The rates a sound device can play, and the channels a link may have.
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

bool OggStream::DecodeMoreLocked(int channels, int sampleRate)
{
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        long n = ov_read_float(&m_file, &pcm, DECODE_FRAMES, &section);
        if (n > 0) {
            // Each link decodes with its own channels and rate; a link of
            // another shape starts a resampler of its own once the one
            // before has given out its tail.
            const vorbis_info* info = ov_info(&m_file, section);
            if (!UsableFormat(info)) return false;
            const int rate = static_cast<int>(info->rate);
            if (m_resamplers.empty() || m_resamplers.back()->FromChannels() != info->channels ||
                m_resamplers.back()->FromRate() != rate) {
                if (!m_resamplers.empty()) m_resamplers.back()->Flush();
                auto next = Resampler::Create(SampleType::Float, info->channels, rate, channels, sampleRate);
                if (!next) return false;
                m_resamplers.push_back(std::move(next));
            }
            const auto frames = static_cast<std::size_t>(n);
            const auto nChannels = static_cast<std::size_t>(info->channels);
            m_decoded.resize(frames * nChannels);
            for (std::size_t i = 0; i < frames; ++i)
                for (std::size_t c = 0; c < nChannels; ++c) m_decoded[i * nChannels + c] = pcm[c][i];
            return m_resamplers.back()->Put(m_decoded.data(), m_decoded.size() * sizeof(float));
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

void OggStream::MixInto(float* out, int frames, int channels, int sampleRate)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_bPlaying || sampleRate <= 0) return;
    const auto nChannels = static_cast<std::size_t>(channels);
    auto wanted = static_cast<std::size_t>(frames);
    m_converted.resize(wanted * nChannels);
    while (wanted > 0) {
        if (m_resamplers.empty() || m_resamplers.front()->AvailableFrames() == 0) {
            if (m_resamplers.size() > 1) {
                m_resamplers.pop_front();
                continue;
            }
            if (!m_bDecodedAll && DecodeMoreLocked(channels, sampleRate)) continue;
            if (!m_bDecodedAll) {
                // The last resampler gives out what it still holds back.
                m_bDecodedAll = true;
                if (!m_resamplers.empty() && m_resamplers.back()->Flush()) continue;
            }
            m_bPlaying = false;
            break;
        }
        const std::size_t got = m_resamplers.front()->Get(m_converted.data(), wanted);
        if (got == 0) {
            m_bPlaying = false;
            break;
        }
        for (std::size_t i = 0; i < got * nChannels; ++i) out[i] += m_converted[i] * m_fGain;
        out += got * nChannels;
        wanted -= got;
    }
}

}  // namespace platform::snd
