// The shot part: every stored layout, its upgrades, validation, the firing
// offsets and the parameter limits of formations and trajectories.
#include "core/data_version.h"
#include "data/database.h"
#include "data/shot.h"
#include "data/shot_params.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The stored members in order: element size, element count, first version.
struct cMember {
    // nBytes is 1, 2 or 4, and nCount repeats the element, as with the two members stored as three
    // 16-bit values.
    int nBytes;
    int nCount;
    // A member is in the layout only when the file version is at least nFrom; 0 means every
    // version has it.
    uint32_t nFrom;
};

// There are 64 entries in stored order, and entry k - 1 describes member k.
const cMember s_aMembers[] = {
    {1, 1, 0},   {1, 1, 0},   {2, 3, 0},   {1, 1, 671}, {1, 1, 0},   {1, 1, 0},   {1, 1, 767}, {2, 1, 0},
    {2, 1, 0},   {1, 1, 158}, {2, 1, 0},   {1, 1, 0},   {1, 1, 0},   {2, 1, 0},   {2, 1, 0},   {2, 1, 0},
    {2, 1, 0},   {1, 1, 0},   {1, 1, 0},   {2, 1, 0},   {1, 1, 0},   {1, 1, 0},   {1, 1, 0},   {1, 1, 0},
    {1, 1, 0},   {1, 1, 0},   {1, 1, 0},   {1, 1, 0},   {2, 3, 0},   {1, 1, 767}, {1, 1, 211}, {2, 1, 0},
    {2, 1, 0},   {1, 1, 213}, {2, 1, 213}, {2, 1, 213}, {2, 1, 0},   {1, 1, 0},   {2, 1, 0},   {1, 1, 0},
    {1, 1, 0},   {2, 1, 0},   {2, 1, 0},   {1, 1, 0},   {1, 1, 0},   {1, 1, 636}, {1, 1, 0},   {1, 1, 0},
    {4, 1, 0},   {2, 1, 0},   {1, 1, 0},   {2, 1, 0},   {1, 1, 0},   {2, 1, 0},   {1, 1, 0},   {1, 1, 0},
    {1, 1, 197}, {1, 1, 0},   {2, 1, 0},   {1, 1, 0},   {1, 1, 0},   {1, 1, 0},   {1, 1, 762}, {1, 1, 762},
};

// Member numbers (from 1, as the stored order counts them).
enum : int {
    // Because ShotBody fills member k with k, each of these numbers is also the value a member
    // loads with when it is stored unchanged.
    M_VALUE_B = 4,
    M_MIRROR_ANGLE = 10,
    M_SCALE = 26,
    M_TRAJECTORY = 28,
    M_SCROLL_SYNC = 31,
    M_ACCEL = 34,
    M_ACCEL_VALUE = 35,
    M_VALUE_R = 45,
    M_VALUE_S = 46,
    M_POWER = 49,
    M_EFFECT = 52,
    M_VALUE_Y = 56,
    M_VALUE_Z = 57,
    M_VALUE_AD = 64,
};

// The body of a shot part in the layout of nVersion; member k holds k unless
// overridden.
std::string ShotBody(uint32_t nVersion, const std::map<int, int32_t>& overrides = {})
{
    // The member bytes collect in f, and members newer than nVersion are skipped and left out of
    // the count. Each value is cut to its element width and written nCount times; member 64 at
    // version 844, for example, is one byte of 64.
    testenv::cBytes f;
    int nFields = 0;
    for (int k = 1; k <= 64; ++k) {
        const cMember& m = s_aMembers[k - 1];
        if (nVersion < m.nFrom) continue;
        ++nFields;
        auto it = overrides.find(k);
        const int32_t nValue = it != overrides.end() ? it->second : k;
        for (int i = 0; i < m.nCount; ++i) {
            if (m.nBytes == 1) f.U8(static_cast<uint8_t>(nValue));
            if (m.nBytes == 2) f.I16(static_cast<int16_t>(nValue));
            if (m.nBytes == 4) f.I32(nValue);
        }
    }
    testenv::cBytes b;
    // The body is the count of members present, their bytes, and a closing 32-bit 0. At version
    // 844 all 64 members are present, since no member starts after 767.
    b.I32(nFields).Raw(f.Data().data(), f.Data().size()).I32(0);
    return b.Data();
}

bool LoadBody(cEdShot& shot, uint32_t nVersion, const std::string& strBody)
{
    // Load reads according to the global file version, so it is set here. The result is true only
    // if the reader neither failed nor left bytes unread, so a layout that reads one member too
    // many or too few fails.
    g_nFileVersion = static_cast<int32_t>(nVersion);
    cRecordReader file(strBody);
    shot.Load(file);
    return !file.Failed() && file.Remaining() == 0;
}

