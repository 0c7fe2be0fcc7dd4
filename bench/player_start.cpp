// The player started on the sample game as a user starts it, measured from
// outside: the time from launch to the first frame on the window, the share
// of one core the idle title costs, and the memory and threads it holds.
// It runs without a display of its own: on SDL's dummy video driver, or on
// the X display named by DISPLAY when one is set (a virtual one will do).
// Goals: first frame within 300 ms, idle under 5% of one core, resident
// memory under 100 MB.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double FIRST_FRAME_GOAL_MS = 300;
constexpr double IDLE_CPU_GOAL_PERCENT = 5;
constexpr double RSS_GOAL_MB = 100;
// The title fades in first; the idle screen is measured after it.
constexpr auto SETTLE = std::chrono::seconds(2);
constexpr auto IDLE_SPAN = std::chrono::seconds(5);

std::string ReadText(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// User plus system time of the process, in seconds.
double CpuSeconds(pid_t pid)
{
    const std::string stat = ReadText("/proc/" + std::to_string(pid) + "/stat");
    std::istringstream in(stat.substr(stat.rfind(')') + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && in >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A field of /proc/<pid>/status, as a number (VmRSS in kB, Threads).
double StatusField(pid_t pid, const std::string& name)
{
    std::istringstream in(ReadText("/proc/" + std::to_string(pid) + "/status"));
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(name + ":", 0) == 0) return std::stod(line.substr(name.size() + 1));
    return 0;
}

class cGameCopy {
public:
    cGameCopy()
    {
        m_Dir = fs::temp_directory_path() / ("bench_player_start_" + std::to_string(getpid()));
        fs::remove_all(m_Dir);
        fs::copy(SAMPLE_GAME_DIR, m_Dir, fs::copy_options::recursive);
        // What a player run in the sample game has left is not the game's.
        for (const char* szLeft : {"Report_Game.txt", "DI_Voru.txt", "user_data"}) fs::remove_all(m_Dir / szLeft);
    }
    ~cGameCopy() { fs::remove_all(m_Dir); }
    const fs::path& Dir() const { return m_Dir; }

private:
    fs::path m_Dir;
};

pid_t StartPlayer(const fs::path& dir)
{
    std::vector<std::string> env{"SDL_AUDIODRIVER=dummy", "XDG_RUNTIME_DIR=" + dir.string()};
    if (!std::getenv("DISPLAY")) env.push_back("SDL_VIDEODRIVER=dummy");
    for (char** e = environ; *e; ++e) {
        const std::string s = *e;
        if (s.rfind("SDL_", 0) != 0 && s.rfind("XDG_RUNTIME_DIR=", 0) != 0) env.push_back(s);
    }
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string exe = PLAYER_EXE;
    char* argv[] = {exe.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, PLAYER_EXE, &actions, nullptr, argv, envp.data()) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void PlayerOnTheSampleGame(benchmark::State& state)
{
    double dStartCpuMs = 0, dCpuPercent = 0, dRssMb = 0, dThreads = 0;
    for (auto _ : state) {
        cGameCopy game;
        const fs::path log = game.Dir() / "Report_Game.txt";
        const auto start = Clock::now();
        const pid_t pid = StartPlayer(game.Dir());
        if (pid == 0) {
            state.SkipWithError("the player did not start");
            return;
        }
        while (ReadText(log).find("First frame shown") == std::string::npos) {
            if (Clock::now() - start > std::chrono::seconds(30) || waitpid(pid, nullptr, WNOHANG) == pid) {
                state.SkipWithError("no frame was shown");
                kill(pid, SIGKILL);
                return;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        // The processor time start-up took, which a busy machine disturbs
        // less than the time on the clock.
        dStartCpuMs += CpuSeconds(pid) * 1000;

        std::this_thread::sleep_for(SETTLE);
        const double dCpu0 = CpuSeconds(pid);
        const auto idle0 = Clock::now();
        std::this_thread::sleep_for(IDLE_SPAN);
        const double dSpan = std::chrono::duration<double>(Clock::now() - idle0).count();
        dCpuPercent += (CpuSeconds(pid) - dCpu0) / dSpan * 100;
        dRssMb += StatusField(pid, "VmRSS") / 1024;
        dThreads += StatusField(pid, "Threads");
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["start_cpu_ms"] = dStartCpuMs / n;
    state.counters["idle_cpu_%"] = dCpuPercent / n;
    state.counters["rss_MB"] = dRssMb / n;
    state.counters["threads"] = dThreads / n;
    std::ostringstream goals;
    goals << "goals: first frame < " << FIRST_FRAME_GOAL_MS << " ms, idle < " << IDLE_CPU_GOAL_PERCENT
          << "% of a core, rss < " << RSS_GOAL_MB << " MB";
    state.SetLabel(goals.str());
}

BENCHMARK(PlayerOnTheSampleGame)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
