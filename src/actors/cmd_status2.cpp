// Status operation 2: switches the states of a character (vanish,
// transparent, fixed facing, flying, invincible, size, scroll
// synchronisation) or the automatic scroll of the stage.
#include "actors/chara.h"
#include "actors/cmd_executors.h"
#include "actors/cmd_params.h"
#include "actors/cmd_vanish.h"
#include "actors/player_chara.h"
#include "data/command.h"
#include "data/stage_data.h"
#include "data/system_record.h"
#include "stage/play_scene.h"

#include <array>

namespace {

// Parameters of ステータスの操作2.
enum : int { STATUS2_P_SUBJECT = 0, STATUS2_P_STATE = 1, STATUS2_P_VALUE = 2, STATUS2_P_FLY_SAVE = 3, STATUS2_P_FLY_RESTORE = 4 };

constexpr int SUBJECT_SYSTEM = 5;

enum SystemState : int { SYSTEM_SCROLL_X = 0, SYSTEM_SCROLL_Y = 1 };

// The player character at that address, or null for a computer character.
cPlayerChara* AsPlayer(cChara& c)
{
    for (cPlayerChara& p : g_Players)
        if (&p == &c) return &p;
    return nullptr;
}

// A character state set to the value v by the command of the acting
// character.
struct cState2 {
    cChara& c;
    const cChara& acting;
    const cEdCommand& cmd;
    int v;
};

void StateVanish(const cState2& s) { VanishChara(s.c, &s.acting); }

// The on/off states are bytes that keep the low byte of the value: any
// value whose low byte is not 0 switches the state on.
uint8_t LowByte(int v) { return static_cast<uint8_t>(v); }

void StateTransparent(const cState2& s) { s.c.m_Def.m_bTransparent = LowByte(s.v); }

void StateFixedFacing(const cState2& s) { s.c.m_Def.m_bFixedFacing = LowByte(s.v); }

void StateFlying(const cState2& s)
{
    cPlayerChara* pPlayer = AsPlayer(s.c);
    if (!pPlayer) return;
    pPlayer->SetFlight(ClampTo<uint8_t>(s.v), 1, CmdParam(s.cmd, STATUS2_P_FLY_SAVE), CmdParam(s.cmd, STATUS2_P_FLY_RESTORE));
}

void StateInvincible(const cState2& s) { s.c.m_Def.m_nInvincible = LowByte(s.v); }

// A size below 1 is size 1, as a definition's size is.
void StateScale(const cState2& s)
{
    cChara& c = s.c;
    const int nNew = std::clamp(s.v, 1, 255);
    const int nOld = c.Scale();
    if (!g_System.m_nRule831 && nNew != nOld) c.m_nScaleWait = 2;
    c.SetScale(nNew, nOld, 0);
    c.m_Def.m_nScale = static_cast<uint8_t>(nNew);
    if (cPlayerChara* pPlayer = AsPlayer(c)) pPlayer->RebuildHitBoxView();
}

void StateScrollSync(const cState2& s)
{
    s.c.m_Def.m_bScrollSync = ClampTo<uint8_t>(s.v);
    s.c.m_bScrollSync = s.v;
}

using State2Func = void (*)(const cState2& s);
const std::array<State2Func, 7> c_aStates = {StateVanish,     StateTransparent, StateFixedFacing, StateFlying,
                                             StateInvincible, StateScale,       StateScrollSync};

// The stage's scroll mode keeps the value as it is given, so that a
// condition compares that value; any value but 0 scrolls automatically.
void SetAutoScroll(int nState, int v)
{
    cPlayScene& scene = *g_pPlayScene;
    if (nState == SYSTEM_SCROLL_X) {
        g_Stage.m_nScrollModeX = v;
        scene.m_ScrollX.SetSpeed(v, g_Stage.m_nAutoScrollX);
    } else if (nState == SYSTEM_SCROLL_Y) {
        g_Stage.m_nScrollModeY = v;
        scene.m_ScrollY.SetSpeed(v, g_Stage.m_nAutoScrollY);
    }
}

}  // namespace

int ExecStatusOp2(cChara* pChara, cFlowCmdInst& inst)
{
    if (!pChara || !inst.pCmd) return 0;
    const cEdCommand& cmd = *inst.pCmd;
    const int nSubject = CmdParam(cmd, STATUS2_P_SUBJECT);
    const int nState = CmdParam(cmd, STATUS2_P_STATE);
    const int v = CmdParam(cmd, STATUS2_P_VALUE);
    if (nSubject == SUBJECT_SYSTEM) {
        SetAutoScroll(nState, v);
        return 0;
    }
    cChara* pSubject = CmdSubject(*pChara, nSubject);
    if (!pSubject || nState < 0 || static_cast<size_t>(nState) >= c_aStates.size()) return 0;
    c_aStates[static_cast<size_t>(nState)](cState2{*pSubject, *pChara, cmd, v});
    return 0;
}
