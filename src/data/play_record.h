#pragma once
// The play record: the progress of one run. Where the player stands on the
// world map, the cleared worlds, the game variables, lives, scores and the
// run's totals, the player parameters carried from stage to stage, the best
// results of stages and challenge worlds, the save slot and the ranking
// choices. A story save is this record written to a slot, the challenge
// progress ("user_data\challenge\Challenge.dat") is this record for challenge
// mode, and a replay file holds it as it was when the attempt began.
//
// g_PlayRecord is the run being played; g_PlayRecord2 is it as it was when
// the current attempt began and g_PlayRecord3 the same for the previous
// attempt (the stage set-up copies them while replays are kept).
#include "core/local_time.h"
#include "core/record.h"
#include "data/chara_def.h"

#include <cstdint>
#include <string>
#include <vector>

class cEdStage;
class cEdWorldStage;
extern cEdStage g_Stage;

// Sizes of the lists the system indexes.
constexpr int CARRY_FLAGS = 25;
constexpr int WORLD_CLEAR_FLAGS = 1000;
// Game variables are numbered 1 to 1000; element 0 is unused.
constexpr int GAME_VARS = 1001;
// Challenge worlds a record keeps results for.
constexpr int32_t CHALLENGE_WORLDS_MAX = 999;
// Lives (and the lives counter) of a mode without a lives limit.
constexpr int32_t LIVES_UNLIMITED = 999999;

// The carry-over parameters: index into the flags of the record and of the
// system record.
enum CarryParam : int {
    CARRY_GRAPHIC = 0,
    CARRY_ANIME_SET = 1,
    CARRY_Z = 2,
    CARRY_TRANSPARENT = 3,
    CARRY_CHARA_EFFECT = 4,
    CARRY_FIXED_FACING = 5,
    CARRY_FLYING = 6,
    CARRY_INVINCIBLE = 7,
    CARRY_SCALE = 8,
    CARRY_SCROLL_SYNC = 9,
    CARRY_VIEW = 10,
    CARRY_HP = 11,
    CARRY_SP = 12,
    CARRY_MAX_HP = 13,
    CARRY_MAX_SP = 14,
    CARRY_HIT_RANGE = 15,
    CARRY_POWER = 16,
    CARRY_IMP = 17,
    CARRY_DEF = 18,
    CARRY_IMPD = 19,
    CARRY_STOP = 20,
    CARRY_FLOWS = 21,
    CARRY_TIME = 22,
    CARRY_LIVES = 23,
    CARRY_BGM = 24,
};

// One player character's carried parameters.
class cCarryOver : public cRecord {
public:
    void DeclareFields(cFields& fields, uint32_t nVersion) override;
    // The body, then the carried definition.
    void Load(cRecordReader& file) override;
    void Save(cRecordWriter& file) override;

    // The carried members of the character definition.
    cEdChara m_Chara;
    int32_t m_nCarryHp = 0;
    int32_t m_nCarrySp = 0;
    int32_t m_nCarryTime = 0;
    int32_t m_nCarryLives = 0;
    int32_t m_nCarryBgm = 0;
};

// The best result of one stage.
class cStageResult : public cRecord {
public:
    void DeclareFields(cFields& fields, uint32_t nVersion) override;
    // Results of files before courses existed are known by their name.
    void Load(cRecordReader& file) override;

    // The stage file name.
    std::string m_strName;
    // The key the result is known by.
    std::string m_strKey;
    int32_t m_bCourse = 0;
    int32_t m_nCourseA = 0;
    int32_t m_nCourseB = 0;
    int32_t m_nBest = 0;
};

// One challenge world.
class cWorldResult : public cRecord {
public:
    void DeclareFields(cFields& fields, uint32_t nVersion) override;

    int32_t m_bCleared = 0;
    int32_t m_nBest = 0;
};

class cPlayRecord : public cRecord {
public:
    // The new-game state.
    cPlayRecord();

    void DeclareFields(cFields& fields, uint32_t nVersion) override;
    // The body and the stored lists, the upgrades of older files, then
    // Validate. A file that ends early leaves the members and the parts of
    // lists it does not reach out, and is upgraded and validated all the same.
    void Load(cRecordReader& file) override;
    // Validate, then the body and the lists.
    void Save(cRecordWriter& file) override;

    // Declared fields cleared, the lists in their new-game state.
    void ResetForNewGame();
    // Keeps the record consistent with the world map and the system record:
    // the map position inside the map, one result per challenge world, the
    // open worlds at most the challenge worlds, every list the system
    // indexes at its full size, the ranking kind one of the five.
    void Validate();
    // One result per challenge world of the system: the results of the
    // worlds it has are kept, new worlds start uncleared, results of worlds
    // past its count are dropped.
    void SizeWorldResults();

    // Records the stage file now played and derives its key (a numbered
    // series is known by its first stage; a course adds its suffix).
    void SetStageFile(const char* szName, int bCourse, int nCourseA, int nCourseB);
    // The world-map stage entry the current stage was entered through (null
    // for none). It lives in g_WorldMap and is never stored.
    void SetMapStage(const cEdWorldStage* pStage) { m_pMapStage = pStage; }
    const cEdWorldStage* GetMapStage() const { return m_pMapStage; }
    // What the entry says follows the stage's clear; none without an entry.
    int32_t GetAfterClear() const;

