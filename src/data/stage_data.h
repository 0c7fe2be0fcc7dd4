#pragma once
// A stage: one playable map with its settings (size, scrolling, frame rate,
// time limit, gravity, collision-judge level, music, display switches, the
// box presets of the run-time objects), five out-of-area rules, the ranking
// kinds it offers, its background layers, the names of its variables, its
// stage palette and its placed definitions.
//
// g_Stage is the stage in play; g_StageInfo keeps the settings part of the
// loaded stage, which every attempt copies back into g_Stage so that what
// commands change during play lasts one attempt only.
#include "core/record.h"
#include "data/block_def.h"
#include "data/chara_def.h"
#include "data/item_def.h"
#include "data/palette.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// An out-of-area rule: for each side whose switch is on, an object that lies
// wholly beyond the visible screen plus that side's margin (in blocks of 32
// pixels) has left the live area.
class cEdStageSub : public cRecord {
public:
    void DeclareFields(cFields& fields, uint32_t nVersion) override;
    void Set(int32_t bLeft, int32_t bRight, int32_t bTop, int32_t bBottom, int32_t nLeftMargin,
             int32_t nRightMargin, int32_t nTopMargin, int32_t nBottomMargin);

    int32_t m_bLeft = 0;
    int32_t m_bRight = 0;
    int32_t m_bTop = 0;
    int32_t m_bBottom = 0;
    int32_t m_nLeftMargin = 0;
    int32_t m_nRightMargin = 0;
    int32_t m_nTopMargin = 0;
    int32_t m_nBottomMargin = 0;
};

// A background layer: a picture (or a plain colour) drawn in one pass of the
// play drawing, moving with the camera by a factor or drifting by itself.
class cEdBgLayer : public cRecord {
public:
    cEdBgLayer() { Reset(); }
    void DeclareFields(cFields& fields, uint32_t nVersion) override;
    // Shown, no fill, colour 16, scroll factors 0.1.
    void Reset();

    int32_t m_bShow = 1;
    int32_t m_bFill = 0;
    int32_t m_nFillColor = 16;
    int32_t m_bFront = 0;
    double m_dScrollX = 0.1;
    double m_dScrollY = 0.1;
    int32_t m_bDriftX = 0;
    int32_t m_bDriftY = 0;
    std::string m_strPicture;
    double m_dDriftX = 0;
    double m_dDriftY = 0;

private:
    // Members of older layouts that are read and dropped.
    int32_t m_anRetired[2] = {0, 0};
};

// The name of one stage variable.
class cEdVarName : public cRecord {
public:
    void DeclareFields(cFields& fields, uint32_t nVersion) override;
    std::string m_strName;
};

// cEdStage::m_nScrollModeX / m_nScrollModeY.
enum ScrollMode : int32_t {
    SCROLL_FOLLOW = 0,
    SCROLL_AUTO = 1,
};

// The five out-of-area rules, by the objects they apply to.
enum OutRule : int {
    OUTRULE_CHARA = 0,
    OUTRULE_CHARA_ALT = 1,
    OUTRULE_ITEM = 2,
    OUTRULE_SHOT = 3,
    OUTRULE_SHOT_ALT = 4,
    OUTRULE_COUNT = 5,
};

// The ranking kinds a stage offers, one switch each.
constexpr size_t STAGE_RANKING_KINDS = 5;
// The judge levels the system offers, and the one of a new stage.
constexpr int32_t JUDGE_LEVEL_MIN = 1;
constexpr int32_t JUDGE_LEVEL_MAX = 19;
constexpr int32_t JUDGE_LEVEL_DEFAULT = 10;

// The box presets of m_anBox: widths and heights in pixels, bottom switches
// (1 the box stands on the bottom of its cell, 0 it is centred), and the
// values of the player's box list.
enum StageBox : int {
    BOX_PLAYER_A_W, BOX_PLAYER_A_H, BOX_PLAYER_B_W, BOX_PLAYER_B_H,
    BOX_PLAYER_C_W, BOX_PLAYER_C_H, BOX_PLAYER_D_W, BOX_PLAYER_D_H,
    BOX_PLAYER_E_W, BOX_PLAYER_E_H, BOX_PLAYER_F_W, BOX_PLAYER_F_H,
    BOX_PLAYER_A_BOTTOM, BOX_PLAYER_B_BOTTOM, BOX_PLAYER_C_BOTTOM, BOX_PLAYER_D_BOTTOM,
    BOX_PLAYER_LIST_1, BOX_PLAYER_LIST_2, BOX_PLAYER_LIST_3, BOX_PLAYER_LIST_4,
    BOX_PLAYER_LIST_5, BOX_PLAYER_LIST_6, BOX_PLAYER_LIST_7, BOX_PLAYER_LIST_8,
    BOX_CHARA_A_W, BOX_CHARA_A_H, BOX_CHARA_B_W, BOX_CHARA_B_H,
    BOX_CHARA_C_W, BOX_CHARA_C_H, BOX_CHARA_D_W, BOX_CHARA_D_H,
    BOX_CHARA_E_W, BOX_CHARA_E_H,
    BOX_CHARA_A_BOTTOM, BOX_CHARA_B_BOTTOM, BOX_CHARA_C_BOTTOM, BOX_CHARA_D_BOTTOM,
    BOX_ITEM_W, BOX_ITEM_H,
    BOX_SHOT_A_W, BOX_SHOT_A_H, BOX_SPARE_1, BOX_SPARE_2,
    BOX_SHOT_B_W, BOX_SHOT_B_H, BOX_SPARE_3, BOX_SPARE_4,
    BOX_SPARE_5,
    BOX_COUNT
};

class cEdStage : public cRecord {
public:
    // The defaults of a new stage.
    cEdStage();

