/*
 * Runs each message-list window from the message command through to its release. Init stores the
 * command's arguments and expands the codes once. It sizes the window, and a text window gets a
 * surface in Off_Msg, with its info kept at the same place in g_PicInfoList2. Update is called
 * once per drawn frame: it counts down frame-timed windows, refreshes the code values every so
 * many scene frames, places the window with FindPosition and then KeepPosition, and draws text or
 * an icon. When Update returns 1 the surface has already been released.
 */
#include "actors/message_wnd.h"

#include "actors/chara.h"
#include "actors/message_codes.h"
#include "actors/screen_fix.h"
#include "actors/sprite_lookup.h"
#include "actors/target_search.h"
#include "core/main_window_link.h"
#include "graphics/dd_display.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_pictures.h"
#include "graphics/dd_surface_pools.h"
#include "graphics/dd_trunc.h"
#include "graphics/font.h"
#include "stage/play_scene.h"

#include <algorithm>
#include <iterator>

namespace {

// The message font: the 16-pixel game font.
constexpr int MESSAGE_FONT = 1;
// Icon windows use this as both width and height, and the icons are blitted at this size.
constexpr int ICON_SIZE = 16;
// The notice icon's cell in the accessory picture.
constexpr int PICTURE_ACCESSORY = 49;
constexpr int NOTICE_ICON_X = 0, NOTICE_ICON_Y = 48;
// Icons rise over this many frames of their time.
constexpr int ICON_RISE_FRAMES = 30;
// Frames of the growing frame of an opening window.
constexpr int OPEN_FRAMES = 10;
// Video memory below this share free puts new window surfaces in system memory.
constexpr int VIDEO_FREE_PERCENT = 20;
constexpr int SCREEN_W = 640, SCREEN_H = 480;
// Margins of a window kept on the screen: the status bar above, a pixel
// on the other sides.
constexpr int KEEP_TOP = 20, KEEP_EDGE = 2;

// The six modes 1..6 anchor to a chara, and (mode - 1) % 3 picks above, below or centre.
bool OwnerMode(int nMode) { return nMode >= MSGPOS_SELF_ABOVE && nMode <= MSGPOS_HERO_CENTER; }

int SystemMemoryKind()
{
    // With no DirectDraw connection, surfaces are never sent to system memory.
    if (!g_lpDDCon) return 0;
    int nTotal = 0, nFree = 0;
    GetVideoMemoryMB(&nTotal, &nFree);
    // Widened so the products cannot overflow. Example: 64 MB total and 12 MB free gives 1200 <
    // 1280, so the surface goes to system memory.
    return nTotal > 0 && int64_t{nFree} * 100 < int64_t{nTotal} * VIDEO_FREE_PERCENT ? 1 : 0;
}

// The place of a surface in Off_Msg, or its size when it is not there.
unsigned IndexInOffMsg(const DDSURFACEDATA* pSurface)
{
    unsigned n = 0;
    // Searches by address; a surface that is not found yields the size, which CreateSurface treats
    // as an append.
    for (auto it = Off_Msg.begin(); it != Off_Msg.end() && &*it != pSurface; ++it) ++n;
    return n;
}

}  // namespace

