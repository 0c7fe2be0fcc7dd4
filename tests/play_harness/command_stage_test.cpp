// The sample game's command stage played frame by frame: every command kind
// it holds runs, and what the commands do shows in the play state.
#include "play_harness.h"
#include "sample_game.h"
#include "sample_names.h"
#include "sample_stage_commands.h"
#include "support/test_env.h"

#include "actors/cmd_exec.h"
#include "actors/com_chara.h"
#include "audio/sound_sources.h"
#include "data/stage_data.h"
#include "shell/game.h"
#include "stage/play_scene.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The kinds the stage shows, each wrapped to record that it ran.
constexpr std::array<int, 14> c_aShownKinds = {
    CMD_FLOW_CONTROL, CMD_STAGE_CLEAR,      CMD_GAME_WAIT,       CMD_WARP,         CMD_SET_TARGET,
    CMD_STATUS2,      CMD_VANISH,           CMD_CHANGE_GRAPHIC,  CMD_CHANGE_ANIMESET, CMD_PLAY_ANIME,
    CMD_CHANGE_BACKGROUND, CMD_PLAY_SOUND,  CMD_PLAY_BGM,        CMD_RUN_CODE,
};

std::set<int> g_setReached;
std::array<cCmdExec, CMD_KIND_COUNT> g_aSaved;
// The commands the guide's first flow ran, each with the logic steps it ran
// in a row: "wait", "code", or "flow" with the operation, scope and ID.
std::vector<std::pair<std::string, int>> g_vecGuideRun;

void RecordGuideRun(const cChara* pChara, const cFlowCmdInst& inst)
{
    const cFlowRunner* pRunner = g_pPlayScene->m_pCurRunner;
    if (!pChara || pChara->m_Def.m_nSide != 2 || pRunner != &pChara->m_vecRunner.front()) return;
    const cEdCommand& cmd = *inst.pCmd;
    std::string strName = cmd.m_nKind == CMD_RUN_CODE ? "code" : "wait";
    if (cmd.m_nKind == CMD_FLOW_CONTROL) {
        strName = "flow";
        for (size_t i = 0; i < 3; ++i) strName += " " + std::to_string(cmd.m_vecParam[i]);
    }
    if (g_vecGuideRun.empty() || g_vecGuideRun.back().first != strName) g_vecGuideRun.emplace_back(strName, 0);
    ++g_vecGuideRun.back().second;
}

template <int K>
int Reached(cChara* pChara, cFlowCmdInst& inst)
{
    g_setReached.insert(K);
    if constexpr (K == CMD_FLOW_CONTROL || K == CMD_RUN_CODE) RecordGuideRun(pChara, inst);
    return g_aSaved[K].pfnExec(pChara, inst);
}

int GuideWait(cChara* pChara, cFlowCmdInst& inst)
{
    RecordGuideRun(pChara, inst);
    return g_aSaved[CMD_WAIT].pfnExec(pChara, inst);
}

template <size_t... I>
void WrapShownKinds(std::index_sequence<I...>)
{
    ((g_CmdExecTable[static_cast<size_t>(c_aShownKinds[I])].pfnExec = Reached<c_aShownKinds[I]>), ...);
}

class CommandStage : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_aSaved = g_CmdExecTable;
        g_setReached.clear();
        g_vecGuideRun.clear();
        WrapShownKinds(std::make_index_sequence<c_aShownKinds.size()>());
        g_CmdExecTable[CMD_WAIT].pfnExec = GuideWait;
        std::string strError;
        ASSERT_EQ(GenerateSampleGame(m_Dir.Path() / "game", strError), 1) << strError;
        ASSERT_TRUE(m_Harness.Open(m_Dir.Path() / "game", strError)) << strError;
        ASSERT_TRUE(m_Harness.EnterStage(CommandStagePath(), strError)) << strError;
    }

    void TearDown() override { g_CmdExecTable = g_aSaved; }

    const cComChara* Guide() const
    {
        for (const cComChara& c : g_ComCharas)
            if (c.m_Def.m_nSide == 2) return &c;
        return nullptr;
    }

    testenv::cTempDir m_Dir;
    playharness::cPlayHarness m_Harness;
};

