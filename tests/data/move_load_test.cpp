// The movement part read from every stored layout, upgraded and copied.
#include "core/data_version.h"
#include "data/move.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

namespace {

// Writes movement-part bodies in the layout of a chosen file version and checks how cEdMove::Load
// reads them: members that only newer layouts hold, the values older files are upgraded to, and
// the members around them that must stay aligned. MoveBody builds a body from cMoveValues and
// fixed placeholders, and LoadBody sets the global file version and requires the body to be
// consumed. Other tests check the defaults of a new part, that Save writes the current layout, and
// that CopyMovePart gives an independent part.
struct cMoveValues {
    uint8_t nPosMode = 0;
    int16_t nAngle = 0;
    uint8_t bMirrorAngle = 1;
    uint8_t bKeepFacing = 0;
    int16_t nSpeed = 10;
    uint8_t nDistUnit = 0;
    double dTurnRate = 1.0;
    uint8_t nAnimeMode = 0;
    uint8_t nTarget = 0;
};

// The stored body of a movement part in the layout of version nVersion; the
// members not in cMoveValues are written as their position in the layout.
std::string MoveBody(const cMoveValues& m, uint32_t nVersion)
{
    testenv::cBytes f;
    int nFields = 0;
    // Each helper writes one member and counts it, so the header count follows whatever the
    // version gates add.
    auto u8 = [&](uint8_t v) {
        f.U8(v);
        ++nFields;
    };
    auto i16 = [&](int16_t v) {
        f.I16(v);
        ++nFields;
    };
    u8(m.nPosMode);
    u8(2);
    i16(m.nAngle);
    i16(4);
    // Gated members: the mirror switch from 158, the distance unit from 159, keep-facing and anime
    // mode from 162, and the target from 767.
    if (nVersion >= 158) u8(m.bMirrorAngle);
    u8(1);
    u8(1);
    i16(8);
    i16(9);
    i16(10);
    i16(11);
    u8(3);
    u8(1);
    u8(0);
    u8(0);
    u8(1);
    u8(0);
    u8(1);
    u8(0);
    if (nVersion >= 162) u8(m.bKeepFacing);
    u8(2);
    i16(m.nSpeed);
    i16(23);
    i16(24);
    i16(25);
    if (nVersion >= 159) u8(m.nDistUnit);
    i16(27);
    i16(28);
    u8(1);
    i16(30);
    // The double has no counting helper, so it is counted by hand.
    f.F64(m.dTurnRate);
    ++nFields;
    if (nVersion >= 162) u8(m.nAnimeMode);
    if (nVersion >= 767) u8(m.nTarget);
    testenv::cBytes b;
    // The count of fields comes first, and a zero count follows the fields.
    b.I32(nFields).Raw(f.Data().data(), f.Data().size()).I32(0);
    return b.Data();
}

bool LoadBody(cEdMove& rec, uint32_t nVersion, const std::string& strBody)
{
    g_nFileVersion = static_cast<int32_t>(nVersion);
    cRecordReader file(strBody);
    rec.Load(file);
    return !file.Failed() && file.Remaining() == 0;
}

}  // namespace

