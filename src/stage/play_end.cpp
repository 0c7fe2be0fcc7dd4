// The clear of a stage: the run's totals, extra lives by score, the ranking
// rows the run would take, and the stage end's display of the clear picture
// and the result panel until the player goes on.
#include "stage/play_end.h"

#include "actors/player_chara.h"
#include "core/checked_access.h"
#include "core/format.h"
#include "core/requests.h"
#include "core/sjis.h"
#include "data/play_record.h"
#include "data/ranking.h"
#include "data/replay_requests.h"
#include "data/stage_data.h"
#include "data/system_record.h"
#include "data/system_texts.h"
#include "data/test_play_flag.h"
#include "graphics/dd_display.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_effects.h"
#include "graphics/dd_pictures.h"
#include "graphics/font.h"
#include "graphics/ranking_draw.h"
#include "input/input_source.h"
#include "input/input_state.h"
#include "shell/shell_state.h"
#include "shell/user_records.h"
#include "stage/play_pictures_used.h"
#include "stage/play_scene.h"

#include <algorithm>
#include <string>

namespace {

constexpr int VK_F3 = 0x72;
enum : int { SOUND_DECIDE = 1, SOUND_EXTRA_LIFE = 15, SOUND_CLEAR = 14 };
enum : uint16_t { BUTTON_DECIDE = 1 };
constexpr int32_t MAX_LIVES = 99;
// Frames the extra-life notice stops the game.
constexpr int32_t NOTICE_FRAMES = 30;
// The stage end's counter: the clear picture slides in while it is below
// SLIDE_END, and the result panel and the decide key come at RESULT_AT.
constexpr int32_t COUNTER_STEP = 4;
constexpr int32_t SLIDE_END = 100;
constexpr int32_t RESULT_AT = 200;
constexpr int CLEAR_X = 256, CLEAR_Y = 192, CLEAR_W = 128, CLEAR_H = 32, CLEAR_SX = 0, CLEAR_SY = 64;
constexpr int RESULT_X = 336, RESULT_Y = 224;
constexpr int HINT_Y = 456;
constexpr int LINE_H = 16;
// The clear time is shown as "mm:ss.hh".
constexpr int TIME_CHARS = 8;

// The manual entry modes register with F3, the automatic ones with the key
// that ends the stage end; modes 0 and 2 ask for the name.
bool IsManualEntry(int nMode) { return nMode == 0 || nMode == 1; }

int HeroValue(int cChara::*pMember) { return g_Players.empty() ? 0 : g_Players.front().*pMember; }

int HeroObjNo() { return g_Players.empty() ? 0 : g_Players.front().m_nObjNo; }

bool AnyRankRow(const std::vector<int32_t>& vecRankPos)
{
    return std::any_of(vecRankPos.begin(), vecRankPos.end(), [](int32_t n) { return n != -1; });
}

bool IsKindShown(int nKind)
{
    return g_Stage.IsRankingKindOn(nKind) && (g_FreeStageStart.load() || ModeOffersRankingKind(g_Game.m_nGameMode, nKind));
}

}  // namespace

int32_t ModeOffersRankingKind(int nMode, int nKind)
{
    const auto& vecSetting = g_System.m_vecRankingSetting;
    if (nMode < 0 || static_cast<size_t>(nMode) >= vecSetting.size()) return 0;
    const auto& vecKind = vecSetting[static_cast<size_t>(nMode)].m_vecKind;
    return nKind >= 0 && static_cast<size_t>(nKind) < vecKind.size() && vecKind[static_cast<size_t>(nKind)] != 0;
}

std::vector<int32_t> RunRankingValues()
{
    const cPlayRecord& rec = g_PlayRecord;
    return {rec.m_nScore, rec.m_nTimeLeftSum, rec.m_nClearTimeSum, rec.m_nHpLeftSum, rec.m_nSpLeftSum};
}

