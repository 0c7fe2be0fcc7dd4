/*
 * Exercises graphics and sound executors, each called directly with a command built from a
 * parameter list. It covers background layer display, graphic changes, attached animations, and
 * sound and music requests collected by a sound window.
 */
#include "actors/cmd_executors.h"
#include "audio/sound_sources.h"
#include "data/anime_timeline.h"
#include "data/command.h"
#include "stage/recording_scene.h"

#include "play_fixture.h"

namespace {

class GraphicsCmdTest : public PlayFixture {
protected:
    // bOnScreenOnly is stored in m_bSoundIfActive, which ExecSound reads to skip characters that
    // are off screen.
    int Run(int (*pfn)(cChara*, cFlowCmdInst&), cChara* pChara, std::vector<int32_t> vecParam,
            uint8_t bOnScreenOnly = 0)
    {
        cEdCommand cmd;
        cmd.m_vecParam = std::move(vecParam);
        cmd.m_bSoundIfActive = bOnScreenOnly;
        cFlowCmdInst inst;
        inst.pCmd = &cmd;
        return pfn(pChara, inst);
    }
};

TEST_F(GraphicsCmdTest, BackgroundLayersShowHideAndToggle)
{
    g_Stage.m_vecBgLayer.resize(2);
    // Cases run in order on the same two layers, so each expectation includes the effect of the
    // earlier ones. Mode 0 shows a layer, 1 hides it and 2 toggles it, and layer numbers count
    // from 1.
    struct Case {
        int nLayer, nMode, bWant1, bWant2;
    } cases[] = {
        {2, 1, 1, 0}, {2, 2, 1, 1}, {2, 2, 1, 0}, {1, 1, 0, 0}, {1, 0, 1, 0},
        // Layers and modes outside the stage's and the table's do nothing.
        {0, 1, 1, 0}, {3, 1, 1, 0}, {1, 3, 1, 0},
    };
    for (const Case& k : cases) {
        Run(ExecBackground, nullptr, {k.nLayer, k.nMode});
        EXPECT_EQ(g_Stage.m_vecBgLayer[0].m_bShow, k.bWant1) << k.nLayer << " " << k.nMode;
        EXPECT_EQ(g_Stage.m_vecBgLayer[1].m_bShow, k.bWant2) << k.nLayer << " " << k.nMode;
    }
}

TEST_F(GraphicsCmdTest, GraphicChange)
{
    cChara c;
    Run(ExecChangeGraphic, &c, {GRAPHIC_ITEM, 3, -2});
    EXPECT_EQ(c.m_Def.m_nGraphicKind, GRAPHIC_ITEM);
    EXPECT_EQ(c.m_Def.m_nGraphic, 3);
    EXPECT_EQ(c.m_nGraphic, 3);
    EXPECT_EQ(c.m_Def.m_nGraphicSub, -2);
    // A sheet kind outside the five is kept with the other two values; a
    // number beyond a short is held at its end.
    Run(ExecChangeGraphic, &c, {5, 9, 7});
    EXPECT_EQ(c.m_Def.m_nGraphicKind, 5);
    EXPECT_EQ(c.m_Def.m_nGraphic, 9);
    EXPECT_EQ(c.m_nGraphic, 9);
    EXPECT_EQ(c.m_Def.m_nGraphicSub, 7);
    Run(ExecChangeGraphic, &c, {GRAPHIC_CHARA, 100000, 0});
    EXPECT_EQ(c.m_Def.m_nGraphic, 32767);
}

TEST_F(GraphicsCmdTest, AnAnimationAttachesWithItsFlowsKey)
{
    // Timeline 1 starts with the value 7. The attach made while runner is current carries its key
    // 42 and the earlier one carries -1; the later attach is found at the front of the list.
    g_AnimeTimelines = {cAnimTimeline{}, cAnimTimeline{{7, 2, 0}, {-4, 0, 0}}};
    cChara c;
    cFlowRunner runner;
    runner.nKey = 42;
    Run(ExecAnime, &c, {1});
    m_pScene->m_pCurRunner = &runner;
    Run(ExecAnime, &c, {1});
    ASSERT_EQ(c.m_listAttached.size(), 2u);
    EXPECT_EQ(c.m_listAttached.front().nKey, 42);
    EXPECT_EQ(c.m_listAttached.back().nKey, -1);
    EXPECT_EQ(c.m_listAttached.front().seq.GetValue(), 7);
    EXPECT_EQ(c.m_listAttached.front().bHidden, 0);
    g_AnimeTimelines.clear();
}

TEST_F(GraphicsCmdTest, SoundsAndMusicAreRequested)
{
    // Sound 4 is skipped because the character is off screen and the flag asks for on-screen only.
    // Sound 0 is never requested, and the others arrive offset by DATA_SOUND_BASE. Both BGM calls
    // are recorded, number 0 included.
    stagetest::cSoundWindow window;
    cChara c;
    c.m_bOnScreen = 0;
    Run(ExecSound, &c, {3});
    Run(ExecSound, &c, {4}, 1);
    c.m_bOnScreen = 1;
    Run(ExecSound, &c, {5}, 1);
    Run(ExecSound, &c, {0});
    EXPECT_EQ(window.m_vecSounds, (std::vector<int>{DATA_SOUND_BASE + 3, DATA_SOUND_BASE + 5}));
    Run(ExecBgm, nullptr, {6, 1});
    Run(ExecBgm, nullptr, {0, 0});
    EXPECT_EQ(window.m_vecBgm, (std::vector<std::pair<int, int>>{{4, 6}, {4, 0}}));
}

}  // namespace
