/*
 * Plays whole MIDI files through FluidSynth's file player. Files are read into memory under music
 * ids. On the first play the synthesizer stream is handed to the attacher, and each render of it
 * produces sound and also moves the player on. The player, synth, gain and pause flag are changed
 * only under the stream's mutex, which MixInto also takes.
 */
#include "platform/snd/midi_file_library.h"

#include "platform/snd/midi_synth.h"
#include "platform/win/file_ops.h"
#include "platform/win/host_path.h"

#include <fluidsynth.h>

#include <algorithm>
#include <map>
#include <mutex>

namespace platform::snd {

namespace {

// 16 MiB; AddListFromFile refuses larger files.
constexpr std::uint64_t MAX_MIDI_BYTES = 16ull << 20;
// The synthesizer's rate while no sound output takes the music.
constexpr int QUIET_RATE = 44100;

// The synthesizer as a stream: rendering it also moves the file player on.
struct SynthStream : StreamSource {
    std::mutex mutex;
    std::shared_ptr<MidiSynth> synth;
    fluid_player_t* player = nullptr;
    float gain = 1.0f;
    bool bPaused = false;

    void MixInto(float* out, int frames, int channels, int) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        // While paused nothing is added to out. The player only moves as the synth renders, so the
        // tune keeps its place.
        if (synth && !bPaused) synth->RenderInto(out, frames, channels, gain);
    }

    void StopLocked()
    {
        if (player) {
            fluid_player_stop(player);
            delete_fluid_player(player);
            player = nullptr;
        }
        // -1 silences every channel at once, cutting notes the stopped player left sounding.
        if (synth) fluid_synth_all_sounds_off(synth->Get(), -1);
        bPaused = false;
    }
};

class FluidMidiLibrary : public MidiFileLibrary {
public:
    explicit FluidMidiLibrary(StreamAttacher attach) : m_attach(std::move(attach)) {}
    ~FluidMidiLibrary() override { CloseDevice(); }

    // The synthesizer itself is made at the first play, at the rate of the
    // output, which may not be open yet.
    int OpenDevice(int) override
    {
        // Opening twice is harmless; without a sound font the device reports 1.
        if (m_stream) return 0;
        if (!FindSoundFont(nullptr)) return 1;
        m_stream = std::make_shared<SynthStream>();
        return 0;
    }

    void CloseDevice() override
    {
        if (!m_stream) return;
        // The attachment is dropped first. The stream is then moved out, so every other method
        // sees no device before the stream is torn down.
        m_attachment.reset();
        std::shared_ptr<SynthStream> stream = std::move(m_stream);
        std::lock_guard<std::mutex> lock(stream->mutex);
        stream->StopLocked();
        stream->synth.reset();
    }

    int AddListFromFile(const std::string& strPath, int nMusicId) override
    {
        auto host = HostPath(strPath);
        std::string data;
        // A file that is unreadable, over the size cap, or not starting with the MThd header is
        // refused; an id already listed is replaced.
        if (!host || !ReadWholeFile(*host, data, MAX_MIDI_BYTES) || data.compare(0, 4, "MThd") != 0) return 1;
        m_files[nMusicId] = std::move(data);
        return 0;
    }

    void SetMasterVolume(int nVolume) override
    {
        if (!m_stream) return;
        std::lock_guard<std::mutex> lock(m_stream->mutex);
        // 0 maps to gain 1.0, -127 to 0, and -64 to 63/127 (about 0.5); values above 0 clamp to
        // full.
        m_stream->gain = static_cast<float>(std::clamp(nVolume + 127, 0, 127)) / 127.0f;
    }

    void Play(bool bLoop, int nMusicId) override
    {
        auto file = m_files.find(nMusicId);
        if (!m_stream || file == m_files.end()) return;
        // The stream is attached only on the first play; without an attachment the synth runs at
        // the quiet rate.
        if (!m_attachment && m_attach) m_attachment = m_attach(m_stream);
        const int nRate = m_attachment ? m_attachment->SampleRate() : QUIET_RATE;
        std::shared_ptr<MidiSynth> fresh;
        // The font loads outside the lock, so other sounds play on meanwhile.
        if (!m_stream->synth || m_stream->synth->SampleRate() != nRate) fresh = AcquireMidiSynth(nRate, nullptr);
        std::lock_guard<std::mutex> lock(m_stream->mutex);
        // The old tune stops before any failure below, so a failed play leaves silence rather than
        // the previous tune.
        m_stream->StopLocked();
        if (fresh) m_stream->synth = std::move(fresh);
        if (!m_stream->synth) return;
        fluid_player_t* player = new_fluid_player(m_stream->synth->Get());
        if (!player) return;
        if (fluid_player_add_mem(player, file->second.data(), file->second.size()) != FLUID_OK) {
            delete_fluid_player(player);
            return;
        }
        // -1 loops forever; 1 plays once.
        fluid_player_set_loop(player, bLoop ? -1 : 1);
        fluid_player_play(player);
        m_stream->player = player;
    }

    void Pause() override
    {
        if (!m_stream) return;
        std::lock_guard<std::mutex> lock(m_stream->mutex);
        if (m_stream->player) m_stream->bPaused = true;
    }

    void Stop() override
    {
        if (!m_stream) return;
        std::lock_guard<std::mutex> lock(m_stream->mutex);
        m_stream->StopLocked();
    }

    int PlayerStatus() override
    {
        if (!m_stream) return 0;
        std::lock_guard<std::mutex> lock(m_stream->mutex);
        if (!m_stream->player) return 0;
        // Paused takes precedence over the player's own status.
        if (m_stream->bPaused) return 2;
        return fluid_player_get_status(m_stream->player) == FLUID_PLAYER_PLAYING ? 1 : 0;
    }

private:
    StreamAttacher m_attach;
    std::shared_ptr<SynthStream> m_stream;
    std::unique_ptr<StreamAttachment> m_attachment;
    std::map<int, std::string> m_files;
};

}  // namespace

std::unique_ptr<MidiFileLibrary> LoadMidiFileLibrary(StreamAttacher attach)
{
    return std::make_unique<FluidMidiLibrary>(std::move(attach));
}

}  // namespace platform::snd
