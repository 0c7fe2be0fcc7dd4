#pragma once
// Waits that stop the game without stopping the picture. A command that
// shows a message, an effect or a picture, a game wait and the extra-life
// notice run inside the game thread's logic step, so the game thread cannot
// draw meanwhile: the pause-wait thread polls its own copy of the input and
// draws the frozen play screen until the wait is over, while the game
// thread waits for it. The ranking thread shows the ranking tables the same
// way after a registration.
#include <cstdint>
#include <functional>

class cPlayScene;

// What the pause-wait thread waits for.
enum PauseWaitKind : int32_t {
    PAUSEWAIT_GAME = 0,
    PAUSEWAIT_MESSAGE = 1,
    PAUSEWAIT_EFFECT = 2,
    PAUSEWAIT_PICTURE = 3,
    PAUSEWAIT_NOTICE = 4,
};

// Frames a message with a key wait ignores the decide key.
constexpr int32_t PAUSEWAIT_KEY_DELAY = 10;
// Milliseconds the pause-wait thread goes on after the program was closed.
constexpr uint32_t PAUSEWAIT_ABORT_MS = 2000;

struct cPauseWait {
    // bWaitKey: the wait ends on a fresh press of button 1; otherwise after
    // nFrames frames. A message with a key wait ignores the key for its
    // first frames unless bNoDelay.
    void Set(int32_t nNewKind, int32_t bNewWaitKey, int32_t nNewFrames, int32_t bNoDelay);

    int32_t nKind = 0;
    int32_t nKeyDelay = 0;
    int32_t bWaitKey = 0;
    int32_t nFrames = 0;
    int32_t nCount = 0;
};

// Takes the messages of the waiting thread's queue: 1 when it was told to
// quit.
using WaitQuitCheck = std::function<int()>;

// The loops of the two threads, callable on any thread: a thread procedure
// passes its message check, a caller that runs them in-line its own.
// PauseWaitLoop returns 0 when the program was already closing, else 1;
// RankingLoop returns 1.
int PauseWaitLoop(cPlayScene& scene, const WaitQuitCheck& quit);
int RankingLoop(cPlayScene& scene, const WaitQuitCheck& quit);

// The procedures of thPause and thRanking; the argument is the play scene.
unsigned PauseThreadProc(void* pScene);
unsigned RankingThreadProc(void* pScene);

// How a wait is run: on its thread (null) or by the given runner on the
// calling thread (the game thread is blocked meanwhile either way).
using WaitRunner = std::function<void(cPlayScene& scene, int bRanking)>;
void SetWaitRunner(WaitRunner runner);
const WaitRunner& GetWaitRunner();