void DrawStageResult(DDSURFACEDATA* lpDst, int x, int y, const std::vector<int32_t>& vecRankPos)
{
    const cPlayRecord& rec = g_PlayRecord;
    const std::vector<int32_t> vecValue = RunRankingValues();
    int nShown = 0;
    int nLabel = 1;
    int nDigits = 1;
    for (int k = 0; k < RANKING_KINDS; ++k) {
        if (!IsKindShown(k)) continue;
        ++nShown;
        nLabel = std::max(nLabel, CountSjisChars(CheckedAt(g_System.m_vecText, TEXT_RANKING_SCORE + k).c_str()));
        nDigits = std::max(nDigits, k == RANKING_CLEAR_TIME ? TIME_CHARS : CountDigits(vecValue[static_cast<size_t>(k)]));
    }
    if (nShown == 0) return;
    Font& font = g_Font[1];
    font.DrawWindow(lpDst, x, y, (nDigits + nLabel + 3) * LINE_H, nShown * LINE_H);
    int nRow = 0;
    for (int k = 0; k < RANKING_KINDS; ++k) {
        if (!IsKindShown(k)) continue;
        const int ry = y + LINE_H * nRow;
        font.DrawText(lpDst, x + LINE_H, ry, CheckedAt(g_System.m_vecText, TEXT_RANKING_SCORE + k).c_str());
        const int vx = x + 2 * LINE_H + LINE_H * nLabel;
        if (k == RANKING_CLEAR_TIME) {
            std::string strTime;
            FormatTime(strTime, rec.m_nClearTimeSum);
            font.DrawText(lpDst, vx, ry, strTime.c_str());
        } else {
            font.DrawTextF(lpDst, vx, ry, "%d", vecValue[static_cast<size_t>(k)]);
        }
        ++nRow;
    }
    // One mark for each kind that entered a ranking, stacked at the panel's
    // left edge from its top line in kind order.
    int nMark = 0;
    const size_t nKinds = std::min(vecRankPos.size(), static_cast<size_t>(RANKING_KINDS));
    for (size_t k = 0; k < nKinds; ++k) {
        if (vecRankPos[k] == -1) continue;
        DDBlt(lpDst, x, y + LINE_H * nMark, LINE_H, LINE_H, &g_Picture[PLAYPIC_ACCESSORY], RANKMARK_SX, RANKMARK_SY, 1);
        ++nMark;
    }
}

void cPlayScene::StageClear()
{
    RequestSound(SOUND_CLEAR);
    TallyScore();
    m_bRanked = 0;
    m_bRankIn = 0;
    m_vecRankPos.assign(RANKING_KINDS, -1);
    // Only the last stage of a series, or a stage named at start, ranks.
    if (!g_FreeStageStart.load() && (!g_Game.m_bRankingOn || !IsLastStage(m_nNextStage))) return;
    m_vecRankValue = RunRankingValues();
    if (g_bTestPlay) return;
    for (int k = 0; k < RANKING_KINDS; ++k) {
        if (!ModeOffersRankingKind(g_Game.m_nGameMode, k) || !g_Stage.IsRankingKindOn(k)) continue;
        // A ranking file without this kind's table takes no entry for it.
        if (static_cast<size_t>(k) >= g_Ranking.m_vecTable.size()) continue;
        const int nRow = g_Ranking.m_vecTable[static_cast<size_t>(k)].FindRow(m_vecRankValue[static_cast<size_t>(k)]);
        m_vecRankPos[static_cast<size_t>(k)] = nRow;
        if (nRow != -1) m_bRankIn = 1;
    }
}

