/*
 * Sets the main window's sizing border, then its stored placement at start-up. It returns whether
 * the stored placement was maximised.
 */
#include "shell/window_placement.h"

#include "data/path_table.h"
#include "platform/win/desktop.h"
#include "platform/win/main_window.h"
#include "shell/user_records.h"

#include <algorithm>

namespace {

constexpr int RESIZABLE_WINDOW_MODE = 2;

// A stored client size on the screen: never below the smallest window nor
// beyond the desktop; 0 (never stored) keeps the current one.
int FittedSize(int nStored, int nCurrent, int nDesktop)
{
    if (nStored == 0) return nCurrent;
    return std::clamp(nStored, WINDOW_MIN_CLIENT, std::max(WINDOW_MIN_CLIENT, nDesktop));
}

}  // namespace

bool PlaceMainWindow(platform::MainWindow& window, int bDirect3D, int nWindowMode, int bWindowed)
{
    const bool bResizable = bDirect3D && nWindowMode == RESIZABLE_WINDOW_MODE;
    window.SetResizable(bResizable && bWindowed);
    // Full screen, or a placement file that cannot be read, leaves the window where it is and not
    // maximised.
    if (!bWindowed || !g_WindowData.LoadPlacement(g_PathTable[PATH_WINDOW].c_str())) return false;
    window.MoveTo(g_WindowData.m_nX, g_WindowData.m_nY);
    if (bResizable) {
        const platform::WindowPlacement now = window.Placement();
        const auto area = platform::QueryDesktopArea();
        // Example: a stored width of 0 keeps the current width, and 50 becomes 100. With no
        // desktop area the upper bound is 65536.
        window.SetClientSize(FittedSize(g_WindowData.m_nWidth, now.clientWidth, area ? area->width : 1 << 16),
                             FittedSize(g_WindowData.m_nHeight, now.clientHeight, area ? area->height : 1 << 16));
    }
    return g_WindowData.m_bMaximized != 0;
}
