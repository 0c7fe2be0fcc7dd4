// What a command changes of the look and sound of play: a character's
// graphic, its basic animation set and an animation played on it, the
// background layers shown, a sound and the stage music.
#include "actors/chara.h"
#include "actors/cmd_executors.h"
#include "actors/cmd_params.h"
#include "core/checked_access.h"
#include "core/requests.h"
#include "data/anime_timeline.h"
#include "data/command.h"
#include "data/stage_data.h"
#include "stage/play_scene.h"

namespace {

// Parameters of グラフィックの変更.
enum : int { GRAPHIC_P_SHEET = 0, GRAPHIC_P_NUMBER = 1, GRAPHIC_P_SHIFT = 2 };
// Parameters of 背景の変更.
enum : int { BG_P_LAYER = 0, BG_P_MODE = 1 };
enum BgMode : int { BG_SHOW = 0, BG_HIDE = 1, BG_TOGGLE = 2 };
// Parameters of BGMの再生.
enum : int { BGM_P_ENTRY = 0, BGM_P_FLAG = 1 };

}  // namespace

int ExecChangeGraphic(cChara* pChara, cFlowCmdInst& inst)
{
    if (!pChara || !inst.pCmd) return 0;
    const cEdCommand& cmd = *inst.pCmd;
    cChara& c = *pChara;
    // Drawing reads them from here on; nothing is measured again. A sheet
    // kind that names no sheet is kept too: such a character draws nothing.
    c.m_Def.m_nGraphicKind = static_cast<uint8_t>(CmdParam(cmd, GRAPHIC_P_SHEET));
    c.m_Def.m_nGraphic = ClampTo<int16_t>(CmdParam(cmd, GRAPHIC_P_NUMBER));
    c.m_nGraphic = c.m_Def.m_nGraphic;
    c.m_Def.m_nGraphicSub = ClampTo<int16_t>(CmdParam(cmd, GRAPHIC_P_SHIFT));
    return 0;
}

int ExecChangeAnimeSet(cChara* pChara, cFlowCmdInst& inst)
{
    if (!pChara || !inst.pCmd) return 0;
    pChara->SetAnimSet(ClampTo<int16_t>(CmdParam(*inst.pCmd, 0)), 0);
    return 0;
}

int ExecAnime(cChara* pChara, cFlowCmdInst& inst)
{
    if (!pChara || !inst.pCmd || g_AnimeTimelines.empty()) return 0;
    cAttachedEffect effect;
    effect.seq.m_vecPattern.push_back(CheckedAt(g_AnimeTimelines, CmdParam(*inst.pCmd, 0)));
    // The running flow's key lets the flow operations stop, pause and resume
    // the animations it started.
    const cFlowRunner* pRunner = g_pPlayScene->m_pCurRunner;
    effect.nKey = pRunner ? pRunner->nKey : -1;
    effect.seq.SetPattern(0, 1);
    pChara->m_listAttached.push_front(std::move(effect));
    return 0;
}

int ExecBackground(cChara*, cFlowCmdInst& inst)
{
    if (!inst.pCmd) return 0;
    const int n = CmdParam(*inst.pCmd, BG_P_LAYER);
    if (n < 1 || static_cast<size_t>(n) > g_Stage.m_vecBgLayer.size()) return 0;
    int32_t& bShow = g_Stage.m_vecBgLayer[static_cast<size_t>(n - 1)].m_bShow;
    switch (CmdParam(*inst.pCmd, BG_P_MODE)) {
    case BG_SHOW: bShow = 1; break;
    case BG_HIDE: bShow = 0; break;
    case BG_TOGGLE: bShow = !bShow; break;
    default: break;
    }
    return 0;
}

int ExecSound(cChara* pChara, cFlowCmdInst& inst)
{
    if (!inst.pCmd) return 0;
    const cEdCommand& cmd = *inst.pCmd;
    if (cmd.m_bSoundIfActive && pChara && !pChara->m_bOnScreen) return 0;
    RequestDataSound(ClampTo<int16_t>(CmdParam(cmd, 0)));
    return 0;
}

int ExecBgm(cChara*, cFlowCmdInst& inst)
{
    if (!inst.pCmd) return 0;
    RequestBgm(CmdParam(*inst.pCmd, BGM_P_ENTRY), CmdParam(*inst.pCmd, BGM_P_FLAG));
    return 0;
}
