/*
 * Tests RunCode, which runs a one-line statement for a character. Each case resets the variables,
 * runs the text for m_Me, and checks the return value, g_bCodeError, variable C1 and the boxes
 * recorded by the fake window. The fixture starts a fresh play record and stage variables and
 * seeds the random generator with a fixed value. It also sets up m_Me, m_Other and one player from
 * one definition (max hp 50, max sp 20), so expressions like pl.hp + my.sp read known values (50 +
 * 20 = 70). Further tests cover constant clamping, rand bounds, a rule switch that changes
 * operator chains, and the ranges enforced when statuses and system values are stored.
 */
#include "actors/code_interp.h"

#include "core/random.h"
#include "data/play_record.h"
#include "play_fixture.h"
#include "support/test_env.h"

#include <string>
#include <vector>

namespace {

class CodeTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        // A fresh record stops values set by earlier tests from leaking into this one.
        g_PlayRecord = cPlayRecord();
        g_PlayRecord.m_vecVar.assign(GAME_VARS, 0);
        m_pScene->m_vecStageVar.assign(STAGE_VARS, 0);
        SeedRandom(1);
        cEdChara def;
        def.m_nMaxHp = 50;
        def.m_nMaxSp = 20;
        m_Me.SetUp(&def, 0, 0, 0);
        m_Other.SetUp(&def, 0, 0, 0);
        g_Players.emplace_back();
        g_Players.front().SetUp(&def, 0, 0, 0);
    }

    // Returns a writable reference to game variable n, with no range check.
    int& C(int n) { return g_PlayRecord.m_vecVar[static_cast<size_t>(n)]; }

    // Records every message box and window close, so the tests can assert on shown errors.
    testenv::cFakeWindow m_Window;
    cChara m_Me;
    cChara m_Other;
};

struct StatementCase {
    const char* szText;
    int nC1;
    int bOk;
    const char* szBox;  // "" when no box is shown
};

TEST_F(CodeTest, StatementsGiveTheirValuesAndErrors)
{
    const std::string strDeep = std::string(CODE_MAX_NESTING, '(') + "4" + std::string(CODE_MAX_NESTING, ')');
    const std::string strDeeper = "(" + strDeep + ")";
    const std::string strSetDeep = "C1 = " + strDeep;
    const std::string strSetDeeper = "C1 = " + strDeeper;
    // Results are held within ±999999, as 1234567 shows. The spacing cases ("C1=5", "2*(3)", "rand
    // (1, 6)") report success but leave C1 at 0 or only partly computed.
    const StatementCase cases[] = {
        {"C1 = 2 * (3 + 4)", 14, 1, ""},
        {"C1 = 2 + 3 * 4", 14, 1, ""},
        {"C1 = -7 / 2", -3, 1, ""},
        {"C1 = -7 % 2", -1, 1, ""},
        {"C1 = 10 - 2 - 3", 5, 1, ""},
        {"C1 = 5 - (0 - 3)", 8, 1, ""},
        {"C1 = (((1 + 2)))", 3, 1, ""},
        {"C1 = 1234567", 999999, 1, ""},
        {"C1 = -1234567", -999999, 1, ""},
        {"C1 = C2", 7, 1, ""},
        {"C1=5", 0, 1, ""},
        {"C1 = 2*(3)", 2, 1, ""},
        {"C1 = rand (1, 6)", 0, 1, ""},
        {"C1 = 1 + foo.hp", 51, 1, ""},
        {"C1 = pl.hp + my.sp", 70, 1, ""},
        {"C1 = 3 1.", 3, 1, ""},
        {"   ", 0, 1, ""},
        {"", 0, 1, ""},
        // Sums and products wrap as 32-bit arithmetic does.
        {"C1 = 2147483647 + 2 - 2147483647", 2, 1, ""},
        {"C1 = 65536 * 65536 + 9", 9, 1, ""},
        {"C1 = -2147483648 / -1", -999999, 1, ""},
        {"C1 = -2147483648 % -1", 0, 1, ""},
        {strSetDeep.c_str(), 4, 1, ""},
        {"C1 = C2 = 5", 7, 0, "代入先が不正です！"},
        {"5 = 3", 0, 0, "代入先が不正です！"},
        {"C1 = 10 / 0", 0, 0, "0除算が行われました！(C1 = 10 / 0)"},
        {"C1 = 10 % 0", 0, 0, "0除算が行われました！(C1 = 10 % 0)"},
        {"C1 = (10 / 0) + 1", 1, 0, "0除算が行われました！(10 / 0)"},
        {"C1 = (1 + 2", 0, 0, "\")\"が見つかりません！"},
        {"C1 = rand(1)", 0, 0, "関数 rand の引数が不正です！"},
        {"C1 = rand()", 0, 0, "関数 rand の引数が不正です！"},
        {"C1 = rand(1, 2, 3)", 0, 0, "関数 rand の引数が不正です！"},
        {"foo.hp", 0, 0, "オブジェクト \"foo.\" が認識できません！"},
        {".hp", 0, 0, "オブジェクト \".\" が認識できません！"},
        {"tg.foo.hp", 0, 0, "オブジェクト \"foo.\" が認識できません！"},
        {"tg.hp = 0", 0, 0, ""},
        {"C1 = tg4.v1", 0, 0, ""},
        {"+ 1", 0, 0, "演算子 \"+\" の左右に値がありません！(+ 1)"},
        {"C1 = 1 +", 0, 0, "演算子 \"+\" の左右に値がありません！(C1 = 1 +)"},
        {"C1 = * 2", 0, 0, "演算子 \"*\" の左右に値がありません！(C1 = * 2)"},
        {"C1 = C1001", 0, 0, "変数 C1001 は存在しません！"},
        {"C1 = S-1", 0, 0, "変数 S-1 は存在しません！"},
        {"sys.hp = 1", 0, 0, "ステータス hp を持つキャラがいません！"},
        {strSetDeeper.c_str(), 0, 0, "括弧の入れ子が深すぎます！"},
    };
    for (const StatementCase& tc : cases) {
        SCOPED_TRACE(tc.szText);
        C(1) = 0;
        C(2) = 7;
        m_Window.m_vecBoxes.clear();
        EXPECT_EQ(RunCode(tc.szText, &m_Me), tc.bOk);
        // The error flag is 1 exactly when RunCode returns 0.
        EXPECT_EQ(g_bCodeError, tc.bOk ? 0 : 1);
        EXPECT_EQ(C(1), tc.nC1);
        if (tc.szBox[0] == '\0') {
            EXPECT_TRUE(m_Window.m_vecBoxes.empty());
        } else {
            EXPECT_EQ(m_Window.m_vecBoxes, std::vector<std::string>{std::string("エラー|") + tc.szBox});
        }
        // An error box never closes the window.
        EXPECT_EQ(m_Window.m_nCloses, 0);
    }
}

