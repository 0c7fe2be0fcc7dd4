// Products and per cents of stored values: a status operation on a
// character variable and an arrange entry on a shot's power (both ranging
// -999999..999999) give the same results for the same value and operand.
#include "actors/arrange.h"
#include "actors/status_ops.h"

#include "data/arrange_defs.h"
#include "data/command.h"
#include "data/command_kinds.h"
#include "data/play_record.h"
#include "arrange_fixture.h"
#include "support/test_env.h"

namespace {

constexpr int SHOT_POWER = 27;

struct ProductCase {
    int32_t v, x;
    int32_t nTimes;    // v "×" x
    int32_t nPercent;  // "X ％": x per cent of v
};

const ProductCase g_aProductCases[] = {
    {-3, 7, -21, 0},
    {15, 50, 750, 8},
    {-15, 50, -750, -8},
    {0, -5, 0, 0},
    // 2^32 wraps to 0: no overflow by the signs, so the product is 0.
    {65536, 65536, 0, 0},
    {-65536, -65536, 0, 0},
    {65536, -65536, 0, 0},
    // 65537^2 = 2^32 + 131073.
    {65537, 65537, 131073, 1311},
    // 92682^2 = 2 x 2^32 + 18532.
    {92682, 92682, 18532, 185},
    // Same signs, a negative 32-bit product: the top of the range.
    {999999, 999999, 999999, -999999},
    {-999999, -999999, 999999, -999999},
    {46341, 46341, 999999, -999999},
    // Opposite signs, a positive 32-bit product: the bottom of the range.
    {999999, -999999, -999999, 999999},
    // 10^10 wraps to 1410065408 and is clamped; with opposite signs it
    // wraps negative, which is no overflow, and is clamped as well.
    {100000, 100000, 999999, 999999},
    {100000, -100000, -999999, -999999},
};

class ValueProductTest : public ArrangeFixture {
protected:
    void SetUp() override
    {
        ArrangeFixture::SetUp();
        m_Chara.m_vecVar.assign(CHARA_VARS, 0);
    }

    // Character variable 2 holding v, then "op constant x".
    int32_t ByStatusOperation(int nOp, int32_t v, int32_t x)
    {
        cEdCommand cmd;
        cmd.m_nFamily = FAMILY_ITEM;
        cmd.m_nKind = ICMD_STATUS;
        cmd.m_vecParam.assign(18, 0);
        cmd.m_vecParam[2] = 2;
        cmd.m_vecParam[4] = CSTATUS_VAR;
        cmd.m_vecParam[5] = nOp;
        cmd.m_vecParam[7] = x;
        m_Chara.m_vecVar[2] = v;
        ExecStatusOp(m_Chara, cmd);
        return m_Chara.m_vecVar[2];
    }

    // A shot's power holding v, then "op common variable 1" holding x.
    int32_t ByArrange(int nOp, int32_t v, int32_t x)
    {
        cEdCommand cmd = MakeCommand(CMD_SHOT);
        g_ArrangeSetters[CMD_SHOT](v, SHOT_POWER, cmd);
        g_PlayRecord.m_vecVar[1] = x;
        ApplyArrange(cmd, {CMD_SHOT, SHOT_POWER, nOp, ARRANGEVAR_COMMON, 1}, &m_Chara);
        int n = 0;
        g_ArrangeGetters[CMD_SHOT](&n, SHOT_POWER, cmd);
        return n;
    }
};

TEST_F(ValueProductTest, TimesAndPerCentAreThirtyTwoBitForStatusesAndArranges)
{
    for (const ProductCase& c : g_aProductCases) {
        SCOPED_TRACE(testing::Message() << c.v << " and " << c.x);
        EXPECT_EQ(ByStatusOperation(CALC_MUL, c.v, c.x), c.nTimes);
        EXPECT_EQ(ByArrange(ARRANGEOP_MUL, c.v, c.x), c.nTimes);
        EXPECT_EQ(ByStatusOperation(CALC_PERCENT, c.v, c.x), c.nPercent);
        EXPECT_EQ(ByArrange(ARRANGEOP_PERCENT, c.v, c.x), c.nPercent);
    }
    EXPECT_EQ(m_Window.m_nCloses, 0);
}

}  // namespace
