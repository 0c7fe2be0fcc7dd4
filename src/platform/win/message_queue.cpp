/*
 * One thread's queue of posted messages and of calls that other threads make into it. Post stamps
 * a message and appends it, and Call or PostTask queue a PendingCall; both wake the owner through
 * the condition variable and any attached pump. The owner's Peek serves calls first, then pumps
 * display events, then searches the posts. Waits go through WaitUntil: without a pump they block
 * on the condition variable, and with one they return after at most PUMP_WAIT_MS, so every waiting
 * loop must check again. RefuseCalls marks queued and running calls abandoned, so their senders
 * wake with 0.
 */
#include "platform/win/message_queue.h"

#include "platform/win/clock.h"

#include <algorithm>
#include <chrono>

namespace platform {
namespace {

// With an event pump attached the owner never sleeps longer than this, so
// close requests from signals are seen at once.
constexpr int PUMP_WAIT_MS = 10;

}  // namespace

bool MessageFilter::Matches(const Message& m) const
{
    // Quit passes any window or range, so a loop filtered to one window still ends on it.
    if (m.id == kMsgQuit) return true;
    if (window != 0 && m.window != window) return false;
    // The window test comes first: the filter {0, 0, 5} takes every message for window 5.
    if (first == 0 && last == 0) return true;
    return m.id >= first && m.id <= last;
}

void MessageQueue::Post(Message m)
{
    m.time = MillisecondClock();
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Posted.push_back(m);
    WakeLocked();
}

bool MessageQueue::Peek(Message& out, MessageFilter filter, bool bRemove)
{
    // Calls run before the search, so a sender is unblocked even by a loop that only peeks;
    // pumping next lets events that arrive now be found in this same peek.
    ServeCalls();
    EventPump* pPump;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        pPump = m_pPump;
    }
    // The lock is released before Pump, which moves events into this queue.
    if (pPump) pPump->Pump();
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto it = std::find_if(m_Posted.begin(), m_Posted.end(),
                           [&](const Message& m) { return filter.Matches(m); });
    if (it == m_Posted.end()) return false;
    out = *it;
    if (bRemove) m_Posted.erase(it);
    return true;
}

bool MessageQueue::Get(Message& out, MessageFilter filter)
{
    for (;;) {
        // A quit is removed like any match but ends the loop with false.
        if (Peek(out, filter, true)) return out.id != kMsgQuit;
        std::unique_lock<std::mutex> lock(m_Mutex);
        // With a pump this returns after at most 10 ms even with nothing to do, so the loop peeks
        // again.
        WaitUntil(lock, -1, [&] { return HasWorkLocked(filter); });
    }
}

template <class Pred>
void MessageQueue::WaitUntil(std::unique_lock<std::mutex>& lock, int ms, Pred ready)
{
    if (ready()) return;
    EventPump* pPump = m_pPump;
    if (pPump) {
        lock.unlock();
        // No limit or 250 ms both become 10 ms, and 3 ms stays 3 ms.
        pPump->WaitForEvents(ms < 0 || ms > PUMP_WAIT_MS ? PUMP_WAIT_MS : ms);
        return;
    }
    if (ms < 0) {
        m_WorkArrived.wait(lock, ready);
    } else {
        m_WorkArrived.wait_for(lock, std::chrono::milliseconds(ms), ready);
    }
}

void MessageQueue::WaitForWork(int ms)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    WaitUntil(lock, ms, [&] { return HasWorkLocked(MessageFilter{}); });
}

void MessageQueue::WaitForCalls(int ms)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    WaitUntil(lock, ms, [&] { return !m_Calls.empty(); });
}

std::intptr_t MessageQueue::Call(std::function<std::intptr_t()> work)
{
    auto call = std::make_shared<PendingCall>();
    call->work = std::move(work);
    std::unique_lock<std::mutex> lock(m_Mutex);
    if (!m_bAcceptCalls) return 0;
    m_Calls.push_back(call);
    WakeLocked();
    // The shared_ptr keeps the call alive after RefuseCalls clears the queue.
    m_CallDone.wait(lock, [&] { return call->bDone || call->bAbandoned; });
    // A call abandoned while it runs gives 0 even if it completes.
    return call->bDone && !call->bAbandoned ? call->result : 0;
}

bool MessageQueue::PostTask(std::function<void()> task)
{
    auto call = std::make_shared<PendingCall>();
    call->work = [t = std::move(task)]() -> std::intptr_t {
        t();
        return 0;
    };
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_bAcceptCalls) return false;
    m_Calls.push_back(call);
    WakeLocked();
    return true;
}

bool MessageQueue::ServeCalls()
{
    bool bAny = false;
    for (;;) {
        std::shared_ptr<PendingCall> call;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (m_Calls.empty()) break;
            call = m_Calls.front();
            m_Calls.pop_front();
            // Listing the running call lets RefuseCalls abandon it as well.
            m_Running.push_back(call);
        }
        auto finish = [&](std::intptr_t result) {
            {
                std::lock_guard<std::mutex> lock(m_Mutex);
                call->result = result;
                call->bDone = true;
                m_Running.erase(std::find(m_Running.begin(), m_Running.end(), call));
            }
            m_CallDone.notify_all();
        };
        try {
            finish(call->work());
        } catch (...) {
            finish(0);
            throw;
        }
        bAny = true;
    }
    return bAny;
}

void MessageQueue::RefuseCalls()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_bAcceptCalls = false;
        for (auto& call : m_Calls) call->bAbandoned = true;
        for (auto& call : m_Running) call->bAbandoned = true;
        // Cleared calls never run, and their senders wake with 0.
        m_Calls.clear();
    }
    m_CallDone.notify_all();
}

void MessageQueue::AcceptCalls()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_bAcceptCalls = true;
}

bool MessageQueue::AcceptsCalls() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_bAcceptCalls;
}

void MessageQueue::AttachPump(EventPump* pPump)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_pPump = pPump;
}

void MessageQueue::Wake()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    WakeLocked();
}

void MessageQueue::DiscardWindowMessages(WindowId window)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::erase_if(m_Posted, [&](const Message& m) { return m.window == window; });
}

bool MessageQueue::HasWorkLocked(MessageFilter filter) const
{
    if (!m_Calls.empty()) return true;
    return std::any_of(m_Posted.begin(), m_Posted.end(), [&](const Message& m) { return filter.Matches(m); });
}

void MessageQueue::WakeLocked()
{
    // EventPump::Wake is called with the queue's lock held.
    if (m_pPump) m_pPump->Wake();
    m_WorkArrived.notify_all();
}

}  // namespace platform
