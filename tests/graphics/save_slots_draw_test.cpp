/*
 * Draws save-slot rows into the back buffer with a recording font and checks the text asked for
 * and where the separator lines fall. The fixture builds SAVE_SLOTS slots, of which only index 2
 * exists, is readable and carries a save time. It also reads back the value a fill of 240 gives,
 * which the lines are compared with.
 */
#include "text_fixture.h"

#include "graphics/save_slots_draw.h"

namespace {

std::string Drawn()
{
    std::string s;
    for (const std::string& c : cFakeGlyphs::Asked()) s += c;
    return s;
}

class SaveSlotsDraw : public ::testing::TestWithParam<TestMode> {
protected:
    void SetUp() override
    {
        m_pDisplay = std::make_unique<cDisplay>(GetParam());
        ASSERT_TRUE(m_pDisplay->Open());
        ASSERT_EQ(g_Font[1].Create("ＭＳ ゴシック", 0, 16, 16, 16, 241, nullptr, 1, 240, nullptr, 0), 1);
        m_Slots.resize(SAVE_SLOTS);
        m_Slots[2].m_bExists = m_Slots[2].m_bReadable = 1;
        m_Slots[2].m_stSaveTime = SYSTEMTIME{2009, 3, 6, 7, 14, 5, 30, 0};
        DDFillSurface(&g_BackBuffer, 3);
        m_dwLine = FilledValue(&g_BackBuffer, 639, 479, 240);
        cFakeGlyphs::Asked().clear();
    }
    void TearDown() override
    {
        g_Font[1].ReleaseSurfaces();
        m_pDisplay.reset();
    }
    cFakeGlyphScope m_Glyphs;
    std::unique_ptr<cDisplay> m_pDisplay;
    std::vector<cSaveSlot> m_Slots;
    DWORD m_dwLine = 0;
};

TEST_P(SaveSlotsDraw, RowsShowNumbersAndSaveTimes)
{
    // Drawing from index 0 for 4 rows shows the numbers 1 to 4, and only slot index 2 (row 3) adds
    // its time. With 16-pixel rows starting at y 100, lines fall at 115, 131 and 147 and span x
    // 100 to 419. No line is drawn at 163, under the fourth row.
    DrawSaveSlots(&g_BackBuffer, 100, 100, m_Slots, 0, 4);
    EXPECT_EQ(Drawn(), "1232009/03/0714:054");
    // Lines under every row but the last.
    EXPECT_EQ(PixelOf(&g_BackBuffer, 100, 115), m_dwLine);
    EXPECT_EQ(PixelOf(&g_BackBuffer, 419, 147), m_dwLine);
    EXPECT_NE(PixelOf(&g_BackBuffer, 420, 147), m_dwLine);
    EXPECT_NE(PixelOf(&g_BackBuffer, 100, 163), m_dwLine);
    // The date of the third row at x + 64.
    EXPECT_NE(PixelOf(&g_BackBuffer, 164 + 2, 133), PixelOf(&g_BackBuffer, 0, 0));
}

TEST_P(SaveSlotsDraw, RowsStopAtTheEndOfTheList)
{
    // Ten rows are asked for from index 95, but the numbers run only 96 to 99, so drawing stops
    // after the fourth row at y 48 to 63.
    DrawSaveSlots(&g_BackBuffer, 100, 0, m_Slots, 95, 10);
    EXPECT_EQ(Drawn(), "96979899");
    // The line under slot 99 is the last one.
    EXPECT_EQ(PixelOf(&g_BackBuffer, 200, 63), m_dwLine);
    EXPECT_NE(PixelOf(&g_BackBuffer, 200, 79), m_dwLine);
}

TEST_P(SaveSlotsDraw, OnlyReadableSavesShowATime)
{
    cSaveSlot slot = m_Slots[2];
    slot.m_bReadable = 0;
    // A slot that exists but is unreadable asks for no glyphs, and neither does a readable one
    // that does not exist.
    DrawDate(slot, &g_BackBuffer, 0, 0);
    slot.m_bExists = 0;
    slot.m_bReadable = 1;
    DrawDate(slot, &g_BackBuffer, 0, 0);
    EXPECT_TRUE(Drawn().empty());
    DrawDate(m_Slots[2], &g_BackBuffer, 0, 0);
    EXPECT_EQ(Drawn(), "2009/03/0714:05");
}

INSTANTIATE_TEST_SUITE_P(BackEnds, SaveSlotsDraw, ::testing::Values(TestMode{1, 32, 1}, TestMode{0, 16, 0}),
                         TextModeName);

}  // namespace
