// Timelines of animations and effects, and the prepared effect tables.
#include "data/anime_timeline.h"
#include "data/database.h"
#include "data/effect_state.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using Steps = std::vector<std::tuple<int32_t, int32_t, int32_t>>;

// Turns a timeline into (value, frames, lock) tuples, so one EXPECT_EQ compares a whole timeline
// and prints every step when they differ.
Steps AsSteps(const cAnimTimeline& timeline)
{
    Steps steps;
    for (const cAnimStep& s : timeline) steps.emplace_back(s.nValue, s.nFrames, s.bUninterruptible);
    return steps;
}

// Builds an editor animation frame. bLock defaults to 0, so only frames given a third argument are
// marked as locking.
cEdAnimeFrame Frame(int32_t nCell, int32_t nDuration, int32_t bLock = 0)
{
    cEdAnimeFrame f;
    f.m_nCell = nCell;
    f.m_nDuration = nDuration;
    f.m_bUninterruptible = bLock;
    return f;
}

cEdEffectFrame EffectFrame(int32_t nCell, int32_t nDuration)
{
    cEdEffectFrame f;
    f.m_nCell = nCell;
    f.m_nDuration = nDuration;
    return f;
}

class AnimeTimeline : public ::testing::Test {
protected:
    // Copies the whole database before each test, so a test may overwrite its lists freely.
    // TearDown puts the copy back.
    void SetUp() override { m_Saved = g_Database; }
    void TearDown() override
    {
        g_Database = m_Saved;
        // The prepared records point into the lists just replaced.
        g_CharaEffects.clear();
        g_CharaEffects2.clear();
        g_ScreenEffects.clear();
        g_ScreenEffects2.clear();
    }
    cEdDatabase m_Saved;
};

TEST_F(AnimeTimeline, AnimationsBecomeStepsOfFrames)
{
    // Five animations: the special index 0, a lock in the middle of a run, an empty frame list and
    // damaged durations.
    g_Database.m_vecAnime.assign(5, cEdAnime());
    g_Database.m_vecAnime[0].m_vecFrame = {Frame(3, 2), Frame(4, 5, 1)};
    g_Database.m_vecAnime[1].m_vecFrame = {Frame(7, 2), Frame(8, 3)};
    g_Database.m_vecAnime[2].m_vecFrame = {Frame(1, 1), Frame(2, 1, 1), Frame(3, 1), Frame(4, 1)};
    g_Database.m_vecAnime[3].m_vecFrame.clear();
    // Damaged durations run neither backwards nor past the editor's limit.
    g_Database.m_vecAnime[4].m_vecFrame = {Frame(0, -5), Frame(1, 2000000000)};

    BuildAnimeTimelines(g_AnimeTimelines);
    ASSERT_EQ(g_AnimeTimelines.size(), 5u);
    // Animation 0 stands for none: zero-length locked steps that start over.
    EXPECT_EQ(AsSteps(g_AnimeTimelines[0]), (Steps{{3, 0, 1}, {4, 0, 1}, {-2, 0, 1}}));
    // Each stored duration unit becomes 6 frames, so 2 → 12 and 3 → 18. An ordinary timeline ends
    // with the step −4, 0, 0 after its frames.
    EXPECT_EQ(AsSteps(g_AnimeTimelines[1]), (Steps{{7, 12, 0}, {8, 18, 0}, {-4, 0, 0}}));
    // From the first locking frame on every step is locked.
    EXPECT_EQ(AsSteps(g_AnimeTimelines[2]), (Steps{{1, 6, 0}, {2, 6, 1}, {3, 6, 1}, {4, 6, 1}, {-4, 0, 0}}));
    // An empty frame list still yields the closing step on its own.
    EXPECT_EQ(AsSteps(g_AnimeTimelines[3]), (Steps{{-4, 0, 0}}));
    // −5 is clamped to 0. 2000000000 is clamped to 9999 units, which gives 9999 × 6 = 59994
    // frames.
    EXPECT_EQ(AsSteps(g_AnimeTimelines[4]), (Steps{{0, 0, 0}, {1, 59994, 0}, {-4, 0, 0}}));
}

