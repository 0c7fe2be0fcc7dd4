/*
 * Draws ranking tables into the back buffer with a 16-pixel font whose glyph requests are
 * recorded, and checks both the text asked for and where ink lands. Before each test the fixture
 * saves the system record's texts and ranking settings, turns every setting's ranking flag off and
 * clears the glyph log. Afterwards it restores those two vectors, resets the English flag,
 * releases the font and picture 49 and closes the display. Each test runs on the 32-bit device and
 * on the 16-bit blitter.
 */
#include "text_fixture.h"

#include "data/system_record.h"
#include "graphics/dd_pictures.h"
#include "graphics/ranking_draw.h"

namespace {

// Joins every glyph string the renderer was asked for, in order, so a test compares the drawn text
// as one string.
std::string Drawn()
{
    std::string s;
    for (const std::string& c : cFakeGlyphs::Asked()) s += c;
    return s;
}

class RankingDraw : public ::testing::TestWithParam<TestMode> {
protected:
    void SetUp() override
    {
        m_pDisplay = std::make_unique<cDisplay>(GetParam());
        ASSERT_TRUE(m_pDisplay->Open());
        ASSERT_EQ(g_Font[1].Create("ＭＳ ゴシック", 0, 16, 16, 16, 241, nullptr, 1, 240, nullptr, 0), 1);
        m_SavedSystem.CopyFrom(g_System);
        // These two vectors are assigned explicitly because TearDown restores exactly these two by
        // assignment.
        m_SavedSystem.m_vecText = g_System.m_vecText;
        m_SavedSystem.m_vecRankingSetting = g_System.m_vecRankingSetting;
        DDFillSurface(&g_BackBuffer, 3);
        // The background value is read back after the fill, so ink checks compare against what
        // fill 3 gives in whichever layout is open.
        m_dwBack = PixelOf(&g_BackBuffer, 0, 0);
        m_Ranking.Reset();
        cRankingTable& t = m_Ranking.m_vecTable[0];
        t.m_vecEntry[0] = Entry("ABC", 12345);
        t.m_vecEntry[1] = Entry("xy", 7);
        m_Ranking.m_vecTable[2].m_vecEntry[0] = Entry("T", 6543);
        // Every setting starts with ranking off; the English test turns setting 0 back on.
        for (cEdRankingSetting& s : g_System.m_vecRankingSetting) s.m_bRanking = 0;
        cFakeGlyphs::Asked().clear();
    }
    void TearDown() override
    {
        g_System.m_vecText = m_SavedSystem.m_vecText;
        g_System.m_vecRankingSetting = m_SavedSystem.m_vecRankingSetting;
        g_bRankingEnglish = 0;
        g_Font[1].ReleaseSurfaces();
        DDReleaseSurface(&g_Picture[49]);
        m_pDisplay.reset();
    }
    static cRankingEntry Entry(const char* name, int value)
    {
        cRankingEntry e;
        e.m_bUsed = 1;
        e.m_strName = name;
        e.m_nValue = value;
        return e;
    }
    bool InkedAt(int x, int y) { return Inked(&g_BackBuffer, x, y, m_dwBack); }

