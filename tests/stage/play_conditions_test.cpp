/*
 * Tests how the play scene judges conditions for a computer character. It covers each comparison
 * code against a common variable, the variable kinds and unknown kinds, the list modes over
 * several conditions, and the once-only latch kept by a character and by a block kind. The fixture
 * sets the common variables to ten zeros before each test and clears them after. Var builds one
 * condition, and Judge hands the scene its own copy of it.
 */
#include "actors/play_fixture.h"
#include "data/play_record.h"

#include <vector>

namespace {

// Conditions on the common variables, judged for a computer character.
class Conditions : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        // Ten zeroed entries: every index the tests use is in range, and a condition comparing
        // variable 0 with 0 holds until a test writes to it.
        g_PlayRecord.m_vecVar.assign(10, 0);
        cEdChara def;
        m_Chara.Init(1, def, 0, 0, 0);
    }
    void TearDown() override
    {
        g_PlayRecord.m_vecVar.clear();
        PlayFixture::TearDown();
    }

    // The kind defaults to the common variables, so most callers give only the index, the code and
    // the value.
    static cEdCond Var(int16_t nIndex, uint8_t nOp, int32_t nValue, uint8_t nKind = COND_COMMON_VAR)
    {
        cEdCond c;
        c.m_nKind = nKind;
        c.m_nIndex = nIndex;
        c.m_nOp = nOp;
        c.m_nValue = nValue;
        return c;
    }
    // A judge of a condition of its own (a judge may write into it).
    int Judge(cEdCond cond, cChara* pChara) { return m_pScene->JudgeCond(cond, pChara); }

    cComChara m_Chara;
};

TEST_F(Conditions, EveryComparison)
{
    struct Case {
        int32_t nVar;
        uint8_t nOp;
        int32_t nValue;
        int bHolds;
    } cases[] = {
        {5, 0, 5, 1},  {5, 0, 4, 0},  {5, 1, 4, 1},  {5, 1, 5, 0},  {5, 2, 5, 1},  {5, 2, 6, 0},
        {5, 3, 5, 1},  {5, 3, 4, 0},  {5, 4, 4, 1},  {5, 4, 5, 0},  {5, 5, 6, 1},  {5, 5, 5, 0},
        {-6, 6, 3, 1}, {7, 6, 3, 0},  {7, 6, 0, 1},  {7, 7, 3, 1},  {-6, 7, 3, 0}, {7, 7, 0, 0},
        {-999999, 6, -3, 1}, {5, 8, 5, 0}, {5, 255, 5, 0},
    };
    // Every row writes the same variable, index 3, so each case overwrites the last and needs no
    // reset; int{} widens the uint8_t code so the failure message prints it as a number and not a
    // character.
    for (const Case& c : cases) {
        g_PlayRecord.m_vecVar[3] = c.nVar;
        EXPECT_EQ(Judge(Var(3, c.nOp, c.nValue), &m_Chara), c.bHolds)
            << c.nVar << " " << int{c.nOp} << " " << c.nValue;
    }
}

TEST_F(Conditions, KindsReadTheirOwnVariablesAndUnknownKindsFail)
{
    g_PlayRecord.m_vecVar[1] = 7;
    m_pScene->m_vecStageVar.assign(STAGE_VARS, 0);
    m_pScene->m_vecStageVar[2] = 8;
    m_Chara.m_vecVar[4] = 9;
    // Each kind reads its own store: common index 1 holds 7, stage index 2 holds 8 and character
    // index 4 holds 9. A character-variable condition with no character is expected to be false.
    EXPECT_EQ(Judge(Var(1, 0, 7, COND_COMMON_VAR), &m_Chara), 1);
    EXPECT_EQ(Judge(Var(2, 0, 8, COND_STAGE_VAR), &m_Chara), 1);
    EXPECT_EQ(Judge(Var(4, 0, 9, COND_CHARA_VAR), &m_Chara), 1);
    EXPECT_EQ(Judge(Var(4, 0, 9, COND_CHARA_VAR), nullptr), 0);
    // COND_NONE and the unlisted kind 8 are both expected to be false.
    EXPECT_EQ(Judge(Var(0, 0, 0, COND_NONE), &m_Chara), 0);
    EXPECT_EQ(Judge(Var(0, 0, 0, 8), &m_Chara), 0);
    // The character's own judges: facing left (the character faces left).
    cEdCond facing;
    facing.m_nKind = COND_STATUS3;
    EXPECT_EQ(m_pScene->JudgeCond(facing, &m_Chara), 1);
    facing.m_nOp = 1;
    // Changing only the op to 1 turns the same status judgement false.
    EXPECT_EQ(m_pScene->JudgeCond(facing, &m_Chara), 0);
}

