#pragma once
// SDL shows a box of the desktop in a process of its own, forked from the
// thread that asks and waited for there. Such a process must not outlive the
// player, and a close signal must not wait for a person to answer it:
// - a process forked while a box is shown takes the default action of
//   SIGINT and SIGTERM (a Ctrl-C to the terminal ends it with the player),
//   and is killed by the system when the thread that forked it ends;
// - a close signal ends the box processes that are open, and any box process
//   that starts after it ends at once.
namespace platform {

// Marks the calling thread as showing a box for as long as it lives.
class BoxProcessScope {
public:
    BoxProcessScope();
    ~BoxProcessScope();
    BoxProcessScope(const BoxProcessScope&) = delete;
    BoxProcessScope& operator=(const BoxProcessScope&) = delete;

private:
    int m_nSlot;
};

// Prepares what the signal handler uses; called before the handlers are
// installed, so that the handler allocates nothing.
void PrepareBoxProcesses();

// From a signal handler: ends every box process, now and from now on.
void EndBoxProcesses() noexcept;

}  // namespace platform
