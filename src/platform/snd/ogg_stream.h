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

    std::mutex m_mutex;
    std::string m_data;
    std::size_t m_readPos = 0;
    OggVorbis_File m_file{};
    bool m_bOpen = false;
    int m_fileRate = 0;
    int m_fileChannels = 0;
    bool m_bPlaying = false;
    int m_nLoops = 0;
    float m_fGain = 1.0f;
    // Decoded frames not yet played (stereo pairs), and the resampler's
    // position between m_pending[0] and m_pending[1].
    std::vector<float> m_pending;
    std::size_t m_pendingPos = 0;
    double m_phase = 0.0;

    friend struct OggStreamIo;
};

}  // namespace platform::snd
