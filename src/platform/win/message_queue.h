#pragma once
// One thread's message queue: messages posted to the thread and to its
// windows, and calls that other threads make into it (a send blocks its
// sender until the owner thread has run it).
#include "platform/win/messages.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

// A second source of messages beside posts: the window service turns display
// events into posted messages.
class EventPump {
public:
    virtual ~EventPump() = default;
    // Moves the waiting events into the queue (owner thread).
    virtual void Pump() = 0;
    // Waits up to ms for an event or a Wake (owner thread).
    virtual void WaitForEvents(int ms) = 0;
    // Ends a WaitForEvents early (any thread; the queue's lock is held).
    virtual void Wake() = 0;
};

// Messages in [first, last] are taken; first = last = 0 takes every message.
// A window other than 0 takes only that window's messages. kMsgQuit always
// matches.
struct MessageFilter {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    WindowId window = 0;
    bool Matches(const Message& m) const;
};

class MessageQueue {
public:
    MessageQueue() = default;
    MessageQueue(const MessageQueue&) = delete;
    MessageQueue& operator=(const MessageQueue&) = delete;

    void Post(Message m);

    // Owner thread: serves waiting calls, pumps events, then takes the first
    // matching message (removing it when bRemove is set).
    bool Peek(Message& out, MessageFilter filter, bool bRemove);
    // Owner thread: waits for a matching message, serving calls meanwhile;
    // false when it is kMsgQuit (which is removed as well).
    bool Get(Message& out, MessageFilter filter);
    // Owner thread: waits until a post, call or event arrives, or ms pass
    // (ms < 0: no limit unless an event pump is attached).
    void WaitForWork(int ms);
    // The same, but posts do not end the wait: a modal loop leaves them
    // queued until it is over.
    void WaitForCalls(int ms);

    // Any other thread: runs the work on the owner thread at its next peek,
    // get or modal loop and returns its result; 0 at once when calls are
    // refused, or as soon as they become refused while waiting.
    std::intptr_t Call(std::function<std::intptr_t()> work);
    // Runs the task on the owner thread without waiting; false when refused.
    bool PostTask(std::function<void()> task);
    // Owner thread: runs the calls and tasks waiting now; true when any ran.
    bool ServeCalls();

    // Shutdown: waiting senders get 0 at once and new calls are refused.
    void RefuseCalls();
    // A new window service on the thread takes calls again.
    void AcceptCalls();
    bool AcceptsCalls() const;

    // Owner thread; null detaches. The pump must outlive its attachment.
    void AttachPump(EventPump* pPump);
    // Wakes the owner from WaitForWork.
    void Wake();
    // Drops the posted messages for one window (it has been destroyed).
    void DiscardWindowMessages(WindowId window);

private:
    struct PendingCall {
        std::function<std::intptr_t()> work;
        std::intptr_t result = 0;
        bool bDone = false;
        bool bAbandoned = false;
    };

    bool HasWorkLocked(MessageFilter filter) const;
    template <class Pred>
    void WaitUntil(std::unique_lock<std::mutex>& lock, int ms, Pred ready);
    void WakeLocked();

    mutable std::mutex m_Mutex;
    std::condition_variable m_WorkArrived;
    std::condition_variable m_CallDone;
    std::deque<Message> m_Posted;
    std::deque<std::shared_ptr<PendingCall>> m_Calls;
    std::vector<std::shared_ptr<PendingCall>> m_Running;
    EventPump* m_pPump = nullptr;
    bool m_bAcceptCalls = true;
};

}  // namespace platform
