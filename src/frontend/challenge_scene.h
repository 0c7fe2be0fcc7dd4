#pragma once
// The challenge select: the list of challenge worlds with each world's
// cleared sign and best score, the total, and on request the ranking of the
// world under the cursor. Choosing a world loads its first stage and starts
// the series of its stages; the game object keeps the row for the next visit.
#include "frontend/menu_common.h"
#include "shell/scene.h"

#include <cstdint>
#include <string>

// Where the ranking table is shown.
extern MENUPOS g_ChallengePos;

// The file of world n's first stage ("data\stg4\c03-1.stg4" for world 3).
std::string ChallengeStageFile(int nWorld);

class cChallengeScene : public cScene {
public:
    enum State : int32_t { STATE_ENTER = 0, STATE_SELECT = 1, STATE_LEAVE = 2 };

    cChallengeScene();
    ~cChallengeScene() override;

    void Frame() override;
    void Init() override;
    void Enter() override;
    void Leave() override;

    int32_t m_nScroll = 0;   // the first world row shown
    int32_t m_nWorlds = 0;   // worlds listed
    int32_t m_nVisible = 0;  // rows shown, at most 10

private:
    void SelectWorld();
    void Count();
    // The play record named after world n, and its ranking read.
    void SetUpWorld(int nWorld);
    void StartWorld(int nWorld);
    void DrawListPicture(DDSURFACEDATA* lpPic) const;
    void Redraw();
    void DrawScreen();
};
