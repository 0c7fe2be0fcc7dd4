#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The player in its own process, in the current folder, without a display
// or a sound device (unless vecSdl names other SDL settings); its
// single-instance lock lives in the test's folder.
class cPlayerProcess {
public:
    explicit cPlayerProcess(const std::vector<std::string>& vecArgs, const std::string& strRuntime = "",
                            const std::vector<std::string>& vecSdl = {"SDL_AUDIODRIVER=dummy"})
    {
        std::vector<std::string> env{"SDL_VIDEODRIVER=dummy",
                                     "XDG_RUNTIME_DIR=" + (strRuntime.empty() ? fs::current_path().string() : strRuntime)};
        env.insert(env.end(), vecSdl.begin(), vecSdl.end());
        for (char** e = environ; *e; ++e) {
            std::string s = *e;
            if (s.rfind("SDL_", 0) != 0 && s.rfind("XDG_RUNTIME_DIR=", 0) != 0) env.push_back(s);
        }
        std::vector<std::string> args{PLAYER_EXE};
        args.insert(args.end(), vecArgs.begin(), vecArgs.end());
        std::vector<char*> argv, envp;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        m_bStarted = ::posix_spawn(&m_Pid, PLAYER_EXE, nullptr, nullptr, argv.data(), envp.data()) == 0;
    }
    ~cPlayerProcess()
    {
        if (m_bStarted && !m_bEnded) {
            ::kill(m_Pid, SIGKILL);
            Wait(5s);
        }
    }
    bool Started() const { return m_bStarted; }
    void Terminate() { ::kill(m_Pid, SIGTERM); }
    // The exit status, or -1 when it did not end in time or ended by a signal.
    int Wait(std::chrono::seconds limit)
    {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            pid_t r = ::waitpid(m_Pid, &status, WNOHANG);
            if (r == m_Pid) {
                m_bEnded = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(20ms);
        }
        return -1;
    }

private:
    pid_t m_Pid = 0;
    bool m_bStarted = false;
    bool m_bEnded = false;
};

std::string ReadLog(const testenv::cTempDir& dir)
{
    return fs::exists(dir.Path() / "Report_Game.txt") ? dir.ReadFile("Report_Game.txt") : std::string();
}

bool WaitForLog(const testenv::cTempDir& dir, const std::string& strLine, std::chrono::seconds limit)
{
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (ReadLog(dir).find(strLine) != std::string::npos) return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

void CopySampleGame(const testenv::cTempDir& dir, bool bData, bool bDefault)
{
    const fs::path src = SAMPLE_GAME_DIR;
    for (const auto& entry : fs::directory_iterator(src)) {
        const std::string name = entry.path().filename().string();
        if ((name == "data" && !bData) || (name == "default" && !bDefault)) continue;
        fs::copy(entry.path(), dir.Path() / name, fs::copy_options::recursive);
    }
}

}  // namespace

