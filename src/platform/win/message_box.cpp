#include "platform/win/message_box.h"

#include "platform/win/box_process.h"
#include "platform/win/close_signal.h"
#include "platform/win/thread_control.h"

#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

std::atomic<BoxResponder*> s_pResponder{nullptr};
// The host is used only on its own thread; others reach it through a call.
std::atomic<ThreadId> s_HostThread{0};
std::atomic<BoxHost*> s_pHost{nullptr};

bool IsHeadlessDriver(const char* szName)
{
    return szName && (std::strcmp(szName, "dummy") == 0 || std::strcmp(szName, "offscreen") == 0);
}

Uint32 SdlIconFlags(BoxIcon icon)
{
    switch (icon) {
    case BoxIcon::Error: return SDL_MESSAGEBOX_ERROR;
    case BoxIcon::Warning: return SDL_MESSAGEBOX_WARNING;
    case BoxIcon::Information: return SDL_MESSAGEBOX_INFORMATION;
    default: return 0;
    }
}

BoxAnswer ShowSdlBox(const BoxRequest& request, SDL_Window* pParent)
{
    const Uint32 RETURN_KEY = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    const Uint32 ESCAPE_KEY = SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    SDL_MessageBoxButtonData buttons[2];
    int nButtons;
    if (request.buttons == BoxButtons::YesNo) {
        buttons[0] = {request.bNoIsDefault ? 0 : RETURN_KEY, static_cast<int>(BoxAnswer::Yes), "はい"};
        buttons[1] = {ESCAPE_KEY | (request.bNoIsDefault ? RETURN_KEY : 0), static_cast<int>(BoxAnswer::No), "いいえ"};
        nButtons = 2;
    } else {
        buttons[0] = {RETURN_KEY | ESCAPE_KEY, static_cast<int>(BoxAnswer::Ok), "OK"};
        nButtons = 1;
    }
    SDL_MessageBoxData data{};
    data.flags = SdlIconFlags(request.icon) | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    data.window = pParent;
    data.title = request.caption.c_str();
    data.message = request.text.c_str();
    data.numbuttons = nButtons;
    data.buttons = buttons;
    int nPressed = 0;
    int nShown;
    {
        const BoxProcessScope scope;
        nShown = SDL_ShowMessageBox(&data, &nPressed);
    }
    if (nShown != 0) return BoxAnswer::None;
    // Closing the box without a button counts as its escape button.
    if (nPressed < 0) return request.buttons == BoxButtons::YesNo ? BoxAnswer::No : BoxAnswer::Ok;
    return static_cast<BoxAnswer>(nPressed);
}

}  // namespace

BoxAnswer DefaultAnswer(const BoxRequest& request)
{
    if (request.buttons == BoxButtons::Ok) return BoxAnswer::Ok;
    return request.bNoIsDefault ? BoxAnswer::No : BoxAnswer::Yes;
}

void ScriptedBoxResponder::Push(BoxAnswer answer)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Answers.push_back(answer);
}

BoxAnswer ScriptedBoxResponder::Answer(const BoxRequest& request)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Shown.push_back(request);
    if (m_Answers.empty()) return DefaultAnswer(request);
    BoxAnswer answer = m_Answers.front();
    m_Answers.pop_front();
    return answer;
}

std::vector<BoxRequest> ScriptedBoxResponder::Shown() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Shown;
}

BoxResponder* SetBoxResponder(BoxResponder* pResponder) { return s_pResponder.exchange(pResponder); }

bool IsHeadlessVideo()
{
    if (SDL_WasInit(SDL_INIT_VIDEO)) return IsHeadlessDriver(SDL_GetCurrentVideoDriver());
    return IsHeadlessDriver(std::getenv("SDL_VIDEODRIVER"));
}

BoxAnswer AnswerBox(const BoxRequest& request, SDL_Window* pParent)
{
    if (BoxResponder* pResponder = s_pResponder.load()) return pResponder->Answer(request);
    const bool bHeadless = IsHeadlessVideo();
    // Nobody can see a box without a display, and a question only a person
    // may answer is left to its asker.
    if (bHeadless && request.bNeedsAPerson) return BoxAnswer::None;
    // After a close signal nobody is waited for.
    const bool bClosing = CloseSignalReceived();
    // An error also goes to the error stream, for whoever has no box to see
    // (a broken display, no fonts for it, a run from a script).
    if (bHeadless || bClosing || request.icon == BoxIcon::Error)
        std::fprintf(stderr, "[%s] %s\n", request.caption.c_str(), request.text.c_str());
    if (bClosing) return BoxAnswer::None;
    // Without a display a box is answered as if Enter had been pressed.
    if (bHeadless) return DefaultAnswer(request);
    return ShowSdlBox(request, pParent);
}

void SetBoxHost(BoxHost* pHost)
{
    if (pHost) {
        s_pHost.store(pHost);
        s_HostThread.store(CurrentThreadId());
    } else {
        s_HostThread.store(0);
        s_pHost.store(nullptr);
    }
}

BoxAnswer ShowBox(const BoxRequest& request)
{
    ThreadId host = s_HostThread.load();
    if (host == 0) return AnswerBox(request, nullptr);
    if (host == CurrentThreadId()) {
        BoxHost* pHost = s_pHost.load();
        return pHost ? pHost->RunBox(request) : AnswerBox(request, nullptr);
    }
    auto control = FindThread(host);
    if (!control) return AnswerBox(request, nullptr);
    auto self = CurrentThreadControl();
    self->ParkWhileSuspended();
    std::intptr_t result = control->Queue().Call([request]() -> std::intptr_t {
        BoxHost* pHost = s_HostThread.load() == CurrentThreadId() ? s_pHost.load() : nullptr;
        return static_cast<std::intptr_t>(pHost ? pHost->RunBox(request) : AnswerBox(request, nullptr));
    });
    self->ParkWhileSuspended();
    return static_cast<BoxAnswer>(result);
}

}  // namespace platform