TEST_F(CommandStage, EveryKindIsReachedAndActs)
{
    std::string strSounds, strBgm;
    int nSlimes = -1, nGuideGraphic = 0;
    double dGuideY0 = 0, dGuideY1 = 0;
    for (int i = 0; i < 600 && m_Harness.Digest(false).Get("state") != "4"; ++i) {
        m_Harness.Frame({});
        const playharness::cDigest d = m_Harness.Digest(false);
        strSounds += d.Get("sounds");
        strBgm += d.Get("bgm");
        if (const cComChara* pGuide = Guide()) {
            if (dGuideY0 == 0) dGuideY0 = pGuide->m_dY;
            // Growing moves it too; the warp is measured before that.
            if (pGuide->m_Def.m_nScale == 1) dGuideY1 = pGuide->m_dY;
            nGuideGraphic = pGuide->m_nGraphic;
            nSlimes = 0;
            for (const cComChara& c : g_ComCharas) nSlimes += c.m_Def.m_nSide == 1;
        }
    }
    for (int nKind : c_aShownKinds) EXPECT_TRUE(g_setReached.count(nKind)) << g_CmdExecTable[static_cast<size_t>(nKind)].szName;

    const playharness::cDigest d = m_Harness.Digest(false);
    EXPECT_EQ(d.Get("state"), "4");
    EXPECT_EQ(d.Get("goal"), "1");
    ASSERT_NE(g_pPlayScene, nullptr);
    EXPECT_EQ(g_pPlayScene->m_strNextStage, "data\\stg4\\Free.");
    // The warp took the guide four half-blocks down; it grew and took the
    // slime's look; the slime is gone.
    EXPECT_EQ(dGuideY1 - dGuideY0, 64) << "warp";
    EXPECT_EQ(nGuideGraphic, CHARAGFX_SLIME);
    EXPECT_EQ(nSlimes, 0);
    const cComChara* pGuide = Guide();
    ASSERT_NE(pGuide, nullptr);
    EXPECT_EQ(pGuide->m_Def.m_nScale, 2);
    EXPECT_EQ(pGuide->m_Def.m_nAnimeSet, ANIMESET_SLIME);
    EXPECT_EQ(pGuide->m_vecTarget[1], nullptr) << "the vanished slime leaves the target slot";
    EXPECT_EQ(g_Stage.m_vecBgLayer[1].m_bShow, 0);
    EXPECT_NE(strSounds.find(std::to_string(DATA_SOUND_BASE + SOUND_COIN)), std::string::npos) << strSounds;
    EXPECT_NE(strBgm.find(std::to_string(BGM_STAGE_MIDI)), std::string::npos) << strBgm;
    EXPECT_EQ(m_Harness.Closes(), 0);
}

// The guide's first flow counts its run and restarts itself while the
// count is below two: the restart begins it again at its wait; in the
// second run the restart's condition fails, so it does nothing and the flow
// goes on to start the show and stop for good.
TEST_F(CommandStage, AFlowRestartingItselfBeginsAgainAtItsFirstCommand)
{
    for (int i = 0; i < 600 && m_Harness.Digest(false).Get("state") != "4"; ++i) m_Harness.Frame({});
    // A wait of 1/2 s runs 5 x 6 frames of logic steps.
    const int nWait = 5 * 6 * g_Stage.m_nLogicSteps;
    const std::vector<std::pair<std::string, int>> expected = {
        {"wait", nWait}, {"code", 1},       {"flow 0 0 0", 1}, {"wait", nWait},
        {"code", 1},     {"flow 0 0 0", 1}, {"flow 0 2 7", 1}, {"flow 5 0 0", 1},
    };
    EXPECT_EQ(g_vecGuideRun, expected);
    EXPECT_EQ(m_Harness.Digest(false).Get("state"), "4");
    const cComChara* pGuide = Guide();
    ASSERT_NE(pGuide, nullptr);
    EXPECT_EQ(pGuide->m_vecVar[1], GUIDE_RUNS);
}

}  // namespace
