// The play screen's status bar, the remaining time and the caption at the
// bottom of the screen.
#include "actors/player_chara.h"
#include "core/requests.h"
#include "core/sjis.h"
#include "core/timing.h"
#include "data/play_record.h"
#include "data/stage_data.h"
#include "data/system_record.h"
#include "data/system_texts.h"
#include "data/test_play_flag.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_effects.h"
#include "graphics/dd_pictures.h"
#include "graphics/font.h"
#include "shell/shell_state.h"
#include "stage/play_scene.h"
#include "stage/status_bar_layout.h"

namespace {

constexpr int PICTURE_STATUS_WINDOW = 46;
constexpr int PICTURE_ACCESSORY = 49;
constexpr int PICTURE_WORD = 51;
// StatusItemWidth and DrawBarGauge both use this width, so the laid-out slot and the drawn gauge
// have the same size.
constexpr int GAUGE_W = 50;
// A lives count equal to this is printed as "-" in place of a number.
constexpr int UNLIMITED_LIVES = 999999;
constexpr int SOUND_TIME_WARNING = 13;

// The source column of each item's icon in the accessory picture (row 32).
constexpr std::array<int, STATUS_ITEMS> ICON_X = {0, 16, 32, 48, 64};

// Returns the item only when n indexes into items and the item is marked shown. A shorter vector
// therefore hides the items it lacks, and a negative n converts to a huge size_t and fails the
// bound.
const cEdStatusItem* ShownItem(const std::vector<cEdStatusItem>& items, int n)
{
    const size_t i = static_cast<size_t>(n);
    return i < items.size() && items[i].m_bShow ? &items[i] : nullptr;
}

// A gauge of the bar: frame, then the fill as wide as the value's share.
void DrawBarGauge(DDSURFACEDATA* pSurface, const cEdStatusItem& item, int nItem, int gx, int nValue, int nMax)
{
    DDSURFACEDATA* pPic = &g_Picture[PICTURE_ACCESSORY];
    const int sx = nItem == STATUS_HP ? 0 : 64;
    DDBlt(pSurface, gx, 3, GAUGE_W, 16, pPic, sx, 128, 1);
    // The fill is the clamped value's share of GAUGE_W in integer pixels: 30 of 120 gives 30 * 50
    // / 120 = 12. A maximum of 0 or less draws no fill, so there is no division by zero.
    const int f = nMax > 0 ? std::clamp(nValue, 0, nMax) * GAUGE_W / nMax : 0;
    // The fill uses the same column as the frame. It comes from row 160 when IsStatusLow reports
    // the value as low, and from row 144 otherwise.
    DDBlt(pSurface, gx, 3, f, 16, pPic, sx, IsStatusLow(nItem, nValue, nMax) ? 160 : 144, 1);
    if (item.m_bShowValue) g_Font[0].DrawTextF(pSurface, gx, 6, "%d", nValue);
}

}  // namespace

int StatusItemWidth(const cEdStatusItem& item, int nIndex)
{
    if (!item.m_bShow) return 0;
    // An icon takes 16 pixels. A text label takes 16 pixels per character, as CountSjisChars
    // counts them.
    const int nHead = item.m_bIcon ? 16 : CountSjisChars(item.m_strLabel.c_str()) * 16;
    const bool bGauge = nIndex == STATUS_HP || nIndex == STATUS_SP;
    // HP and SP end in a gauge. The other items end in m_nDigits cells of 16 pixels, so a
    // 3-character label with 6 digits is 48 + 96 = 144.
    return nHead + (bGauge ? GAUGE_W : item.m_nDigits * 16);
}

cStatusBarLayout LayoutStatusBar(const std::vector<cEdStatusItem>& items)
{
    cStatusBarLayout layout;
    std::array<int, STATUS_ITEMS> anW{};
    int nSum = 0;
    for (int n = 0; n < STATUS_ITEMS; ++n) {
        if (!ShownItem(items, n)) continue;
        anW[n] = StatusItemWidth(items[static_cast<size_t>(n)], n);
        nSum += anW[n];
        ++layout.nShown;
    }
    // The first pass sums the widths and counts the shown items. This line shares what is left of
    // 638 pixels among nShown + 1 gaps, so the divisor is at least 1. Widths 144 and 66 give (638
    // - 210) / 3 = 142, which places the items at 142 and 428.
    const int nGap = (638 - nSum) / (layout.nShown + 1);
    int x = nGap;
    for (int n = 0; n < STATUS_ITEMS; ++n) {
        if (!ShownItem(items, n)) continue;
        layout.anX[n] = x;
        x += anW[n] + nGap;
    }
    return layout;
}

