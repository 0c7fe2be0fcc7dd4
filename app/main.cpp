// The player: plays the game in the current folder, or in the folder named
// with --game; one stage file may be named to play it at once.
#include "frontend/frontend_scenes.h"
#include "shell/app_startup.h"

#include <cstdio>

int main(int argc, char** argv)
{
    PLAYEROPTIONS opt;
    std::string strError;
    if (!ParsePlayerOptions(argc, argv, opt, strError)) {
        std::fprintf(stderr, "player: %s\n%s", strError.c_str(), PLAYER_USAGE);
        return 2;
    }
    if (opt.bHelp) {
        std::fputs(PLAYER_USAGE, stdout);
        return 0;
    }
    RegisterFrontEndScenes();
    return PlayerMain(opt);
}
