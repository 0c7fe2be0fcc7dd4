/*
 * Checks surface records: creation on each back end, the global restore list of device parts,
 * aliases that own no device objects, load failures, and the helpers that keep records in vectors
 * and lists. InRestoreList finds a device part in g_RestoreList by pointer. The tests use it to
 * check that a record's part is listed while it lives and gone once released. Each test opens its
 * own cDisplay before making any surface.
 */
#include "display_fixture.h"

#include <algorithm>

namespace {

// The search compares pointers only, so a released part can be looked up without being read.
bool InRestoreList(const DTSURFACEDATA* dt)
{
    return std::find(g_RestoreList.begin(), g_RestoreList.end(), dt) != g_RestoreList.end();
}

}  // namespace

TEST(Surfaces, EmptyDeviceSurface)
{
    cDisplay display({1, 32, 1});
    ASSERT_TRUE(display.Open());
    DDSURFACEDATA sd;
    ASSERT_TRUE(DDCreateSurface(&sd, 100, 50, 1, 0, DTMEMORYTYPE_VIDEO_NORT, 0, 0));
    EXPECT_STREQ(sd.szName, "OffScreen");
    EXPECT_STREQ(sd.szFileName, "E");
    EXPECT_EQ(sd.nWidth, 100);
    EXPECT_EQ(sd.nTexHeight, 50);
    // Although the surface was asked for as a non-render-target video surface, its device part
    // reports the render-target type.
    EXPECT_EQ(sd.lpDT->nMemType, DTMEMORYTYPE_VIDEO_RT);
    EXPECT_TRUE(sd.lpDT->bRenderTarget);
    EXPECT_TRUE(sd.lpDT->bColorKey);
    EXPECT_NE(sd.lpDT->lpVB, nullptr);
    EXPECT_TRUE(InRestoreList(sd.lpDT));
    // The pointer is kept only for the list search after release.
    const DTSURFACEDATA* part = sd.lpDT;
    DDReleaseSurface(&sd);
    EXPECT_FALSE(InRestoreList(part));
    // Release clears the device part pointer but keeps the sizes.
    EXPECT_EQ(sd.lpDT, nullptr);
    EXPECT_EQ(sd.nWidth, 100);  // sizes and names stay
}

TEST(Surfaces, TextureSizesFollowTheDeviceLimits)
{
    cDisplay display({1, 32, 1});
    ASSERT_TRUE(display.Open());
    // Limits the device to square power-of-two textures.
    g_lpDTCon->bPow2Only = 1;
    g_lpDTCon->bSquareOnly = 1;
    DDSURFACEDATA sd;
    ASSERT_TRUE(DDCreateSurface(&sd, 100, 50, 0, 0, DTMEMORYTYPE_SYSTEM, 0, 0));
    EXPECT_EQ(sd.nWidth, 100);
    EXPECT_EQ(sd.nHeight, 50);
    // Width 100 rounds up to 128. Height 50 would round to 64, but the square rule raises it to
    // 128.
    EXPECT_EQ(sd.nTexWidth, 128);
    EXPECT_EQ(sd.nTexHeight, 128);
    DDReleaseSurface(&sd);
    int w = 64, h = 0;
    // With a height of 0 and square-only set, the height takes the width's 64.
    DDRoundTextureSize(&w, &h);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 64);
    // An extreme width is rejected with 0, while 1024 by 1024 is accepted.
    EXPECT_EQ(DDCheckTextureSize(1u << 20, 16), 0);
    EXPECT_EQ(DDCheckTextureSize(1024, 1024), 1);
}

