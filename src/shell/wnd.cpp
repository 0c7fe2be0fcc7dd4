/*
 * Implements the window object's reset, geometry and message routing. DispatchMessage records the
 * handle, takes the position from WM_MOVE and runs OnCommand. Place works out a corner from the
 * reference window or the requested position and stores it through Move.
 */
#include "shell/wnd.h"

#include <algorithm>

void cWnd::Clear()
{
    m_bDialog = 0;
    m_hWnd = 0;
    m_nX = m_nY = 0;
    m_rcClient = m_rcMinClient = m_rcMaxClient = cRectI{};
    m_bCreated = 0;
    m_bInCommand = 0;
    // -1000 in both marks no requested position, which Place checks for.
    m_nReqX = m_nReqY = -1000;
    m_pRefWnd = nullptr;
    m_bCenterOnRef = 0;
}

void cWnd::SetGeometry(int nWidth, int nHeight, int nMinWidth, int nMinHeight, int nMaxWidth, int nMaxHeight)
{
    m_rcClient = cRectI{0, 0, nWidth, nHeight};
    m_rcMinClient = cRectI{0, 0, nMinWidth, nMinHeight};
    m_rcMaxClient = cRectI{0, 0, nMaxWidth, nMaxHeight};
}

int cWnd::DispatchMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    m_hWnd = hWnd;
    switch (uMsg) {
    case WM_DESTROY:
        m_hWnd = 0;
        return 1;
    case WM_MOVE:
        m_nX = platform::LowWord(lParam);
        m_nY = platform::HighWord(lParam);
        return 1;
    case WM_COMMAND:
        // A command sent while this window handles one is dropped.
        if (m_bInCommand) return 0;
        m_bInCommand = 1;
        OnCommand(wParam, lParam);
        m_bInCommand = 0;
        return 1;
    default:
        return 0;
    }
}

void cWnd::Place(int nAreaWidth, int nAreaHeight)
{
    int nX = m_nX, nY = m_nY;
    if (m_pRefWnd) {
        nX = m_pRefWnd->m_nX;
        nY = m_pRefWnd->m_nY;
        if (m_bCenterOnRef) {
            // Example: a reference 640 wide at x 0 and this window 200 wide give x 220.
            nX += (m_pRefWnd->ClientWidth() - ClientWidth()) / 2;
            nY += (m_pRefWnd->ClientHeight() - ClientHeight()) / 2;
        }
    } else if (m_nReqX != -1000 && m_nReqY != -1000) {
        nX = m_nReqX;
        nY = m_nReqY;
    } else {
        // Without a reference or a full requested position, the corner stays as it is.
        return;
    }
    // Past the right or bottom edge it is moved back to end there; a
    // negative corner becomes 0.
    nX = std::max(0, std::min(nX, nAreaWidth - ClientWidth()));
    // Example: area 480, client 100, y 450 becomes 380; a client taller than the area gives 0.
    nY = std::max(0, std::min(nY, nAreaHeight - ClientHeight()));
    Move(nX, nY);
}
