#include "platform/win/message_box.h"

#include "platform/win/close_signal.h"
#include "platform/win/thread_control.h"

#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/syscall.h>
#include <unistd.h>

namespace platform {
namespace {

std::atomic<BoxResponder*> s_pResponder{nullptr};
// The host is used only on its own thread; others reach it through a call.
std::atomic<ThreadId> s_HostThread{0};
std::atomic<BoxHost*> s_pHost{nullptr};
std::mutex s_ShowerMutex;
BoxShower s_Shower;
std::atomic<bool> s_bEscapeSwallowed{false};
std::atomic<BoxLanguage> s_Language{BoxLanguage::Japanese};

bool IsHeadlessDriver(const char* szName)
{
    return szName && (std::strcmp(szName, "dummy") == 0 || std::strcmp(szName, "offscreen") == 0);
}

// Windows belong to the thread that runs the program's display: the main
// thread.
bool OnMainThread() { return static_cast<pid_t>(::syscall(SYS_gettid)) == ::getpid(); }

void WriteToTerminal(const BoxRequest& request)
{
    std::fprintf(stderr, "[%s] %s\n", request.caption.c_str(), request.text.c_str());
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

bool HasBoxResponder() { return s_pResponder.load() != nullptr; }

void SetBoxShower(BoxShower shower)
{
    std::lock_guard<std::mutex> lock(s_ShowerMutex);
    s_Shower = std::move(shower);
}

void SetBoxLanguage(BoxLanguage language) { s_Language.store(language); }

BoxLanguage GameBoxLanguage() { return s_Language.load(); }

void SetEscapeSwallowed(bool bSwallowed) { s_bEscapeSwallowed.store(bSwallowed); }

bool EscapeSwallowed() { return s_bEscapeSwallowed.load(); }

bool IsHeadlessVideo()
{
    if (SDL_WasInit(SDL_INIT_VIDEO)) return IsHeadlessDriver(SDL_GetCurrentVideoDriver());
    return IsHeadlessDriver(std::getenv("SDL_VIDEODRIVER"));
}

BoxAnswer AnswerBox(const BoxRequest& request, MainWindow* pOwner)
{
    if (BoxResponder* pResponder = s_pResponder.load()) return pResponder->Answer(request);
    const bool bHeadless = IsHeadlessVideo();
    // Nobody can see a box without a display, and a question only a person
    // may answer is left to its asker.
    if (bHeadless && request.bNeedsAPerson) return BoxAnswer::None;
    // After a close signal nobody is waited for.
    const bool bClosing = CloseSignalReceived();
    // An error also goes to the error stream, for whoever started the
    // player from a terminal or a script.
    if (bHeadless || bClosing || request.icon == BoxIcon::Error) WriteToTerminal(request);
    if (bClosing) return BoxAnswer::None;
    // Without a display a box is answered as if Enter had been pressed.
    if (bHeadless) return DefaultAnswer(request);
    std::optional<BoxAnswer> answer;
    if (pOwner || OnMainThread()) {
        BoxShower shower;
        {
            std::lock_guard<std::mutex> lock(s_ShowerMutex);
            shower = s_Shower;
        }
        if (shower) answer = shower(request, pOwner);
    }
    if (answer) return *answer;
    // No window could show it: the terminal is the only place left. A
    // question only a person may answer is left to its asker to report.
    if (request.icon != BoxIcon::Error && !request.bNeedsAPerson) WriteToTerminal(request);
    return BoxAnswer::None;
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
