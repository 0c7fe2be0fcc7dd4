#include "shell/app_startup.h"

#include "audio/bgm_manager.h"
#include "audio/ds_sound.h"
#include "audio/sound_sources.h"
#include "audio/sound_volume.h"
#include "core/data_version.h"
#include "core/main_window_service_link.h"
#include "core/message_box.h"
#include "core/path_util.h"
#include "core/random.h"
#include "core/report_log.h"
#include "core/system_report.h"
#include "core/thread.h"
#include "core/timing.h"
#include "data/arrange_defs.h"
#include "data/database.h"
#include "data/label_tables.h"
#include "data/load_failure.h"
#include "data/palette.h"
#include "data/path_table.h"
#include "data/system_record.h"
#include "data/test_play_flag.h"
#include "data/world_map.h"
#include "graphics/dd_display.h"
#include "graphics/dd_effects.h"
#include "graphics/dd_palette.h"
#include "graphics/dd_pictures.h"
#include "graphics/font.h"
#include "graphics/ranking_draw.h"
#include "input/input_state.h"
#include "input/key_config.h"
#include "platform/gfx/font_face.h"
#include "platform/gfx/presenter.h"
#include "platform/gfx/sdl_display_window.h"
#include "platform/snd/mixer.h"
#include "platform/ui/box_window.h"
#include "platform/ui/dialog_host.h"
#include "platform/win/close_signal.h"
#include "platform/win/display_probe.h"
#include "platform/win/display_watch.h"
#include "platform/win/file_ops.h"
#include "platform/win/host_path.h"
#include "platform/win/main_window.h"
#include "platform/win/message_box.h"
#include "platform/win/single_instance.h"
#include "platform/win/sjis_codec.h"
#include "shell/boot_dialog.h"
#include "shell/dialog_menu_keys.h"
#include "shell/display_report.h"
#include "shell/game.h"
#include "shell/window_placement.h"
#include "shell/game_links.h"
#include "shell/keyboard_hook.h"
#include "shell/main_window.h"
#include "shell/palette_services.h"
#include "shell/present_mode.h"
#include "shell/second_copy.h"
#include "shell/shell_state.h"
#include "shell/system_ini.h"
#include "shell/user_records.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace {

// A game folder holds its data, or the default data start-up copies from.
bool HoldsGameData()
{
    for (int nPath : {PATH_DATA, PATH_DEFAULT}) {
        const auto path = platform::HostPath(g_PathTable[nPath]);
        if (path && platform::IsDirectory(*path)) return true;
    }
    return false;
}

// Started where there is no game: the message says so and how to name one,
// and nothing is written here, not even the report log.
int EndOutsideAGame()
{
    std::error_code ec;
    std::fprintf(stderr,
                 "player: no game in %s (neither data/ nor default/); name the game's folder with --game FOLDER\n",
                 std::filesystem::current_path(ec).string().c_str());
    ShowErrorBox("「data」フォルダの作成に失敗…\n「default」フォルダに問題がある可能性があります。");
    return 1;
}

std::unique_ptr<platform::MainWindow> s_pWindow;
std::unique_ptr<platform::gfx::Presenter> s_pPresenter;
std::unique_ptr<platform::gfx::SdlDisplayWindow> s_pDisplay;
std::function<int(const char*, int)> s_StageFileStarter;

// Made at every start; existing folders are no error.
const char* const s_aszFolders[] = {
    "user_data",     "user_data\\story", "user_data\\challenge", "user_data\\free",    "user_data\\rpl4",
    "data",          "data\\database",   "data\\stg4",           "data\\stg4\\old_ver", "data\\work",
    "data\\plt4",    "bmp",              "bmp\\back",            "bmp\\chara_sp",      "bmp\\effect",
    "bmp\\picture",  "bmp\\sword",       "bmp\\convert",         "bmp\\plt",           "bmp\\hbt",
    "wave",          "bgm",
};

void CreateFolders()
{
    for (const char* szFolder : s_aszFolders) {
        auto host = platform::HostPath(szFolder);
        if (host) platform::CreateFolders(*host);
    }
}

