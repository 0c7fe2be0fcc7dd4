/*
 * Starts the player as a child process with posix_spawn, with its standard input on a pipe the
 * test writes to and its output and error in numbered files of the current folder, then lets a
 * test send it lines, signal it and wait for its exit status. The free functions read the report
 * log a run leaves in a test folder, count a line in it, poll until a count is reached, copy the
 * sample game in and look for sanitizer reports. A process that Wait has not reaped is killed with
 * SIGKILL by the destructor.
 */
#include "player_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace apptest {

namespace fs = std::filesystem;

namespace {

std::string ReadText(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The name with its "=", so bare names and full entries compare alike: "PATH=/bin" gives "PATH=",
// and "SDL_VIDEODRIVER" gives "SDL_VIDEODRIVER=".
std::string NameOf(const std::string& strEntry) { return strEntry.substr(0, strEntry.find('=')) + "="; }

}  // namespace

cPlayerProcess::cPlayerProcess(const std::string& strExe, const std::vector<std::string>& vecArgs,
                               const std::string& strRuntime, const std::vector<std::string>& vecEnv,
                               bool bOwnGroup)
{
    const fs::path cwd = fs::current_path();
    // Files of its own: two copies in one folder must not write over each
    // other's output.
    static std::atomic<int> s_nStarted{0};
    // The counter is shared by every start in the test run, so the first player writes
    // player_stdout_1.txt, the next player_stdout_2.txt.
    const std::string strNumber = std::to_string(++s_nStarted);
    m_strOut = (cwd / ("player_stdout_" + strNumber + ".txt")).string();
    m_strErr = (cwd / ("player_stderr_" + strNumber + ".txt")).string();
    std::vector<std::string> env{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                 "XDG_RUNTIME_DIR=" + (strRuntime.empty() ? cwd.string() : strRuntime)};
    std::vector<std::string> left;
    for (const std::string& e : vecEnv) {
        // Each vecEnv entry first drops the default of its name. With a value it replaces that
        // default; a bare name goes to left, so the test's own variable of that name is kept out
        // below as well.
        std::erase_if(env, [&](const std::string& s) { return NameOf(s) == NameOf(e); });
        if (e.find('=') != std::string::npos) {
            env.push_back(e);
        } else {
            left.push_back(NameOf(e));
        }
    }
    for (char** e = environ; *e; ++e) {
        const std::string s = *e;
        // The test's own SDL_, XDG_RUNTIME_DIR and DISPLAY settings never pass through, so only
        // the defaults or vecEnv set them.
        if (s.rfind("SDL_", 0) == 0 || s.rfind("XDG_RUNTIME_DIR=", 0) == 0 || s.rfind("DISPLAY=", 0) == 0) continue;
        if (std::find(left.begin(), left.end(), NameOf(s)) != left.end()) continue;
        // Earlier entries win: a test variable is added only when no default or vecEnv entry has
        // its name.
        if (std::none_of(env.begin(), env.end(), [&](const std::string& o) { return NameOf(o) == NameOf(s); }))
            env.push_back(s);
    }
    std::vector<std::string> args{strExe};
    args.insert(args.end(), vecArgs.begin(), vecArgs.end());
    std::vector<char*> argv, envp;
    // argv and envp point into the strings of args and env, so these must not change before
    // posix_spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    int fds[2];
    // Close-on-exec keeps the write end out of the child. If the pipe fails, the constructor
    // returns with m_bStarted false and m_nStdin -1.
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, m_strOut.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, m_strErr.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    if (bOwnGroup) {
        // A group id of 0 gives the child a group whose id is its own pid, which SignalGroup and
        // GroupGone address as -m_Pid.
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attr, 0);
    }
    m_bStarted = ::posix_spawn(&m_Pid, strExe.c_str(), &actions, &attr, argv.data(), envp.data()) == 0;
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[0]);
    m_nStdin = fds[1];
}

cPlayerProcess::~cPlayerProcess()
{
    if (m_bStarted && !m_bEnded) {
        ::kill(m_Pid, SIGKILL);
        Wait(5s);
    }
    if (m_nStdin >= 0) ::close(m_nStdin);
}

