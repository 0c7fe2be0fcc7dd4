#include "platform/win/box_process.h"

#include <atomic>
#include <csignal>
#include <mutex>
#include <new>

#include <pthread.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace platform {
namespace {

// Boxes open at once: one per thread that asks, and the window thread asks
// for all the others, so a few are plenty. A box beyond them still ends with
// the player and with a Ctrl-C, only a signal to the player alone misses it.
constexpr int BOX_SLOTS = 8;

// Shared with the forked box processes, so that each can say who it is.
struct BoxSlot {
    std::atomic<int> bTaken;
    std::atomic<pid_t> child;
};
struct SharedBoxes {
    std::atomic<int> bEnded;
    BoxSlot slots[BOX_SLOTS];
};
static_assert(std::atomic<pid_t>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "box processes and the signal handler need lock-free values");

std::atomic<SharedBoxes*> s_pShared{nullptr};
std::once_flag s_Prepared;
// The player's own process, as the forked copy of this memory remembers it.
pid_t s_ParentPid = 0;

thread_local int t_nBoxDepth = 0;
thread_local int t_nSlot = -1;

// Runs in the forked process, where only async-signal-safe calls are
// allowed.
void OnForkedChild()
{
    if (t_nBoxDepth == 0) return;
    struct sigaction deflt {};
    deflt.sa_handler = SIG_DFL;
    sigemptyset(&deflt.sa_mask);
    sigaction(SIGINT, &deflt, nullptr);
    sigaction(SIGTERM, &deflt, nullptr);
    sigset_t ends;
    sigemptyset(&ends);
    sigaddset(&ends, SIGINT);
    sigaddset(&ends, SIGTERM);
    sigprocmask(SIG_UNBLOCK, &ends, nullptr);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The player may have ended before the line above.
    if (getppid() != s_ParentPid) _exit(1);
    SharedBoxes* pShared = s_pShared.load();
    if (!pShared) return;
    if (t_nSlot >= 0) pShared->slots[t_nSlot].child.store(getpid());
    // Read after the own number is stored, as the handler reads the numbers
    // after it marks the end: one of the two sees the other.
    if (pShared->bEnded.load()) _exit(1);
}

void Prepare()
{
    s_ParentPid = getpid();
    void* p = mmap(nullptr, sizeof(SharedBoxes), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (p != MAP_FAILED) s_pShared.store(new (p) SharedBoxes{});
    pthread_atfork(nullptr, nullptr, OnForkedChild);
}

}  // namespace

void PrepareBoxProcesses() { std::call_once(s_Prepared, Prepare); }

BoxProcessScope::BoxProcessScope() : m_nSlot(-1)
{
    PrepareBoxProcesses();
    ++t_nBoxDepth;
    SharedBoxes* pShared = s_pShared.load();
    if (!pShared || t_nSlot >= 0) return;
    for (int i = 0; i < BOX_SLOTS; ++i) {
        int nFree = 0;
        if (pShared->slots[i].bTaken.compare_exchange_strong(nFree, 1)) {
            m_nSlot = t_nSlot = i;
            return;
        }
    }
}

BoxProcessScope::~BoxProcessScope()
{
    --t_nBoxDepth;
    if (m_nSlot < 0) return;
    SharedBoxes* pShared = s_pShared.load();
    // The box process has been waited for: its number is no longer its own.
    pShared->slots[m_nSlot].child.store(0);
    pShared->slots[m_nSlot].bTaken.store(0);
    t_nSlot = -1;
}

void EndBoxProcesses() noexcept
{
    SharedBoxes* pShared = s_pShared.load();
    if (!pShared) return;
    pShared->bEnded.store(1);
    for (BoxSlot& slot : pShared->slots) {
        const pid_t child = slot.child.load();
        if (child > 0) kill(child, SIGTERM);
    }
}

}  // namespace platform