// Gives Effect.dat a number of entries for one test.
class cEffectEntries {
public:
    // For the life of the object, the effect database has n entries, the range that validation
    // checks a shot's effect against; the destructor puts the saved entries back.
    explicit cEffectEntries(size_t n) : m_vecSaved(g_Database.m_vecEffect) { g_Database.m_vecEffect.resize(n); }
    ~cEffectEntries() { g_Database.m_vecEffect = m_vecSaved; }

private:
    std::vector<cEdEffect> m_vecSaved;
};

}  // namespace

TEST(ShotLoad, OlderLayoutsAndTheirUpgrades)
{
    cEffectEntries effects(100);
    struct cCase {
        const char* szWhat;
        uint32_t nVersion;
        std::map<int, int32_t> in;
        int nMirrorAngle, nValueZ, nScrollSync, nAccel, nValueS, nValueB;
    };
    // Version 157 has no member 10, so the mirror angle is 0. At 196 there is no member 57, so
    // value Z copies member 56 (7). Before 212, trajectory 6 or 4 turns scroll sync on and
    // trajectory 8 does not, whatever was stored. Below 213 there is no acceleration. At 635,
    // value S copies member 45 (3), and at 670 member 4 is absent, so the centre is 0.
    const cCase aCases[] = {
        {"angle never mirrored before 158", 157, {}, 0, M_VALUE_Y, 0, 0, M_VALUE_R, 0},
        {"mirror switch stored from 158", 158, {}, M_MIRROR_ANGLE, M_VALUE_Y, 0, 0, M_VALUE_R, 0},
        {"value Z taken from Y before 197", 196, {{M_VALUE_Y, 7}}, M_MIRROR_ANGLE, 7, 0, 0, M_VALUE_R, 0},
        {"homing moved with the screen", 210, {{M_TRAJECTORY, 6}}, M_MIRROR_ANGLE, M_VALUE_Z, 1, 0, M_VALUE_R, 0},
        {"a wave did not", 210, {{M_TRAJECTORY, 8}}, M_MIRROR_ANGLE, M_VALUE_Z, 0, 0, M_VALUE_R, 0},
        {"stored switch replaced before 212", 211, {{M_TRAJECTORY, 4}, {M_SCROLL_SYNC, 0}}, M_MIRROR_ANGLE,
         M_VALUE_Z, 1, 0, M_VALUE_R, 0},
        {"stored switch kept from 212", 212, {{M_TRAJECTORY, 4}, {M_SCROLL_SYNC, 0}}, M_MIRROR_ANGLE, M_VALUE_Z, 0,
         0, M_VALUE_R, 0},
        {"acceleration stored from 213", 213, {}, M_MIRROR_ANGLE, M_VALUE_Z, M_SCROLL_SYNC, M_ACCEL, M_VALUE_R, 0},
        {"value S taken from R before 636", 635, {{M_VALUE_R, 3}}, M_MIRROR_ANGLE, M_VALUE_Z, M_SCROLL_SYNC,
         M_ACCEL, 3, 0},
        {"value B cleared before 671", 670, {}, M_MIRROR_ANGLE, M_VALUE_Z, M_SCROLL_SYNC, M_ACCEL, M_VALUE_S, 0},
        {"current layout", 844, {}, M_MIRROR_ANGLE, M_VALUE_Z, M_SCROLL_SYNC, M_ACCEL, M_VALUE_S, M_VALUE_B},
    };
    for (const cCase& c : aCases) {
        SCOPED_TRACE(c.szWhat);
        cEdShotPtr pShot;
        cEdShot::Create(pShot);
        ASSERT_TRUE(LoadBody(*pShot, c.nVersion, ShotBody(c.nVersion, c.in)));
        EXPECT_EQ(pShot->m_bMirrorAngle, c.nMirrorAngle);
        EXPECT_EQ(pShot->m_bBlockNoChara, c.nValueZ);
        EXPECT_EQ(pShot->m_bScrollSync, c.nScrollSync);
        EXPECT_EQ(pShot->m_bAccel, c.nAccel);
        // The acceleration value is expected only when the acceleration switch loaded; otherwise
        // it stays 0.
        EXPECT_EQ(pShot->m_nAccel, c.nAccel ? M_ACCEL_VALUE : 0);
        EXPECT_EQ(pShot->m_bPierceBlockChara, c.nValueS);
        EXPECT_EQ(pShot->m_nCentre, c.nValueB);
        // The members after every gate stay in step.
        EXPECT_EQ(pShot->m_nPower, M_POWER);
        EXPECT_EQ(pShot->m_nEffect, M_EFFECT);
        // Members 63 and 64 begin at version 762, so older layouts leave the last one at 0.
        EXPECT_EQ(pShot->m_nReportFlow, c.nVersion >= 762 ? M_VALUE_AD : 0);
    }
}

TEST(ShotLoad, SavesTheCurrentLayout)
{
    cEffectEntries effects(100);
    cEdShot shot;
    // Loading and saving the current layout must give back the same bytes, count and closing 0
    // included.
    ASSERT_TRUE(LoadBody(shot, 844, ShotBody(844)));
    cRecordWriter out;
    shot.Save(out);
    EXPECT_EQ(out.Data(), ShotBody(844));
}