void cMessageWnd::Init(int nKind, const char* szText, int nIconSheet, int nIconGraphic, int nIconFrame, int nPosMode,
                       int nBlockX, int nBlockY, int nOfsX, int nOfsY, int bKeepOnScreen, int bFixPos, int nTimeMode,
                       int nFrames, int bCountFrozen, int nOwner, int bContinue, int bCodes, int bRefresh,
                       int nRefreshFrames, int bWindow, int bIdentified, int nMsgId, int bReuse)
{
    m_nKind = nKind;
    // A null text leaves both strings as they were. m_strSource keeps the unexpanded text for
    // Refresh.
    if (szText) m_strText = m_strSource = szText;
    m_nIconSheet = nIconSheet;
    m_nIconGraphic = nIconGraphic;
    m_nIconFrame = nIconFrame;
    m_nPosMode = nPosMode;
    m_nBlockX = nBlockX;
    m_nBlockY = nBlockY;
    m_nOfsX = nOfsX;
    m_nOfsY = nOfsY;
    m_bKeepOnScreen = bKeepOnScreen;
    m_bFixPos = bFixPos;
    m_nTimeMode = nTimeMode;
    m_bCodes = bCodes;
    m_bRefresh = bRefresh;
    m_nRefreshFrames = nRefreshFrames;
    m_bWindow = bWindow;
    m_bIdentified = bIdentified;
    m_nMsgId = nMsgId;
    m_bPosSaved = 0;
    if (m_bCodes) ExpandMessageCodes(m_strText);
    if (m_nKind == MSGWND_TEXT) {
        Layout(m_strText, &m_nWidth, &m_nHeight);
    } else {
        m_nWidth = m_nHeight = ICON_SIZE;
    }
    // Only until-key windows that do not continue an earlier message open with the growing frame.
    m_bOpening = nTimeMode == MSGTIME_UNTIL_KEY && !bContinue ? 1 : 0;
    m_nFramesLeft = nFrames;
    m_nOwner = nOwner;
    m_bCountFrozen = bCountFrozen;
    m_dOpenCount = 0;
    // Icon and timer windows have no surface.
    if (m_nKind != MSGWND_TEXT) return;
    // The new text is rendered into the surface the window already has, and no new surface is
    // made.
    if (bReuse && m_pSurface) {
        RenderText(m_pSurface);
        return;
    }
    // An index equal to the size appends the new surface at the end.
    CreateSurface(static_cast<unsigned>(Off_Msg.size()));
}

void cMessageWnd::CreateSurface(unsigned nIndex)
{
    m_pSurface = nullptr;
    m_pSurfaceInfo = nullptr;
    const int bSystem = SystemMemoryKind();
    const bool bMade = DDInsertSurfaceInList(Off_Msg, g_PicInfoList2, nIndex, m_nWidth, m_nHeight, 1, bSystem, 0, 0);
    // An index at or past the end names the last entry, which after an append is the new surface.
    const unsigned n = std::min<unsigned>(nIndex, static_cast<unsigned>(Off_Msg.size()) - 1);
    DDSURFACEDATA* pSurface = &*std::next(Off_Msg.begin(), n);
    if (!bMade) {
        // Nothing is drawn from a surface that could not be made; the
        // program closes.
        DDRemoveSurfaceFromList(Off_Msg, g_PicInfoList2, pSurface);
        PostMainWindowFailureClose();
        return;
    }
    m_pSurface = pSurface;
    // g_PicInfoList2 runs parallel to Off_Msg, so the info sits at the same position as the
    // surface.
    m_pSurfaceInfo = &*std::next(g_PicInfoList2.begin(), n);
    RenderText(m_pSurface);
}

void cMessageWnd::ReleaseSurface()
{
    // The pointers are cleared, so a second call does nothing.
    if (m_pSurface) DDRemoveSurfaceFromList(Off_Msg, g_PicInfoList2, m_pSurface);
    m_pSurface = nullptr;
    m_pSurfaceInfo = nullptr;
}

void cMessageWnd::Layout(const std::string& strText, int* pWidth, int* pHeight)
{
    Font& font = g_Font[MESSAGE_FONT];
    SIZE sz{0, 0};
    // With g_lpDTCon set, the width comes from MeasureText alone.
    if (g_lpDTCon) {
        font.MeasureText(&sz, strText.c_str());
    } else {
        // Measured by the glyphs' own widths; a font that draws in cells
        // needs at least its cells, or the drawn text would be cut.
        font.MeasureTextGdi(&sz, strText.c_str());
        if (font.nCellW) {
            SIZE cells{0, 0};
            font.MeasureText(&cells, strText.c_str());
            sz.cx = std::max(sz.cx, cells.cx);
        }
    }
    *pWidth = sz.cx + 2;
    *pHeight = sz.cy + 2;
}

void cMessageWnd::RenderText(DDSURFACEDATA* pSurface)
{
    if (!pSurface) return;
    // The surface is cleared to 0 on every display except 8-bit DirectDraw.
    if (!(g_lpDDCon && g_nBpp == 8)) DDFillSurface(pSurface, 0);
    Font& font = g_Font[MESSAGE_FONT];
    if (m_bWindow) {
        // The box is drawn inside the one-pixel margin that Layout added.
        font.DrawWindowTextColor(pSurface, 1, 1, m_nWidth - 2, m_nHeight - 2, m_strText.c_str(), 0);
    } else {
        font.DrawText(pSurface, 1, 1, m_strText.c_str());
    }
}

