/*
 * Implements the data layer's game link over g_Game's mode and play type, the free-stage flag and
 * the system key state, and installs it with a replay-playback query that is true for PLAY_REPLAY.
 */
#include "shell/game_links.h"

#include "data/direction_code.h"
#include "data/game_link.h"
#include "input/input_source.h"
#include "shell/game.h"
#include "shell/shell_state.h"

namespace {

class cShellGameLink : public cGameLink {
public:
    int32_t GetGameMode() override { return g_Game.m_nGameMode; }
    int32_t GetPlayType() override { return g_Game.m_nPlayType; }
    int32_t IsFreeStageStart() override { return g_FreeStageStart.load(); }
    int16_t GetAsyncKeyState(int nVirtKey) override { return ::GetAsyncKeyState(nVirtKey); }
};

cShellGameLink s_Link;

int IsReplayPlayback() { return g_Game.m_nPlayType == PLAY_REPLAY ? 1 : 0; }

}  // namespace

void InstallGameLinks()
{
    SetGameLink(&s_Link);
    SetReplayPlaybackQuery(IsReplayPlayback);
}
