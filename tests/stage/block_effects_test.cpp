/*
 * Tests how the block under the hero acts on it, through the scene's ApplyBlockEffect,
 * StickToFloor and JudgeMapY and the hero's MoveX. Each case calls HeroOn, which builds an empty
 * grid with one block at stage cell (5, 5) and a 32 x 32 hero resting on it at cell (5, 4). It
 * then runs one rule once and checks speeds, flags and step counters. The fixture's m_Scene is
 * g_pPlayScene, so a test that installs another scene puts m_Scene back at its end.
 */
#include "block_grid_fixture.h"

#include "actors/chara.h"

namespace {

// HeroOn clears g_Players before adding the hero, so a reference from an earlier call dangles
// after the next call.
class BlockEffects : public BlockGrid {
protected:
    // The hero standing on stage cell (5, 5), whose block has the action.
    cPlayerChara& HeroOn(uint8_t nAction, int32_t nValue, uint8_t nCollision = BLOCK_SOLID)
    {
        Blocks({});
        cEdBlock block;
        block.m_nCollision = nCollision;
        block.m_nAction = nAction;
        block.m_nActionValue = nValue;
        // Blocks({}) has just emptied the table, so this is the only non-empty cell.
        g_BlockTable[Cell(5, 5)] = cBlockKind(block);
        g_Players.clear();
        cPlayerChara& hero = g_Players.emplace_back();
        hero.m_nControl = 0;
        hero.m_nWidth = hero.m_nBaseWidth = 32;
        hero.m_nHeight = hero.m_nBaseHeight = 32;
        hero.m_dX = Px(5);
        hero.m_dY = Px(4);
        // The clamp calls bring the hero's edges in line with the new position.
        hero.ClampXToMap();
        hero.ClampYToMap();
        // The floor is set by hand because no map judging has run to find it.
        hero.m_pFloor = &g_BlockTable[Cell(5, 5)];
        hero.m_bAirborne = 0;
        // Speed blocks scale this base acceleration; see
        // ASpeedBlockScalesTheAccelerationWithoutTurningIt.
        hero.m_dBaseAccel = 4;
        return hero;
    }
};

TEST_F(BlockEffects, TheBlockUnderTheHeroActsOnIt)
{
    struct Case {
        const char* szName;
        uint8_t nAction;
        int32_t nValue;
        uint8_t nCollision;
        int nFlyMode;
        double dWantSpeedX;  // from 2
        double dWantAccelX;  // from the sign of the conveyor's opposite
        int bWantNoJump;     // from 1
        double dWantSpeedY;  // from 0
    };
    // One logic step a frame: an effect runs one step, then the hero is
    // pulled onto the block under it.
    const Case aCase[] = {
        {"plain block", BLOCKACT_NONE, 0, BLOCK_SOLID, 0, 2, 0.5, 0, 0},
        {"no-jump block", BLOCKACT_NO_JUMP, 0, BLOCK_SOLID, 0, 2, 0.5, 1, 0},
        {"speed block 150%", BLOCKACT_SPEED, 150, BLOCK_SOLID, 0, 3, 0.5, 0, 7},
        {"conveyor to the left", BLOCKACT_MOVE_LEFT, 20, BLOCK_SOLID, 0, 0, 0, 0, 7},
        {"conveyor to the right", BLOCKACT_MOVE_RIGHT, 20, BLOCK_SOLID, 0, 4, 0, 0, 7},
        {"passable conveyor", BLOCKACT_MOVE_RIGHT, 20, BLOCK_PASS, 0, 2, -0.5, 1, 0},
        {"flying hero", BLOCKACT_MOVE_RIGHT, 20, BLOCK_SOLID, 2, 2, -0.5, 1, 0},
    };
    for (const Case& c : aCase) {
        SCOPED_TRACE(c.szName);
        cPlayerChara& hero = HeroOn(c.nAction, c.nValue, c.nCollision);
        hero.SetFlyMode(c.nFlyMode);
        hero.m_dSpeedX = 2;
        // A conveyor stops an acceleration against its direction.
        hero.m_dAccelX = c.nAction == BLOCKACT_MOVE_LEFT ? 0.5 : c.nAction == BLOCKACT_MOVE_RIGHT ? -0.5 : 0.5;
        hero.m_bNoJump = 1;
        EXPECT_EQ(m_Scene.ApplyBlockEffect(hero), STEP_GOON);
        EXPECT_DOUBLE_EQ(hero.m_dSpeedX, c.dWantSpeedX);
        EXPECT_EQ(hero.m_dAccelX, c.dWantAccelX);
        EXPECT_EQ(hero.m_bNoJump, c.bWantNoJump);
        EXPECT_EQ(hero.m_dSpeedY, c.dWantSpeedY);
        // At judge level 1 there is one step a frame, so no steps remain after this call.
        EXPECT_EQ(hero.m_nBlockEffectSteps, 0);
    }
}

TEST_F(BlockEffects, AJumpBlockThrowsTheHeroItsHeightInHalfBlocks)
{
    cPlayerChara& hero = HeroOn(BLOCKACT_JUMP, 12);
    EXPECT_EQ(m_Scene.ApplyBlockEffect(hero), STEP_GOON);
    EXPECT_LT(hero.m_dSpeedY, 0);
    // A value of 12 becomes a jump height of 12 * 16 pixels, and m_nJumpHold is set to the frames
    // to the apex at that speed.
    EXPECT_EQ(hero.m_dSpeedY, hero.JumpSpeedForHeight(12 * 16.0));
    EXPECT_EQ(hero.m_nJumpHold, FramesToApex(hero.m_dSpeedY));
    EXPECT_EQ(hero.m_bJumpReady, 0);
    EXPECT_EQ(hero.m_bFalling, 1);
    EXPECT_EQ(hero.m_bHitCeiling, 1);
}

TEST_F(BlockEffects, AJumpBlockCarryingAnItemGivesItAndPassesOnItsResult)
{
    // The item rule stands in for the real one: it ends the stage.
    struct cItemScene : public cPlayScene {
        // This counts how often the item rule is asked for, and its STEP_CLEAR shows whether
        // ApplyBlockEffect passes that result on.
        int ApplyBlockItem(cChara&) override
        {
            ++nItems;
            return STEP_CLEAR;
        }
        int nItems = 0;
    } scene;
    // The scroll geometry is copied from the fixture's scene, so cell lookups through this scene
    // find the same block as Cell(5, 5).
    scene.m_ScrollX = m_Scene.m_ScrollX;
    scene.m_ScrollY = m_Scene.m_ScrollY;
    g_pPlayScene = &scene;
    cPlayerChara& hero = HeroOn(BLOCKACT_JUMP, 12);
    g_BlockTable[Cell(5, 5)].m_nItemSource = 1;
    EXPECT_EQ(scene.ApplyBlockEffect(hero), STEP_CLEAR);
    EXPECT_EQ(scene.nItems, 1);
    EXPECT_LT(hero.m_dSpeedY, 0);
    // Other blocks leave their items to the item rule.
    cPlayerChara& walker = HeroOn(BLOCKACT_NONE, 0);
    g_BlockTable[Cell(5, 5)].m_nItemSource = 1;
    EXPECT_EQ(scene.ApplyBlockEffect(walker), STEP_GOON);
    EXPECT_EQ(scene.nItems, 1);
    // The fixture's scene is restored here because TearDown only clears g_pPlayScene.
    g_pPlayScene = &m_Scene;
}

TEST_F(BlockEffects, AnEffectRunsAFramesWorthOfStepsThenStartsAgain)
{
    g_Stage.SetJudgeLevel(3);
    // 30 tenths of a pixel a frame, shared out over three steps.
    cPlayerChara& hero = HeroOn(BLOCKACT_MOVE_RIGHT, 30);
    std::vector<int> vecSteps;
    for (int i = 0; i < 4; ++i) {
        hero.m_dSpeedX = 0;
        hero.m_dSpeedY = 0;
        m_Scene.ApplyBlockEffect(hero);
        EXPECT_DOUBLE_EQ(hero.m_dSpeedX, 1);
        vecSteps.push_back(hero.m_nBlockEffectSteps);
        EXPECT_DOUBLE_EQ(hero.m_dSpeedY, vecSteps.back() == 0 ? 7.0 / 3 : 0);
    }
    EXPECT_EQ(vecSteps, (std::vector<int>{2, 1, 0, 2}));
}

TEST_F(BlockEffects, TheEndOfAnEffectPullsTheHeroOntoTheBlockBelow)
{
    struct Case {
        const char* szName;
        int bCompatGroundStick;
        double dSpeedY;
        int bAirborne, bOnObj;
        double dWantSpeedY;
    };
    // Under the current rule, a hero on the ground moving down less than 1.5 gets 7, while faster,
    // rising, airborne or riding heroes keep their speed. m_nRule793 = 1 gives the old rule:
    // standing gets 1, airborne adds 1 (0.5 becomes 1.5), and rising still keeps -1.
    const Case aCase[] = {
        {"standing", 0, 0, 0, 0, 7},
        {"slowly sinking", 0, 1, 0, 0, 7},
        {"falling faster than a step's worth", 0, 1.5, 0, 0, 1.5},
        {"rising", 0, -1, 0, 0, -1},
        {"airborne", 0, 0, 1, 0, 0},
        {"riding", 0, 0, 0, 1, 0},
        {"old rule: standing", 1, 0, 0, 0, 1},
        {"old rule: airborne", 1, 0.5, 1, 0, 1.5},
        {"old rule: rising", 1, -1, 0, 0, -1},
    };
    for (const Case& c : aCase) {
        SCOPED_TRACE(c.szName);
        cPlayerChara& hero = HeroOn(BLOCKACT_NONE, 0);
        g_System.m_nRule793 = c.bCompatGroundStick;
        hero.m_dSpeedY = c.dSpeedY;
        hero.m_bAirborne = c.bAirborne;
        hero.m_bOnObj = c.bOnObj;
        m_Scene.StickToFloor(hero);
        EXPECT_EQ(hero.m_dSpeedY, c.dWantSpeedY);
    }
    // Nothing under the feet where the hero is heading.
    g_System.m_nRule793 = 0;
    cPlayerChara& hero = HeroOn(BLOCKACT_NONE, 0);
    // A speed of 40 carries the hero past its block onto empty cells, so there is no pull.
    hero.m_dSpeedX = 40;
    m_Scene.StickToFloor(hero);
    EXPECT_EQ(hero.m_dSpeedY, 0);
}

TEST_F(BlockEffects, ASpeedBlockScalesTheAccelerationWithoutTurningIt)
{
    struct Case {
        int32_t nPercent;
        double dAccel;
        double dWantAccel;
    };
    const Case aCase[] = {
        {200, 0.5, 0.5 + 4.0 / 60},
        {200, -0.5, -0.5 - 4.0 / 60},
        {50, 0.5, 0.5 - 2.0 / 60},
        {50, 0.01, 0},
    };
    for (const Case& c : aCase) {
        SCOPED_TRACE(c.nPercent);
        cPlayerChara& hero = HeroOn(BLOCKACT_SPEED, c.nPercent);
        hero.m_nBlockEffect = BLOCKACT_SPEED;
        hero.m_dBlockEffect = c.nPercent * 0.01;
        hero.m_dAccelX = c.dAccel;
        hero.m_dSpeedX = 0;
        hero.MoveX();
        EXPECT_DOUBLE_EQ(hero.m_dAccelX, c.dWantAccel);
        EXPECT_DOUBLE_EQ(hero.m_dSpeedX, c.dWantAccel);
    }
}

TEST_F(BlockEffects, ThePlayerGoingAirborneMakesTheHeroReadyToJump)
{
    cPlayerChara& hero = HeroOn(BLOCKACT_NONE, 0);
    // The hero is lifted two rows above its block with a step box of 2. The first JudgeMapY leaves
    // it not ready to jump, and only the second both makes it airborne and sets m_bJumpReady.
    g_Stage.m_nStepBox = 2;
    hero.m_dY = Px(2);
    hero.ClampYToMap();
    hero.m_bJumpReady = 0;
    m_Scene.JudgeMapY(hero);
    EXPECT_EQ(hero.m_bJumpReady, 0);
    m_Scene.JudgeMapY(hero);
    EXPECT_EQ(hero.m_bJumpReady, 1);
    EXPECT_EQ(hero.m_bAirborne, 1);
}

}  // namespace
