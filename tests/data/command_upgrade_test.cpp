// The upgrade chain of commands read from older files: one row per step, each
// read at the version just below its gate, so the rows also check that the
// later steps of the chain apply on top (kinds renumbered at 734 included).
#include "data/command.h"
#include "data/command_kinds.h"
#include "data/command_upgrade.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One row of the chain: a command of family nFamily and kind nKindIn with parameters vecIn, read
// at file version nVersion, must come out of UpgradeCommand with kind nKindOut and parameters
// vecOut.
struct cUpgradeCase {
    const char* szWhat;
    uint32_t nVersion;
    uint8_t nFamily;
    // The kinds are int8_t, so the renumbering at 734 can wrap: the row "734 kind byte 0x7F wraps"
    // expects 127 plus one to come out as -128.
    int8_t nKindIn;
    std::vector<int32_t> vecIn;
    int8_t nKindOut;
    std::vector<int32_t> vecOut;
};

// Builds nCount consecutive values starting at nFrom, so Counting(1, 3) is {1, 2, 3}; a count of
// zero or less gives an empty vector.
std::vector<int32_t> Counting(int32_t nFrom, int32_t nCount)
{
    std::vector<int32_t> v;
    for (int32_t i = 0; i < nCount; ++i) v.push_back(nFrom + i);
    return v;
}

// The values 1 to 16, shared by the "747 target" and "767 target slot" rows so both start from the
// same sixteen slots.
const std::vector<int32_t> s_vecTargets16 = Counting(1, 16);