void cMessageWnd::Refresh()
{
    // The codes are expanded again from the raw source, so the values are current.
    std::string strNew = m_strSource;
    ExpandMessageCodes(strNew);
    // Text that has not changed causes no redraw.
    if (strNew == m_strText) return;
    m_strText = strNew;
    int w = 0, h = 0;
    Layout(m_strText, &w, &h);
    // Without a surface, only the text is updated and the size fields are left unchanged.
    if (!m_pSurface) return;
    // At the same size, the text is redrawn in place with no new surface.
    if (w == m_nWidth && h == m_nHeight) {
        RenderText(m_pSurface);
        return;
    }
    m_nWidth = w;
    m_nHeight = h;
    // The new surface takes the old one's place in Off_Msg.
    const unsigned nIndex = IndexInOffMsg(m_pSurface);
    ReleaseSurface();
    // The release removed the old entry, so inserting at the same index puts the new surface back
    // in its place.
    CreateSurface(nIndex);
}

bool cMessageWnd::FindPosition(int* pX, int* pY)
{
    const cPlayScene& scene = *g_pPlayScene;
    // The scroll is truncated to whole pixels.
    const int sx = DDTruncToInt(scene.m_ScrollX.dPos), sy = DDTruncToInt(scene.m_ScrollY.dPos);
    const int W = m_nWidth, H = m_nHeight;
    // The offsets are measured from the screen centre. Example: W 100 gives x = ofsX - 50 + 320.
    if (m_nPosMode == MSGPOS_SCREEN_CENTER) {
        *pX = m_nOfsX - W / 2 + SCREEN_W / 2;
        *pY = m_nOfsY - H / 2 + SCREEN_H / 2;
    } else if (m_nPosMode == MSGPOS_SCREEN) {
        *pX = m_nOfsX + m_nBlockX * MAP_CELL;
        *pY = m_nOfsY + m_nBlockY * MAP_CELL;
    } else if (m_nPosMode == MSGPOS_STAGE) {
        *pX = (m_nBlockX + scene.m_ScrollX.nMarginCells) * MAP_CELL + m_nOfsX - sx;
        *pY = (m_nBlockY + scene.m_ScrollY.nMarginCells) * MAP_CELL + m_nOfsY - sy;
    } else if (OwnerMode(m_nPosMode)) {
        const cChara* pOwner = FindCharaByKey(m_nOwner);
        // An owner that has gone makes Place fail, and Update then ends a text window.
        if (!pOwner) return false;
        // The owner in screen coordinates; the window is centred on the owner's drawn box, with
        // the draw offsets taken off.
        const int X = DDTruncToInt(pOwner->m_dX - sx), Y = DDTruncToInt(pOwner->m_dY - sy);
        *pX = X + pOwner->m_nDrawW / 2 + m_nOfsX - W / 2 - pOwner->m_nDrawOfsX;
        // Example: MSGPOS_HERO_BELOW (5) gives (5 - 1) % 3 = 1, so the window goes below.
        const int nAlong = (m_nPosMode - MSGPOS_SELF_ABOVE) % 3;
        // Above: the window's bottom edge meets the top of the owner's drawn box.
        if (nAlong == 0) *pY = Y - pOwner->m_nDrawOfsY - H + m_nOfsY;
        else if (nAlong == 1) *pY = Y + pOwner->m_nDrawH - pOwner->m_nDrawOfsY + 1 + m_nOfsY;
        else *pY = Y + pOwner->m_nDrawH / 2 - H / 2 - pOwner->m_nDrawOfsY + m_nOfsY;
    }
    return true;
}

