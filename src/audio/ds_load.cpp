/*
 * Loads sound effects from WAV files. Copy 0 is built from the file and the others are duplicated
 * from it. The result is built in a local and moved into the shared entry under DSLock, so the
 * playing thread never sees a half-made sound. Freeing swaps the buffers out under the lock and
 * destroys them after it is let go. Without a device every step reports success and does nothing.
 */
#include "audio/ds_state.h"
#include "audio/wave_file.h"

#include "core/checked_access.h"
#include "core/report_log.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

int DSLoadSoundList(std::vector<DSSOUNDDATA>& SoundList, std::vector<DSSOUNDSOURCE>& SoundSources, int nVolume)
{
    // Without a device the tables are not remembered either.
    if (!g_lpDirectSound) return 1;
    {
        std::lock_guard<std::mutex> lock(DSLock());
        g_DSRemembered.pSoundList = &SoundList;
        g_DSRemembered.pSoundSources = &SoundSources;
    }
    for (size_t i = 0; i < SoundList.size(); ++i) {
        DSSOUNDDATA& Sound = CheckedAt(SoundList, static_cast<int>(i));
        // Loaded entries are skipped, so a second call only fills the gaps.
        if (!Sound.lpBuffers.empty()) continue;
        const DSSOUNDSOURCE& Source = CheckedAt(SoundSources, static_cast<int>(i));
        if (!Source.bLoad) continue;
        DSLoadSound(Sound, Source.szName, Source.nCopies, nVolume != 0 ? nVolume : Source.nVolume);
    }
    return 1;
}

int DSLoadSound(DSSOUNDDATA& Sound, const char* szFileName, int nCopies, int nVolume)
{
    if (!g_lpDirectSound) return 1;
    // The old sound is freed first, so a failed reload leaves the entry empty rather than keeping
    // the old sound.
    DSFreeSound(Sound);
    const char* szName = szFileName ? szFileName : "";
    // Every sound has at least the copy made from its file.
    int nCount = std::max(nCopies, 1);

    DSSOUNDDATA Loaded;
    try {
        Loaded.lpBuffers.resize(static_cast<size_t>(nCount));
    } catch (const std::bad_alloc&) {
        WriteDebugLogF("%sのメモリ確保失敗！", szName);
        return 0;
    }
    if (!DSCreateBufferFromWave(Loaded.lpBuffers[0], szName)) return 0;
    for (int i = 1; i < nCount; ++i) {
        // On failure Loaded is destroyed when the function returns, and Sound stays empty.
        if (!DSDuplicateBuffer(Loaded.lpBuffers[static_cast<size_t>(i)], *Loaded.lpBuffers[0])) {
            WriteDebugLogF("%sのメモリ共用バッファの生成失敗！", szName);
            return 0;
        }
    }
    Loaded.nCount = nCount;
    // Loaded.szName starts zeroed and at most size - 1 bytes are copied, so the name always ends
    // with a terminator.
    std::strncpy(Loaded.szName, szName, sizeof(Loaded.szName) - 1);
    {
        std::lock_guard<std::mutex> lock(DSLock());
        Sound = std::move(Loaded);
    }
    // Volume is set after publishing because DSSetVolume takes the lock and finds the copies
    // through Sound; a volume of 0 leaves the copies as created.
    if (nVolume != 0)
        for (int i = 0; i < nCount; ++i) DSSetVolume(Sound, i, nVolume, 0);
    return 1;
}

int DSCreateBufferFromWave(std::unique_ptr<platform::snd::SoundBuffer>& lpBuffer, const char* szFileName)
{
    if (!g_lpDirectSound) return 1;
    DSWAVE Wave;
    if (!DSLoadWave(szFileName, Wave)) {
        WriteReportLogEcho("%s の読み込みに失敗しました！", szFileName);
        return 0;
    }
    // The buffer keeps the WAV's own rate, bits and channels.
    platform::snd::PcmFormat format{static_cast<int>(Wave.Format.nSamplesPerSec), Wave.Format.wBitsPerSample,
                                    Wave.Format.nChannels};
    try {
        lpBuffer = g_lpDirectSound->CreateBuffer(format, Wave.vecData.data(), Wave.vecData.size());
    } catch (const std::bad_alloc&) {
        lpBuffer.reset();
    }
    // The WAV data is freed whether or not the buffer was made.
    DSFreeWave(Wave);
    if (!lpBuffer) {
        WriteDebugLogF("%s生成失敗！", szFileName);
        return 0;
    }
    return 1;
}

int DSDuplicateBuffer(std::unique_ptr<platform::snd::SoundBuffer>& lpBuffer, const platform::snd::SoundBuffer& Source)
{
    if (!g_lpDirectSound) return 1;
    try {
        lpBuffer = Source.Duplicate();
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return 1;
}

void DSFreeSound(DSSOUNDDATA& Sound)
{
    std::vector<std::unique_ptr<platform::snd::SoundBuffer>> lpBuffers;
    {
        std::lock_guard<std::mutex> lock(DSLock());
        lpBuffers.swap(Sound.lpBuffers);
        Sound.nCount = 0;
        Sound.nNext = 0;
    }
    // The duplicates go first, then the copy that owns the data.
    while (!lpBuffers.empty()) lpBuffers.pop_back();
}
