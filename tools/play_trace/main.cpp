// Plays a stage or a replay of a game headless and prints the state of
// every frame as one JSON line, then the play record:
//   play_trace --game FOLDER --replay FILE [--frames N] [--pixels]
//   play_trace --game FOLDER --stage FILE --script FILE [--pixels]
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
    std::string strGame, strReplay, strStage, strScript;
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
    } else {
        // A replay plays once through its log and its start.
        vecScript.assign(static_cast<size_t>(nFrames > 0 ? nFrames : 0), {});
    }

    playharness::cPlayHarness harness;
    const bool bEntered = harness.Open(strGame, strError) &&
                          (strStage.empty() ? harness.EnterReplay(strReplay, strError)
                                            : harness.EnterStage(strStage, strError));
    if (!bEntered) {
        std::fprintf(stderr, "play_trace: %s\n", strError.c_str());
        return 1;
    }
    for (const std::vector<int>& keys : vecScript) {
        harness.Frame(keys);
        std::printf("%s\n", harness.Digest(bPixels).Json().c_str());
    }
    std::printf("{\"record\":%s}\n", harness.Record().Json().c_str());
    return harness.Closes() == 0 ? 0 : 1;
}