TEST(ShotValidate, ScaleAtLeastOneAndEffectWithinTheDatabase)
{
    cEffectEntries effects(10);
    struct cCase {
        int32_t nScale, nEffect;
        int nScaleOut, nEffectOut;
    };
    // The database holds 10 effects. Scale 0 and -3 become 1, while 2 and 127 stay. Effect 9
    // stays, and 10, -1 and 32767 become 0.
    const cCase aCases[] = {
        {0, 9, 1, 9}, {-3, 10, 1, 0}, {2, -1, 2, 0}, {127, 0, 127, 0}, {1, 32767, 1, 0},
    };
    for (const cCase& c : aCases) {
        SCOPED_TRACE(c.nScale);
        cEdShot shot;
        // A saved part comes back validated...
        ASSERT_TRUE(LoadBody(shot, 844, ShotBody(844, {{M_SCALE, c.nScale}, {M_EFFECT, c.nEffect}})));
        EXPECT_EQ(shot.m_nScale, c.nScaleOut);
        EXPECT_EQ(shot.m_nEffect, c.nEffectOut);
        // ...and is written validated.
        shot.m_nScale = static_cast<int8_t>(c.nScale);
        shot.m_nEffect = static_cast<int16_t>(c.nEffect);
        cRecordWriter out;
        shot.Save(out);
        EXPECT_EQ(out.Data(), ShotBody(844, {{M_SCALE, c.nScaleOut}, {M_EFFECT, c.nEffectOut}}));
    }
}

TEST(ShotOffsets, MirroredOnlyOnTheRightSideWithTheSwitchOn)
{
    struct cCase {
        int i, nSide;
        uint8_t bMirror;
        double dOffset;
    };
    // The offset is base plus step times index: 10 + 5 * 3 = 25 and 10 + 5 * 0 = 10. It is negated
    // only for side 1 with the switch on, giving -25 and -10; side 0 never mirrors.
    const cCase aCases[] = {
        {3, 1, 1, -25.0}, {3, 1, 0, 25.0}, {3, 0, 1, 25.0}, {3, 0, 0, 25.0}, {0, 1, 1, -10.0},
    };
    for (const cCase& c : aCases) {
        cEdShot shot;
        shot.m_nOffsetX = 10;
        shot.m_nOffsetStepX = 5;
        shot.m_bMirrorX = c.bMirror;
        shot.m_nOffsetY = 10;
        shot.m_nOffsetStepY = 5;
        shot.m_bMirrorY = c.bMirror;
        EXPECT_EQ(shot.GetOffsetX(c.i, c.nSide), c.dOffset);
        EXPECT_EQ(shot.GetOffsetY(c.i, c.nSide), c.dOffset);
    }
}

TEST(ShotParams, FormationAndTrajectoryLimits)
{
    struct cCase {
        const cParamLabel& row;
        const char* szLabel;
        int nMin, nMax, nDefault;
    };
    // Rows are addressed as 3 * group + position. A row with an empty label reads 0, 0, 0 for its
    // limits and default.
    const cCase aCases[] = {
        {ShotFormationParams[0], "間隔(hbl)", 0, 40, 0},
        {ShotFormationParams[1], "", 0, 0, 0},
        {ShotFormationParams[3 * 2], "角度", 0, 180, 30},
        {ShotFormationParams[3 * 3 + 1], "列の数", 1, 50, 1},
        {ShotFormationParams[3 * 3 + 2], "列の間隔(hbl)", 0, 40, 0},
        {ShotFormationParams[3 * 4], "", 0, 0, 0},
        {ShotFormationParams[3 * 5], "距離(hbl)", 0, 40, 6},
        {ShotTrajectoryParams[0], "", 0, 0, 0},
        {ShotTrajectoryParams[3 * 2 + 1], "対象勢力", 0, 7, 0},
        {ShotTrajectoryParams[3 * 5 + 1], "誘導終了(hbl)", 0, 999, 999},
        {ShotTrajectoryParams[3 * 7 + 2], "対象勢力", 0, 7, 0},
        {ShotTrajectoryParams[3 * 8], "波の最大(hbl)", 0, 100, 4},
        {ShotTrajectoryParams[3 * 8 + 2], "開始角度", 0, 359, 0},
        {ShotTrajectoryParams[3 * 9], "軌道変更(hbl)", 0, 40, 0},
        {ShotTrajectoryParams[3 * 9 + 1], "", 0, 0, 0},
    };
    for (const cCase& c : aCases) {
        SCOPED_TRACE(c.szLabel);
        EXPECT_EQ(c.row.m_strName, c.szLabel);
        EXPECT_EQ(c.row.m_nMin, c.nMin);
        EXPECT_EQ(c.row.m_nMax, c.nMax);
        EXPECT_EQ(c.row.m_nDefault, c.nDefault);
    }
}
