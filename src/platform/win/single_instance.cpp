/*
 * Keeps one process per user and name by holding an exclusive flock on a lock file in the runtime
 * folder. The constructor opens or creates the file and tries the lock once. The owner writes its
 * process id into the file so a later process can find it. TakeOver checks through /proc that this
 * id still has the file open, then sends SIGTERM, waits, sends SIGKILL, and waits again. The
 * destructor unlocks and closes the file.
 */
#include "platform/win/single_instance.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {

std::string RuntimeFolder()
{
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    // An unset or empty XDG_RUNTIME_DIR falls back to /tmp.
    if (dir && *dir) return dir;
    return "/tmp";
}

}  // namespace

SingleInstanceLock::SingleInstanceLock(const std::string& name)
{
    // The user id keeps users apart in a shared folder. For example, name "player", uid 1000 and
    // XDG_RUNTIME_DIR /run/user/1000 give /run/user/1000/player-1000.lock.
    m_strPath = RuntimeFolder() + "/" + name + "-" + std::to_string(::getuid()) + ".lock";
    // O_CLOEXEC keeps programs started by exec from inheriting the descriptor and with it the
    // lock.
    m_fd = ::open(m_strPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd >= 0) TryTake();
}

SingleInstanceLock::~SingleInstanceLock()
{
    if (m_fd < 0) return;
    if (m_bOwned) ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
}

bool SingleInstanceLock::TryTake()
{
    // LOCK_NB makes the call return at once when another process holds the lock.
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) return false;
    m_bOwned = true;
    // The id only tells a later player whom to ask to end; the lock itself
    // is the flock, so a failed write changes nothing.
    std::string pid = std::to_string(::getpid()) + "\n";
    // Truncating first clears what the previous owner wrote.
    if (::ftruncate(m_fd, 0) == 0) (void)!::pwrite(m_fd, pid.data(), pid.size(), 0);
    return true;
}

pid_t SingleInstanceLock::OwnerPid() const
{
    if (m_fd < 0) return 0;
    char buf[32] = {};
    // At most 31 bytes are read, so buf always keeps a terminating zero.
    ssize_t n = ::pread(m_fd, buf, sizeof buf - 1, 0);
    if (n <= 0) return 0;
    long v = std::strtol(buf, nullptr, 10);
    return v > 0 ? static_cast<pid_t>(v) : 0;
}

pid_t SingleInstanceLock::FindOwner() const
{
    const pid_t owner = OwnerPid();
    // The process's own id gives 0, so TakeOver never signals itself.
    if (owner <= 0 || owner == ::getpid()) return 0;
    // The file may name a process that has ended and whose id was given to
    // another: only a process with the lock file open is the owner.
    std::error_code ec;
    // The links under /proc/<pid>/fd hold resolved absolute paths, so the lock path is made
    // canonical before the two are compared.
    const std::filesystem::path lockFile = std::filesystem::canonical(m_strPath, ec);
    if (ec) return 0;
    const std::filesystem::path fds = "/proc/" + std::to_string(owner) + "/fd";
    for (std::filesystem::directory_iterator it(fds, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ecLink;
        // A link that cannot be read gives an empty path, which never matches.
        if (std::filesystem::read_symlink(it->path(), ecLink) == lockFile) return owner;
    }
    return 0;
}

bool SingleInstanceLock::WaitToTake(int nWaitMs)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(nWaitMs);
    do {
        if (TryTake()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < deadline);
    // One more try after the deadline takes a lock that was freed during the last sleep. With
    // nWaitMs 0 this still makes two tries.
    return TryTake();
}

SingleInstanceLock::TakeOverResult SingleInstanceLock::TakeOver(int nGraceMs, int nKillWaitMs)
{
    if (m_fd < 0) return TakeOverResult::NoOwner;
    if (TryTake()) return TakeOverResult::Taken;
    const pid_t owner = FindOwner();
    if (owner == 0) return TakeOverResult::NoOwner;
    ::kill(owner, SIGTERM);
    if (WaitToTake(nGraceMs)) return TakeOverResult::Taken;
    ::kill(owner, SIGKILL);
    return WaitToTake(nKillWaitMs) ? TakeOverResult::Taken : TakeOverResult::Failed;
}

}  // namespace platform
