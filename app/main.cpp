// The player: plays the game in the current folder, or in the folder named
// with --game; one stage or replay file may be named to play it at once.
#include "frontend/frontend_scenes.h"
#include "shell/app_startup.h"

#include <cstdio>

int main(int argc, char** argv)
{
    PLAYEROPTIONS opt;
    std::string strError;
    if (!ParsePlayerOptions(argc, argv, opt, strError)) {
        std::fprintf(stderr, "player: %s\nusage: player [--game FOLDER] [--test-play] [STAGE_OR_REPLAY_FILE]\n",
                     strError.c_str());
        return 2;
    }
    RegisterFrontEndScenes();
    return PlayerMain(opt);
}
