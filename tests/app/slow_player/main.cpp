// The player as a loaded machine runs it: every title frame lasts long, a
// stage load waits before reading, so a worker thread is busy for a long
// time when the program is asked to close. Its own options come first:
//   --frame-ms N      each title frame draws over and over for N ms
//   --load-ms N       each stage load waits N ms before reading
//   --exit-wait-ms N  how long the program waits for a thread to end
//   --answer A        every question is answered as by a person: "yes",
//                     "no", or "never" (the box stays open), and every other
//                     box with OK; the report log says "question shown" or
//                     "box shown" for each
//   --faulty-stage    the stage meets a fault (an exception) on its first frame
//   --pattern         the title shows the test picture (PatternPixel) instead
//   --stop-start-up   the start-up dialog is answered with its stop button
//   --choose NAME     the first file dialog is answered with NAME, chosen
//                     in the folder it opens in
// Lines on standard input act on the window: "close" (its close box),
// "escape" (the Escape key) and "key NAME" (the key of that SDL name, as
// "Z" or "Down", pressed and released).
#include "core/report_log.h"
#include "core/thread.h"
#include "core/timing.h"
#include "data/stage_loader.h"
#include "frontend/frontend_scenes.h"
#include "frontend/title_scene.h"
#include "graphics/dd_display.h"
#include "graphics/dd_lock.h"
#include "platform/ui/dialog_host.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/form.h"
#include "platform/win/message_box.h"
#include "shell/boot_dialog.h"
#include "shell/app_startup.h"
#include "shell/game.h"
#include "shell/scene.h"
#include "../pattern.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

DWORD s_dwFrameMs = 0;
DWORD s_dwLoadMs = 0;

class cSlowTitle : public cTitleScene {
public:
    // Keeps drawing, so that anything released under the frame is touched
    // at once.
    void Frame() override
    {
        // What a test waits for before it acts during a slow frame.
        if (s_dwFrameMs) WriteReportLog("slow frame begins");
        const DWORD dwStart = timeGetTime();
        do {
            cTitleScene::Frame();
            Sleep(2);
        } while (timeGetTime() - dwStart < s_dwFrameMs);
    }
};

class cFaultyStage : public cScene {
public:
    void Frame() override { throw std::runtime_error("a fault in the stage"); }
};

// Draws the test picture into the back buffer every frame (32 bits).
class cPatternScene : public cScene {
public:
    void Frame() override
    {
        cSurfaceLock lock;
        if (!lock.Lock(&g_BackBuffer) || lock.m_nBytesPerPixel != 4) return;
        for (int y = 0; y < lock.m_nHeight; ++y) {
            auto* row = reinterpret_cast<DWORD*>(lock.m_lpBits + static_cast<std::ptrdiff_t>(y) * lock.m_nPitch);
            for (int x = 0; x < lock.m_nWidth; ++x) row[x] = apptest::PatternPixel(x, y);
        }
    }
};

void SlowLoad(const cReadCancel&)
{
    WriteReportLog("slow load begins");
    Sleep(s_dwLoadMs);
}

void PushWindowEvent(SDL_Event e)
{
    for (Uint32 id = 1; id < 16; ++id) {
        if (!SDL_GetWindowFromID(id)) continue;
        e.window.windowID = id;
        SDL_PushEvent(&e);
        return;
    }
}

void Act(const std::string& strLine)
{
    SDL_Event e{};
    if (strLine == "close") {
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_CLOSE;
        PushWindowEvent(e);
    } else if (strLine == "escape") {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            e = SDL_Event{};
            e.type = type;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
            e.key.keysym.sym = SDLK_ESCAPE;
            SDL_PushEvent(&e);
        }
    } else if (strLine.rfind("key ", 0) == 0) {
        const SDL_Scancode code = SDL_GetScancodeFromName(strLine.substr(4).c_str());
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            e = SDL_Event{};
            e.type = type;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.scancode = code;
            e.key.keysym.sym = SDL_GetKeyFromScancode(code);
            SDL_PushEvent(&e);
        }
    }
}

