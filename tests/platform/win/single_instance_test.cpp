/*
 * Tests a per-name lock that only one holder can own inside the runtime folder, and how a later
 * holder finds the owner, ends it and takes the lock. Each test points XDG_RUNTIME_DIR at a fresh
 * pid-named folder through cRuntimeFolder, which puts the earlier value back when it goes out of
 * scope. Locks are built only after that folder is set. Child holders come from
 * testenv::StartFirstCopy and are reaped with EndingSignal, so a test can tell whether the
 * take-over had to kill them.
 */
#include "platform/win/single_instance.h"

#include "support/first_copy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::SingleInstanceLock;

// Points the runtime folder at a folder of the test for its lifetime.
class cRuntimeFolder {
public:
    // Records whether the variable existed at all, so the destructor can tell an unset variable
    // from one set to an empty string; the overwrite flag 1 replaces any value already there.
    explicit cRuntimeFolder(const std::string& strFolder) : m_strFolder(strFolder)
    {
        const char* szOld = std::getenv("XDG_RUNTIME_DIR");
        m_bHadOld = szOld != nullptr;
        if (szOld) m_strOld = szOld;
        ::setenv("XDG_RUNTIME_DIR", strFolder.c_str(), 1);
    }
    ~cRuntimeFolder()
    {
        // Restores the exact earlier state, including leaving the variable unset when it was unset
        // before.
        if (m_bHadOld)
            ::setenv("XDG_RUNTIME_DIR", m_strOld.c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }

private:
    std::string m_strFolder, m_strOld;
    bool m_bHadOld = false;
};

// The pid suffix keeps parallel runs of the test binary out of each other's folders. remove_all
// first clears whatever an interrupted earlier run left, so a stale lock file cannot make a fresh
// lock look taken.
std::string PrivateFolder(const char* szName)
{
    const std::string strFolder =
        std::filesystem::temp_directory_path() / (std::string(szName) + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(strFolder);
    std::filesystem::create_directories(strFolder);
    return strFolder;
}

// The signal that ended the child, 0 when it ended otherwise, -1 while it runs.
int EndingSignal(pid_t pid, bool bWait)
{
    int status = 0;
    // With bWait false, WNOHANG makes waitpid return 0 for a running child, so r differs from pid
    // and -1 comes back; with bWait true the call blocks and reaps the child.
    pid_t r = ::waitpid(pid, &status, bWait ? 0 : WNOHANG);
    if (r != pid) return -1;
    // A child that exited on its own gives 0, whatever its exit code.
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

}  // namespace

TEST(SingleInstance, ASecondPlayerFindsTheFirstAndCanTakeOver)
{
    const std::string strFolder = PrivateFolder("lock");
    cRuntimeFolder runtime(strFolder);

    // Held through a pointer so it can be released in the middle of the test with reset.
    auto first = std::make_unique<SingleInstanceLock>("test-player");
    EXPECT_TRUE(first->Owned());
    SingleInstanceLock second("test-player");
    EXPECT_TRUE(second.Usable());
    EXPECT_FALSE(second.Owned());
    // Both locks live in this process, so the pid read back as owner is our own.
    EXPECT_EQ(second.OwnerPid(), ::getpid());
    // The holder is this very process: there is nobody to end.
    EXPECT_EQ(second.FindOwner(), 0);
    // The first player ends (here: lets go); the second takes the lock.
    first.reset();
    EXPECT_EQ(second.TakeOver(500, 500), SingleInstanceLock::TakeOverResult::Taken);
    EXPECT_TRUE(second.Owned());
    // A different name uses a separate lock, so it is owned even while "test-player" is held.
    SingleInstanceLock other("another-game");
    EXPECT_TRUE(other.Owned());

    std::filesystem::remove_all(strFolder);
}

TEST(SingleInstance, AFirstCopyIsEndedForCertainWhateverItsState)
{
    struct Case {
        const char* szName;
        int nStateSignal;  // sent to the first copy before the take-over (0: none)
        int nEndingSignal;  // 0: it ended by itself
    };
    // A stopped copy cannot act on a request to end, so the take-over can only end it with
    // SIGKILL; the running copy ends by itself and gives 0.
    const Case cases[] = {
        {"a first copy that ends when asked", 0, 0},
        {"a stopped first copy", SIGSTOP, SIGKILL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const std::string strFolder = PrivateFolder("lock_takeover");
        cRuntimeFolder runtime(strFolder);
        pid_t first = testenv::StartFirstCopy("test-player");
        ASSERT_GT(first, 0);
        if (c.nStateSignal) ::kill(first, c.nStateSignal);

        SingleInstanceLock second("test-player");
        ASSERT_FALSE(second.Owned());
        EXPECT_EQ(second.FindOwner(), first);
        EXPECT_EQ(second.TakeOver(300, 5000), SingleInstanceLock::TakeOverResult::Taken);
        EXPECT_TRUE(second.Owned());
        // The blocking wait also reaps the child, so no child is left over for the next case.
        EXPECT_EQ(EndingSignal(first, true), c.nEndingSignal);
        std::filesystem::remove_all(strFolder);
    }
}

TEST(SingleInstance, AHolderTheLockFileDoesNotNameIsLeftAlone)
{
    const std::string strFolder = PrivateFolder("lock_unnamed");
    cRuntimeFolder runtime(strFolder);
    pid_t first = testenv::StartFirstCopy("test-player");
    ASSERT_GT(first, 0);
    SingleInstanceLock second("test-player");
    ASSERT_FALSE(second.Owned());
    // The file names a process that does not hold the lock (init).
    for (const char* szNamed : {"1\n", "0\n", "garbage"}) {
        SCOPED_TRACE(szNamed);
        // The file is rewritten in place, under the same path, while the child keeps holding its
        // lock.
        ASSERT_EQ(::truncate(second.Path().c_str(), 0), 0);
        FILE* f = std::fopen(second.Path().c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(szNamed, f);
        std::fclose(f);
        EXPECT_EQ(second.FindOwner(), 0);
        EXPECT_EQ(second.TakeOver(100, 100), SingleInstanceLock::TakeOverResult::NoOwner);
        EXPECT_FALSE(second.Owned());
        // The non-blocking check shows that the real holder was never signalled.
        EXPECT_EQ(EndingSignal(first, false), -1);
    }
    ::kill(first, SIGKILL);
    EndingSignal(first, true);
    std::filesystem::remove_all(strFolder);
}

TEST(SingleInstance, ARuntimeFolderThatCannotHoldTheLockLeavesItUnusable)
{
    const std::string strFolder = PrivateFolder("lock_unusable");
    const std::string strReadOnly = strFolder + "/read-only";
    std::filesystem::create_directories(strReadOnly);
    // Owner read and exec only: the folder can be listed and entered, but no file can be created
    // in it.
    std::filesystem::permissions(strReadOnly, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    for (const std::string& strRuntime : {strFolder + "/missing", strReadOnly}) {
        SCOPED_TRACE(strRuntime);
        cRuntimeFolder runtime(strRuntime);
        SingleInstanceLock lock("test-player");
        // A read-only folder can still be written by a privileged user.
        if (strRuntime == strReadOnly && ::geteuid() == 0) continue;
        EXPECT_FALSE(lock.Usable());
        EXPECT_FALSE(lock.Owned());
        EXPECT_EQ(lock.FindOwner(), 0);
        EXPECT_EQ(lock.TakeOver(100, 100), SingleInstanceLock::TakeOverResult::NoOwner);
    }
    // Write permission is given back so remove_all can delete the folder and anything made inside
    // it.
    std::filesystem::permissions(strReadOnly, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(strFolder);
}
