/*
 * Plays sounds and reads or sets their volume. Each call takes DSLock and does nothing without a
 * device. The copies of a sound are used in turn, so a sound can overlap itself up to its copy
 * count.
 */
#include "audio/ds_state.h"

#include "core/checked_access.h"

#include <algorithm>

namespace {

// Directions of an input word: 1 left, 2 right, 4 up, 8 down.
constexpr uint16_t DIR_HORIZONTAL = 1 | 2;
constexpr uint16_t DIR_VERTICAL = 4 | 8;

// FindCopy returns null for a copy outside both nCount and the buffer vector.
platform::snd::SoundBuffer* FindCopy(DSSOUNDDATA& Sound, int nCopy)
{
    if (nCopy < 0 || nCopy >= Sound.nCount || static_cast<size_t>(nCopy) >= Sound.lpBuffers.size()) return nullptr;
    return Sound.lpBuffers[static_cast<size_t>(nCopy)].get();
}

}  // namespace

void DSPlaySound(DSSOUNDDATA& Sound, uint32_t dwFlags)
{
    std::lock_guard<std::mutex> lock(DSLock());
    if (!g_lpDirectSound) return;
    // This catches an nNext left over from a sound that had more copies before a reload.
    if (Sound.nNext < 0 || Sound.nNext >= Sound.nCount) Sound.nNext = 0;
    platform::snd::SoundBuffer* lpBuffer = FindCopy(Sound, Sound.nNext);
    // With nCount 0 this returns before the modulo below, which would otherwise divide by zero.
    if (!lpBuffer) return;
    // The copy is stopped and rewound so a copy already playing starts again from the beginning.
    lpBuffer->Stop();
    lpBuffer->SetCurrentPosition(0);
    lpBuffer->Play((dwFlags & DSPLAY_LOOPING) != 0);
    // With 3 copies, successive plays use 0, 1, 2, 0 and so on.
    Sound.nNext = (Sound.nNext + 1) % Sound.nCount;
}

int DSSetVolume(DSSOUNDDATA& Sound, int nCopy, int nVolume, int bRelative)
{
    std::lock_guard<std::mutex> lock(DSLock());
    if (!g_lpDirectSound) return 0;
    platform::snd::SoundBuffer* lpBuffer = FindCopy(Sound, nCopy);
    if (!lpBuffer) return 0;
    // A 64-bit sum cannot overflow. For example, a current volume of -3000 plus a relative 5000
    // gives 2000, which is clamped to VOLUME_MAX.
    int64_t nWanted = nVolume;
    if (bRelative == 1) nWanted += lpBuffer->GetVolume();
    int nSet = static_cast<int>(std::clamp<int64_t>(nWanted, platform::snd::VOLUME_MIN, platform::snd::VOLUME_MAX));
    lpBuffer->SetVolume(nSet);
    return nSet;
}

int DSGetVolume(DSSOUNDDATA& Sound, int nCopy)
{
    std::lock_guard<std::mutex> lock(DSLock());
    if (!g_lpDirectSound) return 0;
    platform::snd::SoundBuffer* lpBuffer = FindCopy(Sound, nCopy);
    return lpBuffer ? lpBuffer->GetVolume() : 0;
}

void DSPlayCursorSound(const uint16_t* pDir, int nAxes, int nSound)
{
    std::vector<DSSOUNDDATA>* pList;
    {
        std::lock_guard<std::mutex> lock(DSLock());
        if (!g_lpDirectSound) return;
        // The list is read under the lock and the lock let go, because DSPlaySound takes it
        // itself.
        pList = g_DSRemembered.pSoundList;
    }
    if (!pDir || !pList || pList->empty()) return;
    if ((nAxes & 1) && (*pDir & DIR_HORIZONTAL)) DSPlaySound(CheckedAt(*pList, nSound), 0);
    // With both axis bits set, a direction holding left and up plays the sound twice.
    if ((nAxes & 2) && (*pDir & DIR_VERTICAL)) DSPlaySound(CheckedAt(*pList, nSound), 0);
}
