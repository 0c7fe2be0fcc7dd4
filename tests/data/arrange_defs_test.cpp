/*
 * Checks the per-kind parameter tables that BuildArrangeDefs fills. g_ArrangeDefs holds one row of
 * label and limits per parameter of each command kind. g_ArrangeSetters and g_ArrangeGetters hold
 * one function per kind that writes or reads a parameter of a cEdCommand by row index and return 1
 * or 0. Each test rebuilds the tables first. The tests then check row counts and single values, a
 * round trip through setter and getter for every row, the refusals for missing parts or indices,
 * and the ranges ArrangeRange gives for shot formations and for item-family commands mapped
 * through UnifiedKind.
 */
#include "data/arrange_defs.h"

#include "data/command.h"
#include "data/command_kinds.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A flow command of the kind with both parts and room for every parameter.
cEdCommand MakeCommand(int nKind)
{
    cEdCommand c;
    c.m_nKind = static_cast<int8_t>(nKind);
    // Sixteen zeroed parameters. Both parts are created so that kinds keeping their values in the
    // move or the shot, such as m_nCount in the last check below, can be written too.
    c.m_vecParam.assign(16, 0);
    cEdMove::Create(c.m_pMove);
    cEdShot::Create(c.m_pShot);
    return c;
}

TEST(ArrangeDefs, EveryKindListsItsParameters)
{
    BuildArrangeDefs();
    // Expected row count per kind. Any kind missing from this map must have no rows.
    const std::map<int, size_t> counts = {
        {CMD_MOVE_LINE, 6},        {CMD_MOVE_RUSH, 6},   {CMD_MOVE_HOMING, 6},     {CMD_SHOT, 29},
        {CMD_SWORD, 4},            {CMD_SUMMON_BLOCK, 6}, {CMD_SUMMON_CHARA, 8},   {CMD_SUMMON_ITEM, 7},
        {CMD_STAGE_CLEAR, 5},      {CMD_MESSAGE, 5},      {CMD_WARP, 6},            {CMD_SET_TARGET, 3},
        {CMD_STATUS, 2},           {CMD_VANISH, 1},       {CMD_CHANGE_GRAPHIC, 2},  {CMD_PLAY_EFFECT, 5},
        {CMD_SHOW_PICTURE, 6},     {CMD_SCREEN_COLOR, 4}, {CMD_CHANGE_BACKGROUND, 1},
    };
    ASSERT_EQ(g_ArrangeDefs.size(), static_cast<size_t>(ARRANGE_KINDS));
    for (int k = 0; k < ARRANGE_KINDS; ++k) {
        SCOPED_TRACE(k);
        const auto it = counts.find(k);
        const size_t n = it == counts.end() ? 0 : it->second;
        EXPECT_EQ(g_ArrangeDefs[static_cast<size_t>(k)].size(), n);
        // These three kinds have no rows yet still get a setter and a getter. So the functions
        // exist exactly when a kind has rows or is one of these three.
        const bool bNoAction = k == CMD_MOVE_GROUND_TURN || k == CMD_MOVE_CIRCLE || k == CMD_MOVE_AVOID_OFFSCREEN;
        EXPECT_EQ(g_ArrangeSetters[static_cast<size_t>(k)] != nullptr, n > 0 || bNoAction);
        EXPECT_EQ(g_ArrangeGetters[static_cast<size_t>(k)] != nullptr, n > 0 || bNoAction);
    }
    // Spot checks of single rows at fixed positions: one label and one limit of the 28th shot row,
    // and limits of the summon, picture and background rows.
    EXPECT_EQ(g_ArrangeDefs[CMD_SHOT][27].strLabel, "威力");
    EXPECT_EQ(g_ArrangeDefs[CMD_SHOT][27].nMin, -999999);
    EXPECT_EQ(g_ArrangeDefs[CMD_SUMMON_CHARA][0].nMax, 9999);
    EXPECT_EQ(g_ArrangeDefs[CMD_SHOW_PICTURE][5].strLabel, "表示倍率(%)");
    EXPECT_EQ(g_ArrangeDefs[CMD_CHANGE_BACKGROUND][0].nMin, 1);
}

