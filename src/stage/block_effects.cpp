// The actions of the block under the hero's feet: a jump block throws it
// up, a no-jump block keeps it from jumping, speed blocks and conveyors
// change its horizontal speed for one frame's worth of logic steps and
// start again while it stays on them.
#include "actors/block_kind.h"
#include "actors/player_chara.h"
#include "core/requests.h"
#include "data/stage_data.h"
#include "data/system_record.h"
#include "graphics/dd_trunc.h"
#include "stage/play_scene.h"

namespace {

enum : int { SOUND_JUMP_BLOCK = 10 };

int LogicSteps() { return g_Stage.m_nLogicSteps > 0 ? g_Stage.m_nLogicSteps : 1; }

void StartEffect(cPlayerChara& hero, int nKind, double dAmount)
{
    hero.m_nBlockEffect = nKind;
    hero.m_dBlockEffect = dAmount;
    hero.m_nBlockEffectSteps = g_Stage.m_nLogicSteps;
}

// The block's action starts; 1 when it was a jump block carrying an item.
bool StartAction(cPlayerChara& hero, const cBlockKind& floor)
{
    const double S = g_Stage.m_dSpeedScale > 0 ? g_Stage.m_dSpeedScale : 1;
    const int32_t x = floor.m_nActionValue;
    switch (floor.m_nAction) {
    case BLOCKACT_JUMP:
        RequestSound(SOUND_JUMP_BLOCK);
        // The height is given in half-blocks.
        hero.m_dSpeedY = hero.JumpSpeedForHeight(x * 16.0);
        hero.m_bFalling = hero.m_bHitCeiling = 1;
        hero.m_bJumpReady = 0;
        hero.m_nJumpHold = FramesToApex(hero.m_dSpeedY);
        return floor.m_nItemSource != 0;
    case BLOCKACT_NO_JUMP: hero.m_bNoJump = 1; break;
    case BLOCKACT_SPEED: StartEffect(hero, BLOCKACT_SPEED, x * 0.01); break;
    case BLOCKACT_MOVE_LEFT:
    case BLOCKACT_MOVE_RIGHT: StartEffect(hero, floor.m_nAction, x * 0.1 / S); break;
    default: break;
    }
    return false;
}

// One step of the running effect.
void RunEffect(cPlayerChara& hero)
{
    switch (hero.m_nBlockEffect) {
    case BLOCKACT_SPEED: hero.m_dSpeedX *= hero.m_dBlockEffect; break;
    case BLOCKACT_MOVE_LEFT:
        hero.m_dSpeedX -= hero.m_dBlockEffect;
        if (hero.m_dAccelX > 0) hero.m_dAccelX = 0;
        break;
    case BLOCKACT_MOVE_RIGHT:
        hero.m_dSpeedX += hero.m_dBlockEffect;
        if (hero.m_dAccelX < 0) hero.m_dAccelX = 0;
        break;
    default: break;
    }
}

}  // namespace

int cPlayScene::ApplyBlockEffect(cChara& chara)
{
    auto* pHero = dynamic_cast<cPlayerChara*>(&chara);
    if (!pHero || pHero->m_bFly) return STEP_GOON;
    cPlayerChara& hero = *pHero;
    int nResult = STEP_GOON;
    if (hero.m_pFloor && hero.m_nBlockEffectSteps <= 0 && hero.m_pFloor->GetBlockHit(hero.m_nFaction) != BLOCK_PASS) {
        const cBlockKind& floor = *hero.m_pFloor;
        if (StartAction(hero, floor)) nResult = ApplyBlockItem(hero);
        if (floor.m_nAction != BLOCKACT_NO_JUMP) hero.m_bNoJump = 0;
    }
    if (hero.m_nBlockEffectSteps > 0) {
        RunEffect(hero);
        if (--hero.m_nBlockEffectSteps == 0) StickToFloor(hero);
    }
    return nResult;
}

void cPlayScene::StickToFloor(cChara& chara)
{
    if (g_System.m_nRule793) {
        if (chara.m_dSpeedY >= 0) chara.m_dSpeedY += 1.0;
        return;
    }
    const int nSteps = LogicSteps();
    if (chara.m_dSpeedY < 0 || chara.m_dSpeedY > 1.0 / nSteps || chara.m_bOnObj || chara.m_bAirborne) return;
    // The line 4 pixels under the feet, where the character is heading.
    const int y = DDTruncToInt(chara.m_dBottom) + 4;
    const int nCell = FindHitCell(chara, DDTruncToInt(chara.m_dX + chara.m_dSpeedX), y,
                                  DDTruncToInt(chara.m_dRight + chara.m_dSpeedX), y);
    if (CellHit(nCell, chara.m_nFaction) != BLOCK_PASS) chara.m_dSpeedY = 7.0 / nSteps;
}