// The depth start-up chooses when System.ini leaves it open.
int ChooseDepth(int bDirect3D)
{
    if (g_bWindowMode.load()) return 32;
    if (bDirect3D) return g_System.m_nDepthD3D == 1 ? 16 : 32;
    if (g_System.m_nDepthDD == 1) return 16;
    if (g_System.m_nDepthDD == 2) return g_System.m_bTrueColorPics ? 32 : 8;
    return 32;
}

bool OpenDisplay(int& bDirect3D, int nBpp, int bVSync)
{
    const int bWindowed = g_bWindowMode.load();
    if (DDInit(bDirect3D, s_pDisplay.get(), 640, 480, nBpp, bVSync, bWindowed, 1, 60, bVSync, g_Picture,
               g_BmpFileTable, PICTURE_COUNT))
        return true;
    if (!bDirect3D) return false;
    DDReleaseAll();
    bDirect3D = 0;
    g_SystemIni.m_nDirect3D = 0;
    if (s_pWindow) s_pWindow->Show(!bWindowed);
    return DDInit(0, s_pDisplay.get(), 640, 480, nBpp, bVSync, bWindowed, 1, 60, bVSync, g_Picture, g_BmpFileTable,
                  PICTURE_COUNT);
}

bool SetPaletteAndKey()
{
    const char* szPalette = g_BmpFileTable[0].szFileName;
    if (!DDLoadPaletteFromFile(g_PalBase, szPalette, g_bWindowMode.load())) {
        WriteDebugLog("DDLoadPaletteFromFile失敗");
        return false;
    }
    std::memcpy(g_PalCur, g_PalBase, sizeof g_PalCur);
    if (!g_System.m_bTrueColorPics || g_nBpp == 16) {
        if (!DDSetTransmitFromFile(szPalette)) {
            WriteDebugLog("DDSetTransmit失敗");
            return false;
        }
        if (g_System.m_bTrueColorPics) {
            RGBTRIPLE rgb{g_System.m_byColorKeyB, g_System.m_byColorKeyG, g_System.m_byColorKeyR};
            if (g_lpDTCon) g_lpDTCon->rgbTransmit16 = rgb;
            if (g_lpDDCon) g_lpDDCon->rgbTransmit16 = rgb;
        }
    } else {
        DDSetTransmit(g_System.m_byColorKeyR, g_System.m_byColorKeyG, g_System.m_byColorKeyB);
    }
    return true;
}

bool OpenStageNamedAtStart()
{
    std::string& strStage = g_SystemIni.m_strFreeStage;
    if (strStage.empty()) return true;
    std::string strNewest;
    // Without numbered copies the file named is opened itself, under its own
    // name: resolving it again while loading would find nothing.
    const int bNumbered = FindLastNumberedFileStr(strNewest, strStage, g_ExtTable[EXT_STG4].c_str());
    if (bNumbered) strStage = strNewest;
    if (strStage.size() >= static_cast<size_t>(MAX_PATH) || !GamePathExists(strStage.c_str())) {
        WriteReportLogEcho("「%s」の読み込みに失敗しました！", strStage.c_str());
        std::fprintf(stderr, "player: %s: no such stage file; starting at the title\n",
                     platform::SjisToUtf8Lossy(strStage).c_str());
        strStage.clear();
        return true;
    }
    if (!s_StageFileStarter) {
        WriteReportLog("「%s」: no stage play in this build; starting at the title", strStage.c_str());
        strStage.clear();
        return true;
    }
    g_FreeStageStart = 1;
    if (!s_StageFileStarter(strStage.c_str(), bNumbered)) return false;
    g_Game.m_nGameMode = MODE_FREE;
    g_Game.m_bRankingOn = 1;
    g_Game.m_nPlayType = PLAY_FREE;
    g_Game.m_nScene = SCENE_STAGE;
    g_Game.m_nPrevScene = SCENE_TITLE;
    return true;
}

}  // namespace