TEST(ArrangeDefs, EachParameterReadsBackWhatWasStoredAtItsWidth)
{
    BuildArrangeDefs();
    for (int k = 0; k < ARRANGE_KINDS; ++k) {
        const std::vector<cArrangeDef>& defs = g_ArrangeDefs[static_cast<size_t>(k)];
        for (size_t i = 0; i < defs.size(); ++i) {
            SCOPED_TRACE(std::to_string(k) + " " + defs[i].strLabel);
            cEdCommand c = MakeCommand(k);
            const int n = static_cast<int>(i);
            // nMin + 1 sits just above the bottom of the row, so a value stored at too narrow a
            // width loses bits. For example, −999999 + 1 = −999998 fits in neither 8 nor 16 bits.
            const int v = defs[i].nMin + 1;
            ASSERT_EQ(g_ArrangeSetters[static_cast<size_t>(k)](v, n, c), 1);
            // The getter must overwrite this sentinel and return 1.
            int nRead = 12345;
            ASSERT_EQ(g_ArrangeGetters[static_cast<size_t>(k)](&nRead, n, c), 1);
            EXPECT_EQ(nRead, v);
            // Every other parameter of the kind still reads its default.
            for (size_t j = 0; j < defs.size(); ++j) {
                if (j == i) continue;
                // A fresh command supplies each other row's default. A setter that also touched a
                // neighbouring field or a shared byte shows up here as a mismatch.
                cEdCommand fresh = MakeCommand(k);
                int a = 0;
                int b = 0;
                g_ArrangeGetters[static_cast<size_t>(k)](&a, static_cast<int>(j), c);
                g_ArrangeGetters[static_cast<size_t>(k)](&b, static_cast<int>(j), fresh);
                EXPECT_EQ(a, b) << defs[j].strLabel;
            }
        }
    }
    // Shot row 5 writes m_nCount as one byte, so 300 keeps only its low 8 bits: 300 − 256 = 44.
    cEdCommand shot = MakeCommand(CMD_SHOT);
    g_ArrangeSetters[CMD_SHOT](300, 5, shot);
    EXPECT_EQ(shot.m_pShot->m_nCount, 44);
}

TEST(ArrangeDefs, MissingPartsAndNumbersDoNothing)
{
    BuildArrangeDefs();
    // No parts are created, so the shot getter and setter return 0 and leave v untouched.
    cEdCommand c;
    c.m_nKind = CMD_SHOT;
    int v = 7;
    EXPECT_EQ(g_ArrangeGetters[CMD_SHOT](&v, 0, c), 0);
    EXPECT_EQ(g_ArrangeSetters[CMD_SHOT](5, 0, c), 0);
    EXPECT_EQ(v, 7);
    cEdCommand line = MakeCommand(CMD_MOVE_LINE);
    // The straight move has rows 0 to 5, so 6 and −1 are both refused.
    EXPECT_EQ(g_ArrangeSetters[CMD_MOVE_LINE](5, 6, line), 0);
    EXPECT_EQ(g_ArrangeSetters[CMD_MOVE_LINE](5, -1, line), 0);
    cEdCommand color = MakeCommand(CMD_SCREEN_COLOR);
    // Once the parameter vector is emptied, a kind stored in it refuses even row 0.
    color.m_vecParam.clear();
    EXPECT_EQ(g_ArrangeSetters[CMD_SCREEN_COLOR](5, 0, color), 0);
}

TEST(ArrangeDefs, ShotKindParametersTakeTheirVocabularyRange)
{
    BuildArrangeDefs();
    cEdCommand c = MakeCommand(CMD_SHOT);
    int lo = 0;
    int hi = 0;
    // Under SHOT_THUNDER, row 3 takes the range 1..50 in place of its row's limits.
    c.m_pShot->m_nFormation = SHOT_THUNDER;
    ASSERT_TRUE(ArrangeRange(c, 3, &lo, &hi));
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 50);
    // A parameter the formation lacks keeps to its row's 0..0.
    c.m_pShot->m_nFormation = SHOT_EXPLOSION;
    // Sentinels show that ArrangeRange writes both ends.
    lo = hi = 7;
    ASSERT_TRUE(ArrangeRange(c, 2, &lo, &hi));
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 0);
    // An unknown formation widens the top to ARRANGE_SHOT_KIND_MAX. Row 29 lies past the 29 shot
    // rows (0 to 28), so ArrangeRange returns false.
    c.m_pShot->m_nFormation = 200;
    ASSERT_TRUE(ArrangeRange(c, 2, &lo, &hi));
    EXPECT_EQ(hi, ARRANGE_SHOT_KIND_MAX);
    EXPECT_FALSE(ArrangeRange(c, 29, &lo, &hi));
    cEdCommand item;
    // An item-family command maps through UnifiedKind to the flow kind and takes that kind's rows,
    // so screen colour row 3 ends at 100.
    item.m_nFamily = FAMILY_ITEM;
    item.m_nKind = ICMD_SCREEN_COLOR;
    EXPECT_EQ(UnifiedKind(item), CMD_SCREEN_COLOR);
    ASSERT_TRUE(ArrangeRange(item, 3, &lo, &hi));
    EXPECT_EQ(hi, 100);
}

}  // namespace
