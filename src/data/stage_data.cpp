/*
 * Implements the stage record: the fields each record declares for a file version, the defaults of
 * a new stage and background layer, the clamping done by Validate, and queries that guard stored
 * indices. Each DeclareFields lists fields in stored order and leaves out those a version
 * predates, so one declaration serves every file version. s_aBoxPresets drives both the box
 * defaults and which box fields a version holds, so its entries must stay in StageBox order.
 * Validate and the queries keep stored values usable without rewriting counts the file holds.
 */
#include "data/stage_data.h"

#include "data/database.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Each box preset: its default and the first data version whose files hold it.
struct cBoxPreset {
    // The value SetBoxDefaults gives this box.
    int32_t nDefault;
    // DeclareFields declares this box only when the version is at least this; ALWAYS (0) admits
    // every version.
    uint32_t nFrom;
};

constexpr uint32_t ALWAYS = 0;

// One entry per StageBox value in enum order: a version 154 file holds only the ALWAYS boxes, 155
// adds the boxes marked 155, and from 200 on every box is stored; the stage file upgrade steps
// below 155 and 200 fill in the boxes an older file lacks.
const std::array<cBoxPreset, BOX_COUNT> s_aBoxPresets = {{
    {16, 200}, {24, 200}, {16, 200}, {16, 200},        // player boxes A, B
    {16, ALWAYS}, {24, ALWAYS}, {16, 155}, {16, 155},  // player boxes C, D
    {12, ALWAYS}, {8, ALWAYS}, {16, ALWAYS}, {16, ALWAYS},  // player boxes E, F
    {1, 200}, {0, 200}, {1, 155}, {0, 155},            // bottom switches A to D
    {0, 200}, {0, ALWAYS}, {0, ALWAYS}, {0, ALWAYS},   // player list values 1-4
    {0, 200}, {0, ALWAYS}, {0, ALWAYS}, {0, ALWAYS},   // player list values 5-8
    {16, 200}, {24, 200}, {16, 200}, {16, 200},        // character boxes A, B
    {12, ALWAYS}, {24, ALWAYS}, {12, 155}, {16, 155},  // character boxes C, D
    {30, ALWAYS}, {30, ALWAYS},                        // character box E
    {1, 200}, {0, 200}, {1, 155}, {0, 155},            // bottom switches A to D
    {28, ALWAYS}, {28, ALWAYS},                        // item box
    {16, ALWAYS}, {16, ALWAYS}, {16, ALWAYS}, {16, ALWAYS},  // shot box A, spare pair
    {16, ALWAYS}, {16, ALWAYS}, {16, ALWAYS}, {16, ALWAYS},  // shot box B, spare pair
    {1, ALWAYS},
}};

// A scroll limit's bound: the map size less n, computed in full. A size near
// the smallest int gives a bound below every int, which stops at the
// smallest one.
int32_t SizeLess(int32_t nSize, int32_t n)
{
    // Widening to 64 bits keeps the subtraction from wrapping: width 50 less 20 gives 30, while
    // INT32_MIN less 20 stays at INT32_MIN instead of becoming a large positive bound.
    return static_cast<int32_t>(std::max<int64_t>(int64_t{nSize} - n, std::numeric_limits<int32_t>::min()));
}

}  // namespace

// Files up to version 124 store only the left switch before the four margins; the right, top and
// bottom switches exist from version 125 on.
void cEdStageSub::DeclareFields(cFields& f, uint32_t nVersion)
{
    f.AddField4(&m_bLeft);
    if (nVersion > 124) {
        f.AddField4(&m_bRight);
        f.AddField4(&m_bTop);
        f.AddField4(&m_bBottom);
    }
    f.AddField4(&m_nLeftMargin);
    f.AddField4(&m_nRightMargin);
    f.AddField4(&m_nTopMargin);
    f.AddField4(&m_nBottomMargin);
}

void cEdStageSub::Set(int32_t bLeft, int32_t bRight, int32_t bTop, int32_t bBottom, int32_t nLeftMargin,
                      int32_t nRightMargin, int32_t nTopMargin, int32_t nBottomMargin)
{
    m_bLeft = bLeft;
    m_bRight = bRight;
    m_bTop = bTop;
    m_bBottom = bBottom;
    m_nLeftMargin = nLeftMargin;
    m_nRightMargin = nRightMargin;
    m_nTopMargin = nTopMargin;
    m_nBottomMargin = nBottomMargin;
}

// Field order follows each version's layout: up to 60 two retired words sit where the scroll
// factors and drift switches are now, version 61 stores them after the picture instead, and from
// 62 on the show switch and the drift speeds are stored. The retired words take up the old values
// so later fields stay aligned.
void cEdBgLayer::DeclareFields(cFields& f, uint32_t nVersion)
{
    if (nVersion > 61) f.AddField4(&m_bShow);
    f.AddField4(&m_bFill);
    f.AddField4(&m_nFillColor);
    f.AddField4(&m_bFront);
    if (nVersion > 60) {
        f.AddField8(&m_dScrollX);
        f.AddField8(&m_dScrollY);
        f.AddField4(&m_bDriftX);
        f.AddField4(&m_bDriftY);
    } else {
        f.AddField4(&m_anRetired[0]);
        f.AddField4(&m_anRetired[1]);
    }
    f.AddStrings(&m_strPicture);
    if (nVersion > 61) {
        f.AddField8(&m_dDriftX);
        f.AddField8(&m_dDriftY);
    } else if (nVersion == 61) {
        f.AddField4(&m_anRetired[0]);
        f.AddField4(&m_anRetired[1]);
    }
}

