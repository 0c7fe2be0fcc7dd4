#pragma once
// The game's worker threads. Each has its own message queue from the moment
// it is started, so a message posted right after Start is never lost. A
// thread is never stopped from outside: Exit asks it to quit with WM_QUIT and
// waits for it, up to a second; one that still does not end is
// written to the report log and left running, and then nothing it can reach
// may be released. Suspend parks a thread at its next safe point (Sleep, a
// message peek or get, a send, or ThreadSafePoint at the start of a frame).
#include "core/window_messages.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace platform {
class Thread;
}

// The handle of a running thread: null when none runs. Read by the window
// thread while the game thread starts and waits for the worker threads.
class cThreadHandle {
public:
    explicit operator bool() const;
    std::shared_ptr<platform::Thread> Get() const;
    void Set(std::shared_ptr<platform::Thread> thread);
    // Clears the handle when it still names that thread.
    void ClearIf(const std::shared_ptr<platform::Thread>& thread);

private:
    mutable std::mutex m_Mutex;
    std::shared_ptr<platform::Thread> m_Thread;
};

class cThread {
public:
    using THREADPROC = unsigned (*)(void*);

    cThread() = default;
    cThread(const cThread&) = delete;
    cThread& operator=(const cThread&) = delete;
    // Exits a thread that still runs.
    ~cThread();

    // Starts the procedure with the argument; 1, or 0 when no thread could
    // be started. An exception (or a thrown text) that leaves the procedure is
    // written to the report log and closes the program in order.
    int Start(THREADPROC pfnProc, void* pArg);
    // Polls every millisecond until the thread has ended, then lets go of it.
    void Wait();
    // 1; with no thread nothing happens.
    int Suspend();
    int Resume();
    // Resumes the thread, posts WM_QUIT and re-posts it every millisecond
    // until the thread ends, for at most the exit wait. Called by the window
    // thread while closing: the main window must refuse sends by then
    // (platform::MainWindow::BeginShutdown), so a worker blocked in a send
    // gets 0 and reaches its WM_QUIT.
    void Exit();
    // As Exit, waiting at most dwLimit ms.
    void ExitWithin(DWORD dwLimit);

    std::atomic<DWORD> m_dwThreadId{0};
    cThreadHandle m_hThread;
};

// The game thread, the pause-wait thread, the ranking thread and the
// stage-loading thread.
extern cThread thGame;
extern cThread thPause;
extern cThread thRanking;
extern cThread thLoadStage;

// A suspended calling thread parks here until it is resumed; the game object
// calls it at the start of every frame.
void ThreadSafePoint();
// Threads that Exit had to leave running; the program then ends without
// running its static destructors under them.
int CountThreadsLeftRunning();
// How long Exit waits for one thread, and ExitWorkerThreads for all four
// together (0: the default of one second).
void SetThreadExitWait(DWORD dwMs);
// Exits the stage-loading, pause-wait, ranking and game threads in this
// order, within one exit wait for them all; 1 when no thread of the program
// is left running, so that what they use may be released.
int ExitWorkerThreads();