    // Reads a story save or the challenge progress into the record. A file
    // that ends early, or holds a count it cannot, is read as far as it goes
    // once it holds the record's own numbers and strings (the members it does
    // not reach keep their values); one that ends before them is refused and
    // the record is unchanged. With bReport such a file is named in the
    // report log and a copy of it is kept beside it, since the next save
    // writes over it. 1 when the file was read, whole or in part.
    int LoadProgressFile(const char* szPath, int bReport);
    // Reads the challenge progress; 0 when it cannot be read (the record is
    // unchanged), else the lives rule of challenge mode and 1.
    int LoadChallenge();
    // Writes the challenge progress; 0 when it could not be written.
    int SaveChallenge();
    // Story slots (see save_slots.h). SaveToSlot returns 0 when the slot
    // does not exist or its file could not be written; LoadFromSlot reads as
    // LoadProgressFile does, and gives 0 when the file cannot be read (the
    // record is then unchanged).
    int SaveToSlot(int nSlot);
    int LoadFromSlot(int nSlot);

    // Lives of a game mode: unlimited when the mode has no limit, else an
    // unlimited counter becomes the mode's starting lives.
    void ApplyLivesRule(int nMode);

    // Keeps the best value per key and the total of the best values.
    void RecordStageResult(const std::string& strName, const std::string& strKey, int32_t bCourse, int32_t nCourseA,
                           int32_t nCourseB, int32_t nValue);
    // The best value recorded under the key; 0 when none.
    int32_t GetStageBest(const std::string& strKey) const;
    // The total of the best results of the stages the world map still offers.
    void RecountTotal();
    // The next round of a story: the worlds not cleared again, the map at
    // its start.
    void BeginNextRound();
    // Moves the ranking kind shown over the kinds the mode offers.
    void StepRankingKind(int nMode, int nStep);

    // The variables, lives and score at the attempt's start.
    void SaveSnapshot();
    // Forced: all three back. Otherwise the variables come back when the
    // mode's retry setting says so, and the score always. Returns the score.
    int32_t RestoreSnapshot(int bForce);

    // Stores the parameters of player character nEntry that the system
    // record carries: its definition, current HP and SP, its current
    // character effect (parameter 4), the time left, the lives and the music.
    void StoreCarryOver(int nEntry, const cEdChara& chara, int32_t nHp, int32_t nSp, int16_t nCharaEffect,
                        uint8_t nCharaEffectOpt, uint8_t nCharaEffectOpt2, int32_t nTime, int32_t nLives,
                        int32_t nBgm);
    // Puts the stored parameters that both the system record and this record
    // flag into the definition, the stage (time limit and music) and the
    // lives counter.
    void ApplyCarryOver(int nEntry, cEdChara& chara, cEdStage& stage = g_Stage);
    // The carried HP and SP, each only when it is carried.
    void GetCarriedValues(int nEntry, int32_t& nHp, int32_t& nSp);
    // Forgets the parameters the system record resets.
    void ClearCarryOver();
    void ResizeCarryOver(int n);

    int32_t m_bCarried = 0;
    int32_t m_nMapX = 0;
    int32_t m_nMapY = 0;
    int32_t m_nRound = 0;
    std::string m_strStageFile;
    std::string m_strStageKey;
    int32_t m_bCourse = 0;
    int32_t m_nCourseA = 0;
    int32_t m_nCourseB = 0;
    int32_t m_nWorld = 0;
    int32_t m_nStageNo = 0;
    int32_t m_nLivesStart = 0;
    int32_t m_nLives = 0;
    int32_t m_nStageScore = 0;
    int32_t m_nScore = 0;
    int32_t m_nTotal = 0;
    int32_t m_nTimeLeftSum = 0;
    int32_t m_nClearTimeSum = 0;
    int32_t m_nHpLeftSum = 0;
    int32_t m_nSpLeftSum = 0;
    int32_t m_bStageSeries = 0;
    int32_t m_nCurBgm = 0;
    int32_t m_bCurBgmLoop = 0;
    int32_t m_nMapState = 0;
    int32_t m_bReturnToMap = 0;
    int32_t m_nReturnX = 0;
    int32_t m_nReturnY = 0;
    int32_t m_nUnlockedWorlds = 1;
    int32_t m_nSaveSlot = -1;
    int32_t m_bAutoSave = 0;
    std::string m_strRankName = "aaa";
    int32_t m_bShowRanking = 0;
    int32_t m_nRankKind = 0;
    int32_t m_bStartPos = 0;
    int32_t m_nStartX = 0;
    int32_t m_nStartY = 0;
    int32_t m_nStartDir = 0;

    std::vector<int32_t> m_vecCarryFlag;
    std::vector<cCarryOver> m_vecCarryOver;
    std::vector<int32_t> m_vecWorldClear;
    std::vector<int32_t> m_vecVar;
    std::vector<cStageResult> m_vecStageResult;
    std::vector<cWorldResult> m_vecWorldResult;
    SYSTEMTIME m_stSaveTime{};

    std::vector<int32_t> m_vecVarSnapshot;
    int32_t m_nLivesSnapshot = 0;
    int32_t m_nScoreSnapshot = 0;

private:
    // The body, then the stored lists as far as the file goes, the upgrades
    // and Validate; true when the body was read whole.
    bool LoadAsFarAsItGoes(cRecordReader& file);
    void LoadLists(cRecordReader& file, uint32_t nFileVersion);
    // Brings a record read from an older file to the current layout.
    void Upgrade(uint32_t nFileVersion);

    // The place of the map stage in the stored layout: a pointer does not
    // fit it, so 0 is written and a stored value is never followed.
    int32_t m_nMapStageSlot = 0;
    const cEdWorldStage* m_pMapStage = nullptr;
};

extern cPlayRecord g_PlayRecord;
extern cPlayRecord g_PlayRecord2;
extern cPlayRecord g_PlayRecord3;
