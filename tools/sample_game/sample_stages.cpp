/*
 * Turns the text-map stage layouts into stage records and saves them. BuildStage reads the 15 rows
 * of a layout cell by cell, looks up each sign other than '.' in the legend table, and copies the
 * matching block, character or item from the common palette into that cell. The path helpers build
 * file names from the layout's set, world and stage, then add the stg4 extension and, for stored
 * files, the data version. WriteSampleStages builds and saves every layout in turn. A wrong row
 * count, uneven rows, an unknown sign or a stage where HasPlayerChara is false each throw
 * cGenerateError.
 */
#include "sample_stages.h"

#include "core/data_version.h"
#include "core/format.h"
#include "data/path_table.h"
#include "data/stage_file.h"
#include "game_files.h"
#include "sample_chara_states.h"
#include "sample_definitions.h"
#include "sample_items.h"
#include "sample_names.h"
#include "sample_palette.h"
#include "sample_shots.h"
#include "sample_solid_objects.h"

#include <cstring>

namespace {

// Decides which palette list a sign copies from and which stage list receives the copy.
enum PlacedKind { PLACED_BLOCK, PLACED_CHARA, PLACED_ITEM };

struct cLegend {
    char ch;
    PlacedKind nKind;
    // Index into the palette list chosen by nKind.
    int16_t nEntry;
};

// If a sign is listed twice, only its first entry is ever found. '.' is left out because
// BuildStage skips it as an empty cell before the lookup.
const cLegend c_aLegend[] = {
    {'#', PLACED_BLOCK, PALBLOCK_GRASS},  {'%', PLACED_BLOCK, PALBLOCK_SOIL},   {'=', PLACED_BLOCK, PALBLOCK_BRICK},
    {'-', PLACED_BLOCK, PALBLOCK_BRIDGE}, {'^', PLACED_BLOCK, PALBLOCK_SPIKES}, {'S', PLACED_BLOCK, PALBLOCK_SPRING},
    {'O', PLACED_BLOCK, PALBLOCK_STONE},  {'>', PLACED_BLOCK, PALBLOCK_CONVEYOR},
    {'H', PLACED_CHARA, PALCHARA_HERO},   {'s', PLACED_CHARA, PALCHARA_SLIME},  {'b', PLACED_CHARA, PALCHARA_BIRD},
    {'o', PLACED_ITEM, PALITEM_COIN},     {'+', PLACED_ITEM, PALITEM_HEART},    {'G', PLACED_ITEM, PALITEM_GOAL},
    {'P', PLACED_CHARA, PALCHARA_LIFT},   {'d', PLACED_CHARA, PALCHARA_JAW_DOWN}, {'u', PLACED_CHARA, PALCHARA_JAW_UP},
    {'1', PLACED_ITEM, PALITEM_ONEUP},    {'x', PLACED_ITEM, PALITEM_THORN},
    {'a', PLACED_CHARA, PALCHARA_AIMER},  {'h', PLACED_CHARA, PALCHARA_HOMER},  {'w', PLACED_CHARA, PALCHARA_WAVER},
    {'r', PLACED_CHARA, PALCHARA_DROPPER}, {'c', PLACED_CHARA, PALCHARA_CRATE},
    {'g', PLACED_CHARA, PALCHARA_GHOST_FLYING}, {'k', PLACED_CHARA, PALCHARA_GHOST_GUARD},
    {'t', PLACED_CHARA, PALCHARA_GHOST_TINTED}, {'f', PLACED_CHARA, PALCHARA_FLOCK},
    {'l', PLACED_CHARA, PALCHARA_LONE_BIRD},
};

// Linear search in table order; returns nullptr for a sign not in the legend, which BuildStage
// turns into an error.
const cLegend* FindLegend(char ch)
{
    for (const cLegend& l : c_aLegend)
        if (l.ch == ch) return &l;
    return nullptr;
}

// A placed definition is a copy of its common palette entry that keeps
// taking every property group from it, as the editor places them.
template <class T>
T Placed(const std::vector<T>& vecPalette, int16_t nEntry, int x, int y)
{
    // nEntry must be a valid index into vecPalette; the copy starts with every property of that
    // entry.
    T def = vecPalette[static_cast<size_t>(nEntry)];
    def.m_nSource = PALETTE_COMMON;
    def.m_nSourceIndex = nEntry;
    // Setting every inherit flag to 1 marks each property group as taken from the palette entry
    // rather than from the placed copy.
    std::fill(def.m_vecInherit.begin(), def.m_vecInherit.end(), 1);
    def.m_nX = static_cast<int16_t>(x);
    def.m_nY = static_cast<int16_t>(y);
    return def;
}

// Story and challenge prefixes get the world and stage number appended by StageBaseName; the
// free-play name is complete as it is.
const char* SetPrefix(StageSet nSet)
{
    switch (nSet) {
        case STAGESET_STORY: return "data\\stg4\\s";
        case STAGESET_CHALLENGE: return g_PathTable[PATH_CHALLENGE_STAGE_PREFIX].c_str();
        // The free set falls out of the switch to the shared return below, as would any value
        // outside the enum.
        case STAGESET_FREE: break;
    }
    return "data\\stg4\\Free";
}

// The trailing dot lets callers append the extension. For example, story world 1 stage 2 gives
// "data\\stg4\\s01-2." and free play gives "data\\stg4\\Free.".
std::string StageBaseName(const cStageLayout& layout)
{
    std::string strName;
    if (layout.nSet == STAGESET_FREE)
        Format(strName, "%s.", SetPrefix(layout.nSet));
    else
        Format(strName, "%s%02d-%d.", SetPrefix(layout.nSet), layout.nWorld, layout.nStage);
    return strName;
}

void SetBackground(cEdStage& stage)
{
    // A sky of one colour behind hills that scroll at a quarter of the
    // camera's speed.
    cEdBgLayer sky;
    sky.m_bFill = 1;
    sky.m_nFillColor = Shade(ROW_CYAN, 13);
    cEdBgLayer hills;
    hills.m_strPicture = HILLS_PICTURE;
    hills.m_dScrollX = 0.25;
    hills.m_dScrollY = 0.0;
    stage.m_vecBgLayer = {sky, hills};
}

}  // namespace

