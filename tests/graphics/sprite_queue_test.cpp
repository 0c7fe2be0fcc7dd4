/*
 * Checks that draws to the back buffer are held in a sprite queue or rectangle batch and only
 * reach the surface at the flush. The fixture loads three one-colour 4 x 1 pictures, and Shown
 * reads which colour sits at each of the first eight pixels. With sorting on, sprites of pictures
 * holding no key are drawn first, and registered pictures follow grouped in key order. Without
 * sorting, queue order is kept. Runs reads the device's stream-set counter, which the tests zero
 * with ResetStats just before a flush. Each test opens a queue with a begin call, and its flush
 * closes it.
 */
#include "display_fixture.h"

#include "platform/gfx/bmp_builder.h"

#include <functional>

namespace {

// Three 4 x 1 pictures of one colour each, drawn overlapping one pixel
// apart, so the last one drawn shows at each pixel.
class SpriteQueue : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The display is opened before any picture is loaded, and an ASSERT in SetUp ends the test
        // there if opening fails.
        ASSERT_TRUE(m_Display.Open());
        for (int i = 0; i < 3; ++i) {
            // The temp directory is given the forward-slash name, while the loader below is given
            // the backslash form of the same path.
            const std::string name = "bmp/p" + std::to_string(i) + ".bmp";
            m_Dir.WriteFile(name, testbmp::Build24(4, 1, std::vector<std::uint32_t>(4, COLORS[i])));
            // A return of 0 is success here, and the picture is stored into m_Pic[i].
            ASSERT_EQ(DDCreateSurfaceFromFile(&m_Pic[i], ("bmp\\p" + std::to_string(i) + ".bmp").c_str(), 1, 32, 0,
                                              0, 0, 0, 0, 0, 0),
                      0);
        }
    }
    void TearDown() override
    {
        // Every picture is released after each test, whether or not the test passed.
        for (DDSURFACEDATA& sd : m_Pic) DDReleaseSurface(&sd);
    }
    // Blit picture p at x.
    void Put(int p, int x) { DDBlt(&g_BackBuffer, x, 0, 4, 1, &m_Pic[p], 0, 0, 1); }
    // Which picture shows at each of the pixels 0..7 (-1: none).
    std::vector<int> Shown()
    {
        std::vector<int> out;
        for (int x = 0; x < 8; ++x) {
            // Masking off the top byte leaves only the colour channels, so 0xFF0000FF compares
            // equal to A's 0x0000FF.
            const DWORD p = PixelOf(&g_BackBuffer, x, 0) & 0xFFFFFF;
            int who = -1;
            for (int i = 0; i < 3; ++i)
                if (p == COLORS[i]) who = i;
            out.push_back(who);
        }
        return out;
    }
    // Read after ResetStats, this counts the separate draw runs of one flush.
    int Runs() const { return g_lpDevice->Stats().streamSets; }

    // One colour per picture, indexed by the A, B and C values below.
    static constexpr std::uint32_t COLORS[3] = {0x0000FF, 0x00FF00, 0xFF0000};  // A, B, C
    testenv::cTempDir m_Dir;
    cDisplay m_Display{TestMode{1, 32, 1}};
    DDSURFACEDATA m_Pic[3];
};

enum { A = 0, B = 1, C = 2 };

}  // namespace

TEST_F(SpriteQueue, SortedByRegisteredTexturesInThreeRuns)
{
    // A 1 turns on sorting by registered key.
    DDBeginSpriteQueue(1);
    DDGetSpriteKey(&m_Pic[A]);
    DDGetSpriteKey(&m_Pic[B]);
    DDGetSpriteKey(&m_Pic[A]);  // registered once
    EXPECT_EQ(g_SpriteQueue.vecKeys.size(), 2u);
    // Only the key of the second registered picture is checked.
    EXPECT_EQ(g_SpriteQueue.vecKeys[1].dwKey, 200000u);
    Put(A, 0);
    Put(B, 1);
    Put(C, 2);
    Put(A, 3);
    Put(B, 4);
    // Blits are only queued until the flush, so no pixel holds any picture's colour yet.
    EXPECT_EQ(Shown(), std::vector<int>(8, -1));  // nothing drawn before the flush
    g_lpDevice->ResetStats();
    DDFlushSpriteQueue();
    // Drawn C1, A1 A2, B1 B2.
    EXPECT_EQ(Shown(), (std::vector<int>{A, B, B, B, B, B, B, B}));
    // There is one run per picture, C then A then B, but still one draw call per blit.
    EXPECT_EQ(Runs(), 3);
    EXPECT_EQ(g_lpDevice->Stats().drawCalls, 5);
    // The flush closes the queue.
    EXPECT_EQ(g_SpriteQueue.bOpen, 0);
}

