/*
 * Runs a game folder in the test process and drives it frame by frame. Open swaps in a fake clock,
 * this object as the input source, a window link that answers boxes, a registered window procedure
 * and a wait runner that draw on the calling thread. It then loads the data, display, palette,
 * pictures and fonts. EnterStage, EnterLayout or EnterReplay puts the game on the stage scene.
 * Each Frame sets the held keys and calls g_Game.Frame, and Digest, Pixels and Record read the
 * results back from globals. Close, also run by the destructor, undoes Open, and the saved
 * previous link and window are file-level, so one harness is meant to be open at a time.
 */
#include "play_harness.h"

#include "actors/com_chara.h"
#include "actors/item.h"
#include "actors/player_chara.h"
#include "core/data_version.h"
#include "core/main_window_link.h"
#include "core/record_file.h"
#include "core/report_log.h"
#include "core/window_messages.h"
#include "data/arrange_defs.h"
#include "data/database.h"
#include "data/game_modes.h"
#include "data/palette.h"
#include "data/path_table.h"
#include "data/play_record.h"
#include "data/replay_log.h"
#include "data/replay_requests.h"
#include "data/stage_data.h"
#include "data/system_record.h"
#include "data/world_map.h"
#include "frontend/frontend_scenes.h"
#include "frontend/run_start.h"
#include "graphics/dd_display.h"
#include "graphics/dd_palette.h"
#include "graphics/dd_pictures.h"
#include "graphics/font.h"
#include "input/input_state.h"
#include "platform/gfx/display_window.h"
#include "platform/ui/dialog_host.h"
#include "platform/win/clock.h"
#include "platform/win/window_registry.h"
#include "shell/app_startup.h"
#include "shell/dialog_requests.h"
#include "shell/game.h"
#include "shell/system_ini.h"
#include "shell/game_links.h"
#include "shell/shell_state.h"
#include "stage/pause_wait.h"
#include "stage/play_scene.h"
#include "sample_stages.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>

