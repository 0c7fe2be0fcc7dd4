#include "actors/message_codes.h"

#include "data/play_record.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

struct CodeCase {
    const char* szText;
    const char* szExpected;
};

// Common variables: C1 = 7, C3 = 5, C5 = 123, C1000 = 99, C7 = the smallest
// int. Stage variables: S2 = -42, S12 = 8.
class MessageCodesTest : public ::testing::TestWithParam<CodeCase> {
protected:
    void SetUp() override
    {
        m_vecCommon.assign(GAME_VARS, 0);
        m_vecStage.assign(1000, 0);
        m_vecCommon[1] = 7;
        m_vecCommon[3] = 5;
        m_vecCommon[5] = 123;
        m_vecCommon[7] = INT_MIN;
        m_vecCommon[1000] = 99;
        m_vecStage[2] = -42;
        m_vecStage[12] = 8;
    }
    std::vector<int32_t> m_vecCommon;
    std::vector<int32_t> m_vecStage;
};

TEST_P(MessageCodesTest, ExpandsTheCodesOfTheTable)
{
    std::string s = GetParam().szText;
    ExpandMessageCodes(s, m_vecCommon, m_vecStage);
    EXPECT_EQ(s, GetParam().szExpected) << GetParam().szText;
}

INSTANTIATE_TEST_SUITE_P(
    Codes, MessageCodesTest,
    ::testing::Values(
        CodeCase{"#C5", "123"}, CodeCase{"#c5", "123"}, CodeCase{"#5C", "123"}, CodeCase{"#C1000", "99"},
        CodeCase{"#C1001", "#C1001"}, CodeCase{"#C0", "#C0"}, CodeCase{"#5", "#5"}, CodeCase{"#C", "#C"},
        CodeCase{"#S2_5", "-   42"}, CodeCase{"#S2_5Z", "-00042"}, CodeCase{"#s2_5z", "-00042"},
        CodeCase{"#C1_2P", "+ 7"}, CodeCase{"#S12_4Z.", "0008"}, CodeCase{"#C3_3P", "+  5"},
        CodeCase{"#C1_29", "        7"}, CodeCase{"#C1.abc", "7abc"}, CodeCase{"#C1abc", "7abc"},
        CodeCase{"#C1..", "7."}, CodeCase{"##C1#", "#7#"}, CodeCase{"a#C1b#S12 c", "a7b8 c"}, CodeCase{"#S12c", "0"},
        CodeCase{"#C5P", "123P"}, CodeCase{"#C7", "-2147483648"}, CodeCase{"#C99999999999999999", "#C99999999999999999"},
        CodeCase{"#C1_", "7"}, CodeCase{"#CS1", "7"},
        // Shift-JIS text around codes: a double-byte character ends a code
        // and stays (残り#S12_3秒 -> 残り  8秒).
        CodeCase{"\x8e\x63\x82\xe8#S12_3\x95\x62", "\x8e\x63\x82\xe8  8\x95\x62"},
        // A trail byte that looks like "C" belongs to its character
        // (ャ is 0x83 0x43): the code after it still expands.
        CodeCase{"\x83\x43#C1\x83\x43", "\x83\x43" "7\x83\x43"}));

}  // namespace
