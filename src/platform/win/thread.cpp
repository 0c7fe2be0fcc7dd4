/*
 * Starts a std::thread that binds a ThreadControl registered in advance and then runs the
 * procedure. The shared State carries the exit code and the ended flag back to the Thread object.
 * The destructor joins a thread that has ended; one still running is detached and counted.
 */
#include "platform/win/thread.h"

#include <system_error>

namespace platform {
namespace {
std::atomic<int> s_nLeftRunning{0};
}

std::shared_ptr<Thread> Thread::Start(Procedure proc)
{
    std::shared_ptr<Thread> thread(new Thread);
    thread->m_Control = RegisterNewThread();
    thread->m_State = std::make_shared<State>();
    try {
        // The lambda holds its own copies of the shared pointers, so it never touches the Thread
        // object, which may be destroyed first.
        thread->m_Thread = std::thread([control = thread->m_Control, state = thread->m_State, proc = std::move(proc)] {
            BindCurrentThread(control);
            unsigned nCode = proc();
            UnregisterThread(control->Id());
            // The exit code is stored before bEnded, so a reader that sees bEnded also sees the
            // code.
            state->nExitCode.store(nCode);
            state->bEnded.store(true);
        });
    } catch (const std::system_error&) {
        // If the thread cannot be created, the registration is undone.
        UnregisterThread(thread->m_Control->Id());
        return nullptr;
    }
    return thread;
}

Thread::~Thread()
{
    if (!m_Thread.joinable()) return;
    if (m_State->bEnded.load()) {
        m_Thread.join();
    } else {
        s_nLeftRunning.fetch_add(1);
        m_Thread.detach();
    }
}

int Thread::LeftRunningCount() { return s_nLeftRunning.load(); }

}  // namespace platform
