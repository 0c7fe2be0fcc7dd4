// The names a played stage file is recorded and filed under.
#include "data/stage_file_name.h"

#include "support/test_env.h"

#include <gtest/gtest.h>

namespace {

struct cKeyCase {
    const char* szName;
    int bCourse;
    int nCourseA;
    int nCourseB;
    const char* szStageFile;
    const char* szStageKey;
    int bSeries;
};

class StageFileKey : public ::testing::TestWithParam<cKeyCase> {};

TEST_P(StageFileKey, FollowsTheSeriesAndCourseRules)
{
    const cKeyCase& c = GetParam();
    const cStageFileKey key = MakeStageFileKey(c.szName, c.bCourse, c.nCourseA, c.nCourseB);
    EXPECT_EQ(key.strStageFile, c.szStageFile);
    EXPECT_EQ(key.strStageKey, c.szStageKey);
    EXPECT_EQ(key.bStageSeries, c.bSeries);
}

void PrintTo(const cKeyCase& c, std::ostream* os)
{
    *os << c.szName;
    if (c.bCourse) *os << ", course " << c.nCourseA << " " << c.nCourseB;
}

std::string KeyCaseName(const ::testing::TestParamInfo<cKeyCase>& info)
{
    const cKeyCase& c = info.param;
    std::string s = c.szName;
    if (c.bCourse) s += " course " + std::to_string(c.nCourseA) + " " + std::to_string(c.nCourseB);
    return testenv::CaseName(s);
}

// A trailing -1 or -12 on the last name component marks a series and is dropped, while -2 is not a
// series. With bCourse set, the stage key gets _c, course A padded to three digits (1234 keeps all
// four), then _ and course B, before the final dot. With bCourse clear, both numbers are ignored.
INSTANTIATE_TEST_SUITE_P(
    Names, StageFileKey,
    ::testing::Values(cKeyCase{"abc-1.stg4_844", 0, 0, 0, "abc.", "abc.", 1},
                      cKeyCase{"abc-12.stg4_844", 0, 0, 0, "abc.", "abc.", 1},
                      cKeyCase{"abc-2.stg4_844", 0, 0, 0, "abc-2.", "abc-2.", 0},
                      cKeyCase{"data\\stg4\\w-3\\s-1.stg4_844", 0, 0, 0, "data\\stg4\\w-3\\s.", "data\\stg4\\w-3\\s.", 1},
                      cKeyCase{"a.b.stg4_100", 0, 0, 0, "a.b.", "a.b.", 0},
                      cKeyCase{"abc.stg4_844", 1, 7, 2, "abc.", "abc_c007_2.", 0},
                      cKeyCase{"abc-1.stg4_844", 1, 1234, 0, "abc.", "abc_c1234_0.", 1},
                      cKeyCase{"abc.stg4_844", 0, 7, 2, "abc.", "abc.", 0},
                      // A name without an extension is given the dot every key ends with.
                      cKeyCase{"plain", 1, 5, 1, "plain.", "plain_c005_1.", 0},
                      cKeyCase{"-1", 0, 0, 0, ".", ".", 1}),
    KeyCaseName);

TEST(StageSuffix, PlacedBeforeAFinalDotOrAtTheEnd)
{
    struct cCase {
        const char* szIn;
        int bCourse;
        const char* szOut;
    };
    // The suffix goes before a final dot, or at the end when there is none, even on an empty
    // string. With bCourse 0 nothing changes.
    for (const cCase& c : {cCase{"abc.", 1, "abc_c007_2."}, cCase{"abc", 1, "abc_c007_2"}, cCase{"abc.", 0, "abc."},
                           cCase{"", 1, "_c007_2"}}) {
        std::string s = c.szIn;
        AppendStageSuffix(s, c.bCourse, 7, 2);
        EXPECT_EQ(s, c.szOut) << c.szIn;
    }
}

}  // namespace
