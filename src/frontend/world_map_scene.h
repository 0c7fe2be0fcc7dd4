#pragma once
// The world map of story mode: the map scrolled so that the walker stays in
// the middle of the screen, walked cell by cell. For the stage node under
// the walker it shows the caption, the best score and the ranking, and it
// starts the node's stage at once (nodes that stop the walker) or after a
// question. Button 2 opens the world-map menu; coming back from a stage with
// auto-save on saves the run to its slot.
#include "data/world_map.h"
#include "frontend/cursor_stack.h"
#include "frontend/menu_common.h"
#include "shell/scene.h"

#include <cstdint>

// [0] the stage question (its x centred each frame), [1] the ranking panel.
extern MENUPOS g_WorldMapPos[2];

// The walker's facing, as the play record keeps it.
enum WalkDirection : int32_t { WALK_DOWN = 0, WALK_UP = 1, WALK_LEFT = 2, WALK_RIGHT = 3 };

// The cleared flag of the entry's world is set.
bool IsWorldCleared(const cEdWorldStage& entry);
// The entry waits for a button: it asks first, or its world is cleared.
bool NeedsButton(const cEdWorldStage& entry);

class cWorldMapScene : public cScene {
public:
    enum State : int32_t { STATE_ENTER = 0, STATE_CURSOR = 1, STATE_CONFIRM = 2, STATE_LEAVE = 3 };

    cWorldMapScene();
    ~cWorldMapScene() override;

    void Frame() override;
    void Init() override;
    void Enter() override;
    void Leave() override;

    // The map cell at the screen's top-left corner: the walker's cell - (9, 7).
    int32_t m_nScrollX = 0;
    int32_t m_nScrollY = 0;
    // The node under the walker and its first entry whose conditions hold.
    const cEdWorldNode* m_pNode = nullptr;
    const cEdWorldStage* m_pStage = nullptr;
    int32_t m_nWalkDir = WALK_DOWN;
    // The walker before its last step.
    cCursorPos m_PrevPos;
    // Where the stage information was last set up.
    cCursorPos m_InfoPos;
    // The best score of that stage.
    int32_t m_nBest = 0;
    // The question's stage was loaded.
    int32_t m_bLoaded = 0;

private:
    void Cursor();
    void EnterNode();

    void Walk();
    void FindEntry();
    void ScrollToWalker();
    bool IsStageEntry() const;
    void SetUpInfo();
    void PrepareStageStart();
    void OpenQuestion();
    void CloseQuestion();
    // Buttons 3 and 4: the ranking panel shown or hidden, its kind stepped.
    void RankingKeys();

    void DrawMapView();
    void DrawPanel();
    void DrawScreen(bool bInfo);
    void DrawLives();
    void DrawInfo();

    // The walk animation's counter and the scroll the map view shows.
    int32_t m_nAnim = 0;
    int32_t m_nViewX = -1;
    int32_t m_nViewY = -1;
};
