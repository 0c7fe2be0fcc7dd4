#pragma once
// The title: the title picture with a menu of the ways to play the game
// offers. The choice is kept in the game object (play type, game mode,
// ranking switch), the play record is made ready for it, and the title
// switches to the world map, the challenge select, stage play or the
// options, or closes the program. A new story and a continued one go
// through the list of story save slots.
#include "data/system_record.h"
#include "frontend/menu_common.h"
#include "shell/scene.h"

#include <cstdint>

// The title commands, as the system record lists them.
enum TitleCommand : int32_t {
    TITLECMD_NEWGAME = 0,
    TITLECMD_CONTINUE = 1,
    TITLECMD_CHALLENGE = 2,
    TITLECMD_FREE = 3,
    TITLECMD_REPLAY = 4,
    TITLECMD_OPTION = 5,
    TITLECMD_QUIT = 6,
};

// cGame::m_nPlayType of the two commands that start no game.
constexpr int32_t PLAY_OPTION = TITLECMD_OPTION;
constexpr int32_t PLAY_QUIT = TITLECMD_QUIT;

// [0] the menu's top-left corner, [1] the save-slot list's.
extern MENUPOS g_TitleMenuPos[2];

class cTitleScene : public cScene {
public:
    enum State : int32_t {
        STATE_ENTER = 0,
        STATE_MENU = 1,
        STATE_NEWGAME_SLOT = 2,
        STATE_CONTINUE_SLOT = 3,
        STATE_LEAVE = 4,
    };

    cTitleScene();
    ~cTitleScene() override;

    void Frame() override;
    void Init() override;
    void Enter() override;
    void Leave() override;

    // Shown menu items, at least 1.
    int32_t m_nItems = 1;
    // The command of each shown item, top to bottom.
    int32_t m_aItem[TITLE_CMDS] = {};
    // The first slot the slot list shows.
    int32_t m_nSlotScroll = 0;

private:
    // What a command does once it is chosen.
    struct cCommand {
        int32_t nGameMode;  // -1: the command starts no game
        void (cTitleScene::*pfnChoose)();
    };
    static const cCommand s_aCommand[TITLE_CMDS];

    void Menu();
    void NewGameSlot();
    void ContinueSlot();

    void ChooseNewGame();
    void ChooseContinue();
    void ChooseChallenge();
    void ChooseFree();
    void ChooseReplay();
    void ChooseOptions();
    void ChooseQuit();

    void BuildMenuItems();
    bool BuildMenuPicture();
    void DrawMenuPicture();
    void DrawScreen();
    // The slot list: bForNewGame picks the slots that may be chosen.
    void SlotList(bool bForNewGame);
    void DrawSlotList();
};
