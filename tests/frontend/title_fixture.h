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

namespace titletest {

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

// The four pictures of the title: a banded background, seven mode strips
// each with its own colour and a notch at its number, a cursor arrow and a
// small slot cursor, and a window picture.
inline void WriteTitlePictures(const testenv::cTempDir& dir)
{
    dir.WriteFile("bmp/Title.bmp", Picture8(640, 480, [](int x, int y) { return 20 + (y / 24) * 4 + (x / 160); }));
    dir.WriteFile("bmp/GameMode.bmp", Picture8(MODES_W, 32 * 7, [](int x, int y) {
                      const int n = y / 32, cy = y % 32;
                      if (cy < 4 || cy >= 28) return 0;
                      return x / 8 == n ? 250 : 100 + 12 * n;
                  }));
    dir.WriteFile("bmp/Accessory.bmp", Picture8(96, 32, [](int x, int y) {
                      if (x < 32) return (x >= 6 && x < 6 + (16 - std::abs(y - 16))) ? 200 : 0;
                      if (x >= 64 && x < 80 && y < 16) return (x - 64 + y) % 5 == 0 ? 210 : 0;
                      return 0;
                  }));
    dir.WriteFile("bmp/Window.bmp", Picture8(64, 64, [](int x, int y) { return 40 + ((x + y) & 7); }));
}

// A stage file of one player character.
std::string PlayableStage();

class cTitleTest : public ::testing::Test {
protected:
    explicit cTitleTest(TestMode mode = {1, 32, 1}) : m_Mode(mode) {}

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
    std::vector<DSSOUNDDATA> m_SoundList;
    std::vector<DSSOUNDSOURCE> m_SoundSources;

    // What the main window was asked.
    std::vector<int> m_vecSounds;      // system sounds requested
    std::vector<int> m_vecBgmSlots;    // scene music requests
    std::vector<UINT> m_vecFileAsks;   // WM_OPENSTAGE / WM_OPENREPLAY
    int m_nCursorPlays = 0;            // cursor sounds played by the game thread
    // The answer to a file request: 1 when the user chose a file.
    std::function<int(UINT)> m_FileAnswer = [](UINT) { return 0; };
};

}  // namespace titletest
