// A whole play frame (every logic step and the drawing of the frame) on the
// busiest stage of the sample game and on a stress stage of 100 characters
// and 300 items in view (150 placed, each with a copy half a block beside
// it), on the device way and the blitter, at 8, 16 and 32 bits (the device
// way only at 16 and 32). Each run reports the milliseconds of a frame, and
// the share of the drawing (DrawFrame alone, timed over the same number of
// frames). A frame's waits for its time and for the display's retrace do
// not count: the harness's clock moves on by itself, so nothing sleeps, and
// the figure is the frame's own work on every way alike.
#include "actors/com_chara.h"
#include "actors/item.h"
#include "platform/win/clock.h"
#include "play_harness.h"
#include "sample_game.h"
#include "stage/play_scene.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The stress stage: slimes and birds in every other cell of the upper
// rows, coins between them, the hero on the floor.
std::vector<std::string> StressRows()
{
    std::vector<std::string> rows;
    int nCharas = 0, nItems = 0;
    for (int y = 0; y < 13; ++y) {
        std::string row(20, '.');
        for (int x = 0; x < 20; ++x) {
            if (y == 12 && x == 2) {
                row[static_cast<size_t>(x)] = 'H';
            } else if ((x + y) % 2 == 0 && nCharas < 100) {
                row[static_cast<size_t>(x)] = y < 6 ? 'b' : 's';
                ++nCharas;
            } else if (nItems < 150) {
                row[static_cast<size_t>(x)] = 'o';
                ++nItems;
            }
        }
        rows.push_back(row);
    }
    rows.emplace_back(20, '#');
    rows.emplace_back(20, '%');
    return rows;
}

const fs::path& GameFolder()
{
    static const fs::path folder = [] {
        const fs::path dir = fs::temp_directory_path() / ("bench_play_frame_" + std::to_string(::getpid()));
        std::string strError;
        if (!GenerateSampleGame(dir, strError)) throw std::runtime_error(strError);
        return dir;
    }();
    return folder;
}

// Milliseconds of SDL's performance counter (<chrono> does not build with
// the game's execution character set).
double NowMs()
{
    return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
}

size_t ObjectCount() { return g_ComCharas.size() + g_Items.size(); }

// The stage file of the sample game that places the most objects.
std::string BusiestStage(playharness::cPlayHarness& harness)
{
    std::string strBest;
    size_t nBest = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(GameFolder() / "data" / "stg4")) {
        const std::string strFile = "data\\stg4\\" + e.path().filename().string();
        std::string strError;
        if (!harness.EnterStage(strFile, strError)) continue;
        for (int i = 0; i < 3; ++i) harness.Frame({});
        if (strBest.empty() || ObjectCount() > nBest) {
            strBest = strFile;
            nBest = ObjectCount();
        }
    }
    return strBest;
}

enum StageKind { STAGE_BUSIEST, STAGE_STRESS };

void PlayFrame(benchmark::State& state)
{
    const int bDirect3D = static_cast<int>(state.range(0));
    const int nBpp = static_cast<int>(state.range(1));
    const auto kind = static_cast<StageKind>(state.range(2));
    playharness::cPlayHarness harness;
    harness.SetDisplay(bDirect3D, nBpp);
    std::string strError;
    if (!harness.Open(GameFolder(), strError)) {
        state.SkipWithError(strError.c_str());
        return;
    }
    bool bEntered = false;
    if (kind == STAGE_STRESS) {
        const std::vector<std::string> rows = StressRows();
        std::vector<const char*> vecRow;
        for (const std::string& r : rows) vecRow.push_back(r.c_str());
        bEntered = harness.EnterLayout(vecRow, strError);
    } else {
        bEntered = harness.EnterStage(BusiestStage(harness), strError);
    }
    if (!bEntered) {
        state.SkipWithError(strError.c_str());
        return;
    }
    // The fade and the start label, then play.
    for (int i = 0; i < 240 && harness.Digest(false).Get("state") != "2"; ++i) harness.Frame({});
    if (kind == STAGE_STRESS) {
        const size_t nPlaced = g_Items.size();
        auto it = g_Items.begin();
        for (size_t i = 0; i < nPlaced; ++i, ++it) {
            cItem copy = *it;
            copy.m_dX += 16;
            copy.m_dRight += 16;
            g_Items.push_back(copy);
        }
    }
    state.counters["objects"] = static_cast<double>(ObjectCount());
    // Every reading of the harness's clock moves it on by more than a
    // frame, so a wait that sleeps until a time of that clock needs no
    // sleep to get there.
    platform::SetSleeper([](std::uint32_t) {});
    double dDraw = 0;
    int64_t nFrames = 0;
    for (auto _ : state) {
        harness.Frame({});
        state.PauseTiming();
        const double t0 = NowMs();
        g_pPlayScene->DrawFrame(1, 0, 1, 1);
        dDraw += NowMs() - t0;
        ++nFrames;
        state.ResumeTiming();
    }
    platform::SetSleeper(nullptr);
    if (nFrames > 0) state.counters["draw_ms"] = dDraw / static_cast<double>(nFrames);
}

void Args(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"device", "bpp", "stress"});
    for (int kind : {STAGE_BUSIEST, STAGE_STRESS}) {
        for (int bDirect3D : {1, 0}) {
            // The device way needs a display of 16 or 32 bits.
            for (int nBpp : {8, 16, 32}) {
                if (!bDirect3D || nBpp != 8) b->Args({bDirect3D, nBpp, kind});
            }
        }
    }
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(PlayFrame)->Apply(Args);

}  // namespace

BENCHMARK_MAIN();
