#pragma once
// The base of every screen of the game: a small state machine whose states
// are handlers in a table; entry 0 enters the scene (fade in), the last entry
// leaves it (fade out, then the switch to the next scene).
#include <cstdint>
#include <functional>
#include <vector>

enum SceneType : int32_t {
    SCENE_TITLE = 0,
    SCENE_WORLDMAP = 1,
    SCENE_WORLDMAP_MENU = 2,
    SCENE_CHALLENGE = 3,
    SCENE_STAGE = 4,
    SCENE_OPTION = 5,
    SCENE_COUNT = 6,
};

class cScene {
public:
    virtual ~cScene() = default;
    virtual void Frame() {}
    virtual void Init() {}
    virtual void Enter() {}
    virtual void Leave() {}

    int32_t m_nState = -1;  // -1 until Init has run
    int32_t m_nStep = 0;    // frames spent in the current state

protected:
    // Fills the table: Enter, the scene's own states, Leave.
    void SetStates(std::vector<std::function<void()>> vecOwn);
    void SetState(int nState);
    // Asks for the switch to another scene: the next frame runs Leave.
    void GoToLeave(int nNextScene);
    int LeaveState() const { return static_cast<int>(m_vecState.size()) - 1; }

    // The protocol of the front-end scenes: input repeat and latches, Init
    // once (a thrown text closes the program), then the current state.
    void FrontEndFrame(int nLatchMask);
    // Init once, then the current state (the play scene polls its own input).
    void RunInitAndState();

    // One step of the entering fade; 1 when it has finished.
    int StepFadeIn();
    // One step of the leaving fade; 1 when it has finished.
    int StepFadeOut();
    // The end of Leave: the back buffer cleared to palette colour 16 and the
    // switch recorded in the game object.
    void FinishLeave(int nOwnType);

private:
    std::vector<std::function<void()>> m_vecState;
};
