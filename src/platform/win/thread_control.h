#pragma once
// Every thread known to the platform: its id, its message queue and its
// cooperative suspension. A suspended thread parks at its next safe point
// (sleep, peek, get, send, or a safe point the game calls at frame start);
// nothing is ever stopped from outside.
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

namespace platform {

class ThreadControl {
public:
    explicit ThreadControl(ThreadId id) : m_Id(id) {}
    ThreadControl(const ThreadControl&) = delete;
    ThreadControl& operator=(const ThreadControl&) = delete;

    ThreadId Id() const { return m_Id; }
    MessageQueue& Queue() { return m_Queue; }

    // Suspensions count: as many resumes as suspends let the thread go on.
    void Suspend();
    // False when the thread was not suspended.
    bool Resume();
    void ResumeFully();
    int SuspendCount() const { return m_nSuspend.load(); }
    // Called by the thread itself: waits while it is suspended.
    void ParkWhileSuspended();

private:
    const ThreadId m_Id;
    MessageQueue m_Queue;
    std::atomic<int> m_nSuspend{0};
    std::mutex m_ParkMutex;
    std::condition_variable m_Resumed;
};

// The calling thread's control; a thread the platform did not start gets one
// (with its queue) on first use, dropped again when the thread ends.
std::shared_ptr<ThreadControl> CurrentThreadControl();
ThreadId CurrentThreadId();
// Null when no running thread has that id.
std::shared_ptr<ThreadControl> FindThread(ThreadId id);

// A control for a thread about to start, registered at once so that posts to
// it are kept until it runs.
std::shared_ptr<ThreadControl> RegisterNewThread();
// Makes the control the calling thread's own (the first thing a started
// thread does); it is unregistered when the thread ends.
void BindCurrentThread(std::shared_ptr<ThreadControl> control);
void UnregisterThread(ThreadId id);

// Posts a message to a thread's queue; false when no such thread runs.
bool PostToThread(ThreadId id, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam);
// The calling thread's queue, each a safe point.
bool PeekMessage(Message& out, MessageFilter filter, bool bRemove);
bool GetMessage(Message& out, MessageFilter filter);
// Posts kMsgQuit with the exit code to the calling thread.
void PostQuit(int nExitCode);

// Parks the calling thread while it is suspended.
void SafePoint();
// Sleeps the calling thread; a safe point before and after.
void SleepMs(std::uint32_t ms);

}  // namespace platform
