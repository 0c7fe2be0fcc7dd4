// The sheet column of a character's sprite in each of its states.
#include "actors/chara.h"
#include "data/database.h"

#include <gtest/gtest.h>

namespace {

class SpriteFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two default sets are made so that index 1, the set every case uses, exists; only set 1
        // is given offsets.
        g_Database.m_vecAnimeSet.assign(2, cEdAnimeSet{});
        cEdAnimeSet& set = g_Database.m_vecAnimeSet[1];
        set.m_nCellOffsetA = 10;
        set.m_nCellOffsetB = 100;
        set.m_nCellOffsetC = 1000;
    }
    // Empties the global table so no later test sees these sets.
    void TearDown() override { g_Database.m_vecAnimeSet.clear(); }
};

TEST_F(SpriteFrameTest, EachStateAddsItsOffsetOfTheAnimationSet)
{
    // Frame base 3; the set's offsets are invincible 10, block 100, flying 1000.
    struct Case {
        const char* name;
        uint8_t nFlying, bBlock, nInvincible;
        int nFrame;
    } cases[] = {
        {"plain", 0, 0, 0, 3},
        {"flying passing blocks", 1, 0, 0, 1003},
        {"flying stopped by blocks", 2, 0, 0, 1003},
        {"flying killed by blocks", 3, 0, 0, 1003},
        {"block character", 0, 1, 0, 103},
        {"invincible, shots hit", 0, 0, 1, 13},
        {"invincible, shots pass", 0, 0, 2, 13},
        {"flying and invincible", 1, 0, 1, 1013},
        {"flying block character", 1, 1, 0, 1103},
        {"all three", 2, 1, 2, 1113},
    };
    // Each case starts from a fresh character. Every nonzero flying, block or invincible value
    // adds its offset once, so "all three" gives 3 + 1000 + 100 + 10 = 1113, whatever the mode
    // numbers are.
    for (const Case& c : cases) {
        cChara ch;
        ch.m_Def.m_nAnimeSet = 1;
        // The frame base, to which each expected frame adds its offsets.
        ch.m_Def.m_nGraphicSub = 3;
        ch.m_Def.m_nFlying = c.nFlying;
        ch.m_Def.m_bNoHitBox = c.bBlock;
        ch.m_Def.m_nInvincible = c.nInvincible;
        EXPECT_EQ(ch.GetSpriteFrame(), c.nFrame) << c.name;
    }
}

}  // namespace
