// Plays a stage or a replay of a game headless and prints the state of
// every frame as one JSON line, then the play record:
//   play_trace --game FOLDER --replay FILE [--frames N] [--pixels]
// A replay plays N frames, or without N once through: its start and its
// log, up to the frame on which it starts over.
//   play_trace --game FOLDER --stage FILE --script FILE [--save-replay FILE] [--pixels]
// A script holds lines "<frames> [KEY ...]" (LEFT RIGHT UP DOWN Z X C V A S D
// F SPACE F1 F2). Paths of the game are written as the game stores them
// ("data\stg4\Free.stg4_844"); the script and the folder are host paths.
#include "play_harness.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// More than the fade and the replay label take before the log plays.
constexpr long REPLAY_START_FRAMES = 1000;

int Usage(const char* szWhy)
{
    std::fprintf(stderr,
                 "play_trace: %s\nusage: play_trace --game FOLDER (--replay FILE [--frames N] | --stage FILE --script "
                 "FILE) [--pixels]\n",
                 szWhy);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string strGame, strReplay, strStage, strScript, strSaveReplay;
    long nFrames = 0;
    bool bPixels = false;
    for (int i = 1; i < argc; ++i) {
        const std::string strArg = argv[i];
        const bool bHasValue = i + 1 < argc;
        if (strArg == "--pixels") {
            bPixels = true;
        } else if (!bHasValue) {
            return Usage(("a value is missing after " + strArg).c_str());
        } else if (strArg == "--game") {
            strGame = argv[++i];
        } else if (strArg == "--replay") {
            strReplay = argv[++i];
        } else if (strArg == "--stage") {
            strStage = argv[++i];
        } else if (strArg == "--script") {
            strScript = argv[++i];
        } else if (strArg == "--save-replay") {
            strSaveReplay = argv[++i];
        } else if (strArg == "--frames") {
            nFrames = std::strtol(argv[++i], nullptr, 10);
        } else {
            return Usage(("unknown argument " + strArg).c_str());
        }
    }
    if (strGame.empty() || strReplay.empty() == strStage.empty()) return Usage("a game and one stage or replay");

    std::vector<std::vector<int>> vecScript;
    std::string strError;
    if (!strStage.empty()) {
        std::ifstream in(strScript);
        if (!in) return Usage(("the script cannot be read: " + strScript).c_str());
        std::stringstream text;
        text << in.rdbuf();
        if (!playharness::ParseScript(text.str(), vecScript, strError)) return Usage(strError.c_str());
    }

    playharness::cPlayHarness harness;
    const bool bEntered = harness.Open(strGame, strError) &&
                          (strStage.empty() ? harness.EnterReplay(strReplay, strError)
                                            : harness.EnterStage(strStage, strError));
    if (!bEntered) {
        std::fprintf(stderr, "play_trace: %s\n", strError.c_str());
        return 1;
    }
    if (!strStage.empty()) {
        for (const std::vector<int>& keys : vecScript) {
            harness.Frame(keys);
            std::printf("%s\n", harness.Digest(bPixels).Json().c_str());
        }
    } else {
        const std::string strReady = "1", strPlay = "2";
        bool bPlayed = false;
        for (long n = 0; nFrames > 0 ? n < nFrames : n < harness.ReplayFrames() + REPLAY_START_FRAMES; ++n) {
            harness.Frame({});
            const playharness::cDigest d = harness.Digest(bPixels);
            std::printf("%s\n", d.Json().c_str());
            bPlayed = bPlayed || d.Get("state") == strPlay;
            if (nFrames <= 0 && bPlayed && d.Get("state") == strReady) break;
        }
    }
    std::printf("{\"record\":%s}\n", harness.Record().Json().c_str());
    if (!strSaveReplay.empty() && !harness.WriteReplay(strSaveReplay)) {
        std::fprintf(stderr, "play_trace: the replay cannot be written: %s\n", strSaveReplay.c_str());
        return 1;
    }
    return harness.Closes() == 0 ? 0 : 1;
}