// Appends the stg4 extension, "_" and the data version to the base name, so every saved file is
// tied to the current data version.
std::string StageFilePath(const cStageLayout& layout)
{
    std::string strPath = StageBaseName(layout);
    AppendFormat(strPath, "%s_%d", g_ExtTable[EXT_STG4].c_str(), g_nDataVersion);
    return strPath;
}

std::string NamedStageFilePath(const char* szName)
{
    std::string strPath;
    Format(strPath, "data\\stg4\\%s.%s_%d", szName, g_ExtTable[EXT_STG4].c_str(), g_nDataVersion);
    return strPath;
}

// The same base name with the bare extension and no version suffix.
std::string StageLookupName(const cStageLayout& layout) { return StageBaseName(layout) + g_ExtTable[EXT_STG4]; }

cEdStage BuildStage(const cStageLayout& layout)
{
    // Checked first, because the width is read from row 0 and the loop below indexes all 15 rows.
    if (layout.vecRow.size() != STAGE_ROWS) throw cGenerateError(std::string("stage ") + layout.szTitle + " is not 15 rows high");
    // Row 0 sets the width; every other row must match it exactly.
    const size_t nWidth = std::strlen(layout.vecRow[0]);
    const cEdPalette& palette = g_CommonPalette;
    cEdStage stage;
    stage.m_strText = layout.szTitle;
    stage.m_nWidth = static_cast<int32_t>(nWidth);
    stage.m_nHeight = STAGE_ROWS;
    stage.m_nBgm = layout.nBgm;
    stage.m_bBgmLoop = 1;
    stage.m_bBgmContinue = 1;
    // Zero or a negative value turns the limit off, and m_nTimeLimit then keeps its default.
    stage.m_bTimeLimit = layout.nTimeLimit > 0 ? 1 : 0;
    if (layout.nTimeLimit > 0) stage.m_nTimeLimit = layout.nTimeLimit;
    // Only free play hides the stage number.
    stage.m_bShowStageNumber = layout.nSet == STAGESET_FREE ? 0 : 1;
    SetBackground(stage);
    stage.m_vecVarName.resize(STAGE_VAR_NAMES);
    for (int y = 0; y < STAGE_ROWS; ++y) {
        const char* szRow = layout.vecRow[static_cast<size_t>(y)];
        if (std::strlen(szRow) != nWidth) throw cGenerateError(std::string("stage ") + layout.szTitle + " has rows of different widths");
        for (size_t x = 0; x < nWidth; ++x) {
            // '.' is an empty cell and places nothing.
            if (szRow[x] == '.') continue;
            const cLegend* pLegend = FindLegend(szRow[x]);
            if (!pLegend) throw cGenerateError(std::string("stage ") + layout.szTitle + " holds an unknown map sign");
            const int nX = static_cast<int>(x);
            switch (pLegend->nKind) {
                case PLACED_BLOCK: stage.m_vecBlock.push_back(Placed(palette.m_vecBlock, pLegend->nEntry, nX, y)); break;
                case PLACED_CHARA: {
                    cEdChara chara = Placed(palette.m_vecChara, pLegend->nEntry, nX, y);
                    // Placed characters always start with no held item, whatever their palette
                    // entry holds.
                    chara.m_nHeldItem = HELD_ITEM_NONE;
                    stage.m_vecChara.push_back(chara);
                    break;
                }
                case PLACED_ITEM: stage.m_vecItem.push_back(Placed(palette.m_vecItem, pLegend->nEntry, nX, y)); break;
            }
        }
    }
    // Checked only after every cell is placed, since the hero can be in any row.
    if (!stage.HasPlayerChara()) throw cGenerateError(std::string("stage ") + layout.szTitle + " has no hero");
    return stage;
}

void WriteSampleStages()
{
    // The first layout that throws stops the loop; layouts before it are already saved.
    for (const cStageLayout& layout : SampleStageLayouts()) {
        cEdStage stage = BuildStage(layout);
        SaveRecordFile(stage, StageFilePath(layout));
    }
}