// Reads the actions; ends with the process.
void ReadActions()
{
    std::string strLine;
    char c;
    while (::read(0, &c, 1) == 1) {
        if (c != '\n') {
            strLine += c;
            continue;
        }
        Act(strLine);
        strLine.clear();
    }
}

// A person at the screen who answers every question alike.
class cPersonResponder : public platform::BoxResponder {
public:
    platform::BoxAnswer Answer(const platform::BoxRequest& request) override
    {
        if (request.buttons != platform::BoxButtons::YesNo) {
            WriteReportLog("box shown");
            return platform::BoxAnswer::Ok;
        }
        WriteReportLog("question shown");
        if (m_strAnswer == "yes") return platform::BoxAnswer::Yes;
        if (m_strAnswer == "no") return platform::BoxAnswer::No;
        for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    std::string m_strAnswer;
};

}  // namespace

int main(int argc, char** argv)
{
    std::vector<char*> vecArgs{argv[0]};
    const char* szAnswer = nullptr;
    bool bFaultyStage = false;
    bool bPattern = false;
    bool bStopStartUp = false;
    const char* szChoose = nullptr;
    for (int i = 1; i < argc; ++i) {
        const bool bValue = i + 1 < argc;
        if (bValue && std::strcmp(argv[i], "--frame-ms") == 0) {
            s_dwFrameMs = static_cast<DWORD>(std::atoi(argv[++i]));
        } else if (bValue && std::strcmp(argv[i], "--load-ms") == 0) {
            s_dwLoadMs = static_cast<DWORD>(std::atoi(argv[++i]));
        } else if (bValue && std::strcmp(argv[i], "--answer") == 0) {
            szAnswer = argv[++i];
        } else if (std::strcmp(argv[i], "--faulty-stage") == 0) {
            bFaultyStage = true;
        } else if (std::strcmp(argv[i], "--pattern") == 0) {
            bPattern = true;
        } else if (std::strcmp(argv[i], "--stop-start-up") == 0) {
            bStopStartUp = true;
        } else if (bValue && std::strcmp(argv[i], "--choose") == 0) {
            szChoose = argv[++i];
        } else if (bValue && std::strcmp(argv[i], "--exit-wait-ms") == 0) {
            SetThreadExitWait(static_cast<DWORD>(std::atoi(argv[++i])));
        } else {
            vecArgs.push_back(argv[i]);
        }
    }
    PLAYEROPTIONS opt;
    std::string strError;
    if (!ParsePlayerOptions(static_cast<int>(vecArgs.size()), vecArgs.data(), opt, strError)) {
        std::fprintf(stderr, "slow_player: %s\n", strError.c_str());
        return 2;
    }
    RegisterFrontEndScenes();
    if (bPattern) {
        RegisterSceneMaker(SCENE_TITLE, [] { return new cPatternScene; });
    } else {
        RegisterSceneMaker(SCENE_TITLE, [] { return new cSlowTitle; });
    }
    if (bFaultyStage) RegisterPlaySceneMaker([](cPlayScene*&) -> cScene* { return new cFaultyStage; });
    if (s_dwLoadMs) SetStageLoadStartHook(SlowLoad);
    std::thread(ReadActions).detach();
    static cPersonResponder s_Person;
    if (szAnswer) {
        s_Person.m_strAnswer = szAnswer;
        platform::SetBoxResponder(&s_Person);
    }
    static platform::ui::ScriptedDialogResponder s_Dialogs;
    if (bStopStartUp) {
        s_Dialogs.PushForm([](platform::ui::Form& form) { form.Click(IDC_BOOT_STOP); });
        platform::ui::SetDialogResponder(&s_Dialogs);
    }
    if (szChoose) {
        const std::string strName = szChoose;
        s_Dialogs.PushFile([strName](platform::ui::FileChooser& chooser) {
            WriteReportLog("file dialog shown");
            chooser.SetName(strName);
            chooser.Confirm();
        });
        platform::ui::SetDialogResponder(&s_Dialogs);
    }
    return PlayerMain(opt);
}