    void DeclareFields(cFields& fields, uint32_t nVersion) override;
    // The whole stage as a stage file holds it after its version word:
    // settings, ranking kinds, out-of-area rules, stage palette, placed
    // definitions, background layers, variable names and (from version 173)
    // the trailer; then the upgrades of older files and validation. The
    // stage's palette is the stage palette in scope while it is read.
    void Load(cRecordReader& file) override;
    // As Load, asking pCancel between definitions; a cancelled read fails.
    void Read(cRecordReader& file, const cReadCancel* pCancel);
    // Validates, then writes the stage file layout after the version word.
    void Save(cRecordWriter& file) override;
    // The layout of Save, with the settings part taken from settings and the
    // definitions from this stage (a replay keeps the settings as loaded).
    void SaveForReplay(cRecordWriter& file, cEdStage& settings);

    void SetDefaults();
    void SetBoxDefaults();
    // Scroll limits inside the map, the judge values derived, the music
    // inside the database, the palette lists in shape and every definition
    // validated against this stage's palette. Stored counts and a placed
    // character's carried item are kept as they are; the queries below
    // check them where they are read.
    void Validate();
    // Sets the judge level (a level the system does not offer becomes the
    // default) and the values derived from it.
    void SetJudgeLevel(int32_t nLevel);

    // The switch of a ranking kind; a kind the stage does not store is off.
    int32_t IsRankingKindOn(int nKind) const;
    // The placed item a placed character carries: its index in m_vecItem,
    // or HELD_ITEM_NONE when the stored index names none.
    int32_t HeldItemOf(const cEdChara& chara) const;

    // The first placed character that the player controls and that has a
    // graphic; -1 when there is none.
    int FindPlayerChara() const;
    int HasPlayerChara() const { return FindPlayerChara() != -1 ? 1 : 0; }

    // The settings part: declared fields and text, background layers,
    // variable names, out-of-area rules and ranking kinds.
    void CopySettingsFrom(cEdStage& source);
    // The placed definitions and the stage palette emptied.
    void ClearDefinitions();
    // The stage palette, for the palette scope.
    cPaletteLists PaletteLists();

    std::vector<cEdBlock> m_vecBlock;
    std::vector<cEdChara> m_vecChara;
    std::vector<cEdItem> m_vecItem;
    std::vector<cEdBlock> m_vecPalBlock;
    std::vector<cEdChara> m_vecPalChara;
    std::vector<cEdItem> m_vecPalItem;
    std::vector<cEdBgLayer> m_vecBgLayer;
    std::vector<cEdVarName> m_vecVarName;
    std::vector<int32_t> m_vecRankingKind;
    std::array<cEdStageSub, OUTRULE_COUNT> m_aOutRule;

    // Run-time members, never stored: the path of the loaded file, the
    // name-resolution switch of its LoadStage, and whether it loaded.
    std::string m_strFileName;
    int32_t m_bResolveName = 0;
    int32_t m_bLoaded = 0;

    std::string m_strText;
    int32_t m_nWidth = 0;
    int32_t m_nSpare1 = 0;
    int32_t m_nSpare2 = 0;
    int32_t m_nHeight = 0;
    int32_t m_bScrollLimitLeft = 0;
    int32_t m_bScrollLimitRight = 0;
    int32_t m_bScrollLimitTop = 0;
    int32_t m_bScrollLimitBottom = 0;
    int32_t m_nScrollLeft = 0;
    int32_t m_nScrollRight = 0;
    int32_t m_nScrollTop = 0;
    int32_t m_nScrollBottom = 0;
    int32_t m_nFps = 60;
    int32_t m_bTimeLimit = 0;
    int32_t m_nTimeLimit = 200;
    int32_t m_nTimeWarning = 20;
    int32_t m_nScrollModeX = SCROLL_FOLLOW;
    int32_t m_nScrollModeY = SCROLL_FOLLOW;
    int32_t m_nAutoScrollX = 0;
    int32_t m_nAutoScrollY = 0;
    double m_dGravity = 0.4;
    int32_t m_nJudgeLevel = JUDGE_LEVEL_DEFAULT;
    int32_t m_nContactJudges = 0;
    int32_t m_nBgm = 0;
    int32_t m_bBgmLoop = 0;
    int32_t m_bBgmContinue = 0;
    int32_t m_bLayerMode = 1;
    int32_t m_bLoadCarryOver = 0;
    int32_t m_bSaveCarryOver = 0;
    int32_t m_bShowStatus = 1;
    int32_t m_bNoResult = 0;
    int32_t m_bShowStageNumber = 0;
    int32_t m_bShowStart = 1;
    int32_t m_bShowClear = 1;
    int32_t m_bShowGameOver = 1;
    std::array<int32_t, BOX_COUNT> m_anBox{};
    int32_t m_nCameraX = 0;
    int32_t m_nCameraY = 0;
    int32_t m_nLogicSteps = 0;
    double m_dSpeedScale = 0;
    double m_dStepsSquared = 0;
    double m_dSpeedLimit = 0;
    double m_dStepGravity = 0;
    double m_dStepSpeedLimit = 0;
    int32_t m_nStepBox = 0;
    int32_t m_bContactSwitch = 1;
    int32_t m_nHeroGuardTime = 30;
    int32_t m_nHeroInvincibleTime = 0;
    int32_t m_nComGuardTime = 30;
    int32_t m_nComInvincibleTime = 0;
    // Derived with the other judge values, not stored.
    int32_t m_nStepMove = 0;
};

// The stage in play, the settings part of the loaded stage, and the loaded
// stage's player character.
extern cEdStage g_Stage;
extern cEdStage g_StageInfo;
extern cEdChara g_PlayerChara;
