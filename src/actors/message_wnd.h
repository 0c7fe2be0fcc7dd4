#pragma once
// A window of the play screen's message list: a text window of the message
// command (its text rendered once into a surface of its own in Off_Msg),
// the rising icon of a pick-up or of the extra-life notice, or the
// invisible timer of a game wait. Every drawn frame it counts its time,
// refreshes the values its "#" codes show, finds its place by its position
// mode and copies itself onto the screen.
#include "graphics/dd_surface.h"

#include <string>

// What a window shows.
enum MessageWndKind : int {
    MSGWND_TIMER = 0,
    MSGWND_TEXT = 1,
    MSGWND_ITEM_ICON = 2,
    MSGWND_NOTICE_ICON = 3,
};

// Where a window is shown.
enum MessageWndPos : int {
    MSGPOS_SCREEN_CENTER = 0,
    MSGPOS_SELF_ABOVE = 1,
    MSGPOS_SELF_BELOW = 2,
    MSGPOS_SELF_CENTER = 3,
    MSGPOS_HERO_ABOVE = 4,
    MSGPOS_HERO_BELOW = 5,
    MSGPOS_HERO_CENTER = 6,
    MSGPOS_SCREEN = 7,
    MSGPOS_STAGE = 8,
};

// How long a window is shown.
enum MessageWndTime : int {
    MSGTIME_UNTIL_KEY = 0,
    MSGTIME_UNTIL_STAGE_END = 1,
    MSGTIME_FRAMES = 2,
};

class cMessageWnd {
public:
    // The arguments in the order the message command passes them; the text
    // may be null. bContinue: the message continues an earlier one (it
    // opens without its growing frame); bReuse: the window keeps its
    // surface.
    void Init(int nKind, const char* szText, int nIconSheet, int nIconGraphic, int nIconFrame, int nPosMode,
              int nBlockX, int nBlockY, int nOfsX, int nOfsY, int bKeepOnScreen, int bFixPos, int nTimeMode,
              int nFrames, int bCountFrozen, int nOwner, int bContinue, int bCodes, int bRefresh, int nRefreshFrames,
              int bWindow, int bIdentified, int nMsgId, int bReuse);
    // The size a text needs in the message font, a pixel of margin around.
    static void Layout(const std::string& strText, int* pWidth, int* pHeight);
    void RenderText(DDSURFACEDATA* pSurface);
    // One drawn frame; 1 when the window is finished (its surface is then
    // released already).
    int Update(DDSURFACEDATA* pTarget, int bFrozen);
    // Gives the window's surface back to Off_Msg.
    void ReleaseSurface();
    // The window's place on the screen this frame (by its mode, fixed or
    // anchored, kept on the screen); false when its owner has gone.
    bool Place(int* pX, int* pY);

    DDSURFACEDATA* m_pSurface = nullptr;
    DDSURFACEINFO* m_pSurfaceInfo = nullptr;
    int m_nKind = 0;
    std::string m_strText;
    std::string m_strSource;
    int m_nIconSheet = 0;
    int m_nIconGraphic = 0;
    int m_nIconFrame = 0;
    int m_bCodes = 0;
    int m_bRefresh = 0;
    int m_nRefreshFrames = 0;
    int m_bWindow = 0;
    int m_nPosMode = 0;
    int m_nBlockX = 0;
    int m_nBlockY = 0;
    int m_nOfsX = 0;
    int m_nOfsY = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_bKeepOnScreen = 0;
    int m_nTimeMode = 0;
    int m_bFixPos = 0;
    int m_bPosSaved = 0;
    int m_nSavedX = 0;
    int m_nSavedY = 0;
    int m_bIdentified = 0;
    int m_nMsgId = 0;
    int m_nOwner = 0;
    int m_nFramesLeft = 0;
    int m_bCountFrozen = 0;
    int m_bOpening = 0;
    double m_dOpenCount = 0;

private:
    // A surface of the window's size appended to Off_Msg (or put at place
    // nIndex), the text rendered into it.
    void CreateSurface(unsigned nIndex);
    // The window's place on the screen this frame; false when its owner has
    // gone.
    bool FindPosition(int* pX, int* pY);
    void KeepPosition(int* pX, int* pY);
    void Refresh();
    void DrawText(DDSURFACEDATA* pTarget, int x, int y);
};
