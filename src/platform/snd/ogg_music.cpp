/*
 * Adapts OggStream to the game's player interface. Each player reads a whole file into memory,
 * opens a stream on it, and attaches that stream to the sound output on its first Play. The
 * attachment then lives as long as the loaded stream. Loop count and volume are stored on the
 * player, so values set before a load still reach the stream, and Play pushes both again each
 * time.
 */
#include "platform/snd/ogg_music.h"

#include "platform/snd/ogg_stream.h"
#include "platform/win/file_ops.h"
#include "platform/win/host_path.h"

namespace platform::snd {

namespace {

// Larger files are refused rather than read into memory.
constexpr std::uint64_t MAX_OGG_BYTES = 256ull << 20;

class VorbisMusicPlayer : public OggMusicPlayer {
public:
    explicit VorbisMusicPlayer(StreamAttacher attach) : m_attach(std::move(attach)) {}
    ~VorbisMusicPlayer() override { Unload(); }

    bool Load(const std::string& strPath, std::string& strWhy) override
    {
        // A failed load leaves the player with nothing loaded, since the old attachment and stream
        // go first.
        Unload();
        auto host = HostPath(strPath);
        std::string data;
        // An unmapped path and an unreadable file report the same reason.
        if (!host || !ReadWholeFile(*host, data, MAX_OGG_BYTES)) {
            strWhy = "the file cannot be read";
            return false;
        }
        m_stream = OggStream::Open(std::move(data), &strWhy);
        return m_stream != nullptr;
    }

    void Play() override
    {
        if (!m_stream) return;
        m_stream->SetGain(m_fVolume);
        m_stream->SetLoopCount(m_nLoops);
        // Attaches only once per loaded stream; if the attacher yields null, the stream still
        // plays but is heard nowhere, and the next Play tries again.
        if (!m_attachment && m_attach) m_attachment = m_attach(m_stream);
        m_stream->Play();
    }

    void Stop() override
    {
        if (m_stream) m_stream->Stop();
    }

    void Unload() override
    {
        // Removes the stream from the mixer before the player drops its own reference.
        m_attachment.reset();
        m_stream.reset();
    }

    void SetLoopCount(int nCount) override
    {
        m_nLoops = nCount;
        if (m_stream) m_stream->SetLoopCount(nCount);
    }

    void SetVolume(float fVolume) override
    {
        m_fVolume = fVolume;
        if (m_stream) m_stream->SetGain(fVolume);
    }

private:
    StreamAttacher m_attach;
    std::shared_ptr<OggStream> m_stream;
    std::unique_ptr<StreamAttachment> m_attachment;
    int m_nLoops = 0;
    float m_fVolume = 1.0f;
};

class VorbisMusicLibrary : public OggMusicLibrary {
public:
    explicit VorbisMusicLibrary(StreamAttacher attach) : m_attach(std::move(attach)) {}
    // Every player gets a copy of the same attacher, so all of them play into the same output.
    std::unique_ptr<OggMusicPlayer> CreatePlayer() override { return std::make_unique<VorbisMusicPlayer>(m_attach); }

private:
    StreamAttacher m_attach;
};

}  // namespace

std::shared_ptr<OggMusicLibrary> OpenOggMusicLibrary(StreamAttacher attach)
{
    return std::make_shared<VorbisMusicLibrary>(std::move(attach));
}

}  // namespace platform::snd
