#include "core/requests.h"

#include "core/window_messages.h"

#include <atomic>

namespace {

// Sound.dat entries follow the system sounds in the sound list.
constexpr int DATA_SOUND_BASE = 16;
// The music slot of stage tunes.
constexpr WPARAM STAGE_BGM_SLOT = 4;

std::atomic<StageBgmLoopStore> s_pfnLoopStore{nullptr};

}  // namespace

void RequestSound(int n)
{
    SendMessageA(g_hWnd, WM_PLAYSOUND, static_cast<WPARAM>(static_cast<LPARAM>(n)), 0);
}

void RequestDataSound(std::int16_t nId)
{
    if (nId == 0) return;
    RequestSound(nId + DATA_SOUND_BASE);
}

void RequestBgm(int nIndex, int bLoop)
{
    if (StageBgmLoopStore pfnStore = s_pfnLoopStore.load()) pfnStore(bLoop);
    SendMessageA(g_hWnd, WM_PLAYBGM, STAGE_BGM_SLOT, nIndex);
}

void SetStageBgmLoopStore(StageBgmLoopStore pfnStore) { s_pfnLoopStore.store(pfnStore); }
