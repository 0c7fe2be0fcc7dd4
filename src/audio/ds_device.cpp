/*
 * Owns the sound device pointer, the remembered tables and the lock that every sound function
 * shares. DS_Init replaces any earlier device; DSRelease frees the remembered sounds and then
 * closes the device.
 */
#include "audio/ds_state.h"

#include "core/report_log.h"

#include <cstdio>
#include <new>

std::unique_ptr<platform::snd::Mixer> g_lpDirectSound;
DSREMEMBERED g_DSRemembered;

std::mutex& DSLock()
{
    static std::mutex s_Lock;
    return s_Lock;
}

// The rate, bit and channel arguments are not read here.
int DS_Init(int, int, int, platform::snd::Sink nSink, const platform::snd::OutputFormat& NullFormat)
{
    if (g_lpDirectSound) DSRelease();
    std::unique_ptr<platform::snd::Mixer> lpMixer;
    try {
        lpMixer = platform::snd::Mixer::Open(nSink, NullFormat);
    } catch (const std::bad_alloc&) {
        WriteDebugLog("DIRECTSOUNDCREATE_ERR!");
        return 0;
    }
    // A null-sink reason only logs, and then init still succeeds with sound off.
    if (!lpMixer->NullSinkReason().empty()) {
        WriteReportLog("サウンドデバイスが使えないため、音を出さずに続けます（%s）", lpMixer->NullSinkReason().c_str());
        std::fprintf(stderr, "player: no sound device, sound is off (%s)\n", lpMixer->NullSinkReason().c_str());
    }
    // The device is published under the lock only once it is fully open.
    std::lock_guard<std::mutex> lock(DSLock());
    g_lpDirectSound = std::move(lpMixer);
    g_DSRemembered = DSREMEMBERED{};
    return 1;
}

void DSRelease()
{
    // The table is copied and the lock let go because DSFreeSound takes the same lock, which
    // cannot be locked twice.
    DSREMEMBERED remembered;
    {
        std::lock_guard<std::mutex> lock(DSLock());
        if (!g_lpDirectSound) return;
        remembered = g_DSRemembered;
    }
    if (remembered.pSoundList)
        for (DSSOUNDDATA& Sound : *remembered.pSoundList) DSFreeSound(Sound);
    std::lock_guard<std::mutex> lock(DSLock());
    g_lpDirectSound.reset();
    g_DSRemembered = DSREMEMBERED{};
}
