// Conditions and condition lists read from every stored layout and upgraded.
#include "core/data_version.h"
#include "data/cond.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

namespace {

// Field values of one condition, written into a stored body by CondBody and read back by Loaded.
// Every member starts at 0, so a designated initializer only names the fields a case changes.
struct cCondValues {
    uint8_t nKind = 0;
    int32_t nValue = 0;
    uint8_t nLeftType = 0;
    uint8_t nSubject = 0;
    uint8_t nItem = 0;
    uint8_t nOperandType = 0;
    uint8_t nOperandSubject = 0;
    uint8_t nOperandItem = 0;
    uint8_t nOp = 0;
    uint8_t nAxis = 0;
};

// The stored body of a condition in the layout of version nVersion.
std::string CondBody(const cCondValues& c, uint32_t nVersion)
{
    testenv::cBytes b;
    // Bodies before version 110 carry only kind, value, op and axis, plus one extra byte above
    // version 42. The other members of cCondValues are not written, so loading leaves them at 0.
    if (nVersion < 110) {
        // The leading number is 7 above version 42 and 6 otherwise, in step with the byte that is
        // written only above 42. The 11 and 12 are filler that no check reads back.
        b.I32(nVersion > 42 ? 7 : 6).U8(c.nKind).I32(c.nValue).I16(11).I16(12).U8(c.nOp);
        if (nVersion > 42) b.U8(1);
        b.U8(c.nAxis).I32(0);
        return b.Data();
    }
    // From version 110 the body holds every field of cCondValues. The -3, 9, the 1s, 42, -7 and
    // the 0 are fixed filler, and SavesTheCurrentLayout needs them to come back unchanged.
    b.I32(17).U8(c.nKind).I32(c.nValue).I32(-3).I32(9);
    b.U8(c.nSubject).U8(c.nItem).U8(c.nLeftType).U8(1).I16(42);
    b.U8(c.nOperandType).U8(c.nOperandSubject).U8(c.nOperandItem).U8(1).I16(-7);
    b.U8(c.nOp).U8(0).U8(c.nAxis).I32(0);
    return b.Data();
}

template <class T>
bool LoadBody(T& rec, uint32_t nVersion, const std::string& strBody)
{
    // Load picks its layout from this global, so it must be set before the reader is built and
    // read.
    g_nFileVersion = static_cast<int32_t>(nVersion);
    cRecordReader file(strBody);
    rec.Load(file);
    // A read counts as good only when nothing failed and every byte was consumed. A body one field
    // too long therefore fails just as a short one does.
    return !file.Failed() && file.Remaining() == 0;
}

cCondValues Loaded(const cEdCond& c)
{
    cCondValues v;
    v.nKind = c.m_nKind;
    v.nValue = c.m_nValue;
    v.nLeftType = c.m_nLeftType;
    v.nSubject = c.m_nSubject;
    v.nItem = c.m_nItem;
    v.nOperandType = c.m_nOperandType;
    v.nOperandSubject = c.m_nOperandSubject;
    v.nOperandItem = c.m_nOperandItem;
    v.nOp = c.m_nOp;
    v.nAxis = c.m_nAxis;
    return v;
}

// One upgrade step: the body is stored in the layout of nVersion with the fields in, and after
// loading the fields must equal out.
struct cCondUpgradeCase {
    const char* szWhat;
    uint32_t nVersion;
    cCondValues in;
    cCondValues out;
};

// Worked numbers from the table: at 167 an item of 10 becomes 12, while at 202 an item of 5
// becomes 6. A subject of 2 becomes 5 at 167, 209 and 766, and nothing changes at 844.
const cCondUpgradeCase s_aUpgrades[] = {
    {"old status2 becomes distance", 150, {.nKind = 5, .nLeftType = 1, .nSubject = 3},
     {.nKind = 7, .nOperandType = 1, .nOperandSubject = 1}},
    {"on-block test negated", 160, {.nKind = 6, .nItem = 2, .nOp = 0}, {.nKind = 6, .nItem = 2, .nOp = 1}},
    {"other self test kept", 160, {.nKind = 6, .nItem = 1, .nOp = 0}, {.nKind = 6, .nItem = 1, .nOp = 0}},
    {"statuses inserted at 168 and 203", 167,
     {.nKind = 4, .nItem = 10, .nOperandType = 2, .nOperandItem = 10},
     {.nKind = 4, .nItem = 12, .nOperandType = 2, .nOperandItem = 12}},
    {"system statuses keep their place, subject renumbered", 167, {.nKind = 4, .nSubject = 2, .nItem = 10},
     {.nKind = 4, .nSubject = 5, .nItem = 10}},
    {"variable on the left keeps its item", 167, {.nKind = 4, .nLeftType = 1, .nItem = 10},
     {.nKind = 4, .nLeftType = 1, .nItem = 10}},
    {"status inserted at 203", 202, {.nKind = 4, .nSubject = 1, .nItem = 5}, {.nKind = 4, .nSubject = 1, .nItem = 6}},
    {"state inserted at 210", 209, {.nKind = 5, .nItem = 6}, {.nKind = 5, .nItem = 7}},
    {"system state kept at 210", 209, {.nKind = 5, .nSubject = 2, .nItem = 6}, {.nKind = 5, .nSubject = 5, .nItem = 6}},
    {"distance from the hero", 656, {.nKind = 7, .nLeftType = 1, .nSubject = 3},
     {.nKind = 7, .nOperandType = 1, .nOperandSubject = 1}},
    {"distance subject kept from 657", 745, {.nKind = 7, .nLeftType = 1, .nSubject = 3},
     {.nKind = 7, .nLeftType = 1, .nSubject = 3, .nOperandType = 1, .nOperandSubject = 1}},
    {"four targets", 766, {.nKind = 4, .nSubject = 2, .nOperandSubject = 3},
     {.nKind = 4, .nSubject = 5, .nOperandSubject = 6}},
    {"target 1 stays", 766, {.nKind = 5, .nSubject = 1}, {.nKind = 5, .nSubject = 1}},
    {"current file untouched", 844, {.nKind = 4, .nSubject = 2, .nItem = 10},
     {.nKind = 4, .nSubject = 2, .nItem = 10}},
};

}  // namespace

