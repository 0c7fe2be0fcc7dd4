/*
 * Keeps a process-wide registry that maps each ThreadId to a ThreadControl, which has a message
 * queue and a suspend counter. Threads started by Thread are registered first and then bind their
 * control. Any other thread is registered on its first CurrentThreadControl call. A thread_local
 * holder unregisters the thread when it exits. Suspension only raises the counter; the thread
 * parks itself in ParkWhileSuspended, which Peek, Get, SleepMs and SafePoint call, until Resume or
 * ResumeFully wakes it.
 */
#include "platform/win/thread_control.h"

#include "platform/win/clock.h"

#include <chrono>
#include <thread>
#include <unordered_map>

namespace platform {
namespace {

// Kept for the whole process (never destroyed), so threads that outlive main
// still find it.
struct Registry {
    std::mutex mutex;
    std::unordered_map<ThreadId, std::shared_ptr<ThreadControl>> threads;
    ThreadId nextId = 1;
};

Registry& Reg()
{
    // The registry is never deleted, so it survives the destruction of statics at exit.
    static Registry* s_pRegistry = new Registry;
    return *s_pRegistry;
}

// The calling thread's control; unregistered when the thread ends. Code
// that runs after that (destructors at exit) gets a stand-in that no other
// thread can reach.
thread_local bool t_bEnded = false;
struct CurrentHolder {
    std::shared_ptr<ThreadControl> control;
    ~CurrentHolder()
    {
        if (control) UnregisterThread(control->Id());
        // After this, CurrentThreadControl hands out unregistered controls with id 0.
        t_bEnded = true;
    }
};
thread_local CurrentHolder t_Current;

}  // namespace

void ThreadControl::Suspend() { m_nSuspend.fetch_add(1); }

bool ThreadControl::Resume()
{
    int n = m_nSuspend.load();
    // The compare-exchange loop never takes the count below 0. For example, a count of 2 becomes
    // 1, and a count of 0 is left as it is and gives false.
    while (n > 0 && !m_nSuspend.compare_exchange_weak(n, n - 1)) {
    }
    if (n <= 0) return false;
    // Locking before notify stops a parking thread from checking the count and then missing the
    // wake-up.
    std::lock_guard<std::mutex> lock(m_ParkMutex);
    m_Resumed.notify_all();
    return true;
}

void ThreadControl::ResumeFully()
{
    m_nSuspend.store(0);
    std::lock_guard<std::mutex> lock(m_ParkMutex);
    m_Resumed.notify_all();
}

void ThreadControl::ParkWhileSuspended()
{
    // When the thread is not suspended it returns without taking the mutex.
    if (m_nSuspend.load() <= 0) return;
    std::unique_lock<std::mutex> lock(m_ParkMutex);
    m_Resumed.wait(lock, [&] { return m_nSuspend.load() <= 0; });
}

std::shared_ptr<ThreadControl> RegisterNewThread()
{
    Registry& r = Reg();
    std::lock_guard<std::mutex> lock(r.mutex);
    ThreadId id = r.nextId++;
    // After wrapping, the ids go on at 1, because 0 is kept for the unregistered controls.
    if (r.nextId == 0) r.nextId = 1;
    auto control = std::make_shared<ThreadControl>(id);
    r.threads[id] = control;
    return control;
}

void BindCurrentThread(std::shared_ptr<ThreadControl> control) { t_Current.control = std::move(control); }

void UnregisterThread(ThreadId id)
{
    Registry& r = Reg();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.threads.erase(id);
}

std::shared_ptr<ThreadControl> CurrentThreadControl()
{
    if (t_bEnded) return std::make_shared<ThreadControl>(0);
    if (!t_Current.control) t_Current.control = RegisterNewThread();
    return t_Current.control;
}

ThreadId CurrentThreadId() { return CurrentThreadControl()->Id(); }

std::shared_ptr<ThreadControl> FindThread(ThreadId id)
{
    Registry& r = Reg();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.threads.find(id);
    return it == r.threads.end() ? nullptr : it->second;
}

bool PostToThread(ThreadId id, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam)
{
    auto control = FindThread(id);
    if (!control) return false;
    control->Queue().Post(Message{0, msg, wParam, lParam, 0});
    return true;
}

bool PeekMessage(Message& out, MessageFilter filter, bool bRemove)
{
    auto control = CurrentThreadControl();
    control->ParkWhileSuspended();
    return control->Queue().Peek(out, filter, bRemove);
}

bool GetMessage(Message& out, MessageFilter filter)
{
    auto control = CurrentThreadControl();
    control->ParkWhileSuspended();
    bool bGot = control->Queue().Get(out, filter);
    // This parks again after Get, so a thread suspended while blocked in Get does not go on with
    // the message.
    control->ParkWhileSuspended();
    return bGot;
}

void PostQuit(int nExitCode)
{
    // The double cast sign-extends the exit code. For example, -1 becomes a wParam with all bits
    // set.
    CurrentThreadControl()->Queue().Post(
        Message{0, kMsgQuit, static_cast<std::uintptr_t>(static_cast<std::intptr_t>(nExitCode)), 0, 0});
}

void SafePoint() { CurrentThreadControl()->ParkWhileSuspended(); }

void SleepMs(std::uint32_t ms)
{
    SafePoint();
    // When CurrentSleeper gives a sleeper, it does the waiting instead of the system calls below.
    if (Sleeper sleeper = CurrentSleeper()) {
        sleeper(ms);
    } else if (ms == 0) {
        std::this_thread::yield();
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    SafePoint();
}

}  // namespace platform
