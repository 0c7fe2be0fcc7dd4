/*
 * Pins exact results of the program's text and number helpers with case tables. The cases cover
 * number padding and sign placement, formatting into a string that is also one of its own
 * arguments, substring bounds, Shift JIS character counting, the seeded per-thread random sequence
 * and the clamped reading of numbers. Each loop prints the failing input.
 */
#include "core/format.h"
#include "core/random.h"
#include "core/sjis.h"
#include "core/text_number.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <thread>

TEST(TextHelpers, FormatNumberCases)
{
    struct Case {
        int nValue, nMinDigits, bZeroPad, bPlus;
        const char* szWant;
    };
    // The sign comes before the padding: -5 to three digits gives "-  5", and zero padding fills
    // after the sign, as in "-0042". INT_MIN, whose magnitude does not fit an int, still prints
    // whole.
    const Case cases[] = {
        {5, 3, 0, 0, "  5"},     {5, 3, 1, 0, "005"},     {-5, 3, 0, 0, "-  5"},
        {0, 0, 0, 1, "+0"},      {-42, 4, 1, 1, "-0042"}, {123, 2, 0, 0, "123"},
        {0, 3, 0, 0, "  0"},     {INT_MIN, 0, 0, 0, "-2147483648"},
    };
    for (const Case& c : cases) {
        std::string s;
        FormatNumber(s, c.nValue, c.nMinDigits, c.bZeroPad, c.bPlus);
        EXPECT_EQ(s, c.szWant) << c.nValue << " " << c.nMinDigits;
    }
    EXPECT_EQ(CountDigits(0), 1);
    EXPECT_EQ(CountDigits(-123), 3);
    // The sign is not counted: INT_MIN has 10 digits.
    EXPECT_EQ(CountDigits(INT_MIN), 10);
}

TEST(TextHelpers, FormatMayNameItsOwnTargetAndCutsAtItsLimit)
{
    std::string s = "abc";
    // s.c_str() names the target itself: its old text "abc" is read before s is replaced, giving
    // "7abc".
    Format(s, "%d%s", 7, s.c_str());
    EXPECT_EQ(s, "7abc");
    AppendFormat(s, "-%s", s.c_str());
    EXPECT_EQ(s, "7abc-7abc");
    std::string big(9000, 'x');
    // 9000 characters are cut to FORMAT_LIMIT.
    Format(s, "%s", big.c_str());
    EXPECT_EQ(s.size(), static_cast<size_t>(FORMAT_LIMIT));
}

TEST(TextHelpers, MidStrCases)
{
    struct Case {
        int nStart, nCount;
        const char* szWant;
    };
    // A negative start counts from before the string: start -2 with count 4 covers positions -2 to
    // 1, giving "ab". Count -1 takes the rest, and a start at or past the end gives an empty
    // string.
    const Case cases[] = {{2, 3, "cde"}, {4, 10, "ef"}, {2, -1, "cdef"}, {-2, 4, "ab"},
                          {-5, 2, "abcdef"}, {6, 1, ""}, {7, 1, ""}, {1, 0, ""}};
    for (const Case& c : cases) {
        std::string s = "abcdef";
        EXPECT_EQ(MidStr(s, c.nStart, c.nCount), c.szWant) << c.nStart << "," << c.nCount;
    }
}

TEST(TextHelpers, ShiftJisCountsAtLeadAndTrailBoundaries)
{
    // Three double-byte characters (one with a 0x5C trail byte), a newline, "ab".
    EXPECT_EQ(CountSjisChars("\x82\xA0\x95\x5C\x83\x41\nab"), 5);
    // The pairs sit just inside and just outside the accepted ranges for the first and the second
    // byte.
    EXPECT_EQ(IsSjisDoubleByte("\x81\x40"), 1);
    EXPECT_EQ(IsSjisDoubleByte("\x9F\xFC"), 1);
    EXPECT_EQ(IsSjisDoubleByte("\xE0\x7E"), 1);
    EXPECT_EQ(IsSjisDoubleByte("\x80\x40"), 0);
    EXPECT_EQ(IsSjisDoubleByte("\xA0\x40"), 0);
    EXPECT_EQ(IsSjisDoubleByte("\x81\x7F"), 0);
    EXPECT_EQ(IsSjisDoubleByte("\x81\x3F"), 0);
    EXPECT_EQ(IsSjisDoubleByte("\xFD\x40"), 0);
    // A lead byte at the end of the text is one character by itself.
    EXPECT_EQ(CountSjisChars("a\x82"), 2);
}

TEST(TextHelpers, RandomFollowsTheGameFormulaPerThread)
{
    // Seed 1 gives the same sequence as the Microsoft C library rand(), starting with 41.
    SeedRandom(1);
    const int want[] = {41, 18467, 6334, 26500, 19169};
    for (int w : want) EXPECT_EQ(NextRandom(), w);
    int nOther = 0;
    // A new thread starts from its own state and again draws 41, as if seeded with 1.
    std::thread([&] { nOther = NextRandom(); }).join();
    EXPECT_EQ(nOther, 41);

    SeedRandom(5);
    for (int i = 0; i < 200; ++i) {
        // The bounds may come in either order.
        int a = RandomRange(3, 1);
        int b = RandomRange(1, 3);
        EXPECT_TRUE(a >= 1 && a <= 3);
        EXPECT_TRUE(b >= 1 && b <= 3);
    }
    int w = RandomRange(INT_MIN, INT_MAX);
    EXPECT_LE(w, INT_MAX);
    EXPECT_EQ(RandomRange(7, 7), 7);
}

TEST(TextNumber, TextsAreReadAsTheCLibraryReadsANumber)
{
    struct Case {
        const char* szText;
        int nValue;
    } cases[] = {
        {"42", 42},
        {"+7", 7},
        {"-7", -7},
        {"007", 7},
        {" \t 42", 42},
        {"12abc", 12},
        {"32\r", 32},
        {"1,", 1},
        {"abc", 0},
        {"-", 0},
        {"--5", 0},
        {"", 0},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        // Beyond the int range the reading stays at its nearest end.
        {"2147483648", INT32_MAX},
        {"3000000000", INT32_MAX},
        {"4294967297", INT32_MAX},
        {"4294967328", INT32_MAX},
        {"99999999999999999999999", INT32_MAX},
        {"-2147483649", INT32_MIN},
        {"-3000000000", INT32_MIN},
        {"-99999999999999999999999", INT32_MIN},
    };
    // Beyond the range the result clamps. 4294967297 (2^32 + 1) would read as 1 if the value
    // wrapped at 32 bits, but it gives INT32_MAX. Leading blanks and one sign are taken, reading
    // stops at the first non-digit, and a text without digits gives 0.
    for (const Case& c : cases) EXPECT_EQ(Atoi(c.szText), c.nValue) << c.szText;
}
