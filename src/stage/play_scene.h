#pragma once
// The scene a stage is played on. It owns the run-time lists of the stage,
// the two camera axes, the stage variables, the pause-wait parameters and
// the ranking results of a clear, and runs the frame of play: the input (or
// the replay's), the clocks, the stage's logic steps and the drawing.
//
// The rules the logic step calls (conditions, map collision, contacts, solid
// objects, items, drawing, the menus and the stage end) are virtual members:
// each does nothing until its rule is written, and a test can record the
// order in which the frame calls them.
#include "actors/com_chara.h"
#include "actors/effect.h"
#include "actors/message_wnd.h"
#include "actors/picture.h"
#include "actors/shot.h"
#include "data/system_items.h"
#include "shell/game.h"
#include "shell/scene.h"
#include "stage/pause_wait.h"
#include "stage/screen_color.h"
#include "stage/scroll_axis.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

class cBlockKind;
class cEdBlock;
class cEdItem;
class cEdShot;
class cItem;
struct DDSURFACEDATA;
class cChara;
class cPlayerChara;
class cEdCond;
class cFlowCmdInst;
class cInputState;
class cFlowRunner;
class cCharaWalk;
class cPlayRecord;
struct cVolley;

// The states of the play scene, after Enter (0).
enum PlayState : int32_t {
    PLAYSTATE_ENTER = 0,
    PLAYSTATE_READY = 1,
    PLAYSTATE_PLAY = 2,
    PLAYSTATE_PAUSE = 3,
    PLAYSTATE_STAGEEND = 4,
    PLAYSTATE_CONTINUE = 5,
    PLAYSTATE_GAMEOVER = 6,
    PLAYSTATE_LEAVE = 7,
};

// Results of the rules that can end a logic step.
enum StepResult : int {
    STEP_GOON = 0,
    STEP_CLEAR = 1,
    STEP_DEATH = 2,
};

// Factions of characters and shots.
constexpr int PLAY_FACTIONS = 8;
constexpr int STAGE_VARS = 1000;
constexpr int GROUP_FLAGS = 60;

struct PLAYMENUPOS {
    int32_t x;
    int32_t y;
};
// [0] the pause menu, [1] the continue menu, [2] the ranking table.
extern PLAYMENUPOS g_PlayMenuPos[3];

// Replay playback of a file that holds the play record of its attempt's
// start: every pass of the replay, the first included, starts from that
// record as the file holds it.
bool ReplayKeepsStartRecord();

// The run's totals a clear adds to besides the score: time left, clear
// time, HP and SP.
constexpr size_t RUN_TOTALS = 4;

class cPlayScene : public cScene {
public:
    cPlayScene();
    ~cPlayScene() override;

    void Frame() override;
    void Init() override;
    void Enter() override;
    void Leave() override;

    void Ready();
    void Play();

    // A new run (the first entry from another scene); a replay that keeps
    // its start record leaves the play record as its file holds it.
    void ResetGame();
    // Takes one life of the record: 0 when none was left.
    int UseLife(cPlayRecord& record);
    // Sets up an attempt from the loaded stage.
    void SetStage(int bLoadStage, int bKeep);
    // A retry gives the run's totals of time left, clear time, HP and SP
    // back as they stood when the attempt began, so that the next clear
    // counts that attempt alone (the record's snapshot brings back the
    // score).
    void PutBackTotalsAtStart();
    // What follows the end of the hero's death effect.
    void AfterHeroDeath();

    // The clear path of a step: the stage end.
    void TakeClearPath();
    // The death path of a step: sound 8 (unless a named death requested it)
    // and the hero's death; a death turned into a clear takes the clear path.
    void TakeDeathPath(int bSoundDone);

    // Stops the game while a waiting object is shown: the pause-wait thread
    // draws the frozen play screen until the wait set in m_PauseWait is
    // over. 0 when the program is closing and the command must give up.
    int RunPauseWait();
    // Shows the ranking tables until the decide key is pressed.
    void RunRankingDisplay();

