#pragma once
// One Ogg Vorbis file held in memory and decoded on the audio thread,
// converted to the output's channels and rate by the band-limited resampler
// and repeated as often as asked.
#include "platform/snd/resampler.h"
#include "platform/snd/stream_source.h"

#include <vorbis/vorbisfile.h>

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform::snd {

class OggStream : public StreamSource {
public:
    // Null (with the reason) when the bytes are no Ogg Vorbis stream.
    static std::shared_ptr<OggStream> Open(std::string data, std::string* error);
    ~OggStream() override;
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    void Play();
    void Stop();
    void SetLoopCount(int nCount);
    void SetGain(float fGain);

    void MixInto(float* out, int frames, int channels, int sampleRate) override;

private:
    OggStream() = default;
    // Decodes more of the file into the resampler of its link; false at the
    // end or when the file cannot be read on.
    bool DecodeMoreLocked(int channels, int sampleRate);

    std::mutex m_mutex;
    std::string m_data;
    std::size_t m_readPos = 0;
    OggVorbis_File m_file{};
    bool m_bOpen = false;
    bool m_bPlaying = false;
    bool m_bDecodedAll = false;
    int m_nLoops = 0;
    float m_fGain = 1.0f;
    // The links of a chained file may differ in channels and rate: each run
    // of links of one shape has a resampler of its own, played in order.
    // Every one but the last has been flushed, so it ends once it is empty.
    std::deque<std::unique_ptr<Resampler>> m_resamplers;
    std::vector<float> m_decoded;  // one decoded piece, interleaved
    std::vector<float> m_converted;  // one block of output frames

    friend struct OggStreamIo;
};

}  // namespace platform::snd