TEST_F(AnimeTimeline, EffectsHaveNoLocks)
{
    g_Database.m_vecEffect.assign(3, cEdEffect());
    g_Database.m_vecEffect[0].m_vecFrame = {EffectFrame(2, 3)};
    g_Database.m_vecEffect[1].m_vecFrame = {EffectFrame(5, 1), EffectFrame(6, 4)};
    g_Database.m_vecEffect[2].m_vecFrame.clear();

    BuildEffectTimelines(g_EffectTimelines);
    ASSERT_EQ(g_EffectTimelines.size(), 3u);
    // Effect 0 is built like animation 0: zero-length locked steps ending in −2. The other effects
    // use the same 6-frame unit and carry no locks.
    EXPECT_EQ(AsSteps(g_EffectTimelines[0]), (Steps{{2, 0, 1}, {-2, 0, 1}}));
    EXPECT_EQ(AsSteps(g_EffectTimelines[1]), (Steps{{5, 6, 0}, {6, 24, 0}, {-4, 0, 0}}));
    EXPECT_EQ(AsSteps(g_EffectTimelines[2]), (Steps{{-4, 0, 0}}));
}

TEST_F(AnimeTimeline, TablesAreRebuiltToTheListSizes)
{
    // A stale, oversized table shows that BuildDatabaseTables resizes rather than keeps old
    // entries: 9 entries shrink to the 2 animations of the defaults.
    g_AnimeTimelines.assign(9, cAnimTimeline());
    g_Database.SetDefaults();
    BuildDatabaseTables();
    EXPECT_EQ(g_AnimeTimelines.size(), 2u);
    EXPECT_EQ(g_EffectTimelines.size(), 2u);
    // The default animations are one frame of 1/10 s.
    EXPECT_EQ(AsSteps(g_AnimeTimelines[1]), (Steps{{0, 6, 0}, {-4, 0, 0}}));
}

TEST_F(AnimeTimeline, EffectsArePreparedForBothDirections)
{
    // Three character effects and two screen effects. Only the third one's kind is changed, so its
    // working-copy record can be checked for the same data.
    g_Database.m_vecCharaEffect.assign(3, cEdCharaEffect());
    g_Database.m_vecScrEffect.assign(2, cEdScrEffect());
    g_Database.m_vecCharaEffect[2].m_nKind = CHARAEFFECT_MOSAIC;
    BuildDatabaseTables();

    ASSERT_EQ(g_CharaEffects.size(), 3u);
    ASSERT_EQ(g_CharaEffects2.size(), 3u);
    ASSERT_EQ(g_ScreenEffects.size(), 2u);
    ASSERT_EQ(g_ScreenEffects2.size(), 2u);
    // The working copy is sized to match the list.
    EXPECT_EQ(g_Database.m_vecCharaEffectWork.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(g_CharaEffects[static_cast<size_t>(i)].nId, i);
        EXPECT_EQ(g_CharaEffects[static_cast<size_t>(i)].pDef, &g_Database.m_vecCharaEffect[static_cast<size_t>(i)]);
        // Reverse playing reads the working copy, never the list itself.
        EXPECT_EQ(g_CharaEffects2[static_cast<size_t>(i)].pDef, &g_Database.m_vecCharaEffectWork[static_cast<size_t>(i)]);
    }
    // The working copy holds the changed kind, so the build filled it from the list.
    EXPECT_EQ(g_CharaEffects2[2].pDef->m_nKind, CHARAEFFECT_MOSAIC);
    // Screen effects follow the same split between the list and its working copy.
    EXPECT_EQ(g_ScreenEffects2[1].pDef, &g_Database.m_vecScrEffectWork[1]);
}

}  // namespace
