#pragma once
// The options: the palette set of 8-bit drawing, music on or off, the sound
// volume, the ranking entry mode and the player's name. The palette set and
// the volume take effect at once, the music switch when the screen is left;
// the options are then written to the user's options file.
#include "data/system_record.h"
#include "shell/scene.h"

#include <cstdint>

// The option commands, as the system record lists them: each row does what
// its default label names ("BGM", "SE", "ランキング登録", "ランキング登録名",
// "もどる"); the palette set comes last, its default label empty.
enum OptionCommand : int32_t {
    OPTIONCMD_BGM = 0,
    OPTIONCMD_VOLUME = 1,
    OPTIONCMD_RANK_ENTRY = 2,
    OPTIONCMD_NAME = 3,
    OPTIONCMD_BACK = 4,
    OPTIONCMD_PALETTE = 5,
};

class cOptionScene : public cScene {
public:
    enum State : int32_t { STATE_ENTER = 0, STATE_EDIT = 1, STATE_LEAVE = 2 };
    // Steps of the option list.
    enum Step : int32_t { STEP_START = 0, STEP_CHOOSE = 1, STEP_VALUE = 2 };

    cOptionScene();
    ~cOptionScene() override;

    void Frame() override;
    void Init() override;
    void Enter() override;
    void Leave() override;

    // Shown items, at least 1.
    int32_t m_nItems = 1;
    // The option of each shown item, top to bottom.
    int32_t m_aItem[OPTION_CMDS] = {};
    // The option being edited, its value before the edit, the value and its
    // range.
    int32_t m_nChosen = 0;
    int32_t m_nSaved = 0;
    int32_t* m_pValue = nullptr;
    int32_t m_nMin = 0;
    int32_t m_nMax = 0;

private:
    void Edit();
    void ChooseItem();
    void EditValue();
    // Makes the edited value take effect and shows it.
    void ApplyValue();
    void DrawScreen();
    void DrawCursor();
    void Redraw();
};

// The text an option's value is shown with.
std::string OptionValueText(int nOption);