TEST_F(Conditions, ListModes)
{
    std::vector<cEdCond> none;
    // Against the zeroed variable 0, the first condition of mixed holds and the second (value 1)
    // does not; both conditions of allTrue hold.
    std::vector<cEdCond> mixed = {Var(0, 0, 0), Var(0, 0, 1)};
    std::vector<cEdCond> allTrue = {Var(0, 0, 0), Var(0, 3, 0)};
    struct Case {
        std::vector<cEdCond>* pList;
        int nMode;
        int bHolds;
    } cases[] = {
        {&none, CONDLIST_ALL, 1}, {&none, CONDLIST_ANY, 0}, {&none, 2, 0},
        {&mixed, CONDLIST_ALL, 0}, {&mixed, CONDLIST_ANY, 1}, {&mixed, 2, 0},
        {&allTrue, CONDLIST_ALL, 1}, {&allTrue, CONDLIST_ANY, 1},
    };
    // An empty list holds in ALL mode but not in ANY mode, and mode 2 is expected to be false for
    // each list shown.
    for (const Case& c : cases) {
        EXPECT_EQ(m_pScene->JudgeCondList(*c.pList, c.nMode, &m_Chara), c.bHolds) << c.pList->size() << " " << c.nMode;
    }
    // An appearance list without conditions holds whatever its mode.
    m_Chara.m_Def.m_nCondMode = CONDLIST_ANY;
    EXPECT_EQ(m_pScene->CheckCharaCond(m_Chara), 1);
}

TEST_F(Conditions, OnceOnlyLatch)
{
    m_Chara.m_Def.m_vecCond = {Var(0, 0, 1)};
    // Variable 0 is still 0, so the list fails and the latch stays clear.
    EXPECT_EQ(m_pScene->CheckCharaCond(m_Chara), 0);
    EXPECT_EQ(m_Chara.m_cCondLatch, 0);
    g_PlayRecord.m_vecVar[0] = 1;
    EXPECT_EQ(m_pScene->CheckCharaCond(m_Chara), 1);
    // Without the once-only flag the latch is set but does not count.
    EXPECT_EQ(m_Chara.m_cCondLatch, 1);
    g_PlayRecord.m_vecVar[0] = 0;
    // The latch is already 1 but the once flag is off, so the false judgement stands.
    EXPECT_EQ(m_pScene->CheckCharaCond(m_Chara), 0);
    // With it, the list holds for good.
    m_Chara.m_Def.m_bCondOnce = 1;
    // Variable 0 is still 0; the true result comes from the latch set two judgements earlier.
    EXPECT_EQ(m_pScene->CheckCharaCond(m_Chara), 1);
    // A block cell judges for the hero and keeps its own latch.
    cBlockKind kind;
    kind.m_vecCond = {Var(0, 0, 2)};
    kind.m_bCondOnce = 1;
    EXPECT_EQ(m_pScene->CheckBlockCond(kind), 0);
    g_PlayRecord.m_vecVar[0] = 2;
    EXPECT_EQ(m_pScene->CheckBlockCond(kind), 1);
    g_PlayRecord.m_vecVar[0] = 0;
    // The block kind's latch was set by the previous call, so it still holds with variable 0 back
    // at 0; m_Chara's latch plays no part.
    EXPECT_EQ(m_pScene->CheckBlockCond(kind), 1);
}

}  // namespace
