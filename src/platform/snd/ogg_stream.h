#pragma once
// One Ogg Vorbis file held in memory and decoded on the audio thread,
// resampled to the output and repeated as often as asked.
#include "platform/snd/stream_source.h"

#include <vorbis/vorbisfile.h>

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
    // Decodes more of the file into m_pending; false at the end.
    bool DecodeMoreLocked();
    // The sample rate of the pending frame at `frame` (counted from the
    // start of m_pending).
    int RateAtLocked(std::size_t frame) const;
    void CompactLocked();

    std::mutex m_mutex;
    std::string m_data;
    std::size_t m_readPos = 0;
    OggVorbis_File m_file{};
    bool m_bOpen = false;
    bool m_bPlaying = false;
    int m_nLoops = 0;
    float m_fGain = 1.0f;
    // Decoded frames not yet played (stereo pairs), and the resampler's
    // position between frames m_pendingPos and m_pendingPos + 1.
    std::vector<float> m_pending;
    std::size_t m_pendingPos = 0;
    double m_phase = 0.0;
    // The links of a chained file may differ in rate: each run of pending
    // frames ends (exclusive, counted like m_pendingPos) where the next
    // rate starts.
    struct RateRun {
        std::size_t end;
        int rate;
    };
    std::vector<RateRun> m_runs;

    friend struct OggStreamIo;
};

}  // namespace platform::snd
