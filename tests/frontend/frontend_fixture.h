#pragma once
// The title scene in a headless player: a display in memory with the
// built-in picture table, title pictures written by the test, the system
// sounds on the silent sink, a scripted keyboard, and a main window on the
// test thread that records what the game thread asks of it.
#include "audio/ds_sound.h"
#include "audio/sound_sources.h"
#include "audio/wave_builder.h"
#include "core/report_log.h"
#include "core/window_messages.h"
#include "data/play_record.h"
#include "data/replay_requests.h"
#include "data/save_slots.h"
#include "data/system_record.h"
#include "frontend/cursor_stack.h"
#include "frontend/frontend_scenes.h"
#include "frontend/title_scene.h"
#include "graphics/display_fixture.h"
#include "graphics/dd_effects.h"
#include "graphics/dd_pictures.h"
#include "input/input_state.h"
#include "input/key_codes.h"
#include "input/scripted_input.h"
#include "platform/gfx/bmp_builder.h"
#include "platform/win/window_registry.h"
#include "shell/app_startup.h"
#include "shell/game.h"
#include "shell/shell_state.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace fetest {

constexpr int KEY_DECIDE = 'Z', KEY_CANCEL = 'X';
// Width of the test's GameMode.bmp: the picture menu is centred on it.
constexpr int MODES_W = 96;

// 8-bit pictures in the test palette (index 0 is the transparent colour).
inline std::string Picture8(int w, int h, const std::function<int(int, int)>& index)
{
    std::vector<std::uint32_t> pal(256), pixels;
    for (int i = 0; i < 256; ++i) {
        const PALETTEENTRY e = TestPaletteEntry(i, false);
        pal[static_cast<size_t>(i)] = (std::uint32_t{e.peRed} << 16) | (std::uint32_t{e.peGreen} << 8) | e.peBlue;
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels.push_back(static_cast<std::uint32_t>(index(x, y)));
    return testbmp::Build8(w, h, pal, pixels);
}

// The pictures of the front end: a banded title, seven mode strips each with
// its own colour and a notch at its number, a window picture, the accessory
// sheet (a cursor arrow, a small cursor and a sign in its top row, a life
// icon, the cleared sign and the walker's four facings of two poses each),
// five map chips and the node icons of two rows (uncleared, cleared).
inline void WriteFrontEndPictures(const testenv::cTempDir& dir)
{
    dir.WriteFile("bmp/Title.bmp", Picture8(640, 480, [](int x, int y) { return 20 + (y / 24) * 4 + (x / 160); }));
    dir.WriteFile("bmp/GameMode.bmp", Picture8(MODES_W, 32 * 7, [](int x, int y) {
                      const int n = y / 32, cy = y % 32;
                      if (cy < 4 || cy >= 28) return 0;
                      return x / 8 == n ? 250 : 100 + 12 * n;
                  }));
    dir.WriteFile("bmp/Accessory.bmp", Picture8(128, 128, [](int x, int y) {
                      if (y < 32) {
                          if (x < 32) return (x >= 6 && x < 6 + (16 - std::abs(y - 16))) ? 200 : 0;
                          if (x >= 64 && x < 80 && y < 16) return (x - 64 + y) % 5 == 0 ? 210 : 0;
                          if (x >= 80 && x < 96 && y < 16) return (x + y) % 3 == 0 ? 215 : 0;
                          if (x >= 96) return (x + y) % 4 == 0 ? 220 : 0;
                          return 0;
                      }
                      if (y < 48) return 0;
                      if (y < 64) return x < 16 && (x + y) % 2 == 0 ? 225 : 0;
                      // The walker: one colour per facing and pose.
                      return (x % 32 > 8 && x % 32 < 24 && y % 32 > 4) ? 160 + x / 32 + 4 * ((y - 64) / 32) : 0;
                  }));
    dir.WriteFile("bmp/Window.bmp", Picture8(64, 64, [](int x, int y) { return 40 + ((x + y) & 7); }));
    dir.WriteFile("bmp/WorldMapChip.bmp", Picture8(160, 32, [](int x, int y) { return 60 + x / 32 + ((x + y) % 16 == 0 ? 8 : 0); }));
    dir.WriteFile("bmp/WorldEvent.bmp", Picture8(64, 64, [](int x, int y) {
                      return (x % 32 > 4 && x % 32 < 28 && y % 32 > 4 && y % 32 < 28) ? 80 + x / 32 + 2 * (y / 32) : 0;
                  }));
}

// A stage file of one player character.
std::string PlayableStage();

class cFrontEndTest : public ::testing::Test {
protected:
    explicit cFrontEndTest(TestMode mode = {1, 32, 1}) : m_Mode(mode) {}

    void SetUp() override;
    void TearDown() override;

    // One frame of the game thread, without its pacing and present.
    void Tick();
    // Holds the keys for one frame, then lets go for one.
    void Press(const std::vector<int>& keys);
    // Runs frames until the title's menu takes input.
    void RunToMenu();
    // Runs frames until the scene has been left.
    void RunToSwitch();
    // Shows the back buffer as the running back end presents it, and
    // compares a part of the shown frame pixel for pixel with the stored
    // picture golden/<name><back end>.bmp (PLAYER_UPDATE_GOLDEN=1 stores it).
    void PresentFrame();
    void ExpectGoldenFrame(const std::string& strName, int x, int y, int w, int h);
    // The scene of the current type and its state (-1 without one).
    cScene* Current() const { return g_Game.SceneOf(g_Game.m_nScene); }
    int CurrentState() const { return Current() ? Current()->m_nState : -1; }
    // Starts the scene afresh, as the title's switch would, and runs it until
    // it takes input in the state.
    void StartScene(int nScene, int nState);
    // Runs frames until the current scene type is another one.
    void RunToLeave();

    cTitleScene* Title() const { return static_cast<cTitleScene*>(g_Game.m_pTitle); }
    int State() const { return Title() ? Title()->m_nState : -1; }
    // Shows exactly these title commands.
    void ShowCommands(const std::vector<int>& vecShown);
    // Writes a story save to the slot.
    void WriteSlot(int nSlot, int32_t nScore);

    TestMode m_Mode;
    testenv::cTempDir m_Dir;
    testenv::cFakeWindow m_Fake;
    testenv::cScriptedInput m_Keys;
    platform::gfx::MemoryDisplayWindow m_Window;
    HWND m_hOldWnd = 0;
    // The program's sound list: the options set its volumes.
    std::vector<DSSOUNDDATA>& m_SoundList = g_SoundList;
    std::vector<DSSOUNDSOURCE>& m_SoundSources = g_SoundSources;

    // What the main window was asked.
    std::vector<int> m_vecSounds;      // system sounds requested
    std::vector<int> m_vecBgmSlots;    // scene music requests
    std::vector<UINT> m_vecFileAsks;   // WM_OPENSTAGE / WM_OPENREPLAY
    int m_nNameAsks = 0;               // WM_NAMEENTRY
    // What the name dialog does before it answers.
    std::function<void()> m_NameAnswer = [] {};
    int m_nCursorPlays = 0;            // cursor sounds played by the game thread
    // The answer to a file request: 1 when the user chose a file.
    std::function<int(UINT)> m_FileAnswer = [](UINT) { return 0; };
};

}  // namespace fetest
