/*
 * The handler only stores to lock-free atomics: a counter that TakeCloseSignal swaps back to zero,
 * so any number of requests reads as one, and a flag that CloseSignalReceived reads and nothing
 * clears.
 */
#include "platform/win/close_signal.h"

#include <atomic>
#include <csignal>

namespace platform {
namespace {

std::atomic<int> s_nRequests{0};
std::atomic<bool> s_bReceived{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "the signal handler needs lock-free values");

void OnCloseSignal(int)
{
    s_bReceived.store(true);
    s_nRequests.fetch_add(1);
}

}  // namespace

void InstallCloseSignalHandlers()
{
    struct sigaction action {};
    action.sa_handler = OnCloseSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART resumes system calls that the signal interrupted instead of failing them.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool CloseSignalReceived() { return s_bReceived.load(); }

bool TakeCloseSignal()
{
    int n = s_nRequests.load();
    while (n > 0) {
        if (s_nRequests.compare_exchange_weak(n, 0)) return true;
    }
    return false;
}

}  // namespace platform