// Clears the declared fields through the base record, then sets the four fields whose defaults are
// not zero.
void cEdBgLayer::Reset()
{
    cRecord::Clear();
    m_bShow = 1;
    m_nFillColor = 16;
    m_dScrollX = 0.1;
    m_dScrollY = 0.1;
}

void cEdVarName::DeclareFields(cFields& f, uint32_t) { f.AddStrings(&m_strName); }

// SetDefaults gives a new stage one entry in each palette list and one filled background layer.
cEdStage::cEdStage() { SetDefaults(); }

// Fields appear in file order and each version test drops a field the version predates; a version
// 183 file has the status switch (after 182) but not the no-result switch (after 183).
void cEdStage::DeclareFields(cFields& f, uint32_t nVersion)
{
    f.AddStrings(&m_strText);
    f.AddField4(&m_nWidth);
    f.AddField4(&m_nSpare1);
    f.AddField4(&m_nSpare2);
    f.AddField4(&m_nHeight);
    f.AddField4(&m_bScrollLimitLeft);
    f.AddField4(&m_bScrollLimitRight);
    f.AddField4(&m_bScrollLimitTop);
    f.AddField4(&m_bScrollLimitBottom);
    f.AddField4(&m_nScrollLeft);
    f.AddField4(&m_nScrollRight);
    f.AddField4(&m_nScrollTop);
    f.AddField4(&m_nScrollBottom);
    f.AddField4(&m_nFps);
    f.AddField4(&m_bTimeLimit);
    f.AddField4(&m_nTimeLimit);
    f.AddField4(&m_nTimeWarning);
    f.AddField4(&m_nScrollModeX);
    f.AddField4(&m_nScrollModeY);
    f.AddField4(&m_nAutoScrollX);
    f.AddField4(&m_nAutoScrollY);
    f.AddField8(&m_dGravity);
    f.AddField4(&m_nJudgeLevel);
    f.AddField4(&m_nContactJudges);
    f.AddField4(&m_nBgm);
    if (nVersion > 165) f.AddField4(&m_bBgmLoop);
    if (nVersion > 198) f.AddField4(&m_bBgmContinue);
    f.AddField4(&m_bLayerMode);
    f.AddField4(&m_bLoadCarryOver);
    f.AddField4(&m_bSaveCarryOver);
    if (nVersion > 182) f.AddField4(&m_bShowStatus);
    if (nVersion > 183) f.AddField4(&m_bNoResult);
    f.AddField4(&m_bShowStageNumber);
    if (nVersion > 224) f.AddField4(&m_bShowStart);
    f.AddField4(&m_bShowClear);
    f.AddField4(&m_bShowGameOver);
    // Boxes whose preset nFrom the version has not reached are neither read nor written.
    for (size_t i = 0; i < m_anBox.size(); ++i)
        if (nVersion >= s_aBoxPresets[i].nFrom) f.AddField4(&m_anBox[i]);
    f.AddField4(&m_nCameraX);
    f.AddField4(&m_nCameraY);
    f.AddField4(&m_nLogicSteps);
    f.AddField8(&m_dSpeedScale);
    f.AddField8(&m_dStepsSquared);
    f.AddField8(&m_dSpeedLimit);
    f.AddField8(&m_dStepGravity);
    f.AddField8(&m_dStepSpeedLimit);
    f.AddField4(&m_nStepBox);
    f.AddField4(&m_bContactSwitch);
    f.AddField4(&m_nHeroGuardTime);
    f.AddField4(&m_nHeroInvincibleTime);
    f.AddField4(&m_nComGuardTime);
    f.AddField4(&m_nComInvincibleTime);
}

void cEdStage::SetBoxDefaults()
{
    for (size_t i = 0; i < m_anBox.size(); ++i) m_anBox[i] = s_aBoxPresets[i].nDefault;
}

