#pragma once
// Stage play without a screen, frame by frame: a game folder is opened as
// start-up opens it (data, the display on the software renderer, the
// palette), a stage or a replay is entered through the real scene factory,
// and cGame::Frame is driven directly with scripted keys, a clock that moves
// by itself and a main window on the calling thread that answers every
// request at once and records the sounds and music asked of it. The pause
// waits run in-line. After each frame a digest of the play state can be
// taken; two runs are compared digest by digest.
#include "input/input_source.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class cEdStage;

namespace platform::gfx {
class MemoryDisplayWindow;
}
namespace platform::ui {
class DialogResponder;
}

namespace playharness {

// One frame's state: named fields in a fixed order, each value as text
// (doubles written exactly with %.17g).
struct cDigest {
    std::vector<std::pair<std::string, std::string>> vecField;
    // The fields as one JSON object.
    std::string Json() const;
    // A field's value; "" when the digest has no such field.
    std::string Get(const std::string& strName) const;
};

// The first difference of two runs: "" when none, otherwise the frame and
// field that differ with both values.
std::string FirstDifference(const std::vector<cDigest>& a, const std::vector<cDigest>& b);

// Key names of the scripts: LEFT RIGHT UP DOWN, the buttons Z X C V A S D F,
// SPACE, F1, F2, F3; 0 for a name it does not know.
int KeyCode(const std::string& strName);

// A script of input: lines "<frames> [KEY ...]" hold the keys for that many
// frames ('#' starts a comment). Returns the keys of each frame; false with
// the line when a line cannot be read.
bool ParseScript(const std::string& strText, std::vector<std::vector<int>>& vecFrames, std::string& strError);

class cPlayHarness : public cInputSource {
public:
    cPlayHarness();
    ~cPlayHarness() override;
    cPlayHarness(const cPlayHarness&) = delete;
    cPlayHarness& operator=(const cPlayHarness&) = delete;

    // The display Open sets up: the device way (1) or the blitter (0), and
    // its colour depth; the device way at 32 bits unless told.
    void SetDisplay(int bDirect3D, int nBpp)
    {
        m_bDirect3D = bDirect3D;
        m_nBpp = nBpp;
    }
    // Opens the game in the folder, which becomes the current folder.
    bool Open(const std::filesystem::path& folder, std::string& strError);
    // Free play of a stage file (a path of the game, "data\stg4\Free.stg4_844").
    bool EnterStage(const std::string& strStageFile, std::string& strError);
    // Free play of a stage drawn as text, 15 rows in the sample game's
    // legend (blocks, the hero "H", enemies, items), stored in the game as
    // "data\stg4\Harness.stg4_844" first; `edit`, when given, changes the
    // stage's settings before it is stored.
    bool EnterLayout(const std::vector<const char*>& vecRow, std::string& strError,
                     const std::function<void(cEdStage&)>& edit = {});
    // Playback of a replay file.
    bool EnterReplay(const std::string& strReplayFile, std::string& strError);
    // Writes the current attempt's replay, as the replay save does.
    bool WriteReplay(const std::string& strReplayFile);
    // The file dialogs the game asks for (saving a replay with F1 or F2,
    // opening a replay or a stage from the title) run as the window thread
    // runs them, worked by the user given; without one (null, the default)
    // every file dialog is answered as cancelled.
    void AnswerFileDialogs(platform::ui::DialogResponder* pUser) { m_pFileUser = pUser; }

    // One frame with the keys held.
    void Frame(const std::vector<int>& vecKeys);
    // Keys for the frames drawn while a wait stops the game, one entry per
    // frame; once they are used up a wait's frames keep the last keys.
    void QueueWaitKeys(const std::vector<std::vector<int>>& vecFrames);
    // Frames drawn by the waits so far.
    int WaitFrames() const { return m_nWaitFrames; }
    // The state after the last frame; bPixels adds a hash of the frame shown.
    cDigest Digest(bool bPixels) const;
    // The last frame shown, 640 x 480 pixels of 0x00RRGGBB.
    std::vector<std::uint32_t> Pixels() const;
    // The play record's fields.
    cDigest Record() const;
    // Frames of input in the replay log.
    long ReplayFrames() const;
    // Close requests of the game so far, and those of them that end the
    // program as a person chose in the game's menu, asking nobody.
    int Closes() const { return m_nCloses; }
    int ChosenCloses() const { return m_nChosenCloses; }

    int16_t GetAsyncKeyState(int nVirtKey) override;
    uint32_t joyGetPosEx(uint32_t uJoyId, JOYINFOEX* pInfo) override;

private:
    void Close();

    std::unique_ptr<platform::gfx::MemoryDisplayWindow> m_pWindow;
    std::filesystem::path m_PrevFolder;
    std::vector<int> m_vecKeys;
    std::deque<std::vector<int>> m_WaitKeys;
    int m_nWaitFrames = 0;
    std::vector<int> m_vecSounds;  // sounds of the current frame
    std::vector<int> m_vecBgm;     // music requests of the current frame
    platform::ui::DialogResponder* m_pFileUser = nullptr;
    int m_nFrame = 0;
    int m_nCloses = 0;
    int m_nChosenCloses = 0;
    int m_bDirect3D = 1;
    int m_nBpp = 32;
    bool m_bOpen = false;
};

}  // namespace playharness