TEST(Surfaces, AliasHasNoDeviceObjects)
{
    cDisplay display({1, 32, 1});
    ASSERT_TRUE(display.Open());
    DDSURFACEDATA base, alias;
    ASSERT_TRUE(DDCreateSurface(&base, 32, 32, 1, 0, 0, 0, 0));
    // The 1 in the sixth argument is the only difference from the base call, and it gives a record
    // with no texture or vertex buffer that never joins the list.
    ASSERT_TRUE(DDCreateSurface(&alias, 32, 32, 1, 0, 0, 1, 0));
    EXPECT_NE(alias.lpDT, nullptr);
    EXPECT_EQ(alias.lpDT->lpTexture, nullptr);
    EXPECT_EQ(alias.lpDT->lpVB, nullptr);
    EXPECT_FALSE(InRestoreList(alias.lpDT));
    alias.lpAlias = &base;
    DDSURFACEDATA* p = &alias;
    // DDGetAlias replaces the pointer with the record the alias names.
    DDGetAlias(&p);
    EXPECT_EQ(p, &base);
    const size_t n = g_RestoreList.size();
    DDReleaseSurface(&alias);
    EXPECT_EQ(g_RestoreList.size(), n);  // the base keeps its entry
    // The base's texture survives the alias's release.
    EXPECT_NE(base.lpDT->lpTexture, nullptr);
    DDReleaseSurface(&base);
}

TEST(Surfaces, ASurfaceMadeOnALinkedRowLeavesTheRestoreListWhenReleased)
{
    // A row linked to a base but made as a surface of its own holds its own
    // texture: releasing it gives that back and takes it off the list, so
    // the list never keeps a released record.
    cDisplay display({1, 32, 1});
    ASSERT_TRUE(display.Open());
    DDSURFACEDATA base, row;
    ASSERT_TRUE(DDCreateSurface(&base, 32, 32, 1, 0, 0, 0, 0));
    // The row is made as an ordinary surface, and only then linked to the base.
    ASSERT_TRUE(DDCreateSurface(&row, 32, 32, 1, 0, 0, 0, 0));
    row.lpAlias = &base;
    ASSERT_TRUE(InRestoreList(row.lpDT));
    const DTSURFACEDATA* released = row.lpDT;
    const size_t n = g_RestoreList.size();
    DDReleaseSurface(&row);
    // The row's own entry goes, exactly one.
    EXPECT_EQ(g_RestoreList.size(), n - 1);
    EXPECT_FALSE(InRestoreList(released));
    EXPECT_TRUE(InRestoreList(base.lpDT));
    DDReleaseSurface(&base);
}

TEST(Surfaces, MissingFileOnBothBackEnds)
{
    testenv::cTempDir dir;
    // The temp directory is shared by both modes, so broken.bmp is simply rewritten in the second
    // pass.
    for (const TestMode m : {TestMode{1, 32, 1}, TestMode{0, 16, 0}}) {
        cDisplay display(m);
        ASSERT_TRUE(display.Open());
        DDSURFACEDATA sd;
        EXPECT_EQ(DDCreateSurfaceFromFile(&sd, "bmp\\none.bmp", 1, m.nBpp, 0, 0, 0, 0, 0, 0, 0), DDERR_LOADIMAGE)
            << ModeName(m);
        // A load error counts as a failure.
        EXPECT_FALSE(DDCheckSurfaceError(DDERR_LOADIMAGE));
        // The names are only checked in the first mode.
        if (m.bDirect3D) {
            EXPECT_STREQ(sd.szName, "OffScreenFromFile");
            EXPECT_STREQ(sd.szFileName, "bmp\\none.bmp");
        }
        // A file starting with the bitmap signature but holding no image still fails to load.
        dir.WriteFile("bmp/broken.bmp", "BM not really");
        EXPECT_EQ(DDCreateSurfaceFromFile(&sd, "bmp\\broken.bmp", 1, m.nBpp, 0, 0, 0, 0, 0, 0, 0), DDERR_LOADIMAGE)
            << ModeName(m);
        // Release is called after the failed create.
        DDReleaseSurface(&sd);
    }
    EXPECT_TRUE(DDCheckSurfaceError(0));
    EXPECT_FALSE(DDCheckSurfaceError(DDERR_CREATESURFACE));
    EXPECT_FALSE(DDCheckSurfaceError(DDERR_SETCOLORKEY));
}