TEST_F(CodeTest, ConstantsBeyondTheIntRangeAreHeldAtItsEnds)
{
    const struct {
        const char* szText;
        int nC1;
    } cases[] = {
        {"C1 = 3000000000", 999999},
        {"C1 = -3000000000", -999999},
        {"C1 = 4294967297", 999999},
        {"C1 = 3000000000 - 2147483647", 0},
        {"C1 = -3000000000 + 2147483647", -1},
    };
    for (const auto& tc : cases) {
        C(1) = 0;
        EXPECT_EQ(RunCode(tc.szText, &m_Me), 1) << tc.szText;
        EXPECT_EQ(C(1), tc.nC1) << tc.szText;
    }
}

TEST_F(CodeTest, RandStaysWithinItsBoundsInEitherOrder)
{
    // Bounds may come in either order, and a doubled comma or a bracketed bound is still accepted.
    for (const char* szText : {"C1 = rand(1, 6)", "C1 = rand(6, 1)", "C1 = rand(6,,1)", "C1 = rand((0 + 1), 6)"}) {
        for (int i = 0; i < 50; ++i) {
            ASSERT_EQ(RunCode(szText, &m_Me), 1) << szText;
            ASSERT_GE(C(1), 1);
            ASSERT_LE(C(1), 6);
        }
    }
    // Even the widest int bounds give results within ±999999.
    ASSERT_EQ(RunCode("C1 = rand(-2147483648, 2147483647)", &m_Me), 1);
    EXPECT_GE(C(1), -999999);
    EXPECT_LE(C(1), 999999);
}

TEST_F(CodeTest, KeepingTheRightOperandChangesChains)
{
    ASSERT_EQ(RunCode("C1 = 1 + 2 + 3", &m_Me), 1);
    EXPECT_EQ(C(1), 6);
    // The same chain gives 6 by default and 3 once g_System.m_nRule752 is set.
    g_System.m_nRule752 = 1;
    ASSERT_EQ(RunCode("C1 = 1 + 2 + 3", &m_Me), 1);
    EXPECT_EQ(C(1), 3);
}