TEST_F(SpriteQueue, AnAliasRowIsRegisteredAsItselfNotAsThePictureItNames)
{
    DDSURFACEDATA alias;
    // The record has no pictures of its own; it only names A through lpAlias.
    alias.lpAlias = &m_Pic[A];
    DDBeginSpriteQueue(1);
    DDGetSpriteKey(&m_Pic[B]);
    DDGetSpriteKey(&alias);
    ASSERT_EQ(g_SpriteQueue.vecKeys.size(), 2u);
    // The key row points at the alias record itself, not at m_Pic[A].
    EXPECT_EQ(g_SpriteQueue.vecKeys[1].lpSD, &alias);
    // The blit through the alias draws A, which holds no key: it goes first.
    DDBlt(&g_BackBuffer, 0, 0, 4, 1, &alias, 0, 0, 1);
    Put(B, 1);
    DDFlushSpriteQueue();
    // A is drawn first at 0..3 and B after it at 1..4, so only pixel 0 keeps A and pixels 5 to 7
    // are never touched.
    EXPECT_EQ(Shown(), (std::vector<int>{A, B, B, B, B, -1, -1, -1}));
}

TEST_F(SpriteQueue, UnsortedKeepsTheQueueOrder)
{
    DDBeginSpriteQueue(0);
    DDGetSpriteKey(&m_Pic[A]);  // no effect without sorting
    Put(A, 0);
    Put(B, 1);
    Put(C, 2);
    Put(A, 3);
    Put(B, 4);
    g_lpDevice->ResetStats();
    DDFlushSpriteQueue();
    // In call order, A 0..3, B 1..4, C 2..5, A 3..6 and B 4..7 give A, B, C, A at pixels 0 to 3,
    // and B from there on.
    EXPECT_EQ(Shown(), (std::vector<int>{A, B, C, A, B, B, B, B}));
    // Each blit uses a different picture from the one before, so none share a run.
    EXPECT_EQ(Runs(), 5);
}

TEST_F(SpriteQueue, SortingWithoutRegisteredTexturesKeepsTheOrder)
{
    DDBeginSpriteQueue(1);
    Put(C, 0);
    Put(A, 1);
    DDFlushSpriteQueue();
    // C at 0 is drawn before A at 1..4, as queued, so A covers pixels 1 to 4.
    EXPECT_EQ(Shown(), (std::vector<int>{C, A, A, A, A, -1, -1, -1}));
}

TEST_F(SpriteQueue, DrawColourSplitsRuns)
{
    DDBeginSpriteQueue(0);
    Put(A, 0);
    // The colour is set between two blits of the same picture.
    DDSetDrawColor(0xFF808080);
    Put(A, 4);
    DDResetDrawColor();
    g_lpDevice->ResetStats();
    DDFlushSpriteQueue();
    // Two runs result even though the picture is the same, because the queued colour changed
    // between the blits.
    EXPECT_EQ(Runs(), 2);
    EXPECT_EQ(PixelOf(&g_BackBuffer, 0, 0), 0xFF0000FFu);
    // Channel 0xFF times 0x80 over 0xFF gives 0x80.
    EXPECT_EQ(PixelOf(&g_BackBuffer, 4, 0), 0xFF000080u);  // modulated by the queued colour
}

TEST_F(SpriteQueue, EmptyFlushAndBlitsNotForTheDevice)
{
    DDBeginSpriteQueue(1);
    g_lpDevice->ResetStats();
    // An empty queue flushes with no draw call and is still closed.
    DDFlushSpriteQueue();
    EXPECT_EQ(g_SpriteQueue.bOpen, 0);
    EXPECT_EQ(g_lpDevice->Stats().drawCalls, 0);

    DDSURFACEDATA sys;
    // A system-memory surface, which the queue passes over.
    ASSERT_TRUE(DDCreateSurface(&sys, 8, 1, 0, 1, DTMEMORYTYPE_SYSTEM, 0, 0));
    DDBeginSpriteQueue(0);
    DDBlt(&sys, 0, 0, 4, 1, &m_Pic[C], 0, 0, 1);  // not a render target: copied at once
    EXPECT_EQ(PixelOf(&sys, 0, 0) & 0xFFFFFF, COLORS[C]);
    // Nothing was queued for the device.
    EXPECT_TRUE(g_SpriteQueue.vecSprites.empty());
    // This closes the queue opened at 143.
    DDFlushSpriteQueue();
    DDReleaseSurface(&sys);
}