void cPlayerProcess::Terminate() { ::kill(m_Pid, SIGTERM); }

void cPlayerProcess::Signal(int nSignal) { ::kill(m_Pid, nSignal); }

void cPlayerProcess::SignalGroup(int nSignal) { ::kill(-m_Pid, nSignal); }

// Signal 0 only checks whether the group exists; ESRCH means no process of it is left.
bool cPlayerProcess::GroupGone() const { return ::kill(-m_Pid, 0) != 0 && errno == ESRCH; }

void cPlayerProcess::Send(const std::string& strLine)
{
    const std::string s = strLine + "\n";
    // A player that has just ended reads nothing more: the line is dropped
    // instead of the broken pipe's signal ending the test.
    sigset_t pipeSignal, previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    // While SIGPIPE is blocked, a write to a closed pipe returns EPIPE instead of ending the test
    // process.
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    const ssize_t nWritten = ::write(m_nStdin, s.data(), s.size());
    const bool bEnded = nWritten < 0 && errno == EPIPE;
    if (bEnded) {
        const timespec now{};
        // The pending SIGPIPE is taken with a zero timeout, so restoring the mask does not deliver
        // it.
        sigtimedwait(&pipeSignal, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (bEnded) return;
    ASSERT_EQ(nWritten, static_cast<ssize_t>(s.size()));
}

int cPlayerProcess::Wait(std::chrono::seconds limit)
{
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // Polled every 20 ms. Once reaped, the process is gone, so a second Wait finds nothing and
        // returns -1 when its limit runs out.
        pid_t r = ::waitpid(m_Pid, &status, WNOHANG);
        if (r == m_Pid) {
            m_bEnded = true;
            // An exit(1) gives 1; a SIGKILL gives -9.
            return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
        }
        std::this_thread::sleep_for(20ms);
    }
    return -1;
}

std::string cPlayerProcess::Stdout() const { return ReadText(m_strOut); }
std::string cPlayerProcess::Stderr() const { return ReadText(m_strErr); }

std::string ReadLog(const testenv::cTempDir& dir)
{
    // Before the player has written the log this is empty, so counts read 0.
    return fs::exists(dir.Path() / "Report_Game.txt") ? dir.ReadFile("Report_Game.txt") : std::string();
}

size_t CountInLog(const testenv::cTempDir& dir, const std::string& strLine)
{
    const std::string log = ReadLog(dir);
    size_t n = 0;
    // Each search resumes one character after the last match, so overlapping matches count: "aa"
    // is found twice in "aaa".
    for (size_t at = log.find(strLine); at != std::string::npos; at = log.find(strLine, at + 1)) ++n;
    return n;
}

bool WaitForCount(const testenv::cTempDir& dir, const std::string& strLine, size_t nCount,
                  std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The count is checked before the deadline, so a limit of 0 still succeeds when the count is
    // already met.
    while (CountInLog(dir, strLine) < nCount) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

bool WaitForLog(const testenv::cTempDir& dir, const std::string& strLine, std::chrono::seconds limit)
{
    return WaitForCount(dir, strLine, 1, limit);
}

void CopySampleGame(const testenv::cTempDir& dir, bool bData, bool bDefault)
{
    const fs::path src = SAMPLE_GAME_DIR;
    for (const auto& entry : fs::directory_iterator(src)) {
        const std::string name = entry.path().filename().string();
        if ((name == "data" && !bData) || (name == "default" && !bDefault)) continue;
        // What a player run there has left is not part of the game.
        if (name == "Report_Game.txt" || name == "DI_Voru.txt" || name == "user_data") continue;
        fs::copy(entry.path(), dir.Path() / name, fs::copy_options::recursive);
    }
}

bool HasSanitizerReport(const std::string& strStderr)
{
    return strStderr.find("Sanitizer") != std::string::npos || strStderr.find("runtime error:") != std::string::npos;
}

}  // namespace apptest
