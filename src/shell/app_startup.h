#pragma once
// The program's entry and exit: logs, one running player, the main window,
// loading the game folder, the display, pictures, fonts, input, options and
// sound, the game thread, the window thread's loop, and the release of it all.
#include <functional>
#include <string>

// What the command line asks for.
struct PLAYEROPTIONS {
    std::string strGameFolder;  // empty: the current folder
    std::string strStageFile;   // a stage file to play at once (UTF-8)
    int bTestPlay = 0;
    int bHelp = 0;  // print the usage and end
};

// How to start the player, for --help and for a refused command line.
extern const char* const PLAYER_USAGE;

// Reads the arguments; false (with the reason) for arguments it does not know.
bool ParsePlayerOptions(int argc, char** argv, PLAYEROPTIONS& opt, std::string& strError);

// The whole run; the exit status.
int PlayerMain(const PLAYEROPTIONS& opt);

// False when the game cannot start; bStopped tells that the user stopped
// it in the start-up dialog.
bool AppStartUp(const std::string& strCommandLine, bool& bStopped);
// The three game fonts in the system's face and their digit pictures, on the
// display that is open; false when they cannot be made.
bool CreateGameFonts();
void AppShutDown();

// How a stage named at start is opened: the front end's StartStageFile
// (path, flag) -> 1 when it was loaded. Without one the game starts at the
// title.
void SetStageFileStarter(std::function<int(const char*, int)> starter);
