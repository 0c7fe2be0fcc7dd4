#pragma once
// The window framework: an object bound to its window, keeping the
// window's geometry (client size, its minimum and maximum), its position,
// and routing its messages to virtual handlers. Dialogs derive from it.
#include "core/window_messages.h"

#include <cstdint>

enum : UINT {
    WM_INITDIALOG = 0x0110,
    WM_COMMAND = 0x0111,
};

struct cRectI {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

class cWnd {
public:
    cWnd() { Clear(); }
    virtual ~cWnd() = default;
    cWnd(const cWnd&) = delete;
    cWnd& operator=(const cWnd&) = delete;

    void Clear();
    // Client size, its minimum and maximum.
    void SetGeometry(int nWidth, int nHeight, int nMinWidth, int nMinHeight, int nMaxWidth, int nMaxHeight);

    virtual void OnCommand(WPARAM, LPARAM) {}
    virtual LRESULT WindowProc(HWND, UINT, WPARAM, LPARAM) { return 0; }
    // 1 when the message was handled here.
    virtual int DispatchMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

    // Where the window goes when it is placed: a reference window (centred
    // on it when asked) or a requested position (-1000 for none).
    void SetPlacement(const cWnd* pRef, int bCenter) { m_pRefWnd = pRef, m_bCenterOnRef = bCenter; }
    void RequestPosition(int nX, int nY) { m_nReqX = nX, m_nReqY = nY; }
    // Puts the window by its reference or its requested position, kept
    // inside the area (the game's 640 x 480 screen).
    void Place(int nAreaWidth = 640, int nAreaHeight = 480);
    void Move(int nX, int nY) { m_nX = nX, m_nY = nY; }
    void Resize(int nWidth, int nHeight) { m_rcClient = cRectI{0, 0, nWidth, nHeight}; }
    int ClientWidth() const { return m_rcClient.right - m_rcClient.left; }
    int ClientHeight() const { return m_rcClient.bottom - m_rcClient.top; }

    int m_bDialog = 0;
    HWND m_hWnd = 0;
    int m_nX = 0, m_nY = 0;
    cRectI m_rcClient, m_rcMinClient, m_rcMaxClient;
    int m_bCreated = 0;
    int m_bInCommand = 0;
    int m_nReqX = -1000, m_nReqY = -1000;
    const cWnd* m_pRefWnd = nullptr;
    int m_bCenterOnRef = 0;
};