// The brackets do not nest: a second begin on an open queue or batch starts
// afresh, and what was collected before it is never drawn.
TEST_F(SpriteQueue, OpeningAgainDropsWhatWasCollected)
{
    // The wrappers give both blits and fills the same begin, put and flush shape.
    const auto blit = [this](int p, int x) { Put(p, x); };
    const auto fill = [](int p, int x) { DDFillRectColor(&g_BackBuffer, x, 0, 4, 1, 0xFF000000u | COLORS[p]); };
    struct Case {
        const char* szName;
        std::function<void()> begin;
        std::function<void(int, int)> put;
        std::function<void()> flush;
    } cases[] = {
        {"sprite queue", [] { DDBeginSpriteQueue(0); }, blit, [] { DDFlushSpriteQueue(); }},
        {"sorted sprite queue", [] { DDBeginSpriteQueue(1); }, blit, [] { DDFlushSpriteQueue(); }},
        {"rectangle batch", [] { DDBeginRectBatch(); }, fill, [] { DDFlushRectBatch(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // Black matches none of the three colours, so every pixel reads -1 again before each case.
        DDFillRectColor(&g_BackBuffer, 0, 0, 8, 1, 0xFF000000u);
        c.begin();
        c.put(A, 0);
        c.begin();
        EXPECT_EQ(Shown(), (std::vector<int>(8, -1))) << "nothing is drawn by the second begin";
        c.put(B, 1);
        c.flush();
        // A, collected before the second begin, is never drawn; only B at 1..4 shows.
        EXPECT_EQ(Shown(), (std::vector<int>{-1, B, B, B, B, -1, -1, -1}));
    }
}

TEST_F(SpriteQueue, RectangleBatchKeepsOrderAndRunsPerSurface)
{
    DDSURFACEDATA other;
    // A second render target, so the batch holds rectangles for two surfaces.
    ASSERT_TRUE(DDCreateSurface(&other, 8, 8, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
    DDBeginRectBatch();
    DDFillRectColor(&g_BackBuffer, 0, 0, 4, 1, 0xFF0000FF);
    DDFillRectColor(&other, 0, 0, 4, 1, 0xFF0000FF);
    DDFillRectColor(&g_BackBuffer, 2, 0, 4, 1, 0x8000FF00);  // batched rectangles are opaque
    DDFillRectColor(&other, 2, 0, 4, 1, 0xFF00FF00);
    // The batch holds four rectangles, none drawn yet.
    EXPECT_EQ(g_RectBatch.vecRects.size(), 4u);
    g_lpDevice->ResetStats();
    DDFlushRectBatch();
    // The target alternates with every rectangle, so each one is its own run.
    EXPECT_EQ(Runs(), 4);
    // A fills 0..3 and B fills 2..5, so pixels 0 and 1 keep A and 2 to 5 show B.
    EXPECT_EQ(Shown(), (std::vector<int>{A, A, B, B, B, B, -1, -1}));
    // Full alpha, although 0x80 was asked for.
    EXPECT_EQ(PixelOf(&g_BackBuffer, 3, 0), 0xFF00FF00u);
    EXPECT_EQ(PixelOf(&other, 3, 0), 0xFF00FF00u);
    EXPECT_EQ(g_RectBatch.bOpen, 0);
    DDReleaseSurface(&other);
}

// In this mode the begin calls leave the queue closed, and fills are drawn at once.
TEST(SpriteQueueBlitter, EveryCallDoesNothingAndDrawingHappensAtOnce)
{
    cDisplay display({0, 32, 1});
    ASSERT_TRUE(display.Open());
    DDBeginSpriteQueue(1);
    EXPECT_EQ(g_SpriteQueue.bOpen, 0);
    DDBeginRectBatch();
    DDFillRectColor(&g_BackBuffer, 0, 0, 2, 2, 0x123456);
    // The value is stored exactly as given, with no alpha byte added.
    EXPECT_EQ(PixelOf(&g_BackBuffer, 1, 1), 0x123456u);
    DDFlushRectBatch();
    DDFlushSpriteQueue();
}
