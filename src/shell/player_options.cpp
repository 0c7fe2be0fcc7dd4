#include "shell/app_startup.h"

const char* const PLAYER_USAGE =
    "usage: player [--game FOLDER] [--test-play] [STAGE_FILE]\n"
    "\n"
    "Plays the game in the current folder, or in FOLDER.\n"
    "  --game FOLDER  the game folder to play (data/, bmp/, wave/, bgm/, System.ini)\n"
    "  --test-play    start the way the editor starts a test play (no quit question)\n"
    "  -h, --help     show this help and end\n"
    "  STAGE_FILE     a stage file to play at once, relative to the game folder\n"
    "\n"
    "Keys: arrow keys move, Z decides, X cancels, Escape quits (until a dialog\n"
    "has run). A key configuration in user_data/KeyConfig.dat of the game folder\n"
    "replaces them.\n";

bool ParsePlayerOptions(int argc, char** argv, PLAYEROPTIONS& opt, std::string& strError)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            opt.bHelp = 1;
        } else if (a == "--test-play") {
            opt.bTestPlay = 1;
        } else if (a == "--game") {
            if (i + 1 >= argc) {
                strError = "--game needs the game folder";
                return false;
            }
            opt.strGameFolder = argv[++i];
        } else if (!a.empty() && a[0] == '-') {
            strError = "unknown option " + a;
            return false;
        } else if (opt.strStageFile.empty()) {
            opt.strStageFile = a;
        } else {
            strError = "only one stage or replay file can be named";
            return false;
        }
    }
    return true;
}