bool CreateGameFonts()
{
    for (DDFONTINFO& info : g_FontTable) {
        std::snprintf(info.szFaceName, sizeof info.szFaceName, "%s", GetFontFaceName(g_System.m_nFontFace));
        if (info.nCache == 2) info.nCache = g_lpDTCon ? g_SystemIni.m_nD3DFontCache : g_SystemIni.m_nDDFontCache;
    }
    if (!DDCreateFonts(g_Font, g_FontTable, 3)) return false;
    g_Font[1].bSymbols = g_System.m_bFontSymbols;
    g_Font[1].bCenterGlyph = g_System.m_bFontNoKerning;
    g_Font[0].bSymbols = 0;
    g_Font[2].bSymbols = 0;
    if (!DDCreateDigitSurfaces(g_DigitSD, g_EmptyPicInfo, 3, g_Font, g_FontTable)) return false;
    WriteDebugLog("3");
    return true;
}

void SetStageFileStarter(std::function<int(const char*, int)> starter) { s_StageFileStarter = std::move(starter); }

bool AppStartUp(const std::string& strCommandLine, bool& bStopped)
{
    bStopped = false;
    timeBeginPeriod(1);
    SeedRandom(timeGetTime());
    g_nDataVersion = DATA_VERSION_CURRENT;
    g_bStripCR = 1;
    g_bVersionError = 0;
    BuildArrangeDefs();

    if (!CreateDefaultData()) {
        WriteReportLogBox("「data」フォルダの作成に失敗…\n「default」フォルダに問題がある可能性があります。");
        return false;
    }
    CreateFolders();
    GetStopwatchElapsed(1);
    if (!g_Database.LoadFiles()) {
        WriteReportLogBox("データベースの読み込みに失敗…");
        return false;
    }
    BuildDatabaseTables();
    if (!g_System.LoadFromFile(g_PathTable[PATH_SYSTEM].c_str())) {
        WriteReportLogBox("%s の読み込みに失敗…", g_PathTable[PATH_SYSTEM].c_str());
        return false;
    }

    g_SystemIni.SetDefaults(g_System.m_vecIniKey);
    if (!g_SystemIni.Read("System.ini", g_System.m_vecIniKey)) {
        WriteReportLogBox("System.ini の読み込みに失敗しました！");
        g_SystemIni.SetDefaults(g_System.m_vecIniKey);
    }
    // The boxes' buttons speak the game's language, as the quit question does.
    platform::SetBoxLanguage(g_SystemIni.m_nEnglish ? platform::BoxLanguage::English
                                                    : platform::BoxLanguage::Japanese);
    if (!ChooseDrawMode()) {
        bStopped = true;
        return false;
    }
    if (!strCommandLine.empty()) g_SystemIni.m_strFreeStage = strCommandLine;
    g_bRankingEnglish = g_SystemIni.m_nEnglish;

    g_Game.m_nFrameRate = 60;
    g_Game.m_nFadeStep = 10;
    for (cInputState& input : g_InputStates) input.SetRepeat(18, 6);

    int bDirect3D = g_SystemIni.m_nDirect3D != 0 ? 1 : 0;
    if (bDirect3D) {
        g_bWindowMode = g_SystemIni.m_nWindowMode != 0 ? 1 : 0;
        if (g_SystemIni.m_nVSync >= 2) g_SystemIni.m_nVSync = 1;
    } else if (g_SystemIni.m_nWindowMode != 0) {
        g_bWindowMode = 1;
        g_SystemIni.m_nVSync = 0;
    } else {
        g_bWindowMode = 0;
        if (g_SystemIni.m_nVSync >= 2) g_SystemIni.m_nVSync = IsWindowsVersionAtLeast(6, 0) ? 0 : 1;
    }
    if (g_SystemIni.m_nBpp == 0) g_SystemIni.m_nBpp = ChooseDepth(bDirect3D);
    const int nBpp = g_SystemIni.m_nBpp;
    // Our presenter shows any depth in a window, so a window takes 16 and 32
    // bits whatever the desktop runs at.
    const bool bDepthOk = nBpp == 16 || nBpp == 32 ||
                          (nBpp == 8 && !bDirect3D && !g_bWindowMode.load() && !g_System.m_bTrueColorPics);
    if (!bDepthOk) {
        WriteReportLogBox("%s", g_bWindowMode.load() && (nBpp == 16 || nBpp == 32)
                                ? "画面モードが不正です！\nウインドウモードではSystem.iniの設定と画面の色の設定を合わせて下さい！"
                                : "画面モードが不正です！\nSystem.iniと画面の設定を見直して下さい！");
        return false;
    }

    if (s_pWindow) s_pWindow->SetTitle(platform::SjisToUtf8Lossy(g_System.m_strTitle));
    const int bVSync = g_SystemIni.m_nVSync != 0 ? 1 : 0;
    if (nBpp == 8) g_SystemIni.m_nDDVideoStretch = 0;
    if (!OpenDisplay(bDirect3D, nBpp, bVSync)) {
        WriteDebugLog("DDInit失敗");
        WriteReportLogBox("画面を開けませんでした（%dビット）", nBpp);
        return false;
    }
    if (g_lpDTCon) {
        g_lpDTCon->strTextureError =
            "テクスチャの作成に失敗しました！\nビデオカードの性能が十分ではないかもしれません。\n"
            "System.iniファイルで「Direct3D=0」に変更してDirect3Dを無効にすれば改善される可能性があります。";
        LinkPictureAliases();
    }
    const bool bMaximized =
        s_pWindow && PlaceMainWindow(*s_pWindow, bDirect3D, g_SystemIni.m_nWindowMode, g_bWindowMode.load());
    if (s_pWindow) s_pWindow->Show(bMaximized || !g_bWindowMode.load());
    ReportDisplayInfo(1);
    WriteDebugLog("DDInit成功");

    if (!SetPaletteAndKey()) return false;
    WriteDebugLog("1");
    if (g_lpDDCon) {
        const int nMonitorHz = !g_bWindowMode.load() && g_lpDD ? g_lpDD->GetMonitorFrequency() : 0;
        g_bBltPresent = ChooseBltPresent(g_bWindowMode.load(), bVSync, nMonitorHz, g_Game.m_nFrameRate);
    }
    const int anFirstPictures[] = {1, 50};
    if (!DDLoadPictures(g_Picture, anFirstPictures, 2)) return false;
    if (!CreateGameFonts()) return false;

    for (cInputState& input : g_InputStates) input.SetJoyButtonMasks();
    if (!ReadKeyConfig(g_PathTable[PATH_KEY_CONFIG].c_str(), &g_KeyConfig)) SetDefaultKeyConfig(&g_KeyConfig);
    g_OptionData.LoadFromFile(g_PathTable[PATH_OPTION].c_str());
    if (!LoadHbtPalette(g_OptionData.m_nPaletteSet)) return false;
    if (!g_bWindowed) g_SystemIni.m_nMidiDirectMusic = 0;
    if (g_OptionData.m_bBgm) InitBgmManager(g_SystemIni.m_nMidiDirectMusic);

    BuildSoundSources(g_SoundList, g_SoundSources, g_System, g_Database);
    if (!DS_Init(22050, 8, 1)) {
        WriteDebugLog("DS_Init失敗！");
        return false;
    }
    WriteDebugLog("DSCreate");
    DSLoadSoundList(g_SoundList, g_SoundSources, GetSeVolume(g_OptionData.m_nSeVolume));

    for (int nPath : {PATH_WORLD_MAP, PATH_COMMON_PALETTE}) {
        cRecord& rec = nPath == PATH_WORLD_MAP ? static_cast<cRecord&>(g_WorldMap) : g_CommonPalette;
        if (!rec.LoadFromFile(g_PathTable[nPath].c_str())) {
            WriteReportLogBox("%s のロードに失敗！", g_PathTable[nPath].c_str());
            return false;
        }
    }
    WriteDebugLog("4");
    return OpenStageNamedAtStart();
}