TEST(CondLoad, UpgradeStepsOfEveryGate)
{
    // nValue and nAxis are left out of the comparison, so an upgrade step that changed them would
    // go unnoticed here.
    for (const cCondUpgradeCase& c : s_aUpgrades) {
        SCOPED_TRACE(c.szWhat);
        cEdCond cond;
        // ASSERT stops the whole test at the first body that cannot be read, and SCOPED_TRACE
        // names the case.
        ASSERT_TRUE(LoadBody(cond, c.nVersion, CondBody(c.in, c.nVersion)));
        cCondValues got = Loaded(cond);
        EXPECT_EQ(got.nKind, c.out.nKind);
        EXPECT_EQ(got.nLeftType, c.out.nLeftType);
        EXPECT_EQ(got.nSubject, c.out.nSubject);
        EXPECT_EQ(got.nItem, c.out.nItem);
        EXPECT_EQ(got.nOperandType, c.out.nOperandType);
        EXPECT_EQ(got.nOperandSubject, c.out.nOperandSubject);
        EXPECT_EQ(got.nOperandItem, c.out.nOperandItem);
        EXPECT_EQ(got.nOp, c.out.nOp);
    }
}

TEST(CondLoad, LayoutBefore110KeepsKindValueOpAndAxisOnly)
{
    // 42 is the last version without the extra byte and 100 lies above it; both are below the
    // change at 110.
    for (uint32_t nVersion : {100u, 42u}) {
        SCOPED_TRACE(nVersion);
        cEdCond cond;
        ASSERT_TRUE(LoadBody(cond, nVersion, CondBody({.nKind = 3, .nValue = 77, .nOp = 2, .nAxis = 4}, nVersion)));
        EXPECT_EQ(cond.m_nKind, 3);
        EXPECT_EQ(cond.m_nValue, 77);
        EXPECT_EQ(cond.m_nOp, 2);
        EXPECT_EQ(cond.m_nAxis, 4);
        // The byte written only above 42 lands in m_nPercent; at 42 the member keeps 0.
        EXPECT_EQ(cond.m_nPercent, nVersion > 42 ? 1 : 0);
        // Members that the old layout never stored stay at their zero defaults.
        EXPECT_EQ(cond.m_nRandMin, 0);
        EXPECT_EQ(cond.m_nRandMax, 0);
        EXPECT_EQ(cond.m_nIndex, 0);
        EXPECT_EQ(cond.m_nOperandIndex, 0);
        EXPECT_EQ(cond.m_nLeftVarScope, 0);
    }
}