    cFakeGlyphScope m_Glyphs;
    std::unique_ptr<cDisplay> m_pDisplay;
    cEdSystem m_SavedSystem;
    cRanking m_Ranking;
    DWORD m_dwBack = 0;
};

TEST_P(RankingDraw, ValuesEndInTheColumnOfTheFirstRowsLastDigit)
{
    // Table 0 is drawn with no cursor (-1) and returns -1. The probes sit 2 pixels into 16-pixel
    // cells one cell apart, so each inked/not-inked pair pins the column where a row's ink begins.
    EXPECT_EQ(DrawRanking(m_Ranking, &g_BackBuffer, 0, 0, 0, -1), -1);
    EXPECT_EQ(Drawn(), "ランキング" + g_System.m_vecText[5] + "1ABC123452xy7");
    EXPECT_TRUE(InkedAt(144 + 2, 16 + 1));
    EXPECT_FALSE(InkedAt(128 + 2, 16 + 1));
    EXPECT_TRUE(InkedAt(208 + 2, 32 + 1));
    EXPECT_FALSE(InkedAt(192 + 2, 32 + 1));
    EXPECT_TRUE(InkedAt(64 + 2, 32 + 1));
}

TEST_P(RankingDraw, ClearTimesAreMinutesSecondsAndHundredths)
{
    // Table 2 holds 6543, drawn as a clear time: 6543 hundredths are 65.43 seconds, which is 1
    // minute 5.43 seconds, giving 01:05.43.
    DrawRanking(m_Ranking, &g_BackBuffer, 0, 0, 2, -1);
    EXPECT_EQ(Drawn(), "ランキング" + g_System.m_vecText[7] + "1T01:05.43");
    EXPECT_TRUE(InkedAt(144 + 2, 17));
}

TEST_P(RankingDraw, EnglishCaptionHintAndCursor)
{
    g_bRankingEnglish = 1;
    cEdRankingSetting& s = g_System.m_vecRankingSetting[0];
    s.m_bRanking = 1;
    s.m_vecKind = {1, 1, 0, 0, 0};
    ASSERT_TRUE(DDCreateSurface(&g_Picture[49], 64, 64, 1, 0, 0, 0, 0));
    DDFillSurface(&g_Picture[49], 9);
    cRanking empty;
    // An empty ranking with cursor 2 returns 1, and the hint text follows the caption and heading.
    EXPECT_EQ(DrawRanking(empty, &g_BackBuffer, 0, 0, 1, 2), 1);
    const std::string& hint = g_System.m_vecText[25];
    EXPECT_EQ(Drawn(), "Ranking" + g_System.m_vecText[6] + hint);
    // The hint under the twentieth line, centred on x + 136.
    EXPECT_TRUE(InkedAt(136 - 8 * CountSjisChars(hint.c_str()) + 2, 16 * 21 + 1));
    // The pixel at (8, 56) must hold picture 49's fill value, so the cursor picture is drawn there
    // for cursor 2.
    EXPECT_EQ(PixelOf(&g_BackBuffer, 8, 48 + 8), FilledValue(&g_BackBuffer, 639, 479, 9));
}

TEST_P(RankingDraw, MissingTablesAndRowsDrawEmpty)
{
    // The fake window lets the test check that drawing missing tables asks no window to close.
    testenv::cFakeWindow window;
    cRanking sparse;
    sparse.m_vecTable.resize(2);
    sparse.m_vecTable[1].m_vecEntry.clear();
    // Table 1 exists with no rows and table 4 lies past the end of the two tables; both draw only
    // the caption and heading and return -1.
    EXPECT_EQ(DrawRanking(sparse, &g_BackBuffer, 0, 0, 1, -1), -1);
    EXPECT_EQ(DrawRanking(sparse, &g_BackBuffer, 0, 0, 4, -1), -1);
    EXPECT_EQ(Drawn(), "ランキング" + g_System.m_vecText[6] + "ランキング" + g_System.m_vecText[9]);
    EXPECT_EQ(window.m_nCloses, 0);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, RankingDraw, ::testing::Values(TestMode{1, 32, 1}, TestMode{0, 16, 0}),
                         TextModeName);

TEST(RankingTime, TimesAndCounts)
{
    struct CASE {
        int nValue;
        const char* text;
    };
    // 600000 hundredths are 6000 seconds, so the minutes grow past two digits to 100 instead of
    // wrapping.
    const CASE cases[] = {{0, "00:00.00"}, {6543, "01:05.43"}, {99, "00:00.99"}, {600000, "100:00.00"}};
    for (const CASE& c : cases) {
        std::string s;
        FormatTime(s, c.nValue);
        EXPECT_EQ(s, c.text);
    }
    EXPECT_EQ(CountIntEqual({1, 2, 1, 3, 1}, 1), 3);
    EXPECT_EQ(CountIntEqual({}, 1), 0);
}

}  // namespace