TEST(PlayerRun, StartsOnTheSampleGameAndEndsCleanlyOnSigterm)
{
    testenv::cTempDir dir;
    CopySampleGame(dir, true, true);
    cPlayerProcess player({});
    ASSERT_TRUE(player.Started());
    ASSERT_TRUE(WaitForLog(dir, "Start-up complete", 30s)) << ReadLog(dir);
    std::this_thread::sleep_for(2s);
    player.Terminate();
    EXPECT_EQ(player.Wait(30s), 0);
    const std::string log = ReadLog(dir);
    EXPECT_EQ(log.rfind("App : ver 844\r\n", 0), 0u);
    EXPECT_NE(log.find("Mode : Window"), std::string::npos);
    EXPECT_NE(log.find("Shutdown complete"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(dir.Path() / "user_data" / "rpl4"));
}

// SDL's disk driver writes what the sound device plays (32-bit floats) to a
// file: the title scene's music must be in it.
TEST(PlayerRun, TheTitleMusicReachesTheSoundDevice)
{
    testenv::cTempDir dir;
    CopySampleGame(dir, true, true);
    const fs::path out = dir.Path() / "device.raw";
    cPlayerProcess player({}, "", {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + out.string()});
    ASSERT_TRUE(player.Started());
    ASSERT_TRUE(WaitForLog(dir, "Start-up complete", 30s)) << ReadLog(dir);
    std::this_thread::sleep_for(3s);
    player.Terminate();
    EXPECT_EQ(player.Wait(30s), 0);
    const std::string raw = dir.ReadFile("device.raw");
    std::vector<float> samples(raw.size() / sizeof(float));
    std::memcpy(samples.data(), raw.data(), samples.size() * sizeof(float));
    size_t nLoud = 0;
    for (float f : samples)
        if (std::fabs(f) > 0.1f) ++nLoud;
    EXPECT_GT(nLoud, samples.size() / 20) << samples.size() << " samples recorded";
}

TEST(PlayerRun, StartUpFailureTable)
{
    struct Case {
        const char* szName;
        bool bData, bDefault;
        const char* szIni;  // null: the sample game's System.ini
        std::vector<std::string> vecArgs;
        const char* szLogLine;
        bool bRuns;  // start-up completes
    };
    const Case cases[] = {
        {"no data, no default", false, false, nullptr, {}, "「data」フォルダの作成に失敗", false},
        {"data made from default", false, true, nullptr, {}, "Start-up complete", true},
        {"System.ini without Exit", true, true, "Direct3D=1\nWindowMode=1\n", {}, "System.ini の読み込みに失敗しました！", true},
        {"a depth of 24", true, true, "Direct3D=1\nWindowMode=1\nBpp=24\nExit\n", {}, "画面モードが不正です！", false},
        {"a missing stage file", true, true, nullptr, {"nothing_here.stg4"}, "」の読み込みに失敗しました！", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        testenv::cTempDir dir;
        CopySampleGame(dir, c.bData, c.bDefault);
        if (c.szIni) dir.WriteFile("System.ini", c.szIni);
        cPlayerProcess player(c.vecArgs);
        ASSERT_TRUE(player.Started());
        if (c.bRuns) {
            ASSERT_TRUE(WaitForLog(dir, "Start-up complete", 30s)) << ReadLog(dir);
            player.Terminate();
            EXPECT_EQ(player.Wait(30s), 0);
        } else {
            EXPECT_EQ(player.Wait(30s), 1);
        }
        EXPECT_NE(ReadLog(dir).find(c.szLogLine), std::string::npos) << ReadLog(dir);
    }
}

TEST(PlayerRun, UnknownArgumentsAreRefused)
{
    testenv::cTempDir dir;
    cPlayerProcess player({"--no-such-option"});
    ASSERT_TRUE(player.Started());
    EXPECT_EQ(player.Wait(30s), 2);
}

TEST(PlayerRun, ASecondPlayerEndsTheFirstAndRunsInItsPlace)
{
    testenv::cTempDir first;
    CopySampleGame(first, true, true);
    const std::string strRuntime = first.Path().string();
    cPlayerProcess a({}, strRuntime);
    ASSERT_TRUE(WaitForLog(first, "Start-up complete", 30s)) << ReadLog(first);

    testenv::cTempDir second;
    CopySampleGame(second, true, true);
    // Without a display the restart question is answered yes.
    cPlayerProcess b({}, strRuntime);
    EXPECT_EQ(a.Wait(30s), 0);
    EXPECT_NE(ReadLog(first).find("Shutdown complete"), std::string::npos);
    ASSERT_TRUE(WaitForLog(second, "Start-up complete", 30s)) << ReadLog(second);
    b.Terminate();
    EXPECT_EQ(b.Wait(30s), 0);
}

TEST(PlayerRun, ADrawingModeLeftToTheUserIsAskedForAndKept)
{
    testenv::cTempDir dir;
    CopySampleGame(dir, true, true);
    dir.WriteFile("System.ini", "Direct3D=2\nWindowMode=1\nExit\n");
    {
        // Without a display the start-up dialog is answered with Enter: Start.
        cPlayerProcess player({});
        ASSERT_TRUE(WaitForLog(dir, "Start-up complete", 30s)) << ReadLog(dir);
        player.Terminate();
        EXPECT_EQ(player.Wait(30s), 0);
    }
    testenv::cBytes boot;
    boot.I32(844).I32(2).I32(1).I32(0).I32(0);
    EXPECT_EQ(dir.ReadFile("user_data/Boot.dat"), boot.Data());

    testenv::cBytes stored;
    stored.I32(844).I32(2).I32(0).I32(1).I32(0);
    dir.WriteFile("user_data/Boot.dat", stored.Data());
    std::filesystem::remove(dir.Path() / "Report_Game.txt");
    cPlayerProcess again({});
    ASSERT_TRUE(WaitForLog(dir, "Start-up complete", 30s)) << ReadLog(dir);
    again.Terminate();
    EXPECT_EQ(again.Wait(30s), 0);
    EXPECT_EQ(dir.ReadFile("user_data/Boot.dat"), stored.Data());  // not asked, not written
}
