#pragma once
// The one game object: the scene objects, the current, next and previous
// scene, the play type and game mode, the frame rate and fade step, and the
// last scene music request. The game thread ticks it once per frame.
#include "data/game_modes.h"
#include "shell/scene.h"

#include <cstdint>
#include <functional>
#include <vector>

class cInputState;
class cPlayScene;

class cGame {
public:
    ~cGame();

    int Frame();
    void CreateScene(unsigned nType);
    void DeleteScenes();
    void Present();
    int RestoreLostSurfaces();
    void UpdateInput(std::vector<cInputState>& vecInput);
    void RequestSceneBgm(int nBgm, uint8_t bLoop, int nSlot);

    // The scene object of a type (null when it does not exist).
    cScene* SceneOf(int nType) const;

    cScene* m_pTitle = nullptr;
    cScene* m_pWorldMap = nullptr;
    cScene* m_pWorldMapMenu = nullptr;
    cScene* m_pChallenge = nullptr;
    cScene* m_pOption = nullptr;
    cScene* m_pPlay = nullptr;
    int32_t m_nScene = SCENE_TITLE;
    int32_t m_nNextScene = SCENE_TITLE;
    int32_t m_nPrevScene = SCENE_TITLE;
    int32_t m_nPlayType = PLAY_NEWGAME;
    int32_t m_nGameMode = MODE_STORY;
    int32_t m_bKeepScenes = 0;
    int32_t m_nChallengeRow = 0;
    int32_t m_nChallengeScroll = 0;
    int32_t m_bRankingOn = 0;
    int32_t m_nFrameRate = 60;
    int32_t m_nFadeStep = 10;
    int32_t m_nBgm = 0;
    int32_t m_bBgmLoop = 0;

private:
    cScene*& SlotOf(int nType);
};

extern cGame g_Game;
// The play scene while it exists; cleared when the factory deletes it.
extern cPlayScene* g_pPlayScene;

// How the higher subsystems make their scenes: one maker per scene type.
// A type without a maker has no scene and runs nothing.
using SceneMaker = std::function<cScene*()>;
void RegisterSceneMaker(int nType, SceneMaker maker);
// The play scene's maker also names the object as the play scene.
void RegisterPlaySceneMaker(std::function<cScene*(cPlayScene*&)> maker);

// The blitter's windowed present: the back buffer onto the primary surface
// at the window's client area (also what a repaint shows again).
void BltBackBufferToWindow();

// Waits until the next frame is due (the game thread and the threads that
// draw while it waits).
void WaitNextFrame();

// The game thread's procedure.
unsigned GameLoop(void* pArg);

// The frame-rate display: the mean work time of the last 16 frames,
// refreshed every 16 frames.
class cFpsMeter {
public:
    // Stores one frame's work time; returns the mean to show.
    unsigned Add(unsigned nWorkMs);
    unsigned Mean() const { return m_nMean; }

private:
    unsigned m_anRing[16] = {};
    int m_nIndex = 0;
    unsigned m_nMean = 0;
};