void cPlayScene::DrawStatusBar(DDSURFACEDATA* pSurface)
{
    const auto& items = g_System.m_vecStatusItem;
    const cStatusBarLayout layout = LayoutStatusBar(items);
    // The layout is computed first because its count decides this return. With HUD mode 0 or no
    // item shown, not even the window is drawn.
    if (!m_nHudMode || layout.nShown == 0) return;
    DDBlt(pSurface, 0, 0, 640, 20, &g_Picture[PICTURE_STATUS_WINDOW], 0, 0, 1);
    DDSURFACEDATA* pAcc = &g_Picture[PICTURE_ACCESSORY];
    // With no player, the HP and SP gauges show 0 of 0, which is an empty fill.
    const cPlayerChara* pHero = g_Players.empty() ? nullptr : &g_Players.front();
    for (int n = 0; n < STATUS_ITEMS; ++n) {
        const cEdStatusItem* pItem = ShownItem(items, n);
        if (!pItem) continue;
        const int x = layout.anX[static_cast<size_t>(n)];
        const char* szLabel = pItem->m_strLabel.c_str();
        if (pItem->m_bIcon) DDBlt(pSurface, x, 3, 16, 16, pAcc, ICON_X[static_cast<size_t>(n)], 32, 1);
        const int xv = pItem->m_bIcon ? x + 16 : x;
        // With an icon, the label is not printed and the value starts 16 pixels to the right of
        // the item's edge.
        const char* szHead = pItem->m_bIcon ? "" : szLabel;
        switch (n) {
        case STATUS_SCORE:
        case STATUS_STAGE_SCORE:
            g_Font[1].DrawTextF(pSurface, xv, 3, "%s%d", szHead,
                                n == STATUS_SCORE ? g_PlayRecord.m_nScore : g_PlayRecord.m_nStageScore);
            break;
        case STATUS_HP:
        case STATUS_SP: {
            // The label is drawn on its own, and the gauge starts after the label's width, which
            // matches the head that StatusItemWidth counted.
            if (!pItem->m_bIcon) g_Font[1].DrawTextF(pSurface, x, 3, "%s", szLabel);
            const int gx = pItem->m_bIcon ? x + 16 : x + CountSjisChars(szLabel) * 16;
            const int nValue = pHero ? (n == STATUS_HP ? pHero->m_nHp : pHero->m_nSp) : 0;
            const int nMax = pHero ? (n == STATUS_HP ? pHero->m_Def.m_nMaxHp : pHero->m_Def.m_nMaxSp) : 0;
            DrawBarGauge(pSurface, *pItem, n, gx, nValue, nMax);
            break;
        }
        // Every index other than the four named above shows the lives count.
        default:
            if (g_PlayRecord.m_nLives == UNLIMITED_LIVES) {
                g_Font[1].DrawTextF(pSurface, xv, 3, "%s-", szHead);
            } else {
                g_Font[1].DrawTextF(pSurface, xv, 3, "%s%d", szHead, g_PlayRecord.m_nLives);
            }
            break;
        }
    }
}

void cPlayScene::DrawTimeLeft(DDSURFACEDATA* pSurface, int bSound)
{
    if (m_bNoTimeLimit) return;
    DDDrawNumber(pSurface, 272, 24, 32, 32, &g_Picture[PICTURE_WORD], 0, 160, 1, m_nTimeLeft, 3, 1);
    // The warning sound needs four things: remaining time from 1 up to the stage's warning
    // threshold, a nonzero bSound, and a call on which CountEveryN(2, frame rate) returns 1. At 0
    // no sound is requested.
    if (m_nTimeLeft >= 1 && m_nTimeLeft <= g_Stage.m_nTimeWarning && bSound &&
        CountEveryN(2, static_cast<unsigned>(g_Game.m_nFrameRate)) == 1)
        RequestSound(SOUND_TIME_WARNING);
}

void cPlayScene::DrawCaption(DDSURFACEDATA* pSurface)
{
    int nText = -1;
    // A free-stage start takes precedence over test play. With neither, nText stays -1 and nothing
    // is drawn.
    if (g_FreeStageStart.load()) {
        nText = TEXT_FREESTAGE_CAPTION;
    } else if (g_bTestPlay) {
        nText = TEXT_TESTPLAY_CAPTION;
    }
    const auto& texts = g_System.m_vecText;
    // A text index past the loaded texts also draws nothing.
    if (nText < 0 || static_cast<size_t>(nText) >= texts.size()) return;
    const char* szText = texts[static_cast<size_t>(nText)].c_str();
    // The caption is centred on x 320 at 16 pixels per character, so a 10-character caption starts
    // at 320 - 80 = 240.
    g_Font[1].DrawText(pSurface, 320 - (CountSjisChars(szText) * 16) / 2, 456, szText);
}