// Each row's expected output also includes every later step of the chain. For example, "166 music
// loops" read at 165 gains its loop operand at 166, and its kind 35 then becomes 36 through the
// 734 renumbering. A row's output can therefore differ from its input in values that its own step
// does not touch.
const cUpgradeCase s_aCases[] = {
    {"145 stage clear sized to 9", 144, 0, 17, {5}, 17, {6, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"145 item stage clear", 144, 1, 2, {2, 7}, 2, {3, 7, 0, 0, 0, 0, 0, 0, 0}},
    {"166 music loops", 165, 0, 35, {4}, 36, {4, 1}},
    {"166 item music loops", 165, 1, 20, {4, 0, 9}, 21, {4, 1}},
    {"168 and 203 statuses inserted", 167, 0, 22, {0, 0, 0, 0, 10, 0, 2, 0, 0, 0, 0, 0, 0, 10}, 22,
     {0, 0, 0, 0, 12, 0, 2, 0, 0, 0, 0, 0, 0, 12}},
    {"168 system status kept, missing operand read as 0", 167, 0, 22, {0, 0, 0, 2, 10}, 22, {0, 0, 0, 5, 10}},
    {"189 faction slot of target", 188, 0, 21, Counting(1, 15), 21,
     {0, 1, 2, 0, 3, 4, 5, 6, 7, 8, 9, 0, 1, 12, 13, 0}},
    {"194 picture slot 6", 193, 0, 31, {3, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, 32,
     {3, 1, 2, 3, 4, 5, 1, 6, 7, 8, 9, 0, 0, 0, 0}},
    {"195 character effect run slot", 194, 0, 29, {5, 2}, 30, {5, 0, 2}},
    {"195 screen effect run slot", 194, 0, 30, {7}, 31, {7, 0, 0}},
    {"195 item character effect", 194, 1, 14, {5, 2}, 15, {5, 0, 2}},
    {"203 summons lose their parameters", 202, 0, 14, {1, 2, 3}, 14, {}},
    {"203 flow control sized to 4", 202, 0, 16, {1, 2, 3, 4, 5, 6}, 16, {1, 2, 3, 0}},
    {"203 item status inserted", 202, 1, 7, {0, 0, 0, 0, 5}, 7, {0, 0, 0, 0, 6}},
    {"210 state inserted", 209, 0, 23, {0, 6}, 23, {0, 7, 0, 0, 0}},
    {"210 system state kept", 209, 0, 23, {2, 6}, 23, {5, 6, 0, 0, 0}},
    {"219 graphic number", 218, 0, 25, {3, 118}, 26, {3, 119}},
    {"219 graphic number at most 119", 218, 1, 10, {3, 119}, 11, {3, 119}},
    {"219 other sources kept", 218, 0, 25, {2, 50}, 26, {2, 50}},
    {"545 message from the start", 544, 0, 19, {0}, 19, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0}},
    {"546 message position 3", 544, 1, 4, {3}, 4, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0}},
    {"546 missing parameter not written", 545, 0, 19, {7}, 19,
     {7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0}},
    {"722 stage clear destination", 721, 0, 17, {2, 0, 0, 0, 0, 0, 0, 0, 0}, 17, {3, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"722 next stage kept", 721, 1, 2, {1, 0, 0, 0, 0, 0, 0, 0, 0}, 2, {1, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"723 message", 722, 1, 4, std::vector<int32_t>(18, 5), 4,
     {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 0}},
    {"723 picture", 722, 0, 31, std::vector<int32_t>(15, 9), 32, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 0}},
    {"726 arrange knew only shots", 725, 0, 37, {}, 38, {11, 0, 0, 0, 0}},
    {"727 shot arrange indexes", 726, 0, 37, {11, 13, 0, 0, 0}, 38, {11, 20, 0, 0, 0}},
    {"727 low shot arrange index", 726, 1, 22, {11, 2, 0, 0, 0}, 23, {11, 5, 0, 0, 0}},
    {"727 other arranged kinds kept", 726, 0, 37, {5, 13}, 38, {5, 13}},
    {"734 flow kinds above 23 move up", 733, 0, 24, {}, 25, {}},
    {"734 flow kind 23 stays", 733, 0, 23, {1, 2, 3, 4, 5}, 23, {1, 2, 3, 4, 5}},
    {"734 old loop", 733, 0, 38, {3, 1}, 39, {3, 1}},
    {"734 item kinds above 8 move up", 733, 1, 9, {}, 10, {}},
    {"734 item kind 8 stays", 733, 1, 8, {1, 2, 3, 4, 5}, 8, {1, 2, 3, 4, 5}},
    {"734 arranged kind renumbered", 733, 0, 37, {24, 0, 0, 0, 0}, 38, {25, 0, 0, 0, 0}},
    {"734 arranged kind 23 stays", 733, 0, 37, {23, 0, 0, 0, 0}, 38, {23, 0, 0, 0, 0}},
    {"734 item arrange", 733, 1, 22, {30, 0, 0, 0, 0}, 23, {31, 0, 0, 0, 0}},
    {"734 kind byte 0x7F wraps", 733, 0, 127, {}, -128, {}},
    {"747 target", 746, 0, 21, s_vecTargets16, 21, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1, 13, 14, 0}},
    {"760 flow control subject", 759, 0, 16, {1, 2, 3, 9}, 16, {1, 2, 3, 0}},
    {"767 turn towards targets 2 to 4", 766, 0, 9, {4}, 9, {10}},
    {"767 turn left, right, target 1 kept", 766, 0, 9, {3}, 9, {3}},
    {"767 target slot", 766, 1, 6, s_vecTargets16, 6, Counting(0, 16)},
    {"767 status subjects", 766, 0, 22, {0, 0, 0, 2, 0, 0, 2, 0, 0, 0, 0, 0, 3, 0}, 22,
     {0, 0, 0, 5, 0, 0, 2, 0, 0, 0, 0, 0, 6, 0}},
    {"767 status2 subject", 766, 0, 23, {2, 0, 0, 0, 0}, 23, {5, 0, 0, 0, 0}},
    {"767 status2 self kept", 766, 1, 8, {1, 4}, 8, {1, 4, 0, 0, 0}},
    {"820 status2 sized to 5", 819, 0, 23, {1, 2, 3}, 23, {1, 2, 3, 0, 0}},
    {"820 item status2 cut to 5", 819, 1, 8, Counting(1, 7), 8, {1, 2, 3, 4, 5}},
    {"current files untouched", 843, 0, 22, {0, 0, 0, 2, 10}, 22, {0, 0, 0, 2, 10}},
};

}  // namespace

// Each row gets a fresh command with only family, kind and parameters set. No shot, move or
// condition part is attached, so these rows cover only the kind and parameter steps. SCOPED_TRACE
// names the row in any failure message.
TEST(CommandUpgrade, EveryStepOfTheChain)
{
    for (const cUpgradeCase& c : s_aCases) {
        SCOPED_TRACE(c.szWhat);
        cEdCommand cmd;
        cmd.m_nFamily = c.nFamily;
        cmd.m_nKind = c.nKindIn;
        cmd.m_vecParam = c.vecIn;
        // The upgrade works in place on cmd, so the kind and parameters are read back from the
        // same object.
        UpgradeCommand(cmd, c.nVersion);
        EXPECT_EQ(cmd.m_nKind, c.nKindOut);
        EXPECT_EQ(cmd.m_vecParam, c.vecOut);
    }
}