void AppShutDown()
{
    if (g_lpDTCon || g_lpDDCon) {
        if (g_Font[0].m_lpFastFont_FullAdd)
            WriteReportLog("Font10 : %d", static_cast<int>(g_Font[0].m_lpFastFont_FullAdd->listChar.size()));
        if (g_Font[1].m_lpFastFont_FullAdd)
            WriteReportLog("Font16 : %d", static_cast<int>(g_Font[1].m_lpFastFont_FullAdd->listChar.size()));
    }
    timeEndPeriod(1);
    DSRelease();
    g_BgmManager.Release();
    g_Game.DeleteScenes();
    for (Font& font : g_Font) font.ReleaseSurfaces();
    for (DDSURFACEDATA& sd : g_DigitSD) DDReleaseSurface(&sd);
    if (g_lpDTCon || g_lpDDCon) {
        if (g_bWindowed)
            DDRelease();
        else
            DDReleaseAll();
    }
    UnhookKeyboard();
}

namespace {

// The window thread's view of SDL events the window service does not know:
// the display's wake-ups, the window's repaints and where it lies.
bool ObserveDisplayEvents(const SDL_Event& e)
{
    if (s_pDisplay && e.type == platform::gfx::SdlDisplayWindow::WakeEventType()) {
        s_pDisplay->Service();
        // When the window first shows a picture: the measure of start-up.
        static bool s_bFirstShown = false;
        if (!s_bFirstShown && s_pPresenter && s_pPresenter->PresentedFrames() > 0) {
            s_bFirstShown = true;
            WriteReportLog("First frame shown");
        }
        return true;
    }
    if (e.type != SDL_WINDOWEVENT) return false;
    // The display learns where the client area went before the window
    // procedure hears of the move, so a present aimed at the new place lands
    // in the client area.
    if (s_pDisplay && (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                       e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
        s_pDisplay->FollowWindow();
    if (s_pPresenter &&
        (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
        s_pPresenter->Redraw();
    return false;
}

// The display went away under the window. Any thread may be stuck in a
// display call now, so none is waited for and nothing is released: the log
// says why the program ends, and it ends.
void EndOnDisplayLost()
{
    WriteReportLog("Shutdown : the connection to the display was lost; ending without releasing");
}

bool OpenMainWindow()
{
    platform::WatchDisplayFailures(EndOnDisplayLost);
    platform::WindowOptions options;
    options.clientWidth = 640;
    options.clientHeight = 480;
    // Shown once the display is open (or for the start-up dialog): a start
    // that fails before leaves no empty window behind its message.
    options.bVisible = false;
    std::string strError;
    s_pWindow = platform::MainWindow::Create(
        options,
        [](std::uint32_t uMsg, std::uintptr_t wParam, std::intptr_t lParam) {
            return g_MainWindow.WindowProc(uMsg, wParam, lParam);
        },
        strError);
    if (!s_pWindow) {
        std::fprintf(stderr, "player: %s\n", strError.c_str());
        ShowErrorBox("ウインドウが生成出来ません！");
        return false;
    }
    g_MainWindow.m_pWindow = s_pWindow.get();
    g_MainWindow.m_hWnd = s_pWindow->Id();
    g_hWnd = s_pWindow->Id();
    std::string strWhy;
    s_pPresenter = platform::gfx::Presenter::CreateForWindow(s_pWindow->SdlWindow(), &strWhy);
    if (!s_pPresenter) {
        std::fprintf(stderr, "player: %s\n", strWhy.c_str());
        ShowErrorBox("ウインドウが生成出来ません！");
        return false;
    }
    s_pDisplay = std::make_unique<platform::gfx::SdlDisplayWindow>(s_pWindow->SdlWindow(), *s_pPresenter);
    s_pWindow->SetEventObserver(ObserveDisplayEvents);
    platform::ui::SetDialogWindow(s_pWindow.get(), s_pPresenter.get());
    platform::ui::SetMenuKeyReader(ReadJoystickMenuKeys);
    SetReportedRenderer(s_pPresenter->Renderer());
    return true;
}

void CloseMainWindow()
{
    platform::ui::SetMenuKeyReader(nullptr);
    SetReportedRenderer(nullptr);
    platform::ui::SetDialogWindow(nullptr, nullptr);
    if (s_pWindow) s_pWindow->SetEventObserver(nullptr);
    s_pDisplay.reset();
    s_pPresenter.reset();
    g_MainWindow.m_pWindow = nullptr;
    s_pWindow.reset();
}

// Every way out of a run that got as far as the window. The worker threads
// end before anything they can reach is released; when one does not end,
// nothing is released under it: the logs are complete and the program ends.
int EndRun(int nStatus)
{
    // Workers blocked in a send get 0 from now on and reach their WM_QUIT.
    if (s_pWindow) s_pWindow->BeginShutdown();
    if (!ExitWorkerThreads()) {
        WriteReportLog("Shutdown : a thread did not end; nothing is released under it");
        std::fflush(nullptr);
        std::_Exit(nStatus);
    }
    AppShutDown();
    CloseMainWindow();
    WriteReportLog("Shutdown complete");
    return nStatus;
}

}  // namespace

int PlayerMain(const PLAYEROPTIONS& opt)
{
    if (!opt.strGameFolder.empty()) {
        std::error_code ec;
        std::filesystem::current_path(opt.strGameFolder, ec);
        if (ec) {
            std::fprintf(stderr, "player: cannot enter the game folder %s: %s\n", opt.strGameFolder.c_str(),
                         ec.message().c_str());
            return 1;
        }
    }
    // A game nobody can see would run until killed, holding the lock.
    std::string strNoDisplay;
    platform::DisplayHold displayHold;
    if (platform::NothingWouldShow(strNoDisplay, displayHold)) {
        std::fprintf(stderr, "player: no display to show the game on: %s\n", strNoDisplay.c_str());
        return 1;
    }
    const platform::gfx::FontConfigPreload fontConfig;
    platform::ui::InstallBoxWindows();
    InstallMainWindowServiceLink();
    // Ctrl-C or a termination request also ends the question of a second copy.
    platform::InstallCloseSignalHandlers();
    // Before the question of a second copy: a copy that cannot start asks
    // nobody to end the running one.
    if (!HoldsGameData()) return EndOutsideAGame();
    // Before the report log is made: a copy that does not start leaves the
    // running copy's log alone.
    platform::SingleInstanceLock lock("game-player");
    const SecondCopy secondCopy = SettleSecondCopy(lock);
    if (!Starts(secondCopy)) return EndSecondCopy(secondCopy);
    SetDebugLog(0, "DI_Voru.txt");
    std::string strLog = "Report_Game.txt";
    if (!MakeAbsolutePathStr(strLog) || !CreateReportLog(strLog.c_str())) {
        std::fprintf(stderr, "player: the report log cannot be created in this folder\n");
        return 1;
    }
    WriteReportLog("App : ver %s", "844");
    ReportSystemInfo();
    ReportSecondCopy(secondCopy, lock);
    g_bTestPlay = opt.bTestPlay;

    InstallGameLinks();

    if (!OpenMainWindow()) {
        CloseMainWindow();
        return 1;
    }
    if (g_bTestPlay) g_MainWindow.NotifyEditorStart();

    // A name from the terminal is UTF-8; the game's paths are Shift-JIS.
    std::string strCommandLine;
    if (!opt.strStageFile.empty()) {
        auto sjis = platform::Utf8ToSjis(opt.strStageFile);
        if (!sjis || sjis->size() >= static_cast<size_t>(MAX_PATH)) {
            ReportLoadFailure(opt.strStageFile);
        } else {
            // The game's paths separate folders with backslashes.
            for (char& c : *sjis)
                if (c == '/') c = '\\';
            strCommandLine = *sjis;
        }
    }

    bool bStopped = false;
    const bool bStarted = AppStartUp(strCommandLine, bStopped);
    // Releasing the sound at the end closes the device; the driver under it
    // is left to the process's end, which does not wait for it.
    platform::snd::KeepSoundDriverUntilExit();
    if (!bStarted) {
        WriteReportLog(bStopped ? "Start-up stopped by the user" : "Start-up failed");
        if (g_bTestPlay) g_MainWindow.NotifyEditor(0);
        // The user's own stop is no failure.
        return EndRun(bStopped ? 0 : 1);
    }
    g_bRunning = 1;
    if (!thGame.Start(GameLoop, nullptr)) {
        WriteReportLogBox("ゲームスレッドを開始できません！");
        return EndRun(1);
    }
    WriteReportLog("Start-up complete");

    MSG msg;
    while (GetMessageA(&msg, 0, 0, 0)) DispatchMessageA(&msg);
    return EndRun(static_cast<int>(msg.wParam));
}
