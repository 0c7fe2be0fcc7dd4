#pragma once
// The system record ("data\System.dat"): the settings the author chose for
// the whole game. Built with its defaults, then replaced by the file once at
// start-up, then only read.
//
// Other names under which the play, front-end and drawing code refers to
// members of this record:
//
//   m_bTrueColorPics      full-colour pictures            (m_bFullColor)
//   m_byColorKeyR/G/B     transparent colour              (m_rgbTransparent)
//   m_bFontNoKerning      no per-character spacing        (m_bFontNoSpacing)
//   m_nDepthD3D           Direct3D full-screen depth      (m_nD3DFullBpp)
//   m_nDepthDD            DirectDraw full-screen depth    (m_nDDFullBpp)
//   m_bPaletteCycle       palette rotation                (m_bPaletteRotate)
//   m_bColorCycle         colour animation                (m_bColorAnime)
//   m_nColorCycleStep     colour animation step           (m_nColorAnimeStep)
//   m_bPauseKey           pause enabled                   (m_bPauseEnabled)
//   m_bPauseHideStage     pause hides the stage           (m_bPauseHidesStage)
//   m_bStoryContinue      continue menu                   (m_bContinueMenu)
//   m_bTitleMenuPicWidth  title menu as wide as picture   (m_bTitleMenuPicture)
//   m_bStorySlots         save slots                      (m_bSaveSlots)
//   m_bKeepLives          map keeps lives                 (m_bMapKeepsLives)
//   m_bMapShowLives       map lives                       (m_bMapLives)
//   m_bMapShowHiScore     map best score                  (m_bMapBest)
//   m_bMapShowTotal       menu total                      (m_bMenuTotal)
//   m_bChallengeShowBest  challenge scores                (m_bChallengeScores)
//   m_bChallengeShowTotal challenge total                 (m_bChallengeTotal)
//   m_nRule214            scroll follows chase            (m_bChaseScrollSync)
//   m_nRule261            scaled body                     (m_bCompatScaleBody)
//   m_nRule272            death effect                    (m_bDefeatEffect)
//   m_nRule525            unlimited firing                (m_bFireUnlimited)
//   m_nRule555            packed thunder rows             (m_bThunderPacked)
//   m_nRule637            exact block test                (m_bBlockExact)
//   m_nRule669            overlapping keys                (m_bKeyOverlapOk)
//   m_nRule677            landing while rising            (m_bCompatLandRising)
//   m_nRule695            signed move time                (m_bSignedMoveTime)
//   m_nRule697            start flows on all              (m_bStartFlowsAll)
//   m_nRule721            warp checks flying              (m_bWarpFlyCheck)
//   m_nRule728            second charge angle             (m_bAltChargeAngle)
//   m_nRule733            range trimming                  (m_bCompatRangeTrim)
//   m_nRule744            fire once early                 (m_bFireOnceEarly)
//   m_nRule749            old jump                        (m_bCompatOldJump)
//   m_nRule752            code keeps right operand        (m_bCodeKeepRightOperand)
//   m_nRule763a           body hit order                  (m_bCompatBodyHitOrder)
//   m_nRule763b           shot hit                        (m_bCompatShotHit)
//   m_nRule768            group home without offset       (m_bNoHomeOffset)
//   m_nRule773            axis lock for target only       (m_bAxisLockTargetOnly)
//   m_nRule781            ceiling keeps impulse           (m_bCompatCeilingKeep)
//   m_nRule782            range rectangle                 (m_bCompatRangeRect)
//   m_nRule783            reverse on turn in any mode     (m_bReverseOnTurnAnyMode)
//   m_nRule793            ground stick                    (m_bCompatGroundStick)
//   m_nRule805            ledge turn by side              (m_bLedgeTurnBySide)
//   m_nRule808            keep knock-back                 (m_bCompatKeepKnockY)
//   m_nRule818a           nudge by contact                (m_bCompatNudgeByContact)
//   m_nRule818b           flying does not fall            (m_bCompatFlyNoFall)
//   m_nRule819            unlimited lives read as 0       (m_bUnlimitedLivesAsZero)
//   m_nRule822            warp in cell coordinates        (m_bWarpCellCoords)
//   m_nRule827            keep the stage's player         (m_bKeepPlayerDef)
//   m_nRule831            no resize delay                 (m_bNoResizeDelay)
//   m_nRule833            pictures follow their owner     (m_bPictureFollowsOwner)
//   m_nRule837            placed blocks hit flyers        (m_bBlockHitsFlying)
//   m_nRule839            landing on objects              (m_bCompatObjectLand)
//   m_nRule841            vertical impulse                (m_bCompatImpulseY)
#include "core/record.h"
#include "data/game_modes.h"
#include "data/system_items.h"

