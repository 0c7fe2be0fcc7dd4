// The dialogs over a plain window:
//   dialog_demo              start-up dialog, name entry, replay save dialog
//   dialog_demo --english    the same with System.ini's English texts
#include "core/report_log.h"
#include "core/window_messages.h"
#include "data/play_record.h"
#include "data/replay_requests.h"
#include "frontend/frontend_scenes.h"
#include "frontend/name_dialog.h"
#include "frontend/title_scene.h"
#include "platform/gfx/presenter.h"
#include "platform/ui/dialog_host.h"
#include "platform/win/main_window.h"
#include "platform/win/sjis_codec.h"
#include "shell/boot_dialog.h"
#include "shell/dialog_requests.h"
#include "shell/game.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"
#include "shell/system_ini.h"
#include "shell/user_records.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

// Each argument must be --english; anything else prints the usage line and ends with status 2
// before any folder, log or window is made.
int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--english") == 0) {
            g_SystemIni.m_nEnglish = 1;
        } else {
            std::fprintf(stderr, "usage: dialog_demo [--english]\n");
            return 2;
        }
    }
    // The demo works in a folder under the system temporary directory, with user_data/rpl4 created
    // inside it, and makes that folder current so relative paths such as the report log resolve
    // there.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "dialog_demo";
    std::filesystem::create_directories(dir / "user_data" / "rpl4");
    std::filesystem::current_path(dir);
    CreateReportLog("Report_Game.txt");

    std::string strError;
    // The window's message handler ignores every message and returns 0; on failure strError
    // carries the reason and the demo ends with status 1.
    auto pWindow = platform::MainWindow::Create(
        platform::WindowOptions{}, [](std::uint32_t, std::uintptr_t, std::intptr_t) -> std::intptr_t { return 0; },
        strError);
    if (!pWindow) {
        std::fprintf(stderr, "dialog_demo: %s\n", strError.c_str());
        return 1;
    }
    auto pPresenter = platform::gfx::Presenter::CreateForWindow(pWindow->SdlWindow(), &strError);
    if (!pPresenter) {
        std::fprintf(stderr, "dialog_demo: %s\n", strError.c_str());
        return 1;
    }
    // The dialog requests below need this window and presenter registered; they are unregistered
    // again before returning, while pWindow and pPresenter still exist.
    platform::ui::SetDialogWindow(pWindow.get(), pPresenter.get());
    RegisterFrontEndScenes();

    // The drawing mode is set to 2 before the start-up dialog, so the printed mode shows what it
    // holds once the dialog returns.
    g_SystemIni.m_nDirect3D = 2;
    const bool bStarted = ChooseDrawMode();
    std::printf("start-up dialog: %s, drawing mode %d\n", bStarted ? "start" : "stop", g_SystemIni.m_nDirect3D);

    g_Game.m_nPlayType = PLAY_OPTION;
    // The name request runs with the play type set to PLAY_OPTION; the entered name is then read
    // from g_OptionData and converted from Shift JIS for printing.
    RunNameEntryRequest();
    std::printf("name: %s\n", platform::SjisToUtf8Lossy(g_OptionData.m_strPlayerName).c_str());

    // The play record is given a stage file before the replay save request, whose outcome is read
    // from g_bRequestResult afterwards.
    g_PlayRecord.SetStageFile("data\\stg4\\demo.stg4_844", 0, 0, 0);
    RunFileRequest(WM_SAVEREPLAY, 0);
    std::printf("replay saved: %d\n", g_bRequestResult.load());

    platform::ui::SetDialogWindow(nullptr, nullptr);
    return 0;
}
