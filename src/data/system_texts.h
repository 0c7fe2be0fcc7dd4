#pragma once
// The table of fixed texts of the system record, by the place that shows them.
#include <cstdint>

enum SystemText : int32_t {
    TEXT_WORLD = 0,              // challenge select: row label before the world number
    TEXT_STAGE = 1,
    TEXT_MAP_SCORE = 2,          // world map: best score of the stage under the cursor
    TEXT_HISCORE = 3,            // challenge select: heading of the best scores
    TEXT_TOTAL_SCORE = 4,        // world map and challenge select
    TEXT_RANKING_SCORE = 5,      // ranking captions, one per ranking kind
    TEXT_RANKING_TIME_LEFT = 6,
    TEXT_RANKING_CLEAR_TIME = 7,
    TEXT_RANKING_HP_LEFT = 8,
    TEXT_RANKING_SP_LEFT = 9,
    TEXT_ENTER_STAGE = 10,       // world-map stage confirmation (2 texts)
    TEXT_SAVE = 12,              // save confirmation (2 texts)
    TEXT_AUTOSAVE_ON = 14,       // auto-save menu (2 texts)
    TEXT_AUTOSAVE_NO_SLOT = 16,  // auto-save chosen before any save to a slot
    TEXT_TO_TITLE = 17,          // back-to-title confirmation (2 texts)
    TEXT_PAUSE_MENU = 19,        // pause menu (4 texts)
    TEXT_CONTINUE_MENU = 23,     // continue menu (2 texts)
    TEXT_RANKING_SWITCH = 25,    // ranking panel with two or more kinds
    TEXT_TESTPLAY_CAPTION = 26,  // play screen in test play
    TEXT_FREESTAGE_CAPTION = 27, // play screen of a stage named at start
    TEXT_RANKING_ENTRY = 28,     // stage end, inviting the ranking registration
};

// The texts of a new system record.
extern const char* const g_DefaultSystemTexts[29];

// Left edge of a block of texts first .. first + count - 1 centred on x, one
// 16-pixel column wider when a cursor column is drawn before the texts.
int32_t GetTextBlockLeft(int32_t nCenterX, int32_t nFirst, int32_t nCount, int32_t bCursor);