#include <cstdint>
#include <string>
#include <vector>

// Sizes of the lists the system reads by position.
constexpr int CARRY_PARAMS = 25;
constexpr int STATUS_ITEMS = 5;
constexpr int TITLE_CMDS = 7;
constexpr int MAP_CMDS = 4;
constexpr int OPTION_CMDS = 6;
constexpr int RANK_REG_MODES = 4;
constexpr int SYSTEM_SOUNDS = 17;
constexpr int SCENE_BGMS = 4;
constexpr int SYSTEM_TEXTS = 29;
constexpr int INI_KEYS = 11;

// m_vecStatusItem.
enum StatusItem : int32_t {
    STATUS_SCORE = 0,
    STATUS_STAGE_SCORE = 1,
    STATUS_HP = 2,
    STATUS_SP = 3,
    STATUS_LIVES = 4,
};

// m_vecSceneBgm and m_vecSceneBgmLoop.
enum SceneBgm : int32_t {
    SCENEBGM_TITLE = 0,
    SCENEBGM_WORLDMAP = 1,
    SCENEBGM_CHALLENGE = 2,
    SCENEBGM_OPTION = 3,
};

// m_vecIniKey.
enum IniKey : int32_t {
    INI_DIRECT3D = 0,
    INI_WINDOWMODE = 1,
    INI_BPP = 2,
    INI_VSYNC = 3,
    INI_D3D_FONTCACHE = 4,
    INI_DD_FONTCACHE = 5,
    INI_DD_VIDEOSTRETCH = 6,
    INI_SHOWFPS = 7,
    INI_FREESTAGE = 8,
    INI_ENGLISH = 9,
    INI_MIDI_DIRECTMUSIC = 10,
};

class cEdSystem : public cRecord {
public:
    cEdSystem();
    void DeclareFields(cFields& fields, uint32_t nVersion) override;
    // Reads the body and the lists of the file's version, upgrades them, pads
    // every list the system reads by position to its full size with the
    // defaults, and turns scene music that names no Bgm.dat entry into none.
    void Load(cRecordReader& file) override;
    void Save(cRecordWriter& file) override;

    void SetDefaults();
    // The ranking kinds a mode offers; 0 when its ranking is off.
    int32_t CountRankingKinds(int32_t nMode) const;

    // Brings a record read from an older file to the current version, step
    // by step in the order the versions came.
    void Upgrade(uint32_t nFileVersion);
    // Lists shorter than the system reads get the defaults at their tail.
    void PadLists();

    std::string m_strTitle;

