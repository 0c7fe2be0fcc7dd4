/*
 * Keeps one process-wide table from window numbers to procedures and their owner threads, guarded
 * by a single mutex that is never destroyed. Lookups copy out a shared pointer to the entry under
 * the lock, so procedures run with the lock released. A send from the owner thread calls the
 * procedure at once; from any other thread it is queued as a call on the owner's queue, and the
 * sender waits and parks while suspended before and after. Unregistering drops the entry, clears
 * its alive flag and discards the messages still posted to it.
 */
#include "platform/win/window_registry.h"

#include "platform/win/thread_control.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace platform {
namespace {

struct WindowEntry {
    WindowId id = 0;
    ThreadId owner = 0;
    WindowProcedure proc;
    // Cleared by UnregisterWindow; a call queued earlier still holds the entry and reads this to
    // return 0 instead of running the procedure.
    std::atomic<bool> bAlive{true};
};

struct Registry {
    std::mutex mutex;
    std::unordered_map<WindowId, std::shared_ptr<WindowEntry>> windows;
    WindowId nextId = 1;
};

// Never destroyed: threads left running at exit may still send.
Registry& Reg()
{
    static Registry* s_pRegistry = new Registry;
    return *s_pRegistry;
}

std::shared_ptr<WindowEntry> Find(WindowId window)
{
    // Ids are never 0, so 0 is answered without taking the lock.
    if (window == 0) return nullptr;
    Registry& r = Reg();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.windows.find(window);
    return it == r.windows.end() ? nullptr : it->second;
}

}  // namespace

WindowId RegisterWindow(WindowProcedure proc)
{
    auto entry = std::make_shared<WindowEntry>();
    entry->owner = CurrentThreadId();
    entry->proc = std::move(proc);
    Registry& r = Reg();
    std::lock_guard<std::mutex> lock(r.mutex);
    while (r.nextId == 0 || r.windows.count(r.nextId)) ++r.nextId;
    // Skips 0 and ids still in use, so after the counter wraps to 0 the next id is 1, or the first
    // free one above it.
    entry->id = r.nextId++;
    r.windows[entry->id] = entry;
    return entry->id;
}

void UnregisterWindow(WindowId window)
{
    std::shared_ptr<WindowEntry> entry;
    {
        Registry& r = Reg();
        std::lock_guard<std::mutex> lock(r.mutex);
        auto it = r.windows.find(window);
        if (it == r.windows.end()) return;
        entry = it->second;
        r.windows.erase(it);
    }
    // Set outside the lock: a call already queued on the owner finds false and returns 0.
    entry->bAlive.store(false);
    if (auto control = FindThread(entry->owner)) control->Queue().DiscardWindowMessages(window);
}

bool IsWindow(WindowId window) { return Find(window) != nullptr; }

ThreadId WindowThread(WindowId window)
{
    auto entry = Find(window);
    return entry ? entry->owner : 0;
}

std::intptr_t SendMessage(WindowId window, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam)
{
    auto entry = Find(window);
    if (!entry) return 0;
    auto self = CurrentThreadControl();
    if (entry->owner == self->Id()) return entry->proc(msg, wParam, lParam);
    auto owner = FindThread(entry->owner);
    if (!owner) return 0;
    self->ParkWhileSuspended();
    // The lambda holds its own shared pointer, so the entry outlives an unregister that happens
    // while the call waits.
    std::intptr_t result = owner->Queue().Call([entry, msg, wParam, lParam]() -> std::intptr_t {
        return entry->bAlive.load() ? entry->proc(msg, wParam, lParam) : 0;
    });
    self->ParkWhileSuspended();
    return result;
}

bool PostMessage(WindowId window, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam)
{
    auto entry = Find(window);
    if (!entry) return false;
    auto owner = FindThread(entry->owner);
    if (!owner) return false;
    owner->Queue().Post(Message{window, msg, wParam, lParam, 0});
    return true;
}

std::intptr_t DispatchMessage(const Message& m)
{
    auto entry = Find(m.window);
    // Only the owner thread runs the procedure; a message for a destroyed window gives 0.
    if (!entry || entry->owner != CurrentThreadId()) return 0;
    return entry->proc(m.id, m.wParam, m.lParam);
}

void RefuseSendsToCurrentThread() { CurrentThreadControl()->Queue().RefuseCalls(); }

void AcceptSendsToCurrentThread() { CurrentThreadControl()->Queue().AcceptCalls(); }

}  // namespace platform
