/*
 * Keeps the installed game link, and falls back to a built-in one that reports a new story game
 * and reads keys through the platform.
 */
#include "data/game_link.h"

#include "data/game_modes.h"
#include "platform/win/key_state.h"

#include <atomic>

namespace {

class cBuiltInGameLink : public cGameLink {
public:
    int32_t GetGameMode() override { return MODE_STORY; }
    int32_t GetPlayType() override { return PLAY_NEWGAME; }
    int32_t IsFreeStageStart() override { return 0; }
    int16_t GetAsyncKeyState(int nVirtKey) override { return platform::AsyncKeyState(nVirtKey); }
};

cBuiltInGameLink s_BuiltIn;
std::atomic<cGameLink*> s_pLink{nullptr};

}  // namespace

// The swap is atomic, and the returned link lets a caller restore the previous one.
cGameLink* SetGameLink(cGameLink* pLink) { return s_pLink.exchange(pLink); }

cGameLink& GetGameLink()
{
    cGameLink* pLink = s_pLink.load();
    return pLink ? *pLink : s_BuiltIn;
}