// Flow control read before 764 gains a condition list that is disabled, set to CONDLIST_ALL and
// empty. 763 is included to cover the version just below the gate, and 202 and 759 show that older
// files get the same list.
TEST(CommandUpgrade, FlowControlGetsAConditionListBefore764)
{
    for (uint32_t nVersion : {202u, 759u, 763u}) {
        cEdCommand cmd;
        cmd.m_nKind = CMD_FLOW_CONTROL;
        cmd.m_vecParam = {1, 2, 3, 4};
        UpgradeCommand(cmd, nVersion);
        ASSERT_TRUE(cmd.m_pCondList);
        EXPECT_EQ(cmd.m_pCondList->m_bEnabled, 0);
        EXPECT_EQ(cmd.m_pCondList->m_nMode, CONDLIST_ALL);
        EXPECT_TRUE(cmd.m_pCondList->m_vecCond.empty());
    }
    // At 764 no list is created, so the pointer stays empty.
    cEdCommand cmd;
    cmd.m_nKind = CMD_FLOW_CONTROL;
    UpgradeCommand(cmd, 764);
    EXPECT_FALSE(cmd.m_pCondList);
}

// The fixes to shot and move parts run only when the command owns that part, and the upgrade never
// creates a part itself.
TEST(CommandUpgrade, PartFixesApplyOnlyWhenThePartIsThere)
{
    // "ショット" before 220: the graphic numbering started one lower.
    cEdCommand shot;
    shot.m_nKind = CMD_SHOT;
    cEdShot::Create(shot.m_pShot);
    shot.m_pShot->m_nGraphic = 5;
    // 5 read at 219 becomes 6, while 119 stays 119. The shot graphic is raised by one but not past
    // 119, the same rule the "219 graphic number at most 119" row checks for parameters.
    UpgradeCommand(shot, 219);
    EXPECT_EQ(shot.m_pShot->m_nGraphic, 6);
    shot.m_pShot->m_nGraphic = 119;
    UpgradeCommand(shot, 219);
    EXPECT_EQ(shot.m_pShot->m_nGraphic, 119);

    // "突撃移動" before 514 always rushed straight.
    cEdCommand rush;
    rush.m_nKind = CMD_MOVE_RUSH;
    cEdMove::Create(rush.m_pMove);
    rush.m_pMove->m_nAngle = 30;
    rush.m_pMove->m_nAngleStep = 2;
    rush.m_pMove->m_bMirrorAngle = 0;
    // Read at 513, the angle and its step are zeroed and the mirror flag is set to 1, whatever the
    // old values were.
    UpgradeCommand(rush, 513);
    EXPECT_EQ(rush.m_pMove->m_nAngle, 0);
    EXPECT_EQ(rush.m_pMove->m_nAngleStep, 0);
    EXPECT_EQ(rush.m_pMove->m_bMirrorAngle, 1);

    // "ワープ" before 767: the coordinate mode moves behind the four target modes.
    for (uint8_t nFamily : {uint8_t{0}, uint8_t{1}}) {
        cEdCommand warp;
        warp.m_nFamily = nFamily;
        // Family 0 uses the character kind table and family 1 the item table. The warp kinds
        // differ between the two tables, and both get the same target-mode fix.
        warp.m_nKind = nFamily == 0 ? int8_t{CMD_WARP} : int8_t{ICMD_WARP};
        cEdMove::Create(warp.m_pMove);
        warp.m_pMove->m_nTargetMode = 2;
        UpgradeCommand(warp, 766);
        EXPECT_EQ(warp.m_pMove->m_nTargetMode, 5);
        warp.m_pMove->m_nTargetMode = 1;
        // Target mode 2 moved to 5 above, but mode 1 keeps its number.
        UpgradeCommand(warp, 766);
        EXPECT_EQ(warp.m_pMove->m_nTargetMode, 1);
    }

    // The same commands without their parts are left alone.
    for (int8_t nKind : {int8_t{CMD_SHOT}, int8_t{CMD_MOVE_RUSH}, int8_t{CMD_WARP}}) {
        cEdCommand bare;
        bare.m_nKind = nKind;
        UpgradeCommand(bare, 100);
        EXPECT_FALSE(bare.m_pShot);
        EXPECT_FALSE(bare.m_pMove);
    }
}
