// sample_game_gen <folder>: writes the sample game into the folder.
#include "sample_game.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sample_game_gen <game folder>\n");
        return 2;
    }
    std::string strError;
    if (!GenerateSampleGame(argv[1], strError)) {
        std::fprintf(stderr, "sample_game_gen: %s\n", strError.c_str());
        return 1;
    }
    return 0;
}