namespace playharness {

namespace {

// Every reading of the clock moves it on by a little more than a frame, so
// the frame pacing never waits and the times read are the same on every run.
std::uint32_t s_nClock = 0;
// Open resets s_nClock to 0, so the readings run 17, 34, 51 and so on, and each run sees the same
// times.
std::uint32_t HarnessClock() { return s_nClock += 17; }

// Core's close requests and boxes, answered without a screen.
class cHarnessWindowLink : public cMainWindowLink {
public:
    // Keeps references to the harness's counters, so the harness must outlive the link; Close
    // destroys the link before the harness goes away.
    cHarnessWindowLink(int& nCloses, int& nChosenCloses) : m_nCloses(nCloses), m_nChosenCloses(nChosenCloses) {}
    void PostClose() override { ++m_nCloses; }
    // A chosen close also counts as a close, so Closes() includes ChosenCloses(); tests compare
    // the change in both.
    void PostChosenClose() override
    {
        ++m_nCloses;
        ++m_nChosenCloses;
    }
    // The text goes to the report log, the title is ignored, and any box with yes/no buttons is
    // answered No while every other box is answered OK.
    int ShowBox(const std::string& strText, const std::string&, unsigned uType) override
    {
        WriteReportLog("box: %s", strText.c_str());
        return (uType & MB_YESNO) ? IDNO : IDOK;
    }

private:
    int& m_nCloses;
    int& m_nChosenCloses;
};

// Filled by Open and put back by Close.
std::unique_ptr<cHarnessWindowLink> s_pLink;
cMainWindowLink* s_pPrevLink = nullptr;
HWND s_hPrevWnd = 0;

const std::map<std::string, int>& KeyNames()
{
    // Built once on first use; the values are Windows virtual-key codes: arrows 0x25 to 0x28,
    // letters as their uppercase character, space 0x20, F1 to F3 0x70 to 0x72.
    static const std::map<std::string, int> s_Names = {
        {"LEFT", 0x25}, {"UP", 0x26}, {"RIGHT", 0x27}, {"DOWN", 0x28}, {"Z", 'Z'},     {"X", 'X'},
        {"C", 'C'},     {"V", 'V'},   {"A", 'A'},      {"S", 'S'},    {"D", 'D'},     {"F", 'F'},
        {"SPACE", 0x20}, {"F1", 0x70}, {"F2", 0x71}, {"F3", 0x72},
    };
    return s_Names;
}

std::string Exact(double d)
{
    char sz[40];
    // Seventeen significant digits round-trip any double, so two runs give the same text only when
    // the bits match; 0.1 becomes "0.10000000000000001".
    std::snprintf(sz, sizeof(sz), "%.17g", d);
    return sz;
}

// Fields keep the order of the Add calls, and FirstDifference compares fields by position, so that
// order must stay the same between runs.
void Add(cDigest& d, const std::string& strName, const std::string& strValue) { d.vecField.push_back({strName, strValue}); }
void Add(cDigest& d, const std::string& strName, long long n) { Add(d, strName, std::to_string(n)); }

std::string List(const std::vector<int>& vec)
{
    // An empty list gives "[]", and {1,4} gives "[1,4]".
    std::string s = "[";
    for (size_t i = 0; i < vec.size(); ++i) {
        if (i) s += ',';
        s += std::to_string(vec[i]);
    }
    return s + "]";
}

// The stage variables that are not 0, as index:value pairs.
std::string NonZero(const std::vector<int32_t>& vec)
{
    // {0,5,0,-2} gives {"1":5,"3":-2}, with the index quoted because JSON keys are strings; all
    // zeros give "{}".
    std::string s = "{";
    bool bFirst = true;
    for (size_t i = 0; i < vec.size(); ++i) {
        if (vec[i] == 0) continue;
        s += bFirst ? "\"" : ",\"";
        s += std::to_string(i) + "\":" + std::to_string(vec[i]);
        bFirst = false;
    }
    return s + "}";
}

// A character as a JSON object: number, position and speeds exactly, HP,
// SP, facing, and whether it exists and is dying.
std::string CharaJson(const cChara& c)
{
    // The fields are always written in the same order, so two digests of the same character
    // compare equal as text.
    return "{\"no\":" + std::to_string(c.m_nObjNo) + ",\"x\":" + Exact(c.m_dX) + ",\"y\":" + Exact(c.m_dY) +
           ",\"vx\":" + Exact(c.m_dSpeedX) + ",\"vy\":" + Exact(c.m_dSpeedY) + ",\"hp\":" + std::to_string(c.m_nHp) +
           ",\"sp\":" + std::to_string(c.m_nSp) + ",\"dir\":" + std::to_string(c.m_nDir) +
           ",\"exists\":" + std::to_string(c.m_bExists) + ",\"dying\":" + std::to_string(c.m_bDying) + "}";
}

}  // namespace

std::string cDigest::Json() const
{
    // Values go in as they are, so each one must already be valid JSON; that is why lists are
    // built as arrays and the pixel hash is wrapped in quotes.
    std::string s = "{";
    for (size_t i = 0; i < vecField.size(); ++i) {
        s += i ? ",\"" : "\"";
        s += vecField[i].first + "\":" + vecField[i].second;
    }
    return s + "}";
}

std::string cDigest::Get(const std::string& strName) const
{
    // A linear search that returns the first field with that name; off the stage there is no
    // "state" field, so Get("state") returns "".
    for (const auto& [strField, strValue] : vecField)
        if (strField == strName) return strValue;
    return "";
}

std::string FirstDifference(const std::vector<cDigest>& a, const std::vector<cDigest>& b)
{
    // Only the frames both runs have are compared field by field; a length difference is reported
    // only when those frames all match.
    const size_t n = std::min(a.size(), b.size());
    for (size_t f = 0; f < n; ++f) {
        const auto& fa = a[f].vecField;
        const auto& fb = b[f].vecField;
        for (size_t i = 0; i < std::max(fa.size(), fb.size()); ++i) {
            // A field missing on one side shows as "(none)", and "name=value" makes both a renamed
            // field and a changed value show up.
            const std::string strA = i < fa.size() ? fa[i].first + "=" + fa[i].second : "(none)";
            const std::string strB = i < fb.size() ? fb[i].first + "=" + fb[i].second : "(none)";
            // Frames are numbered from 1; two equal frames followed by a different one give "frame
            // 3: ...".
            if (strA != strB) return "frame " + std::to_string(f + 1) + ": " + strA + " / " + strB;
        }
    }
    if (a.size() != b.size())
        return "frames: " + std::to_string(a.size()) + " / " + std::to_string(b.size());
    return "";
}

int KeyCode(const std::string& strName)
{
    const auto it = KeyNames().find(strName);
    // No known key has code 0, so 0 can mean an unknown name; ParseScript relies on that.
    return it == KeyNames().end() ? 0 : it->second;
}

bool ParseScript(const std::string& strText, std::vector<std::vector<int>>& vecFrames, std::string& strError)
{
    // "3 RIGHT Z # run" adds three frames holding {0x27,'Z'}, and "2" adds two frames with no
    // keys. Lines that are blank or only a comment are skipped, and the frames are appended
    // without clearing vecFrames.
    std::istringstream in(strText);
    std::string strLine;
    int nLine = 0;
    while (std::getline(in, strLine)) {
        ++nLine;
        strLine = strLine.substr(0, strLine.find('#'));
        std::istringstream words(strLine);
        std::string strCount;
        if (!(words >> strCount)) continue;
        char* pEnd = nullptr;
        const long nCount = std::strtol(strCount.c_str(), &pEnd, 10);
        // The end-pointer check rejects trailing text such as "3x"; counts below 0 or above
        // 1000000 are rejected too, and a count of 0 adds no frames even though its keys are still
        // checked.
        if (*pEnd != '\0' || nCount < 0 || nCount > 1000000) {
            strError = "line " + std::to_string(nLine) + ": a frame count first";
            return false;
        }
        std::vector<int> vecKeys;
        std::string strKey;
        while (words >> strKey) {
            const int nKey = KeyCode(strKey);
            if (nKey == 0) {
                strError = "line " + std::to_string(nLine) + ": unknown key " + strKey;
                return false;
            }
            vecKeys.push_back(nKey);
        }
        vecFrames.insert(vecFrames.end(), static_cast<size_t>(nCount), vecKeys);
    }
    return true;
}

cPlayHarness::cPlayHarness() = default;

cPlayHarness::~cPlayHarness() { Close(); }

bool cPlayHarness::Open(const std::filesystem::path& folder, std::string& strError)
{
    // The folder is made current first, because the report log, the database and the path table
    // entries are relative paths.
    m_PrevFolder = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    // Set before anything can fail, so the destructor's Close undoes whatever this Open did even
    // when it returns false partway through.
    m_bOpen = true;
    CreateReportLog("Report_Game.txt");
    s_nClock = 0;
    platform::SetMillisecondClockSource(HarnessClock);
    SetInputSource(this);
    // The previous link and window handle are kept so Close can put them back.
    s_pLink = std::make_unique<cHarnessWindowLink>(m_nCloses, m_nChosenCloses);
    s_pPrevLink = SetMainWindowLink(s_pLink.get());
    s_hPrevWnd = g_hWnd;
    // Each message is handled as soon as it is sent; the sounds and music requested are collected
    // for this frame's digest.
    g_hWnd = platform::RegisterWindow([this](std::uint32_t uMsg, std::uintptr_t w, std::intptr_t l) {
        switch (uMsg) {
        case WM_PLAYSOUND: m_vecSounds.push_back(static_cast<int>(w)); break;
        case WM_PLAYBGM:
            m_vecBgm.push_back(static_cast<int>(l));
            // A music request with w equal to 4 also stores its number as the play record's
            // current music.
            if (w == 4) g_PlayRecord.m_nCurBgm = static_cast<int32_t>(l);
            break;
        case WM_CLOSE: ++m_nCloses; break;
        // Name entry counts as finished at once.
        case WM_NAMEENTRY: g_bNameEntryDone = 1; break;
        case WM_OPENSTAGE:
        case WM_OPENREPLAY:
        case WM_SAVEREPLAY:
            if (m_pFileUser) {
                // The caller's responder answers the dialog only for this request, and the
                // previous responder is put back afterwards.
                platform::ui::DialogResponder* pPrevUser = platform::ui::SetDialogResponder(m_pFileUser);
                RunFileRequest(uMsg, w);
                platform::ui::SetDialogResponder(pPrevUser);
                break;
            }
            // No file dialog: the request is answered as cancelled.
            g_bRequestResult = 0;
            g_bRequestDone = 1;
            break;
        default: break;
        }
        return std::intptr_t{0};
    });
    // The waits draw their frames on this thread.
    SetWaitRunner([this](cPlayScene& scene, int bRanking) {
        // Each frame of a wait takes the next queued keys, if any.
        const auto nextFrame = [this] {
            // Counts every frame a wait draws; when the queue is empty m_vecKeys is left as it is,
            // so the last keys stay held.
            ++m_nWaitFrames;
            if (!m_WaitKeys.empty()) {
                m_vecKeys = m_WaitKeys.front();
                m_WaitKeys.pop_front();
            }
            return 0;
        };
        if (bRanking)
            RankingLoop(scene, nextFrame);
        else
            PauseWaitLoop(scene, nextFrame);
    });
    InstallGameLinks();
    RegisterFrontEndScenes();
    g_bActive = 1;
    // The frame-rate text counts wall time: frames would differ run to run.
    g_SystemIni.m_nShowFps = 0;
    g_FreeStageStart = 0;
    g_nDataVersion = DATA_VERSION_CURRENT;
    g_bStripCR = 1;

    // Replaced with a fresh database before loading, so nothing from an earlier Open stays behind.
    g_Database = cEdDatabase();
    if (!g_Database.LoadFiles()) {
        strError = "the database cannot be read";
        return false;
    }
    // Both tables are built from the database just loaded, so these calls must come after
    // LoadFiles.
    BuildDatabaseTables();
    BuildArrangeDefs();
    if (!g_System.LoadFromFile(g_PathTable[PATH_SYSTEM].c_str()) ||
        !g_WorldMap.LoadFromFile(g_PathTable[PATH_WORLD_MAP].c_str()) ||
        !g_CommonPalette.LoadFromFile(g_PathTable[PATH_COMMON_PALETTE].c_str())) {
        strError = "the system record, world map or common palette cannot be read";
        return false;
    }
    m_pWindow = std::make_unique<platform::gfx::MemoryDisplayWindow>();
    // The screen is 640 x 480, the size that Pixels and the golden test expect.
    if (!DDInit(m_bDirect3D, m_pWindow.get(), 640, 480, m_nBpp, 0, 1, 1, 60, 0, g_Picture, g_BmpFileTable, PICTURE_COUNT)) {
        strError = "the display cannot be opened";
        return false;
    }
    // The device way draws mirrored sheets from the pictures they share.
    if (g_lpDTCon) LinkPictureAliases();
    // The palette is read from the file of the first picture entry; the base palette is then
    // copied to the current one.
    const char* szPalette = g_BmpFileTable[0].szFileName;
    if (!DDLoadPaletteFromFile(g_PalBase, szPalette, 1) || !DDSetTransmitFromFile(szPalette)) {
        strError = "the palette cannot be read";
        return false;
    }
    std::memcpy(g_PalCur, g_PalBase, sizeof g_PalCur);
    const int anFirst[] = {1, 50};
    // The count passed, 2, is the length of anFirst.
    if (!DDLoadPictures(g_Picture, anFirst, 2)) {
        strError = "the first pictures cannot be read";
        return false;
    }
    if (!CreateGameFonts()) {
        strError = "the fonts cannot be made";
        return false;
    }
    // Any scene left over is deleted and every player's input state starts fresh, with the same
    // key repeat on each.
    g_Game.DeleteScenes();
    g_Game.m_nFrameRate = 60;
    g_Game.m_nFadeStep = 10;
    for (cInputState& input : g_InputStates) {
        input = cInputState();
        input.SetRepeat(18, 6);
    }
    // Every attempt keeps its input.
    g_System.m_bReplay = 1;
    return true;
}

void cPlayHarness::Close()
{
    // Runs its teardown only once, whether it is called after a failed Open or from the
    // destructor.
    if (!m_bOpen) return;
    m_bOpen = false;
    g_Game.DeleteScenes();
    // The scenes and play type go back to the title and new-game values, so the next test does not
    // start on the stage.
    g_Game.m_nScene = g_Game.m_nNextScene = g_Game.m_nPrevScene = SCENE_TITLE;
    g_Game.m_nPlayType = PLAY_NEWGAME;
    DDReleaseFontSurfaces();
    DDReleaseAll();
    SetWaitRunner(nullptr);
    platform::UnregisterWindow(g_hWnd);
    g_hWnd = s_hPrevWnd;
    SetMainWindowLink(s_pPrevLink);
    s_pLink.reset();
    SetInputSource(nullptr);
    platform::SetMillisecondClockSource(nullptr);
    // The folder is restored last, after everything that may use relative paths has been released.
    std::filesystem::current_path(m_PrevFolder);
}

bool cPlayHarness::EnterStage(const std::string& strStageFile, std::string& strError)
{
    g_Game.m_nPlayType = PLAY_FREE;
    g_Game.m_nGameMode = MODE_FREE;
    g_Game.m_bRankingOn = 0;
    if (!StartStageFile(strStageFile.c_str(), 0)) {
        strError = "the stage " + strStageFile + " cannot be loaded";
        return false;
    }
    g_Game.m_nPrevScene = SCENE_TITLE;
    // The current and next scene are both the stage, with the title as the scene before it; the
    // frame count restarts so digests count from entering.
    g_Game.m_nScene = g_Game.m_nNextScene = SCENE_STAGE;
    m_nFrame = 0;
    return true;
}

bool cPlayHarness::EnterLayout(const std::vector<const char*>& vecRow, std::string& strError,
                               const std::function<void(cEdStage&)>& edit)
{
    // The golden test passes exactly 15 rows.
    if (vecRow.size() != STAGE_ROWS) {
        strError = "a layout has " + std::to_string(STAGE_ROWS) + " rows";
        return false;
    }
    const cStageLayout layout{STAGESET_FREE, 0, 0, "harness", 0, 0, vecRow};
    cEdStage stage = BuildStage(layout);
    if (edit) edit(stage);
    // A fixed path inside the game folder made current by Open, rewritten by every call.
    const char* szPath = "data\\stg4\\Harness.stg4_844";
    std::unique_ptr<cRecordFileOut> pFile = CreateRecordFile(szPath);
    if (!pFile) {
        strError = "the layout's stage cannot be written";
        return false;
    }
    stage.Save(pFile->writer);
    // The result of closing the file is checked too, and a failed close fails the whole call.
    if (!CloseRecordFile(std::move(pFile))) {
        strError = "the layout's stage cannot be written";
        return false;
    }
    return EnterStage(szPath, strError);
}

bool cPlayHarness::EnterReplay(const std::string& strReplayFile, std::string& strError)
{
    g_Game.m_nPlayType = PLAY_REPLAY;
    g_Game.m_nGameMode = MODE_REPLAY;
    g_Game.m_bRankingOn = 0;
    // Reading the replay fills the stage, its info and the play record that play starts from.
    if (!g_ReplayLog.ReadReplay(strReplayFile.c_str(), g_Stage, g_StageInfo, g_PlayRecord)) {
        strError = "the replay " + strReplayFile + " cannot be read";
        return false;
    }
    g_Game.m_nPrevScene = SCENE_TITLE;
    g_Game.m_nScene = g_Game.m_nNextScene = SCENE_STAGE;
    m_nFrame = 0;
    return true;
}

bool cPlayHarness::WriteReplay(const std::string& strReplayFile)
{
    // Counts as done only when WriteReplay returns exactly 1; it writes g_PlayRecord2, not
    // g_PlayRecord.
    return g_ReplayLog.WriteReplay(strReplayFile.c_str(), g_Stage, g_StageInfo, g_PlayRecord2) == 1;
}

long cPlayHarness::ReplayFrames() const
{
    long n = 0;
    // The total of the entries in m_vecDirRun; entries {30,8} give 38.
    for (int32_t nRun : g_ReplayLog.m_vecDirRun) n += nRun;
    return n;
}

void cPlayHarness::QueueWaitKeys(const std::vector<std::vector<int>>& vecFrames)
{
    // Appended after any keys still queued, not in place of them.
    m_WaitKeys.insert(m_WaitKeys.end(), vecFrames.begin(), vecFrames.end());
}

void cPlayHarness::Frame(const std::vector<int>& vecKeys)
{
    // The keys are set before g_Game.Frame so that GetAsyncKeyState sees them during the frame;
    // sounds and music are cleared so the digest holds only this frame's.
    m_vecKeys = vecKeys;
    m_vecSounds.clear();
    m_vecBgm.clear();
    ++m_nFrame;
    g_Game.Frame();
}

int16_t cPlayHarness::GetAsyncKeyState(int nVirtKey)
{
    // Only the high bit is set, which is how GetAsyncKeyState reports a key held down; the
    // "pressed since last call" bit is never set.
    for (int n : m_vecKeys)
        if (n == nVirtKey) return static_cast<int16_t>(0x8000);
    return 0;
}

// Every joystick reads as unplugged, so only the keys drive play.
uint32_t cPlayHarness::joyGetPosEx(uint32_t, JOYINFOEX*) { return JOYERR_UNPLUGGED; }

cDigest cPlayHarness::Digest(bool bPixels) const
{
    cDigest d;
    Add(d, "frame", m_nFrame);
    Add(d, "scene", g_Game.m_nScene);
    const cInputState& input = g_InputStates[0];
    Add(d, "dir", input.wDir);
    Add(d, "button", input.wButton);
    // The play fields are added only while a play scene exists, so a digest off the stage has
    // fewer fields.
    if (const cPlayScene* p = g_pPlayScene) {
        Add(d, "state", p->m_nState);
        Add(d, "step", p->m_nStep);
        Add(d, "playFrame", p->m_nFrame);
        Add(d, "stepTotal", p->m_nStepTotal);
        Add(d, "seed", p->m_dwSeed);
        Add(d, "goal", p->m_nGoal);
        Add(d, "timeLeft", p->m_nTimeLeft);
        Add(d, "playTime", p->m_nPlayTime);
        Add(d, "playFrames", p->m_nPlayFrames);
        Add(d, "counter", p->m_nCounter);
        Add(d, "holdButtons", p->m_bHoldButtons);
        Add(d, "scrollX", Exact(p->m_ScrollX.dPos));
        Add(d, "scrollY", Exact(p->m_ScrollY.dPos));
        Add(d, "nextChara", p->m_nNextCharaNo);
        Add(d, "nextItem", p->m_nNextItemNo);
        Add(d, "nextShot", p->m_nNextShotNo);
        Add(d, "stageVars", NonZero(p->m_vecStageVar));
        Add(d, "hero", g_Players.empty() ? std::string("null") : CharaJson(g_Players.front()));
        std::string strCharas = "[";
        for (const cComChara& c : g_ComCharas) {
            if (strCharas.size() > 1) strCharas += ',';
            strCharas += CharaJson(c);
        }
        Add(d, "charas", strCharas + "]");
        std::string strItems = "[";
        for (const cItem& item : g_Items)
            strItems += (strItems.size() > 1 ? ",{\"no\":" : "{\"no\":") + std::to_string(item.m_nObjNo) +
                        ",\"x\":" + Exact(item.m_dX) + ",\"y\":" + Exact(item.m_dY) + "}";
        Add(d, "items", strItems + "]");
        std::string strShots = "[";
        for (const cShot& s : p->m_lstShot)
            strShots += (strShots.size() > 1 ? ",{\"no\":" : "{\"no\":") + std::to_string(s.m_nObjNo) +
                        ",\"x\":" + Exact(s.m_dX) + ",\"y\":" + Exact(s.m_dY) + ",\"vx\":" + Exact(s.m_dVX) +
                        ",\"vy\":" + Exact(s.m_dVY) + "}";
        Add(d, "shots", strShots + "]");
    }
    Add(d, "score", g_PlayRecord.m_nScore);
    Add(d, "stageScore", g_PlayRecord.m_nStageScore);
    Add(d, "lives", g_PlayRecord.m_nLives);
    Add(d, "sounds", List(m_vecSounds));
    Add(d, "bgm", List(m_vecBgm));
    if (bPixels) {
        const std::vector<std::uint32_t> vecPixels = m_pWindow->Sink().LastFrame();
        // 64-bit FNV-1a applied to whole 32-bit pixels rather than bytes; the top byte is
        // included, unlike in Pixels.
        std::uint64_t nHash = 1469598103934665603ull;
        for (std::uint32_t px : vecPixels) nHash = (nHash ^ px) * 1099511628211ull;
        Add(d, "pixels", "\"" + std::to_string(nHash) + "\"");
    }
    return d;
}

std::vector<std::uint32_t> cPlayHarness::Pixels() const
{
    std::vector<std::uint32_t> vecPixels = m_pWindow->Sink().LastFrame();
    // The top byte is cleared, so only the colour is compared with the 24-bit golden pictures.
    for (std::uint32_t& px : vecPixels) px &= 0x00FFFFFF;
    return vecPixels;
}

cDigest cPlayHarness::Record() const
{
    // Reads the play record, which carries over between attempts, unlike Digest, which reads the
    // play scene.
    const cPlayRecord& r = g_PlayRecord;
    cDigest d;
    Add(d, "stageNo", r.m_nStageNo);
    Add(d, "lives", r.m_nLives);
    Add(d, "score", r.m_nScore);
    Add(d, "stageScore", r.m_nStageScore);
    Add(d, "total", r.m_nTotal);
    Add(d, "timeLeftSum", r.m_nTimeLeftSum);
    Add(d, "clearTimeSum", r.m_nClearTimeSum);
    Add(d, "hpLeftSum", r.m_nHpLeftSum);
    Add(d, "spLeftSum", r.m_nSpLeftSum);
    Add(d, "curBgm", r.m_nCurBgm);
    Add(d, "vars", NonZero(r.m_vecVar));
    return d;
}

}  // namespace playharness