TEST(Surfaces, RecordsMovedByVectorGrowthStayReachable)
{
    cDisplay display({1, 32, 1});
    ASSERT_TRUE(display.Open());
    std::vector<DDSURFACEDATA> pics;
    std::vector<DDSURFACEINFO> infos;
    // Forty appends grow the vector several times, moving records that were already made.
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(DDCreateSurfaceInVector(pics, infos, 8, 8, 1, 0, 0, 0));
    ASSERT_EQ(infos.size(), pics.size());
    for (DDSURFACEDATA& sd : pics) {
        // Each device part's owner pointer follows its record to its current address.
        EXPECT_EQ(sd.lpDT->lpOwner, &sd);
        EXPECT_TRUE(InRestoreList(sd.lpDT));
    }
    // The link also holds from the list side, for every listed part.
    for (DTSURFACEDATA* dt : g_RestoreList) EXPECT_EQ(dt->lpOwner->lpDT, dt);
    DDReleaseSurfaceVector(pics);
    // Releasing keeps the elements and clears their device parts.
    EXPECT_EQ(pics.size(), 40u);
    for (const DDSURFACEDATA& sd : pics) EXPECT_EQ(sd.lpDT, nullptr);
}

TEST(Surfaces, ParallelListsStayInStep)
{
    for (const TestMode m : {TestMode{1, 32, 1}, TestMode{0, 32, 1}}) {
        cDisplay display(m);
        ASSERT_TRUE(display.Open());
        std::list<DDSURFACEDATA> sds;
        std::list<DDSURFACEINFO> infos;
        ASSERT_TRUE(DDCreateSurfaceInList(sds, infos, 10, 10, 1, 0, 0, 0));
        ASSERT_TRUE(DDCreateSurfaceInList(sds, infos, 20, 20, 0, 1, 0, 0));
        // Index 0 puts the record in front.
        ASSERT_TRUE(DDInsertSurfaceInList(sds, infos, 0, 30, 30, 1, 0, 0, 0));
        // Indexes 99 and the largest unsigned value both append, giving widths 30, 10, 20, 40, 50.
        ASSERT_TRUE(DDInsertSurfaceInList(sds, infos, 99, 40, 40, 0, 0, 0, 0));
        ASSERT_TRUE(DDInsertSurfaceInList(sds, infos, static_cast<unsigned>(-1), 50, 50, 0, 0, 0, 0));
        std::vector<int> widths;
        for (const DDSURFACEDATA& sd : sds) widths.push_back(sd.nWidth);
        EXPECT_EQ(widths, (std::vector<int>{30, 10, 20, 40, 50})) << ModeName(m);
        ASSERT_EQ(infos.size(), 5u);
        // The third info belongs to the 20-wide surface made with a 1 in the fourth argument.
        EXPECT_EQ(std::next(infos.begin(), 2)->nDDMemType, 1);
        if (!m.bDirect3D) {
            EXPECT_EQ(std::next(sds.begin(), 2)->nDDMemType, 1);
        }
        DDSURFACEDATA stranger;
        // A record not in the list returns 0 and removes nothing.
        EXPECT_EQ(DDRemoveSurfaceFromList(sds, infos, &stranger), 0);
        EXPECT_EQ(DDRemoveSurfaceFromList(sds, infos, &*std::next(sds.begin(), 2)), 1);
        EXPECT_EQ(sds.size(), 4u);
        EXPECT_EQ(infos.size(), 4u);
        // After removing the third, the 40-wide entry moves up, and its info type is 0.
        EXPECT_EQ(std::next(infos.begin(), 2)->nDDMemType, 0);
        DDReleaseSurfaceList(sds);
        for (const DDSURFACEDATA& sd : sds) EXPECT_TRUE(sd.lpDT == nullptr && sd.lpDDS == nullptr);
    }
}

TEST(Surfaces, CreatingAgainWithoutReleaseGivesTheOldObjectsBack)
{
    cDisplay display({1, 32, 1});
    ASSERT_TRUE(display.Open());
    DDSURFACEDATA sd;
    ASSERT_TRUE(DDCreateSurface(&sd, 8, 8, 0, 0, 0, 0, 0));
    const int nLive = g_lpDevice->LiveObjects();
    // Creating into a live record gives its old device objects back first, so the count and the
    // single list entry stay as they were.
    ASSERT_TRUE(DDCreateSurface(&sd, 8, 8, 0, 0, 0, 0, 0));
    EXPECT_EQ(g_lpDevice->LiveObjects(), nLive);
    EXPECT_EQ(std::count(g_RestoreList.begin(), g_RestoreList.end(), sd.lpDT), 1);
    DDReleaseSurface(&sd);
}