TEST(MoveLoad, OlderLayoutsAndTheirUpgrades)
{
    struct cCase {
        uint32_t nVersion;
        cMoveValues in;
        uint8_t bMirrorAngle, bKeepFacing, nDistUnit, nAnimeMode, nTarget;
    };
    // At 158 the distance unit is not stored and reads 0, and at 161 it reads as written. At 829
    // anime mode 1 becomes 2 while 0 stays; from 830, 1 stays 1. The target is read only from 767.
    const cCase aCases[] = {
        // Before 158 the angle was never mirrored, though a new part mirrors it.
        {157, {}, 0, 0, 0, 0, 0},
        {158, {.bMirrorAngle = 1, .nDistUnit = 1}, 1, 0, 0, 0, 0},
        {161, {.bMirrorAngle = 1, .nDistUnit = 1}, 1, 0, 1, 0, 0},
        // "その他" was 1 until 830.
        {829, {.bKeepFacing = 1, .nAnimeMode = 1}, 1, 1, 0, 2, 0},
        {829, {.nAnimeMode = 0}, 1, 0, 0, 0, 0},
        {830, {.nAnimeMode = 1}, 1, 0, 0, 1, 0},
        {766, {.nTarget = 3}, 1, 0, 0, 0, 0},
        {844, {.nTarget = 3}, 1, 0, 0, 0, 3},
    };
    for (const cCase& c : aCases) {
        SCOPED_TRACE(c.nVersion);
        cEdMovePtr pMove;
        cEdMove::Create(pMove);
        ASSERT_TRUE(LoadBody(*pMove, c.nVersion, MoveBody(c.in, c.nVersion)));
        EXPECT_EQ(pMove->m_bMirrorAngle, c.bMirrorAngle);
        EXPECT_EQ(pMove->m_bKeepFacing, c.bKeepFacing);
        EXPECT_EQ(pMove->m_nDistanceUnit, c.nDistUnit);
        EXPECT_EQ(pMove->m_nAnime, c.nAnimeMode);
        EXPECT_EQ(pMove->m_nTargetSlot, c.nTarget);
        // Members on both sides of the gated ones stay in step.
        EXPECT_EQ(pMove->m_nTargetYDot, 11);
        EXPECT_EQ(pMove->m_nDistanceStep, 25);
        EXPECT_EQ(pMove->m_nMaxSpeed, 30);
        EXPECT_EQ(pMove->m_dBrake, 1.0);
    }
}

TEST(MoveLoad, DefaultPartSurvivesSaveAndLoad)
{
    cEdMovePtr pMove;
    cEdMove::Create(pMove);
    EXPECT_EQ(pMove->m_nSpeed, 10);
    EXPECT_EQ(pMove->m_bTargetX, 1);
    EXPECT_EQ(pMove->m_bEndOnArrival, 1);
    EXPECT_EQ(pMove->m_bMirrorX, 1);
    EXPECT_EQ(pMove->m_bReverseOnTurn, 1);
    cRecordWriter out;
    pMove->Save(out);

    cEdMove loaded;
    // Values unlike the defaults show that Load overwrites them.
    loaded.m_nSpeed = 99;
    loaded.m_dBrake = 7.5;
    ASSERT_TRUE(LoadBody(loaded, 844, out.Data()));
    cRecordWriter again;
    loaded.Save(again);
    // Saving the loaded part reproduces the bytes, so Save and Load agree on the 844 layout.
    EXPECT_EQ(again.Data(), out.Data());
    EXPECT_EQ(loaded.m_nSpeed, 10);
    EXPECT_EQ(loaded.m_dBrake, 1.0);
}

TEST(MoveLoad, SavesTheCurrentLayout)
{
    cMoveValues v{.nPosMode = 5, .nAngle = -30, .bMirrorAngle = 0, .bKeepFacing = 1, .nSpeed = 25, .nDistUnit = 1,
                  .dTurnRate = 0.5, .nAnimeMode = 2, .nTarget = 3};
    cEdMove move;
    ASSERT_TRUE(LoadBody(move, 844, MoveBody(v, 844)));
    cRecordWriter out;
    move.Save(out);
    EXPECT_EQ(out.Data(), MoveBody(v, 844));
}

TEST(MoveCopy, CopiedPartIsIndependent)
{
    cEdMovePtr pSource;
    cEdMove::Create(pSource);
    pSource->m_nAngle = 45;
    cEdMovePtr pTarget;
    // The target receives its own part, so changing it leaves the source at 45; copying an empty
    // pointer empties the target.
    CopyMovePart(pTarget, pSource);
    ASSERT_TRUE(pTarget);
    EXPECT_NE(pTarget.get(), pSource.get());
    EXPECT_EQ(pTarget->m_nAngle, 45);
    pTarget->m_nAngle = 1;
    EXPECT_EQ(pSource->m_nAngle, 45);
    CopyMovePart(pTarget, cEdMovePtr());
    EXPECT_FALSE(pTarget);
}