    // The rules of the frame, called in the frame's order; each does nothing
    // (and reports nothing) until it is written.
    virtual int CheckPauseKey();
    virtual void CountPlayTime();
    virtual int CountDownTime(int nDelta);
    virtual void UpdateActive();
    virtual void DrawFrame(int bPlay, int bFrozen, int bTimeSound, int bCaption);
    virtual void StageClear();
    virtual void StageEnd();
    virtual void PauseMenu();
    virtual void ContinueMenu();
    virtual void GameOver();
    // The hero's death: 1 when a pending clear turns it into one.
    virtual int HeroDie();
    // Stage end, results and rankings: the clear's totals and extra lives,
    // the ranking registration, the next stage file of a series (1 when
    // found) and where the run goes after the stage end (a scene type).
    void TallyScore();
    void RegisterRanking();
    int GetNextStageFile(std::string& strName, int n);
    int IsLastStage(int n);
    int FinishStage();
    // One logic step's walks over the objects of the stage, from the
    // lifetimes to the pick-ups; a non-zero result ends the frame's work
    // (the frame is then not drawn).
    virtual int StepLifetimes();
    virtual void StepPrepareCharas();
    virtual int StepSolidObjects();
    virtual int StepHero();
    virtual int StepComCharas();
    virtual int StepShots(int nStepNo);
    virtual void StepRemoveOutside();
    virtual int StepBlockItemsAndContacts();
    virtual int StepItems();
    // The rules the walks call for one character.
    virtual int JudgeDeaths();
    virtual int DefeatChara(cChara& chara);
    virtual int JudgeMapX(cChara& chara);
    virtual int JudgeMapY(cChara& chara);
    virtual int RecheckMapX(cChara& chara);
    virtual int RecheckMapY(cChara& chara);
    virtual void JudgeScreenX(cChara& chara);
    virtual int JudgeScreenY(cChara& chara);
    virtual int ApplyBlockEffect(cChara& hero);
    virtual int ApplyBlockItem(cChara& hero);
    virtual int RideObject(cChara& chara);
    virtual int JudgeSolidObjects(cChara& chara);
    virtual int JudgeContacts();
    virtual int JudgeItems(cChara& hero);
    // Puts a squeezed or stuck hero back where it last stood safely: 0 when
    // there is no such place.
    virtual int TakeSavedPos(cPlayerChara& hero);
    // Before the logic steps: the flows' per-frame flags and counters.
    virtual void ResetFrameFlags();
    // Whether the hero is dying (no hero: not dying).
    virtual int IsHeroDying();
    // The hero's start pattern (Ready).
    virtual void StartHeroPattern();
    // The pictures of the play screen on the first entry.
    virtual void LoadPlayPictures();

    // Collision with the map's blocks. Cells are picked by sampling the
    // character's edges; the strongest hit kind (deadly, solid, passable)
    // decides. The results are cell indexes of g_BlockTable.
    int FindHitCell(const cChara& chara, int x0, int y0, int x1, int y1);
    int FindFloorCell(const cChara& chara);
    int FindCornerCell(int nCol0, int nRow0, int nCol1, int nRow1, int nSide);
    // The hit kind of a cell for a faction; a cell outside the grid passes.
    int CellHit(int nCell, int nFaction);
    // The entry of a cell, or null outside the grid.
    cBlockKind* BlockEntry(int nCell);
    // A wall on the left (bRight 0) or the right side.
    int JudgeMapSide(cChara& chara, int bRight);
    int JudgeMapLeft(cChara& chara);
    int JudgeMapRight(cChara& chara);
    int JudgeMapTop(cChara& chara);
    int JudgeMapBottom(cChara& chara);
    // 1 when the character's cells touch a solid or deadly block or a solid
    // object overlaps it.
    int IsBlocked(cChara& chara);
    int TouchesSolidObject(const cChara& chara);
    // Solid objects: pushing a flyer out of them, the objects a character
    // rides or is squeezed between. The rectangle arguments stand for the
    // character moved to that rectangle.
    void PushOutOfSolidObjects(cChara& chara, int bVertical);
    int TouchesSolidObjectExcept(const cChara& chara, const cRectD& rc, int nObjNo);
    int IsOnRiddenObject(const cChara& chara);
    cComChara* FindObjectBelow(const cChara& chara);
    int IsSqueezedByObjects(const cChara& chara, const cRectD& rc);
    // Block actions: the end of a block effect pulls the character onto the
    // block below it instead of letting it float off the edge.
    void StickToFloor(cChara& chara);
    // A defeated character: 2 for a player character, otherwise its death
    // (1 when the stage ended on the way).
    int JudgeDefeat(cChara& chara);
    // The play screen: the parts DrawFrame draws in its order, the padded
    // shot sheets and the sight mask, and the database's picture sets.
    void DrawPlayer(int bFrozen);
    int DrawChara(cComChara& chara, int bFrozen);
    void ScrollBgLayers();
    void DrawBgLayers(DDSURFACEDATA* pSurface, int bFront);
    void DrawMapBlocks(DDSURFACEDATA* pSurface, int nLayer);
    void DrawStatusBar(DDSURFACEDATA* pSurface);
    void DrawTimeLeft(DDSURFACEDATA* pSurface, int bSound);
    void DrawCaption(DDSURFACEDATA* pSurface);
    void MakeShotSheets();
    // Shots: the shots and swords of Z coordinate nZ (every one for -1) on
    // the screen.
    void DrawShots(DDSURFACEDATA* pSurface, int nZ, int bFrozen);
    void MakeSightMask(DDSURFACEDATA* pMask, DDSURFACEDATA* pCircle);
    // The ranges of the distance conditions of the characters on screen,
    // as lines across the screen or circles, in colours that cycle.
    void DrawConditionRanges(DDSURFACEDATA* pSurface);
    void LoadCharaBitmaps();
    void LoadSwordImages();
    void LoadEffectImages();
    // Items: the Z pass nPass of the item drawing (-1 draws every item);
    // the appearance conditions of an item, judged for the hero; the items'
    // part of the activation of a logic step.
    void DrawItems(int nPass, int bFrozen);
    int CheckItemCond(cItem& item);
    void UpdateActiveItems();
    // The stage's placed items that no character carries, and one placed
    // item at stage cell (col, row) when it lies inside the map.
    void PlaceStageItems(const std::vector<char>& vecItemUsed);
    void PlaceItem(std::list<cItem>& list, int nCol, int nRow, int32_t* pNext, const cEdItem& placement);
    // Message windows, effects and pictures: their drawn frames in list
    // order (the finished ones removed), and their removal.
    void DrawPictures(DDSURFACEDATA* pSurface, int nLayer, int bFrozen);
    void DrawEffects(DDSURFACEDATA* pSurface, int bFrozen);
    void DrawMessages(DDSURFACEDATA* pSurface, int bFrozen);
    void ClearPictures();
    void ClearMessageSurfaces();
    // Removes a window and releases its surface; the next position.
    std::list<cMessageWnd>::iterator EraseMessage(std::list<cMessageWnd>::iterator it);
    // Removes the window at that address if it is still in the list.
    void EraseMessage(const cMessageWnd* pWnd);
    // The pause wait already set, with the window shown over the frozen
    // frame meanwhile and removed after it; RunPauseWait's result.
    int RunPauseWaitWith(const cMessageWnd& wnd);
    // Removes the picture at place nIndex with its surface and creation record.
    void ErasePicture(unsigned nIndex);