TEST_F(CodeTest, StatusesAreClampedAndStoredAtTheirWidth)
{
    // Stores are clamped per status. hp stops at max hp 50 and sp at 0. Lowering mhp to 0 leaves
    // it at 1 and pulls hp down to 1. cid stops at 99, imp at -20, mark at 119, and stop at 0.
    ASSERT_EQ(RunCode("hp = 999", &m_Me), 1);
    EXPECT_EQ(m_Me.m_nHp, 50);
    ASSERT_EQ(RunCode("sp = 0 - 5", &m_Me), 1);
    EXPECT_EQ(m_Me.m_nSp, 0);
    // Changing sp or hp on the acting character starts its gauge animation.
    EXPECT_GT(m_Me.m_SpGauge.nFrames, 0);
    ASSERT_EQ(RunCode("hp = 10", &m_Me), 1);
    EXPECT_GT(m_Me.m_HpGauge.nFrames, 0);
    ASSERT_EQ(RunCode("mhp = 0", &m_Me), 1);
    EXPECT_EQ(m_Me.m_Def.m_nMaxHp, 1);
    EXPECT_EQ(m_Me.m_nHp, 1);
    ASSERT_EQ(RunCode("cid = 300", &m_Me), 1);
    EXPECT_EQ(m_Me.m_Def.m_nCid, 99);
    ASSERT_EQ(RunCode("imp = 0 - 30", &m_Me), 1);
    ASSERT_EQ(RunCode("C1 = imp", &m_Me), 1);
    EXPECT_EQ(C(1), -20);
    ASSERT_EQ(RunCode("mark = 500", &m_Me), 1);
    EXPECT_EQ(m_Me.m_Def.m_nMark, 119);
    ASSERT_EQ(RunCode("stop = 0 - 1", &m_Me), 1);
    EXPECT_EQ(m_Me.m_Def.m_nStop, 0);
    ASSERT_EQ(RunCode("pl.v3 = 12", &m_Me), 1);
    EXPECT_EQ(g_Players.front().m_vecVar[3], 12);
    ASSERT_EQ(RunCode("S0 = 4 + S0", &m_Me), 1);
    EXPECT_EQ(m_pScene->m_vecStageVar[0], 4);
}

TEST_F(CodeTest, AnotherCharactersHpAtZeroAsksForTheDeathJudge)
{
    ASSERT_EQ(RunCode("hp = 0", &m_Me), 1);
    EXPECT_EQ(m_pScene->m_bCheckDeaths, 0);
    m_Me.m_vecTarget[0] = &m_Other;
    // tg reads target slot 0. Setting that character's hp to 0 requests the death check and starts
    // no gauge, while the acting character's own hp at 0 requests nothing.
    ASSERT_EQ(RunCode("tg.hp = 0", &m_Me), 1);
    EXPECT_EQ(m_Other.m_nHp, 0);
    EXPECT_EQ(m_Other.m_HpGauge.nFrames, 0);
    EXPECT_EQ(m_pScene->m_bCheckDeaths, 1);
}

TEST_F(CodeTest, SystemValuesKeepTheirRanges)
{
    m_pScene->m_nTimeLeft = 100;
    // time stops at 999, the stage score at 0, and lives at 99.
    ASSERT_EQ(RunCode("time = 5000", &m_Me), 1);
    EXPECT_EQ(m_pScene->m_nTimeLeft, 999);
    ASSERT_EQ(RunCode("sys.score = 0 - 5", &m_Me), 1);
    EXPECT_EQ(g_PlayRecord.m_nStageScore, 0);
    ASSERT_EQ(RunCode("life = 500", &m_Me), 1);
    EXPECT_EQ(g_PlayRecord.m_nLives, 99);

    // When lives already exceed 99, the assignment leaves them unchanged. Reading them gives 100,
    // or 0 once g_System.m_nRule819 is set.
    g_PlayRecord.m_nLives = 999999;
    ASSERT_EQ(RunCode("sys.life = 5", &m_Me), 1);
    EXPECT_EQ(g_PlayRecord.m_nLives, 999999);
    ASSERT_EQ(RunCode("C1 = life", &m_Me), 1);
    EXPECT_EQ(C(1), 100);
    g_System.m_nRule819 = 1;
    ASSERT_EQ(RunCode("C1 = life", &m_Me), 1);
    EXPECT_EQ(C(1), 0);

    // Under auto-scroll, scrlx is held at 480 and starts the auto-scroll moving.
    g_Stage.m_nScrollModeX = SCROLL_AUTO;
    ASSERT_EQ(RunCode("scrlx = 1000", &m_Me), 1);
    EXPECT_EQ(g_Stage.m_nAutoScrollX, 480);
    EXPECT_EQ(m_pScene->m_ScrollX.bAutoScroll, 1);
    EXPECT_NE(m_pScene->m_ScrollX.dSpeed, 0);
}

}  // namespace
