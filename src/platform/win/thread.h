#pragma once
// A worker thread with its own message queue, made before the procedure
// runs. It can be suspended only cooperatively and is never killed: a thread
// that does not end is left running when its owner lets go of it.
#include "platform/win/messages.h"
#include "platform/win/thread_control.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace platform {

class Thread {
public:
    using Procedure = std::function<unsigned()>;

    // Null when the system cannot start another thread.
    static std::shared_ptr<Thread> Start(Procedure proc);

    // Joins a thread that has ended; one still running is detached and left.
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    ThreadId Id() const { return m_Control->Id(); }
    bool HasEnded() const { return m_State->bEnded.load(); }
    unsigned ExitCode() const { return m_State->nExitCode.load(); }

    void Suspend() { m_Control->Suspend(); }
    bool Resume() { return m_Control->Resume(); }
    void ResumeFully() { m_Control->ResumeFully(); }
    int SuspendCount() const { return m_Control->SuspendCount(); }

    // Threads let go of while still running, since the program started.
    static int LeftRunningCount();

private:
    struct State {
        std::atomic<bool> bEnded{false};
        std::atomic<unsigned> nExitCode{0};
    };
    Thread() = default;

    std::shared_ptr<ThreadControl> m_Control;
    std::shared_ptr<State> m_State;
    std::thread m_Thread;
};

}  // namespace platform
