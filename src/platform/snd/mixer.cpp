#include "platform/snd/mixer.h"

#include "platform/snd/mixer_core.h"
#include "platform/snd/pcm_convert.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

#include <dlfcn.h>

namespace platform::snd {

namespace {

// The driver that accepts sound and plays it nowhere: the null sink serves
// tests and headless runs better, since its output can be pulled.
bool IsSilentDriver(const char* name)
{
    return name == nullptr || std::strcmp(name, "dummy") == 0;
}

constexpr Uint16 DEVICE_BLOCK_FRAMES = 512;

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA's library writes a line to the error stream for every device it
// probes and cannot open, eight of them on a machine without a sound card.
// Its messages go nowhere instead; the caller says in one line that sound
// is off. SDL opens the same library later and finds the handler in place.
void SilenceAlsaMessages()
{
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    static void* s_pLibrary = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!s_pLibrary) return;
    if (auto pfnSet = reinterpret_cast<SetHandler>(dlsym(s_pLibrary, "snd_lib_error_set_handler")))
        pfnSet(&IgnoreAlsaMessage);
}

// The rate the default device runs at when it is one a sound card plays
// natively; otherwise the usual one, which SDL converts where it must.
int UsualDeviceRate()
{
    SDL_AudioSpec device{};
    if (SDL_GetDefaultAudioInfo(nullptr, &device, 0) == 0 && (device.freq == 44100 || device.freq == 48000))
        return device.freq;
    return USUAL_OUTPUT_RATE;
}

constexpr int DEVICE_CHANNELS = 2;

}  // namespace

std::unique_ptr<Mixer> Mixer::Open(Sink sink, const OutputFormat& nullFormat)
{
    std::unique_ptr<Mixer> mixer(new Mixer);
    mixer->m_core = std::make_shared<detail::MixerCore>();
    detail::MixerCore& core = *mixer->m_core;
    core.sampleRate = std::clamp(nullFormat.sampleRate, MIN_SAMPLE_RATE, MAX_SAMPLE_RATE);
    core.channels = std::clamp(nullFormat.channels, 1, 2);
    if (sink == Sink::Null) return mixer;

    SilenceAlsaMessages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        mixer->m_strReason = std::string("audio unavailable: ") + SDL_GetError();
        return mixer;
    }
    mixer->m_bAudioInit = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    if (IsSilentDriver(driver)) {
        mixer->m_strReason = std::string("audio driver ") + (driver ? driver : "(none)") + " plays nowhere";
        return mixer;
    }

    SDL_AudioSpec want{};
    want.freq = UsualDeviceRate();
    want.format = AUDIO_F32SYS;
    want.channels = DEVICE_CHANNELS;
    want.samples = DEVICE_BLOCK_FRAMES;
    want.callback = &Mixer::Callback;
    want.userdata = &core;
    SDL_AudioSpec have{};
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        mixer->m_strReason = std::string("audio device did not open: ") + SDL_GetError();
        return mixer;
    }
    core.sampleRate = have.freq;
    core.channels = have.channels;
    mixer->m_device = device;
    SDL_PauseAudioDevice(device, 0);
    return mixer;
}

void KeepSoundDriverUntilExit()
{
    static bool s_bKept = false;
    if (!s_bKept && SDL_WasInit(SDL_INIT_AUDIO)) s_bKept = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

Mixer::~Mixer()
{
    if (m_device != 0) SDL_CloseAudioDevice(m_device);
    if (m_bAudioInit) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Mixer::Callback(void* user, std::uint8_t* stream, int len)
{
    auto& core = *static_cast<detail::MixerCore*>(user);
    std::lock_guard<std::mutex> lock(core.mutex);
    int frames = len / static_cast<int>(sizeof(float) * static_cast<std::size_t>(core.channels));
    core.RenderLocked(reinterpret_cast<float*>(stream), frames);
}

int Mixer::SampleRate() const
{
    return m_core->sampleRate;
}

int Mixer::Channels() const
{
    return m_core->channels;
}

std::unique_ptr<SoundBuffer> Mixer::CreateBuffer(const PcmFormat& format, const std::uint8_t* data, std::size_t bytes,
                                                 std::string* error)
{
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return std::unique_ptr<SoundBuffer>();
    };
    if (!IsPlayablePcm(format)) return fail("not a playable PCM format");
    std::size_t whole = bytes - bytes % static_cast<std::size_t>(format.BlockAlign());
    if (whole == 0) return fail("no whole sample frame");
    if (whole > UINT32_MAX) return fail("sound data too large");
    auto samples = ConvertToFloat(format, data, whole, m_core->sampleRate, m_core->channels);
    if (!samples) return fail("conversion to the output format failed");
    // Data too short to last one output frame makes a buffer that plays
    // nothing, as a very short sound would.

    auto voice = std::make_shared<detail::Voice>();
    voice->frames = samples->size() / static_cast<std::size_t>(m_core->channels);
    voice->samples = std::make_shared<const std::vector<float>>(std::move(*samples));
    voice->source = format;
    voice->sourceBytes = static_cast<std::uint32_t>(whole);
    return std::make_unique<SoundBuffer>(m_core, std::move(voice));
}

std::unique_ptr<StreamAttachment> Mixer::AttachStream(std::shared_ptr<StreamSource> source)
{
    return std::make_unique<StreamAttachment>(m_core, std::move(source));
}

StreamAttachment::StreamAttachment(std::shared_ptr<detail::MixerCore> core, std::shared_ptr<StreamSource> source)
    : m_core(std::move(core)), m_source(std::move(source))
{
    std::lock_guard<std::mutex> lock(m_core->mutex);
    m_core->streams.push_back(m_source);
}

StreamAttachment::~StreamAttachment()
{
    std::lock_guard<std::mutex> lock(m_core->mutex);
    std::erase(m_core->streams, m_source);
}

int StreamAttachment::SampleRate() const
{
    return m_core->sampleRate;
}

std::vector<float> Mixer::Pull(int frames)
{
    if (m_device != 0 || frames <= 0) return {};
    std::vector<float> out(static_cast<std::size_t>(frames) * static_cast<std::size_t>(m_core->channels));
    std::lock_guard<std::mutex> lock(m_core->mutex);
    m_core->RenderLocked(out.data(), frames);
    return out;
}

}  // namespace platform::snd