    int32_t m_bExtraLife = 0;
    int32_t m_nExtraLifeScore = 0;
    int32_t m_bPauseKey = 0;
    int32_t m_bPauseHideStage = 0;
    int32_t m_bFontSymbols = 0;
    int32_t m_nFontFace = 0;
    int32_t m_bFontNoKerning = 0;
    int32_t m_bKeepTestPlayFlows = 0;
    int32_t m_bReplay = 0;
    int32_t m_bTitleMenuPicWidth = 0;
    int32_t m_bStorySlots = 0;
    int32_t m_bKeepLives = 0;
    int32_t m_bStoryContinue = 0;
    int32_t m_bMapShowLives = 0;
    int32_t m_nChallengeWorlds = 0;
    int32_t m_bAllWorldsOpen = 0;
    int32_t m_bMapShowHiScore = 0;
    int32_t m_bMapShowTotal = 0;
    int32_t m_bStoryRetryVars = 0;
    int32_t m_bStoryRetry = 0;
    int32_t m_bChallengeShowBest = 0;
    int32_t m_bChallengeShowTotal = 0;
    int32_t m_bChallengeRetryVars = 0;
    int32_t m_bChallengeRetry = 0;
    int32_t m_bFreeRetryVars = 0;
    int32_t m_bStartStageRetryVars = 0;
    int32_t m_bTrueColorPics = 0;
    uint8_t m_byColorKeyR = 0;
    uint8_t m_byColorKeyG = 0;
    uint8_t m_byColorKeyB = 0;
    int32_t m_nRule214 = 0;
    int32_t m_nRule261 = 0;
    int32_t m_nRule272 = 0;
    int32_t m_bColorCycle = 0;
    int32_t m_nColorCycleStep = 0;
    int32_t m_bPaletteCycle = 0;
    int32_t m_bStoryToMap = 0;
    int32_t m_nRule525 = 0;
    int32_t m_nRule555 = 0;
    int32_t m_nRule637 = 0;
    int32_t m_nRule669 = 0;
    int32_t m_nRule677 = 0;
    int32_t m_nRule695 = 0;
    int32_t m_nRule696 = 0;
    int32_t m_nRule697 = 0;
    int32_t m_nRule721 = 0;
    int32_t m_nRule728 = 0;
    int32_t m_nRule733 = 0;
    int32_t m_nRule744 = 0;
    int32_t m_nRule749 = 0;
    int32_t m_nRule752 = 0;
    int32_t m_nRule763a = 0;
    int32_t m_nRule763b = 0;
    int32_t m_nRule768 = 0;
    int32_t m_nRule773 = 0;
    int32_t m_nRule781 = 0;
    int32_t m_nRule782 = 0;
    int32_t m_nRule783 = 0;
    int32_t m_nRule793 = 0;
    int32_t m_nRule805 = 0;
    int32_t m_nRule808 = 0;
    int32_t m_nRule818a = 0;
    int32_t m_nRule818b = 0;
    int32_t m_nRule819 = 0;
    int32_t m_nRule822 = 0;
    int32_t m_nRule827 = 0;
    int32_t m_nRule831 = 0;
    int32_t m_nRule833 = 0;
    int32_t m_nRule837 = 0;
    int32_t m_nRule839 = 0;
    int32_t m_nRule841 = 0;
    int32_t m_nDepthD3D = 0;
    int32_t m_nDepthDD = 0;

    std::vector<uint8_t> m_vecCarryFlag;
    std::vector<uint8_t> m_vecCarryReset;
    std::vector<cEdStatusItem> m_vecStatusItem;
    std::vector<cCmd> m_vecTitleCmd;
    std::vector<cCmd> m_vecMapCmd;
    std::vector<cCmd> m_vecOptionCmd;
    std::vector<std::string> m_vecRankRegMode;
    std::vector<int32_t> m_vecStartLives;
    std::vector<int32_t> m_vecNoLivesLimit;
    std::vector<cEdRankingSetting> m_vecRankingSetting;
    std::vector<std::string> m_vecSystemSound;
    std::vector<int32_t> m_vecSceneBgm;
    std::vector<uint8_t> m_vecSceneBgmLoop;
    std::vector<std::string> m_vecText;
    std::vector<cEdIniKey> m_vecIniKey;

private:
    // Scene music that names no Bgm.dat entry becomes none.
    void ClampSceneBgm();

    // A value that files of versions 221 to 259 carry and nothing reads.
    int32_t m_nRetired = 0;
};

extern cEdSystem g_System;

// 1 when a gauge of status item nItem is in its warning range for the value.
int32_t IsStatusLow(int32_t nItem, int32_t nValue, int32_t nMax);