void cMessageWnd::KeepPosition(int* pX, int* pY)
{
    const bool bScreenMode = m_nPosMode == MSGPOS_SCREEN_CENTER || m_nPosMode == MSGPOS_SCREEN;
    cScreenFix{m_bPosSaved, m_nSavedX, m_nSavedY}.Apply(m_bFixPos, bScreenMode, g_pPlayScene->m_ScrollX.dPos,
                                                       g_pPlayScene->m_ScrollY.dPos, pX, pY);
    // The clamp keeps the top edge below the status bar and the left edge at or right of 0.
    if (!m_bKeepOnScreen) return;
    if (*pX < 0) *pX = 0;
    if (*pX + m_nWidth > SCREEN_W - KEEP_EDGE) *pX = SCREEN_W - m_nWidth;
    if (*pY < KEEP_TOP) *pY = KEEP_TOP;
    if (*pY + m_nHeight > SCREEN_H - KEEP_EDGE) *pY = SCREEN_H - m_nHeight;
}

bool cMessageWnd::Place(int* pX, int* pY)
{
    if (!FindPosition(pX, pY)) return false;
    KeepPosition(pX, pY);
    return true;
}

void cMessageWnd::DrawText(DDSURFACEDATA* pTarget, int x, int y)
{
    if (!m_pSurface) return;
    // A lost surface has its text rendered again before it is copied.
    if (m_pSurface->bLost) {
        RenderText(m_pSurface);
        m_pSurface->bLost = 0;
    }
    // An empty text draws nothing, not even the opening frame.
    if (m_strText.empty()) return;
    if (m_bOpening) {
        m_dOpenCount += 1;
        if (m_dOpenCount < OPEN_FRAMES) {
            if (m_bWindow) {
                // The frame grows by a tenth each frame around the window's centre; at count 5 it
                // is half size. At count 10 the opening ends and the text is drawn. A window
                // without the frame shows nothing until then.
                const double s = m_dOpenCount * 0.1;
                g_Font[MESSAGE_FONT].DrawWindow(pTarget, DDTruncToInt(x + m_nWidth / 2 - s * m_nWidth / 2),
                                                DDTruncToInt(y + m_nHeight / 2 - s * m_nHeight / 2),
                                                DDTruncToInt(s * m_nWidth), DDTruncToInt(s * m_nHeight));
            }
            return;
        }
        m_bOpening = 0;
    }
    DDBlt(pTarget, x, y, m_nWidth, m_nHeight, m_pSurface, 0, 0, 1);
}

int cMessageWnd::Update(DDSURFACEDATA* pTarget, int bFrozen)
{
    // Counting pauses while frozen unless bCountFrozen is set. With nFrames 3, the window ends on
    // the fourth counted frame (2, 1, 0, -1).
    if (m_nTimeMode == MSGTIME_FRAMES && (!bFrozen || m_bCountFrozen) && --m_nFramesLeft < 0) {
        ReleaseSurface();
        return 1;
    }
    // Refresh runs every nRefreshFrames scene frames, and the zero check keeps the modulo from
    // dividing by zero.
    if (m_bRefresh && m_nRefreshFrames != 0 && g_pPlayScene->m_nFrame % m_nRefreshFrames == 0 &&
        m_nKind == MSGWND_TEXT && m_bCodes)
        Refresh();
    int x = 0, y = 0;
    if (!Place(&x, &y)) {
        // A text window goes with its owner; an icon or a timer keeps
        // counting but has nowhere to be drawn.
        if (m_nKind != MSGWND_TEXT) return 0;
        ReleaseSurface();
        return 1;
    }
    // The rise grows by one pixel every four frames: with 30 frames left it is 0, and with 26
    // frames left it is 1.
    const int nRise = (ICON_RISE_FRAMES - m_nFramesLeft) >> 2;
    switch (m_nKind) {
    case MSGWND_TEXT: DrawText(pTarget, x, y); break;
    case MSGWND_ITEM_ICON: DrawIcon(pTarget, x, y - nRise, m_nIconSheet, m_nIconGraphic, m_nIconFrame); break;
    case MSGWND_NOTICE_ICON:
        DDBlt(pTarget, x, y - nRise, ICON_SIZE, ICON_SIZE, &g_Picture[PICTURE_ACCESSORY], NOTICE_ICON_X, NOTICE_ICON_Y,
              1);
        break;
    // A timer draws nothing but still counts its frames.
    default: break;
    }
    return 0;
}
