#include "platform/ui/box_x11_keyboard.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace platform::ui {
namespace {

struct X11Window {
    Display* pDisplay = nullptr;
    Window window = 0;
};

// The window's display and X window; none where SDL does not run on X.
X11Window X11Of(SDL_Window* pWindow)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!pWindow || !SDL_GetWindowWMInfo(pWindow, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    return {info.info.x11.display, info.info.x11.window};
}

// Runs inside Xlib. The window that held the keyboard may go at any moment,
// and another program's window going is no fault of ours.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

}  // namespace

FocusReturn::FocusReturn(SDL_Window* pBox)
{
    const X11Window box = X11Of(pBox);
    if (!box.pDisplay) return;
    m_pDisplay = box.pDisplay;
    Window holder = None;
    int nRevert = 0;
    XGetInputFocus(box.pDisplay, &holder, &nRevert);
    m_Holder = holder;
}

void FocusReturn::GiveBack(SDL_Window* pOwner) const
{
    auto* pDisplay = static_cast<Display*>(m_pDisplay);
    if (pOwner && (!pDisplay || m_Holder == X11Of(pOwner).window)) {
        SDL_RaiseWindow(pOwner);
        SDL_SetWindowInputFocus(pOwner);
        return;
    }
    // Nobody had the keyboard: nobody gets it.
    if (!pDisplay || m_Holder == None) return;
    if (m_Holder == PointerRoot) {
        XSetInputFocus(pDisplay, PointerRoot, RevertToPointerRoot, CurrentTime);
        XFlush(pDisplay);
        return;
    }
    // The program's own handler would take a window gone for its own.
    XSync(pDisplay, False);
    const XErrorHandler previous = XSetErrorHandler(IgnoreXError);
    XWindowAttributes attr;
    if (XGetWindowAttributes(pDisplay, m_Holder, &attr) && attr.map_state == IsViewable)
        XSetInputFocus(pDisplay, m_Holder, RevertToParent, CurrentTime);
    XSync(pDisplay, False);
    XSetErrorHandler(previous);
}

KeyRepeatFilter::KeyRepeatFilter(SDL_Window* pBox)
{
    const X11Window box = X11Of(pBox);
    if (!box.pDisplay) return;
    m_bX = true;
    // Every display event from now on comes through, and the keys are read
    // after that: no press or release falls between the two.
    m_PreviousWmState = SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    char keys[32] = {};
    XQueryKeymap(box.pDisplay, keys);
    for (size_t i = 0; i < m_Down.size(); ++i) m_Down[i] = (keys[i / 8] >> (i % 8)) & 1;
}

KeyRepeatFilter::~KeyRepeatFilter()
{
    if (m_bX) SDL_EventState(SDL_SYSWMEVENT, m_PreviousWmState);
}

bool KeyRepeatFilter::Pass(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_SYSWMEVENT: {
        m_Last = Press::Unknown;
        const SDL_SysWMmsg* pMsg = e.syswm.msg;
        if (!pMsg || pMsg->subsystem != SDL_SYSWM_X11) return false;
        const XEvent& x = pMsg->msg.x11.event;
        if (x.type != KeyPress && x.type != KeyRelease) return false;
        bool& bDown = m_Down[x.xkey.keycode % m_Down.size()];
        // The server sends no release between a held key's repeats.
        if (x.type == KeyPress) m_Last = bDown ? Press::Repeat : Press::New;
        bDown = x.type == KeyPress;
        return false;
    }
    case SDL_KEYDOWN:
        // SDL takes a release and a press at the same moment for a repeat;
        // the server knows better.
        if (m_Last != Press::Unknown) return m_Last == Press::New;
        return e.key.repeat == 0;
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
        return m_Last != Press::Repeat;
    default:
        return true;
    }
}

}  // namespace platform::ui