// Placed lists end empty while each palette list gets exactly one default entry, unlike
// ClearDefinitions, which leaves the palette lists empty.
void cEdStage::SetDefaults()
{
    cRecord::Clear();
    m_vecBlock.clear();
    m_vecChara.clear();
    m_vecItem.clear();
    m_vecPalBlock.assign(1, cEdBlock());
    m_vecPalChara.assign(1, cEdChara());
    m_vecPalItem.assign(1, cEdItem());
    m_nTimeLimit = 200;
    m_bTimeLimit = 0;
    m_nTimeWarning = 20;
    m_dGravity = 0.4;
    m_nFps = 60;
    m_nJudgeLevel = JUDGE_LEVEL_DEFAULT;
    m_nContactJudges = 0;
    m_bLayerMode = 1;
    m_bContactSwitch = 1;
    m_bShowStatus = 1;
    m_bNoResult = 0;
    m_bShowStageNumber = 0;
    m_bShowStart = 1;
    m_bShowClear = 1;
    m_bShowGameOver = 1;
    m_nHeroInvincibleTime = 0;
    m_nHeroGuardTime = 30;
    m_nComInvincibleTime = 0;
    m_nComGuardTime = 30;
    // A plain screen of colour 16.
    m_vecBgLayer.assign(1, cEdBgLayer());
    // The fill colour is the 16 that the layer's Reset sets.
    m_vecBgLayer.front().m_bFill = 1;
    // All five ranking kinds start on.
    m_vecRankingKind.assign(STAGE_RANKING_KINDS, 1);
    m_aOutRule[OUTRULE_CHARA].Set(0, 0, 0, 0, 0, 0, 0, 0);
    m_aOutRule[OUTRULE_CHARA_ALT].Set(0, 0, 0, 0, 0, 0, 0, 0);
    m_aOutRule[OUTRULE_ITEM].Set(0, 0, 0, 0, 0, 0, 0, 0);
    // Shots use all four side switches: the first shot rule with no margin, the alternate one with
    // a margin of 10 blocks on each side.
    m_aOutRule[OUTRULE_SHOT].Set(1, 1, 1, 1, 0, 0, 0, 0);
    m_aOutRule[OUTRULE_SHOT_ALT].Set(1, 1, 1, 1, 10, 10, 10, 10);
    SetBoxDefaults();
    m_anBox[BOX_SPARE_5] = 1;
}

cPaletteLists cEdStage::PaletteLists() { return {&m_vecPalBlock, &m_vecPalChara, &m_vecPalItem}; }

// A width of 50 caps the left scroll limit at 30 and the right at 49; a height of 20 caps top at 5
// and bottom at 19.
void cEdStage::Validate()
{
    // The camera shows 20 columns and 15 rows.
    m_nScrollLeft = std::min(m_nScrollLeft, SizeLess(m_nWidth, 20));
    m_nScrollRight = std::min(m_nScrollRight, SizeLess(m_nWidth, 1));
    m_nScrollTop = std::min(m_nScrollTop, SizeLess(m_nHeight, 15));
    m_nScrollBottom = std::min(m_nScrollBottom, SizeLess(m_nHeight, 1));
    SetJudgeLevel(m_nJudgeLevel);
    // Music that IsPaletteIndex rejects against the database's music count falls back to 0.
    if (!IsPaletteIndex(m_nBgm, g_Database.m_vecBgm.size())) m_nBgm = 0;
    const cPaletteLists palette = PaletteLists();
    // The scope lives until return, so both validations below see this stage's palette.
    cPaletteScope scope(nullptr, &palette);
    // The palette lists are grown before any definition is validated against them.
    GrowPaletteLists(palette);
    ValidateDefinitionLists(palette);
    ValidateDefinitionLists({&m_vecBlock, &m_vecChara, &m_vecItem});
}

// A negative kind or one past the stored count reads as off; with three stored kinds, kind 4
// returns 0.
int32_t cEdStage::IsRankingKindOn(int nKind) const
{
    if (nKind < 0 || static_cast<size_t>(nKind) >= m_vecRankingKind.size()) return 0;
    return m_vecRankingKind[static_cast<size_t>(nKind)];
}

int32_t cEdStage::HeldItemOf(const cEdChara& chara) const
{
    // The stored index is checked against the placed item count, not the palette.
    return IsPaletteIndex(chara.m_nHeldItem, m_vecItem.size()) ? chara.m_nHeldItem : HELD_ITEM_NONE;
}

int cEdStage::FindPlayerChara() const
{
    // Scans placed characters in order and returns the first match, so a later player character is
    // ignored.
    for (size_t i = 0; i < m_vecChara.size(); ++i) {
        const cEdChara& c = m_vecChara[i];
        // A player-controlled character with graphic 0 is skipped.
        if (c.m_nGraphic != 0 && c.m_nControl == CONTROL_PLAYER) return static_cast<int>(i);
    }
    return -1;
}

void cEdStage::CopySettingsFrom(cEdStage& source)
{
    // Copying a stage onto itself returns at once.
    if (&source == this) return;
    CopyFrom(source);
    // The lists and the rule array are replaced by assignment; placed definitions and palette
    // lists are left untouched here.
    m_vecBgLayer = source.m_vecBgLayer;
    m_vecVarName = source.m_vecVarName;
    m_aOutRule = source.m_aOutRule;
    m_vecRankingKind = source.m_vecRankingKind;
}

void cEdStage::ClearDefinitions()
{
    m_vecBlock.clear();
    m_vecChara.clear();
    m_vecItem.clear();
    m_vecPalBlock.clear();
    m_vecPalChara.clear();
    m_vecPalItem.clear();
}
