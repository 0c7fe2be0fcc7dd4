/*
 * Holds the player's usage text and parses the command line into PLAYEROPTIONS, stopping at the
 * first error and returning it as text.
 */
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
    "Keys (README.md tells more):\n"
    "  arrow keys     move the cursor and the walker on the world map\n"
    "  Z, X           decide, cancel; C, V, A, S, D, F: buttons 3 to 8\n"
    "  Space          pause a stage, when the game allows it; the pause menu's\n"
    "                 end goes back to the title, or ends the program without\n"
    "                 asking on a stage named at start (STAGE_FILE, or FreeStage\n"
    "                 in System.ini)\n"
    "  F1, F2         save a replay of the attempt in play, or of the one before\n"
    "  F3             at a stage's end, enter the rankings\n"
    "  Escape         quit, as the window's close box does (asking first outside\n"
    "                 the title in a window), until the first dialog has run\n"
    "  Ctrl-C         in the terminal: quit without asking\n"
    "A key configuration in user_data/KeyConfig.dat of the game folder replaces\n"
    "them; a joystick works too.\n";

bool ParsePlayerOptions(int argc, char** argv, PLAYEROPTIONS& opt, std::string& strError)
{
    // Arguments are read left to right from argv[1]; a help flag does not stop the loop, so a
    // later error still fails the parse.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            opt.bHelp = 1;
        } else if (a == "--test-play") {
            opt.bTestPlay = 1;
        } else if (a == "--game") {
            // When --game is the last argument, there is no folder to take.
            if (i + 1 >= argc) {
                strError = "--game needs the game folder";
                return false;
            }
            // Takes the next argument as the folder even when it starts with a dash.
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
    // Only the syntax is checked; nothing here looks at the folder or the file.
    return true;
}