    // Appearance and start conditions: a block cell for the hero, a flow
    // for its character; each latches once it held.
    int CheckBlockCond(cBlockKind& kind);
    int CheckFlowCond(cFlowRunner& runner, cChara& chara);
    int CheckCharaCond(cChara& chara);
    int JudgeCondList(std::vector<cEdCond>& conds, int nMode, cChara* pChara);
    int JudgeCond(cEdCond& cond, cChara* pChara);

    int32_t m_nResumeState = 0;
    int32_t m_nResumeStep = 0;
    int32_t m_nGoal = 0;
    cScrollAxis m_ScrollX;
    cScrollAxis m_ScrollY;
    std::vector<std::list<cChara*>> m_vecFactionChara;
    // Shots and swords: the stage's list and the list of each faction.
    std::list<cShot> m_lstShot;
    std::vector<std::list<cShot*>> m_vecFactionShot;
    cPauseWait m_PauseWait;
    // Message windows, effects and pictures of the play screen.
    std::list<cMessageWnd> m_lstMessage;
    std::list<cEffect> m_lstEffect;
    std::list<cPicture> m_lstPicture;
    // Set by the window thread when the program closes during a wait.
    std::atomic<int32_t> m_bAbort{0};
    cChara* m_pCurChara = nullptr;
    cFlowRunner* m_pCurRunner = nullptr;
    cFlowCmdInst* m_pCurCmd = nullptr;
    int32_t m_bMsgContinue = 0;
    int32_t m_nPlayers = 0;
    int32_t m_nStepNo = 0;
    int32_t m_nStepTotal = 0;
    std::vector<int> m_vecShotJudgeStep;
    int32_t m_nTimeLeft = 0;
    int32_t m_bNoTimeLimit = 0;
    int32_t m_nPlayFrames = 0;
    int32_t m_nPlayTime = 0;
    int32_t m_nCounter = 0;
    int32_t m_nCounter2 = 0;
    int32_t m_dwSeed = 0;
    int32_t m_bHoldButtons = 0;
    int32_t m_bCheckDeaths = 0;
    // The walks over g_ComCharas in progress, innermost last.
    std::vector<cCharaWalk*> m_vecCharaWalks;
    std::vector<int32_t> m_vecStageVar;
    std::vector<char> m_vecGroupFlag;
    int32_t m_nNextCharaNo = 0;
    int32_t m_nNextItemNo = 0;
    int32_t m_nNextShotNo = 0;
    int32_t m_bRegionChara = 0;
    int32_t m_bRegionSolid = 0;
    int32_t m_bRegionItem = 0;
    std::vector<int32_t> m_vecToggledCell;
    int32_t m_nFrame = 0;
    int32_t m_nNextStage = 0;
    std::string m_strNextStage;
    int32_t m_bRankIn = 0;
    std::vector<int32_t> m_vecRankPos;
    std::vector<int32_t> m_vecRankValue;
    std::string m_strRankName;
    int32_t m_bRanked = 0;
    // The run's totals of time left, clear time, HP and SP when the attempt
    // began; kept by the set-up with the record's snapshot and stored
    // nowhere.
    std::array<int32_t, RUN_TOTALS> m_anTotalsAtStart{};
    int32_t m_nHudMode = 0;
    // Screen effects and the screen colour, applied to each drawn frame.
    void RunScreenEffect(int bFrozen);
    void ApplyScreenColor(int bFrozen);
    void ResetScreenEffect();
    cScreenEffectRun m_ScreenEffect;
    cScreenColor m_ScreenColor;
    int32_t m_bInContactJudge = 0;
    // The colour cycle of the distance ranges, 0..31.
    int32_t m_nRangeColorCounter = 0;
    std::vector<cCmd> m_vecPauseCmd;
    // Set-up failed and the program was asked to close, without the quit
    // question (the scene cannot go on): nothing is drawn until it closes.
    int32_t m_bSetUpFailed = 0;

protected:
    // Draws one of the start labels of Ready: 1 while it is shown.
    int ShowStartLabel(int32_t& nCounter, int sx, int sy, int w, int x);
    // Init's work; a failure sets m_bSetUpFailed.
    void SetUpScene();
    // The parts of SetStage, in its order.
    void SetUpStage(int bLoadStage, int bKeep);
    void ClearObjects();
    void ApplyCarryOverToPlayer();
    void BuildBlockGrid();
    void PlacePlayer();
    void CenterCamera();
    void FillFactionLists();
    void ClearScreenObjects();
    void RunStartFlows();
    // The stage's computer characters, in placement order.
    void PlaceComCharas();
    // Places the members of a placed group at stage cell (col, row); the
    // members that lie inside the map take numbers from *pNext.
    void PlaceCharaGroup(std::list<cComChara>& list, int nCol, int nRow, int32_t* pNext, const cEdChara& placement,
                         const cItem* pHeld = nullptr);