void cPlayScene::TallyScore()
{
    cPlayRecord& rec = g_PlayRecord;
    const int32_t nOld = rec.m_nScore;
    rec.m_nScore += rec.m_nStageScore;
    if (!m_bNoTimeLimit) rec.m_nTimeLeftSum += m_nTimeLeft;
    rec.m_nClearTimeSum += m_nPlayTime;
    rec.m_nHpLeftSum += HeroValue(&cChara::m_nHp);
    rec.m_nSpLeftSum += HeroValue(&cChara::m_nSp);
    const int32_t nPerLife = g_System.m_nExtraLifeScore;
    if (rec.m_nLives == LIVES_UNLIMITED || !g_System.m_bExtraLife || nPerLife == 0) return;
    const int32_t nExtra = rec.m_nScore / nPerLife - nOld / nPerLife;
    for (int32_t i = 0; i < nExtra; ++i) {
        rec.m_nLives = std::min(rec.m_nLives + 1, MAX_LIVES);
        RequestSound(SOUND_EXTRA_LIFE);
        // Each life earned stops the game for its notice over the hero.
        cMessageWnd wnd;
        wnd.Init(MSGWND_NOTICE_ICON, nullptr, 0, 0, 0, MSGPOS_HERO_ABOVE, 0, 0, 0, 0, 0, 1, MSGTIME_FRAMES, NOTICE_FRAMES, 1,
                 HeroObjNo(), 0, 0, 0, 0, 0, 0, 0, 0);
        m_PauseWait.Set(PAUSEWAIT_NOTICE, 0, NOTICE_FRAMES, 0);
        if (!RunPauseWaitWith(wnd)) return;
    }
}

void cPlayScene::StageEnd()
{
    const bool bAutoEnd = g_Stage.m_bNoResult != 0;
    const int nEntryMode = g_OptionData.m_nRankEntryMode;
    if (!bAutoEnd) {
        if (CheckPauseKey()) {
            SetState(PLAYSTATE_PAUSE);
            return;
        }
        CheckReplayKeys();
        if (IsManualEntry(nEntryMode) && (GetAsyncKeyState(VK_F3) & 0x8000)) RegisterRanking();
    }
    if (m_nStep == 0) {
        m_nCounter = 0;
        m_nStep = 1;
    }
    if (m_nStep != 1) return;
    cInputState& input = CheckedAt(g_InputStates, 0);
    input.LatchButtons(0);
    input.AutoRepeat();
    const bool bFinish = m_nCounter >= RESULT_AT && (bAutoEnd || (input.wButton & BUTTON_DECIDE));
    if (bFinish) {
        if (!bAutoEnd) {
            if (!IsManualEntry(nEntryMode) && m_bRankIn)
                RegisterRanking();
            else
                RequestSound(SOUND_DECIDE);
        }
        g_Game.m_nNextScene = FinishStage();
        m_nCounter = 0;
        SetState(PLAYSTATE_LEAVE);
        return;
    }
    if (!bAutoEnd && !m_bRanked && AnyRankRow(m_vecRankPos) && IsManualEntry(nEntryMode)) {
        // The frame without its caption, which the invitation replaces.
        DrawFrame(0, 1, 0, 0);
        const char* szText = CheckedAt(g_System.m_vecText, TEXT_RANKING_ENTRY).c_str();
        g_Font[1].DrawText(&g_BackBuffer, 320 - (CountSjisChars(szText) * LINE_H) / 2, HINT_Y, szText);
    } else {
        DrawFrame(0, 1, 0, 1);
    }
    if (g_Stage.m_bShowClear) {
        // The counter stops where nothing changes any more.
        m_nCounter = std::min(m_nCounter + COUNTER_STEP, RESULT_AT);
        if (m_nCounter < SLIDE_END)
            DDBltInterlace(&g_BackBuffer, CLEAR_X, CLEAR_Y, CLEAR_W, CLEAR_H, 4, SLIDE_END - m_nCounter,
                           &g_Picture[PLAYPIC_WORD], CLEAR_SX, CLEAR_SY, 1, 0);
        else
            DDBlt(&g_BackBuffer, CLEAR_X, CLEAR_Y, CLEAR_W, CLEAR_H, &g_Picture[PLAYPIC_WORD], CLEAR_SX, CLEAR_SY, 1);
    } else {
        m_nCounter = RESULT_AT;
    }
    if (m_nCounter >= RESULT_AT && g_Game.m_bRankingOn && !bAutoEnd)
        DrawStageResult(&g_BackBuffer, RESULT_X, RESULT_Y, m_vecRankPos);
}