TEST(CondLoad, SavesTheCurrentLayout)
{
    cCondValues v{.nKind = 4, .nValue = -5, .nLeftType = 1, .nSubject = 2, .nItem = 3, .nOperandType = 2,
                  .nOperandSubject = 1, .nOperandItem = 4, .nOp = 5, .nAxis = 6};
    cEdCond cond;
    // Load and save must agree field for field, so the saved bytes equal the body that was read,
    // filler included.
    ASSERT_TRUE(LoadBody(cond, 844, CondBody(v, 844)));
    cRecordWriter out;
    cond.Save(out);
    EXPECT_EQ(out.Data(), CondBody(v, 844));
}

TEST(CondListLoad, ListsBefore766HoldNoConditions)
{
    testenv::cBytes before;
    // Before 766 a list body is 2, two bytes, then 0, with no condition count after it.
    before.I32(2).U8(1).U8(1).I32(0);
    cCondList list;
    // Three conditions are put in first, so the check below shows that loading an old list empties
    // the vector rather than keeping what was there.
    list.m_vecCond.resize(3);
    ASSERT_TRUE(LoadBody(list, 765, before.Data()));
    EXPECT_EQ(list.m_bEnabled, 1);
    EXPECT_EQ(list.m_nMode, 1);
    EXPECT_TRUE(list.m_vecCond.empty());

    testenv::cBytes current;
    // From 766 a count follows, here 1, and then one condition body in the current layout.
    current.I32(2).U8(1).U8(0).I32(0).I32(1).Raw(CondBody({.nKind = 2, .nValue = 9}, 844).data(),
                                                CondBody({.nKind = 2, .nValue = 9}, 844).size());
    // The same list object is loaded again, so its earlier state must not leak into this read.
    ASSERT_TRUE(LoadBody(list, 766, current.Data()));
    ASSERT_EQ(list.m_vecCond.size(), 1u);
    EXPECT_EQ(list.m_vecCond[0].m_nValue, 9);

    cRecordWriter out;
    list.Save(out);
    // Saving writes the 766 form, count included, byte for byte.
    EXPECT_EQ(out.Data(), current.Data());
}

TEST(CondListLoad, DamagedListsFail)
{
    struct cDamage {
        const char* szWhat;
        std::string strBody;
    };
    // A whole condition body, which the last case cuts short.
    const std::string strCond = CondBody({.nKind = 1}, 844);
    // Each body must make LoadBody return false, whether the reader fails or bytes are left over.
    const cDamage aCases[] = {
        {"ends in the record part", testenv::cBytes().I32(2).U8(1).Data()},
        {"ends before the count", testenv::cBytes().I32(2).U8(1).U8(0).I32(0).Data()},
        {"count beyond the file", testenv::cBytes().I32(2).U8(1).U8(0).I32(0).I32(0x7FFFFFFF).Data()},
        {"negative count", testenv::cBytes().I32(2).U8(1).U8(0).I32(0).I32(-1).Data()},
        {"ends inside a condition",
         testenv::cBytes().I32(2).U8(1).U8(0).I32(0).I32(1).Raw(strCond.data(), strCond.size() - 3).Data()},
    };
    for (const cDamage& c : aCases) {
        SCOPED_TRACE(c.szWhat);
        cCondList list;
        // Version 844 makes every case read the list form that has a count.
        EXPECT_FALSE(LoadBody(list, 844, c.strBody));
    }
}

TEST(CondListCopy, CopiedListIsIndependent)
{
    // CopyCondListPart must make a new list with its own conditions rather than share the source's
    // pointer.
    cCondListPtr pSource(new cCondList);
    pSource->m_bEnabled = 1;
    pSource->m_vecCond.resize(2);
    pSource->m_vecCond[1].m_nValue = 8;
    // The target starts empty, so the copy has to allocate.
    cCondListPtr pTarget;
    CopyCondListPart(pTarget, pSource);
    ASSERT_TRUE(pTarget);
    EXPECT_NE(pTarget.get(), pSource.get());
    EXPECT_EQ(pTarget->m_bEnabled, 1);
    ASSERT_EQ(pTarget->m_vecCond.size(), 2u);
    // Changing the copy must leave the source's value of 8 alone.
    pTarget->m_vecCond[1].m_nValue = 1;
    EXPECT_EQ(pSource->m_vecCond[1].m_nValue, 8);

    // Copying from an empty pointer leaves the target empty as well, dropping the copy made above.
    CopyCondListPart(pTarget, cCondListPtr());
    EXPECT_FALSE(pTarget);
}