    // Summon volleys put their units into the stage through these.
    friend int EmitUnit(const cVolley& volley, const cUnitParams& unit);
    // Objects a summon volley puts into the running stage at pixel (x, y).
    int SummonChara(std::list<cComChara>& list, double x, double y, int nFaction, int nDir, int nShooterDir,
                    const cEdShot& part, const cEdChara& def, int32_t* pNext, cChara* pSummoner);
    int SummonItem(std::list<cItem>& list, double x, double y, int nShooterDir, const cEdShot& part,
                   const cEdItem& def, int32_t* pNext);
    int SummonBlock(double x, double y, int nShooterDir, const cEdShot& part, const cEdBlock& block);
    // Summoned blocks: the characters a new block in a cell overlaps are
    // flagged to take their saved position; 1 when the block must be taken
    // back.
    int BlockHitsCharas(int nCell, int nCol, int nRow, const cEdShot& part);

    // Removes a computer character: unlinked, out of its faction list,
    // erased; the next position. A walk standing on it moves on to that
    // next position.
    std::list<cComChara>::iterator EraseComChara(std::list<cComChara>::iterator it);
    // A character whose flows brought its HP to 0, and one killed by the
    // map, a squeeze or a solid object: 1 when the frame's work ends; the
    // position moves past the character or its removal.
    int DefeatByFlows(std::list<cComChara>::iterator& it);
    int DefeatKilled(std::list<cComChara>::iterator& it);
    // The moves of a computer character against the map: whether they made
    // it vanish or killed it.
    void MoveComChara(cComChara& c, bool& bVanish, bool& bKilled);
    // The end of a computer character's step: defeated when killed, removed
    // when it vanished, otherwise its impulses decay. 1 when the frame's work
    // ends.
    int FinishComChara(std::list<cComChara>::iterator& it, bool bVanish, bool bKilled);
    // The hero's death, named for the debug log when szName is given.
    int HeroDeath(const char* szName);
    // The clear path (STEP_CLEAR) or the death path (STEP_DEATH): 1, the
    // frame's work ends; 0 for STEP_GOON.
    int EndOfStep(int nResult);

    // Logic step k of the frame; 1 when it ended the frame's work.
    int RunLogicStep(int k);
    // The input of player 0 for this frame; 0 when the frame must end (the
    // replay has ended and starts over).
    int TakeFrameInput();
};
