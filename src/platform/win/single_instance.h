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

    bool Owned() const { return m_fd >= 0 && m_bOwned; }
    // The process id the lock file names (0 when unknown).
    pid_t OwnerPid() const;
    // Asks the owner to end (SIGTERM), waits up to nWaitMs for the lock,
    // then tries to take it again; true when it is ours now.
    bool TakeOver(int nWaitMs);
    const std::string& Path() const { return m_strPath; }

private:
    bool TryTake();

    std::string m_strPath;
    int m_fd = -1;
    bool m_bOwned = false;
};

}  // namespace platform
