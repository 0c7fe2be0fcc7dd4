#include "shell/app_startup.h"

bool ParsePlayerOptions(int argc, char** argv, PLAYEROPTIONS& opt, std::string& strError)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--test-play") {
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
