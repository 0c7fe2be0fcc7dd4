// Direction codes from input directions, in live play and in the playback of
// replays recorded by older versions.
#include "core/data_version.h"
#include "data/direction_code.h"
#include "data/replay_log.h"

#include <gtest/gtest.h>

namespace {

int s_bReplay = 0;
int ReplayPlayback()
{
    return s_bReplay;
}

// Installs the replay query for one test and removes it after.
class cDirectionCode : public ::testing::Test {
protected:
    void SetUp() override { SetReplayPlaybackQuery(ReplayPlayback); }
    void TearDown() override
    {
        SetReplayPlaybackQuery(nullptr);
        s_bReplay = 0;
        g_ReplayLog.Clear();
    }
};

}  // namespace

TEST_F(cDirectionCode, EveryChoiceWithEitherFlagAndSide)
{
    // Choices 1 to 8 map through the table whatever the flag and side.
    const int aCodes[10] = {-1, 2, 3, 6, 7, 8, 9, 10, 11, -1};
    for (int bFlag = 0; bFlag <= 1; ++bFlag) {
        for (int bAlt = 0; bAlt <= 1; ++bAlt) {
            const int nSide = bAlt ? 3 : 2;
            for (int k = 0; k < 10; ++k) {
                SCOPED_TRACE(testing::Message() << "choice " << k << " flag " << bFlag << " alt " << bAlt);
                int nWant = aCodes[k];
                if (k == 0) nWant = nSide;
                if (k == 9) nWant = bFlag ? 0 : nSide;
                EXPECT_EQ(GetDirectionCode(k, bFlag, bAlt), nWant);
            }
        }
    }
    EXPECT_EQ(GetDirectionCode(9, 0, 1), 3);
    EXPECT_EQ(GetDirectionCode(9, 1, 1), 0);
    EXPECT_EQ(GetDirectionCode(4, 0, 0), 7);
    // Any non-zero side or flag counts as set.
    EXPECT_EQ(GetDirectionCode(9, 5, -1), 0);
    EXPECT_EQ(GetDirectionCode(0, 5, -1), 3);
}

TEST_F(cDirectionCode, ChoicesOutsideTheTableGiveFront)
{
    for (int k : {-1, 10, 1000})
        for (int bFlag = 0; bFlag <= 1; ++bFlag) EXPECT_EQ(GetDirectionCode(k, bFlag, 1), 0) << k;
}

TEST_F(cDirectionCode, ReplaysOfOlderVersionsUseTheirRecordedFlag)
{
    struct cCase {
        int bReplay;
        int32_t nFileVersion;
        int bFlag;
        int nWant;  // GetDirectionCode(9, bFlag, 0)
    };
    const cCase aCases[] = {
        {1, 777, 0, 0}, {1, 100, 0, 0},  {1, 778, 1, 2}, {1, 779, 1, 2}, {1, 780, 1, 0},
        {1, 780, 0, 2}, {1, 844, 1, 0},  {0, 777, 0, 2}, {0, 778, 1, 0},
        // A negative version word read as unsigned is newer than any rule.
        {1, -1, 0, 2},
    };
    for (const cCase& c : aCases) {
        SCOPED_TRACE(testing::Message() << "replay " << c.bReplay << " version " << c.nFileVersion);
        s_bReplay = c.bReplay;
        g_ReplayLog.m_nFileVersion = c.nFileVersion;
        EXPECT_EQ(GetDirectionCode(9, c.bFlag, 0), c.nWant);
        // Choice 0 is a side and choices 1 to 8 are fixed under every rule.
        EXPECT_EQ(GetDirectionCode(0, c.bFlag, 1), 3);
        EXPECT_EQ(GetDirectionCode(5, c.bFlag, 1), 8);
    }
}
