#pragma once
// The menu of the world map: save the run to a story slot, switch auto-save
// on or off, go back to the map, or return to the title. It shows the run's
// total and asks before it saves or leaves.
#include "data/system_record.h"
#include "frontend/menu_common.h"
#include "shell/scene.h"

#include <cstdint>

// The world-map commands, as the system record lists them.
enum MapCommand : int32_t {
    MAPCMD_SAVE = 0,
    MAPCMD_AUTOSAVE = 1,
    MAPCMD_BACK = 2,
    MAPCMD_TO_TITLE = 3,
};

// [0] the menu, [1] the total line, [2] the slot list, [3] the save
// question, [4] the auto-save question, [5] the no-slot message, [6] the
// title question; the questions' x is set where they are centred.
extern MENUPOS g_WorldMapMenuPos[7];

class cWorldMapMenuScene : public cScene {
public:
    enum State : int32_t {
        STATE_ENTER = 0,
        STATE_MENU = 1,
        STATE_SAVE = 2,
        STATE_AUTOSAVE = 3,
        STATE_BACK = 4,
        STATE_TO_TITLE = 5,
        STATE_LEAVE = 6,
    };
    // Steps of the save and auto-save states.
    enum Step : int32_t { STEP_START = 0, STEP_LIST = 1, STEP_QUESTION = 2 };

    cWorldMapMenuScene();
    ~cWorldMapMenuScene() override;

    void Frame() override;
    void Init() override;
    void Enter() override;
    void Leave() override;

    int32_t m_nItems = 1;
    int32_t m_aItem[MAP_CMDS] = {};
    int32_t m_nSlotScroll = 0;
    int32_t m_nSlotVisible = 0;

private:
    void Menu();
    void Save();
    void SaveList();
    void SaveQuestion();
    void AutoSave();
    void Back();
    void ToTitle();
    // Back to the menu from a question.
    void CloseQuestion();

    void DrawMenuScreen();
    void DrawSlotList();
};
