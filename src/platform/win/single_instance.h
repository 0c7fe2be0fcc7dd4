#pragma once
// One running player per user: a lock file in the user's runtime folder
// holding the process id of the player that owns it.
#include <string>
#include <sys/types.h>

namespace platform {

class SingleInstanceLock {
public:
    // Takes the lock named name; Owned() tells whether it was taken.
    explicit SingleInstanceLock(const std::string& name);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // False when the lock file cannot be made (no runtime folder, or one
    // that cannot be written): then nobody can tell whether a copy runs.
    bool Usable() const { return m_fd >= 0; }
    bool Owned() const { return m_fd >= 0 && m_bOwned; }
    // The process id the lock file names (0 when unknown).
    pid_t OwnerPid() const;
    // The other process that holds the lock file open under the id the file
    // names; 0 when there is none to be found.
    pid_t FindOwner() const;

    enum class TakeOverResult {
        Taken,     // the owner ended and the lock is ours
        NoOwner,   // no process to end could be found; the lock is not ours
        Failed,    // the owner did not let go even when killed
    };
    // Asks the owner to end (SIGTERM), gives it nGraceMs to let go of the
    // lock, then kills it (SIGKILL, which also ends a stopped process) and
    // waits up to nKillWaitMs more.
    TakeOverResult TakeOver(int nGraceMs, int nKillWaitMs);
    const std::string& Path() const { return m_strPath; }

private:
    bool TryTake();
    bool WaitToTake(int nWaitMs);

    std::string m_strPath;
    int m_fd = -1;
    bool m_bOwned = false;
};

}  // namespace platform
