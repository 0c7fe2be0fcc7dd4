/*
 * Carries out core's window requests through the main window service. Close requests post WM_CLOSE
 * to g_hWnd, with a wParam that tells the kind of close. A box's MB_ flags are split into a
 * buttons nibble and an icon nibble and turned into a platform::BoxRequest.
 */
#include "core/main_window_service_link.h"

#include "core/window_messages.h"
#include "platform/win/message_box.h"
#include "platform/win/messages.h"
#include "platform/win/sjis_codec.h"

namespace {

// The low nibble of uType picks the buttons, the next nibble the icon, and 0x100 the default
// button.
constexpr unsigned MB_TYPEMASK = 0x0F;
constexpr unsigned MB_ICONMASK = 0xF0;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;
constexpr unsigned MB_DEFBUTTON2 = 0x100;

// Question and information both show the information icon; any icon value not listed shows none.
platform::BoxIcon IconOf(unsigned uType)
{
    switch (uType & MB_ICONMASK) {
    case MB_ICONERROR: return platform::BoxIcon::Error;
    case MB_ICONWARNING: return platform::BoxIcon::Warning;
    case MB_ICONQUESTION:
    case MB_ICONINFORMATION: return platform::BoxIcon::Information;
    default: return platform::BoxIcon::None;
    }
}

cMainWindowServiceLink s_Link;

}  // namespace

void cMainWindowServiceLink::PostClose() { PostMessageA(g_hWnd, WM_CLOSE, 0, 0); }

// The wParam marks the kind of close for the window's WM_CLOSE handler; plain PostClose sends 0.
void cMainWindowServiceLink::PostFaultClose() { PostMessageA(g_hWnd, WM_CLOSE, platform::kCloseByFault, 0); }

void cMainWindowServiceLink::PostChosenClose() { PostMessageA(g_hWnd, WM_CLOSE, platform::kCloseByChoice, 0); }

void cMainWindowServiceLink::PostFailureClose() { PostMessageA(g_hWnd, WM_CLOSE, platform::kCloseByFailure, 0); }

int cMainWindowServiceLink::ShowBox(const std::string& strText, const std::string& strCaption, unsigned uType)
{
    platform::BoxRequest request;
    // Game texts are Shift-JIS, so they are converted to UTF-8 for the platform box; bytes that do
    // not convert are lost, not rejected.
    request.text = platform::SjisToUtf8Lossy(strText);
    request.caption = platform::SjisToUtf8Lossy(strCaption);
    // Any button type other than MB_YESNO shows a single OK button.
    request.buttons = (uType & MB_TYPEMASK) == MB_YESNO ? platform::BoxButtons::YesNo : platform::BoxButtons::Ok;
    request.icon = IconOf(uType);
    request.bNoIsDefault = (uType & MB_DEFBUTTON2) != 0;
    return static_cast<int>(platform::ShowBox(request));
}

// The link is a static object, so the pointer stays valid for the program's life.
void InstallMainWindowServiceLink() { SetMainWindowLink(&s_Link); }
