#pragma once
// The play scene with its rules recorded: every rule the frame calls writes
// its name to a trace and answers what the test set for it, so the frame's
// own order and its reactions to the rules' results can be checked. Sounds
// sent to the main window are recorded too.
#include "actors/chara.h"
#include "core/window_messages.h"
#include "data/stage_data.h"
#include "data/system_record.h"
#include "platform/win/window_registry.h"
#include "stage/play_scene.h"

#include <atomic>
#include <map>
#include <string>
#include <vector>

namespace stagetest {

class cRecordingScene : public cPlayScene {
public:
    int CheckPauseKey() override { return Rule("CheckPauseKey"); }
    void CountPlayTime() override { Rule("CountPlayTime"); }
    int CountDownTime(int) override { return Rule("CountDownTime"); }
    void UpdateActive() override { Rule("UpdateActive"); }
    void DrawFrame(int bPlay, int bFrozen, int bTimeSound, int bCaption) override
    {
        ++m_nDraws;
        Rule("DrawFrame" + std::to_string(bPlay) + std::to_string(bFrozen) + std::to_string(bTimeSound) +
             std::to_string(bCaption));
    }
    void StageClear() override { Rule("StageClear"); }
    int HeroDie() override { return Rule("HeroDie"); }
    // The walks are recorded whole, or (m_bRealWalks) run with the rules
    // they call recorded per character ("JudgeMapX#3": object number 3).
    int StepLifetimes() override { return m_bRealWalks ? cPlayScene::StepLifetimes() : Rule("Lifetimes"); }
    void StepPrepareCharas() override { m_bRealWalks ? cPlayScene::StepPrepareCharas() : void(Rule("Prepare")); }
    int StepSolidObjects() override { return m_bRealWalks ? cPlayScene::StepSolidObjects() : Rule("Solid"); }
    int StepHero() override { return m_bRealWalks ? cPlayScene::StepHero() : Rule("Hero"); }
    int StepComCharas() override { return m_bRealWalks ? cPlayScene::StepComCharas() : Rule("Charas"); }
    int StepShots(int k) override { return m_bRealWalks ? cPlayScene::StepShots(k) : Rule("Shots"); }
    void StepRemoveOutside() override { m_bRealWalks ? cPlayScene::StepRemoveOutside() : void(Rule("Outside")); }
    int StepBlockItemsAndContacts() override
    {
        return m_bRealWalks ? cPlayScene::StepBlockItemsAndContacts() : Rule("Contacts");
    }
    int StepItems() override { return m_bRealWalks ? cPlayScene::StepItems() : Rule("Items"); }
    void ResetFrameFlags() override { m_bRealWalks ? cPlayScene::ResetFrameFlags() : void(Rule("FrameFlags")); }
    int IsHeroDying() override { return m_bRealWalks ? cPlayScene::IsHeroDying() : m_bDying; }

    int JudgeDeaths() override { return Rule("JudgeDeaths"); }
    int DefeatChara(cChara& c) override { return Rule("DefeatChara", c); }
    int JudgeMapX(cChara& c) override { return Rule("JudgeMapX", c); }
    int JudgeMapY(cChara& c) override { return Rule("JudgeMapY", c); }
    int RecheckMapX(cChara& c) override { return Rule("RecheckMapX", c); }
    int RecheckMapY(cChara& c) override { return Rule("RecheckMapY", c); }
    void JudgeScreenX(cChara& c) override { Rule("JudgeScreenX", c); }
    int JudgeScreenY(cChara& c) override { return Rule("JudgeScreenY", c); }
    int ApplyBlockEffect(cChara& c) override { return Rule("ApplyBlockEffect", c); }
    int ApplyBlockItem(cChara& c) override { return Rule("ApplyBlockItem", c); }
    int RideObject(cChara& c) override { return Rule("RideObject", c); }
    int JudgeSolidObjects(cChara& c) override { return Rule("JudgeSolidObjects", c); }
    int JudgeContacts() override { return Rule("JudgeContacts"); }
    int JudgeItems(cChara& c) override { return Rule("JudgeItems", c); }
    int TakeSavedPos(cPlayerChara&) override { return Rule("TakeSavedPos"); }

    // The rule's answer, once per call in order; the last answer repeats.
    void Answer(const std::string& strRule, std::vector<int> vecAnswers) { m_mapAnswer[strRule] = vecAnswers; }
    int Count(const std::string& strRule) const
    {
        int n = 0;
        for (const std::string& s : m_vecTrace) n += s == strRule ? 1 : 0;
        return n;
    }

    std::vector<std::string> m_vecTrace;
    // Frames drawn, for another thread to watch.
    std::atomic<int> m_nDraws{0};
    int m_bDying = 0;
    bool m_bRealWalks = false;

private:
    int Rule(const std::string& strRule, const cChara& c) { return Rule(strRule + "#" + std::to_string(c.m_nObjNo)); }
    int Rule(const std::string& strRule)
    {
        m_vecTrace.push_back(strRule);
        auto it = m_mapAnswer.find(strRule);
        if (it == m_mapAnswer.end() || it->second.empty()) return 0;
        const int n = it->second.front();
        if (it->second.size() > 1) it->second.erase(it->second.begin());
        return n;
    }
    std::map<std::string, std::vector<int>> m_mapAnswer;
};

// A main window on the test thread that records the sounds asked of it.
class cSoundWindow {
public:
    cSoundWindow()
    {
        m_hOld = g_hWnd;
        g_hWnd = platform::RegisterWindow([this](std::uint32_t uMsg, std::uintptr_t w, std::intptr_t l) {
            if (uMsg == WM_PLAYSOUND) m_vecSounds.push_back(static_cast<int>(w));
            if (uMsg == WM_PLAYBGM) m_vecBgm.push_back({static_cast<int>(w), static_cast<int>(l)});
            return std::intptr_t{0};
        });
    }
    ~cSoundWindow()
    {
        platform::UnregisterWindow(g_hWnd);
        g_hWnd = m_hOld;
    }
    std::vector<int> m_vecSounds;
    std::vector<std::pair<int, int>> m_vecBgm;

private:
    HWND m_hOld = 0;
};

// A 40 x 15 stage at judge level 1 in play, whose walks over the characters
// really run: the set-up of the tests of those walks.
inline void EnterWalkStage(cRecordingScene& scene)
{
    g_Stage = cEdStage();
    g_Stage.m_nWidth = 40;
    g_Stage.m_nHeight = 15;
    g_Stage.SetJudgeLevel(1);
    g_System = cEdSystem();
    g_pPlayScene = &scene;
    scene.m_bRealWalks = true;
    scene.m_vecFactionChara.assign(PLAY_FACTIONS, {});
    scene.m_nState = PLAYSTATE_PLAY;
}

}  // namespace stagetest
