/*
 * Tests computer characters: activation relative to the screen, group activation, block size and
 * boxes after a definition is saved and reloaded, zero scale, and the jump command in the air.
 * Placed builds a character from a definition with a given activation area and mode, then sets its
 * position and inclusive edges directly. Activation takes two calls in order: CheckActiveRange,
 * then UpdateActive, both sharing the m_Groups flag vector.
 */
#include "actors/com_chara.h"
#include "actors/cmd_exec.h"

#include "core/data_version.h"
#include "core/record_file.h"
#include "play_fixture.h"

#include <vector>

namespace {

class ComCharaTest : public PlayFixture {
protected:
    cComChara Placed(int nArea, int nMode, double x, double y)
    {
        cEdChara def;
        def.m_nActiveArea = static_cast<uint8_t>(nArea);
        def.m_nActiveMode = static_cast<uint8_t>(nMode);
        cComChara c;
        c.Init(1, def, 0, 0, 0);
        c.m_dX = x;
        c.m_dY = y;
        c.m_dRight = x + c.m_nWidth - 1;
        c.m_dBottom = y + c.m_nHeight - 1;
        c.m_bAirborne = 0;
        return c;
    }
    // One flag per group. In GroupFlagActivatesTheWholeGroup, near's range check raises group 5's
    // flag, so far becomes active while other, in group 6, does not.
    std::vector<char> m_Groups = std::vector<char>(GROUP_FLAGS, 0);
};

TEST_F(ComCharaTest, ActivationRangeByArea)
{
    m_pScene->m_ScrollX.dPos = 320;
    m_pScene->m_ScrollY.dPos = 320;
    struct Case {
        int nArea;
        double x, y;
        int bInRange;
    } cases[] = {
        {0, 500, 500, 1}, {0, 2000, 500, 0}, {0, 500, 2000, 0},
        {1, 500, 2000, 1}, {1, 2000, 500, 0},
        {2, 2000, 500, 1}, {2, 500, 2000, 0},
        {3, 5000, 5000, 1},
        // Edges: the right edge on the camera's left edge is inside, x on the
        // screen's right end is not.
        {0, 320 - 15, 500, 1}, {0, 960, 500, 0},
    };
    for (const Case& c : cases) {
        cComChara ch = Placed(c.nArea, 0, c.x, c.y);
        EXPECT_EQ(ch.CheckActiveRange(m_Groups), c.bInRange) << c.nArea << " " << c.x << "," << c.y;
        EXPECT_EQ(ch.UpdateActive(m_Groups), c.bInRange);
    }
}

TEST_F(ComCharaTest, ActivationModesAfterTheScreenLeaves)
{
    m_pScene->m_ScrollX.dPos = 320;
    m_pScene->m_ScrollY.dPos = 320;
    struct Case {
        int nMode;
        int bAirborne;
        int bActsAfter;
    } cases[] = {{0, 0, 0}, {2, 0, 0}, {1, 0, 1}, {0, 1, 1}, {2, 1, 1}};
    for (const Case& c : cases) {
        cComChara ch = Placed(0, c.nMode, 500, 500);
        ch.CheckActiveRange(m_Groups);
        ASSERT_EQ(ch.UpdateActive(m_Groups), 1);
        ch.m_bAirborne = c.bAirborne;
        // Moves the scroll far away so the character leaves range, then restores it for the next
        // case.
        m_pScene->m_ScrollX.dPos = 3000;
        ch.CheckActiveRange(m_Groups);
        EXPECT_EQ(ch.UpdateActive(m_Groups), c.bActsAfter) << c.nMode << " " << c.bAirborne;
        m_pScene->m_ScrollX.dPos = 320;
    }
}

TEST_F(ComCharaTest, GroupFlagActivatesTheWholeGroup)
{
    m_pScene->m_ScrollX.dPos = 320;
    m_pScene->m_ScrollY.dPos = 320;
    cComChara near = Placed(0, 0, 500, 500), far = Placed(0, 0, 3000, 500), other = Placed(0, 0, 3000, 500);
    near.m_Def.m_nActiveGroup = far.m_Def.m_nActiveGroup = 5;
    other.m_Def.m_nActiveGroup = 6;
    for (cComChara* p : {&near, &far, &other}) p->CheckActiveRange(m_Groups);
    EXPECT_EQ(near.UpdateActive(m_Groups), 1);
    EXPECT_EQ(far.UpdateActive(m_Groups), 1);
    EXPECT_EQ(other.UpdateActive(m_Groups), 0);
}

// A definition as an editor of the given data version wrote it, read back.
cEdChara WrittenAt(int32_t nVersion, uint8_t bBlockSwitch)
{
    cEdChara def;
    def.Reset();
    def.m_bNoHitBox = bBlockSwitch;
    const int32_t nCurrent = g_nDataVersion;
    g_nDataVersion = nVersion;
    cRecordWriter w;
    def.Save(w);
    g_nDataVersion = nCurrent;
    g_nFileVersion = nVersion;
    cRecordReader file(w.Data());
    cEdChara loaded;
    loaded.Load(file);
    EXPECT_FALSE(file.Failed());
    return loaded;
}

TEST_F(ComCharaTest, OnlyTheBlockSwitchMakesABlockCharacterWhateverTheDataVersion)
{
    // A walking character's boxes come from the stage; a block character's
    // cover its whole cell.
    g_Stage.m_anBox[BOX_CHARA_A_W] = 20;
    // A walker gets the stage's 20×24 box and a 16-wide body offset by (20 − 16) / 2 = 2. A block
    // character gets 32×32 with a 32-wide body at offset 0.
    g_Stage.m_anBox[BOX_CHARA_A_H] = 24;
    g_Stage.m_anBox[BOX_CHARA_A_BOTTOM] = 1;
    g_Stage.m_anBox[BOX_CHARA_C_W] = 16;
    g_Stage.m_anBox[BOX_CHARA_C_H] = 16;
    struct Case {
        int32_t nVersion;
        uint8_t bBlockSwitch;
        int bBlock;
        int nWidth, nHeight, nBodyW, nBodyOfsX;
    } cases[] = {
        {284, 0, 0, 20, 24, 16, 2},
        {284, 1, 1, 32, 32, 32, 0},
        {285, 0, 0, 20, 24, 16, 2},
        {DATA_VERSION_CURRENT, 1, 1, 32, 32, 32, 0},
    };
    for (const Case& c : cases) {
        cEdChara def = WrittenAt(c.nVersion, c.bBlockSwitch);
        cComChara ch;
        ch.Init(1, def, 0, 0, 0);
        EXPECT_EQ(ch.IsBlockChara(), c.bBlock) << c.nVersion << " " << int{c.bBlockSwitch};
        EXPECT_EQ(ch.m_nWidth, c.nWidth) << c.nVersion;
        EXPECT_EQ(ch.m_nHeight, c.nHeight) << c.nVersion;
        EXPECT_EQ(ch.m_BodyBox.nW, c.nBodyW) << c.nVersion;
        EXPECT_EQ(ch.m_BodyBox.nOfsX, c.nBodyOfsX) << c.nVersion;
    }
}

TEST_F(ComCharaTest, ScaleZeroPlaysAtOneAndTheDefinitionReadsOne)
{
    cEdChara def;
    def.m_nScale = 0;
    cComChara c;
    c.Init(1, def, 0, 0, 0);
    // Init writes the corrected scale of 1 back into the definition it was given.
    EXPECT_EQ(def.m_nScale, 1);
    EXPECT_EQ(c.m_nDrawW, 32);
}

TEST_F(ComCharaTest, JumpInTheAirWaitsFourFramesOfStepsThenGivesUp)
{
    // The command waits while the character is in the air; once it has
    // waited 4 frames (4 x the logic steps of a frame) it ends without a jump.
    for (int nLevel : {1, 2}) {
        g_Stage.SetJudgeLevel(nLevel);
        // Level 1 waits 4 calls and level 2 waits 8. The call after that gives up: it marks the
        // command started, leaves speed 0 and leaves nRemain at 100.
        const int nWaits = 4 * nLevel;
        cComChara c = Placed(0, 0, 500, 500);
        cEdCommand cmd;
        cmd.m_nKind = CMD_JUMP;
        cFlowCmdInst inst;
        inst.pCmd = &cmd;
        inst.dSpeed = -5;
        inst.nRemain = 100;
        c.m_bAirborne = 1;
        for (int i = 0; i < nWaits; ++i) ExecCommand(&c, inst);
        EXPECT_EQ(inst.bStarted, 0) << "level " << nLevel;
        ExecCommand(&c, inst);
        EXPECT_EQ(inst.bStarted, 1) << "level " << nLevel;
        EXPECT_EQ(c.m_dSpeedY, 0) << "level " << nLevel;
        EXPECT_EQ(inst.nRemain, 100) << "level " << nLevel;
        // Standing again, the given-up command ends.
        c.m_bAirborne = 0;
        c.m_bOnObj = 1;
        // Once the character stands on an object, the given-up command ends with nRemain 0.
        ExecCommand(&c, inst);
        EXPECT_EQ(inst.nRemain, 0) << "level " << nLevel;
        // A fresh command on the ground jumps at once.
        cFlowCmdInst fresh;
        fresh.pCmd = &cmd;
        fresh.dSpeed = -5;
        // A fresh instance on the ground applies its speed at once and sets the falling flag.
        ExecCommand(&c, fresh);
        EXPECT_EQ(c.m_dSpeedY, -5) << "level " << nLevel;
        EXPECT_EQ(c.m_bFalling, 1) << "level " << nLevel;
    }
}

}  // namespace
