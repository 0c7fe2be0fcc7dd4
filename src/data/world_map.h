#pragma once
// The world map of story mode ("data\WorldMap.dat"): a grid of cells, each
// showing a tile kind, and the nodes placed on it. A node holds one or more
// stage entries; the first whose conditions hold decides what the node is (a
// stage to enter, a path or a wall) and which stage file it opens.
//
// The grid is stored row by row with a pitch of the smallest power of two
// that holds a row: the cell of column x and row y is x + (y << shift), and
// the cells between the width and the pitch are padding.
#include "core/record.h"

#include <cstdint>
#include <string>
#include <vector>

// cEdWorldStage::m_nKind.
enum WorldStageKind : int32_t {
    WORLDSTAGE_STAGE = 0,
    WORLDSTAGE_PATH = 1,
    WORLDSTAGE_WALL = 2,
};

// cEdWorldStage::m_nAfterClear.
enum WorldAfterClear : int32_t {
    AFTERCLEAR_NONE = 0,
    AFTERCLEAR_NEXT_ROUND = 1,
    AFTERCLEAR_TITLE = 2,
};

// cEdWorldStage::m_nVarCompare: the variable against the value.
enum WorldVarCompare : int32_t {
    VARCMP_EQUAL = 0,
    VARCMP_NOT_EQUAL = 1,
    VARCMP_AT_LEAST = 2,
    VARCMP_AT_MOST = 3,
    VARCMP_GREATER = 4,
    VARCMP_LESS = 5,
    VARCMP_DIVIDES = 6,
    VARCMP_NOT_DIVIDES = 7,
};

// Labels of the data tools for m_nKind and m_nAfterClear, each closed by an
// empty string.
extern const char* const g_WorldStageKindLabels[4];
extern const char* const g_WorldAfterClearLabels[4];

// Columns in a row of the map-chip picture (cells of 32 x 32 pixels).
constexpr int WORLD_CHIP_COLUMNS = 5;
// The largest width or height of a grid the player builds or rebuilds; a
// stored grid laid out by the size rule may be larger, up to the widest row
// a pitch can hold.
constexpr int32_t WORLD_MAP_MAX_SIDE = 1024;
constexpr int32_t WORLD_MAP_MAX_PITCH = 1 << 30;

// A tile kind.
class cEdWorldTile : public cRecord {
public:
    void DeclareFields(cFields& fields, uint32_t nVersion) override;

    int32_t m_nExtra = 0;
    // The cursor cannot enter a cell of this tile.
    int32_t m_bBlocked = 0;
    // Cell n of the map-chip picture.
    int32_t m_nCell = 0;
    std::string m_strName;
    std::string m_strExtra;
};

// One alternative content of a node.
class cEdWorldStage : public cRecord {
public:
    cEdWorldStage() { Reset(); }
    void DeclareFields(cFields& fields, uint32_t nVersion) override;
    void Load(cRecordReader& file) override;
    // Cleared, then course A 1.
    void Reset();

    // 1 when the variable compares true with the value (m_nVarCompare).
    static int CompareVar(int32_t nVar, int32_t nCompare, int32_t nValue);

    int32_t m_nKind = WORLDSTAGE_STAGE;
    // Row of the node's icon; column 0 before the stage is cleared, 1 after.
    int32_t m_nIcon = 0;
    // The play record's cleared flag of this stage.
    int32_t m_nClearFlag = 0;
    // 0: a stage not yet cleared starts when the cursor arrives.
    int32_t m_bManualEntry = 0;
    int32_t m_bReenterable = 0;
    int32_t m_nAfterClear = AFTERCLEAR_NONE;
    // Above 0: the entry applies only when that cleared flag is set.
    int32_t m_nNeedClear = 0;
    // Not 0: the entry applies only when that game variable compares true.
    int32_t m_nVarNo = 0;
    int32_t m_nVarValue = 0;
    int32_t m_nVarCompare = VARCMP_EQUAL;
    // The entry applies only when the play record's total reaches this.
    int32_t m_nNeedTotal = 0;
    // The stage is known by its two course numbers as well as its file.
    int32_t m_bCourse = 0;
    int32_t m_nCourseA = 1;
    int32_t m_nCourseB = 0;
    std::string m_strExtra;
    std::string m_strStageFile;
};

// A node on the grid with its stage entries.
class cEdWorldNode : public cRecord {
public:
    cEdWorldNode() { Reset(); }
    void DeclareFields(cFields& fields, uint32_t nVersion) override;
    void Load(cRecordReader& file) override;
    void Save(cRecordWriter& file) override;
    // Cleared, then exactly one default stage entry.
    void Reset();
    // The first entry whose conditions hold for the cleared flags, the game
    // variables and the total of a play; null when none does.
    const cEdWorldStage* SelectStage(const std::vector<int32_t>& vecClear, const std::vector<int32_t>& vecVar,
                                     int32_t nTotal) const;

    int32_t m_nX = 0;
    int32_t m_nY = 0;
    std::string m_strName;
    std::vector<cEdWorldStage> m_vecStage;
};

// A cell of the grid.
struct cMapPos {
    int32_t nX = 0;
    int32_t nY = 0;
};

class cEdWorldMap : public cRecord {
public:
    cEdWorldMap() { SetDefaults(); }
    void DeclareFields(cFields& fields, uint32_t nVersion) override;
    // The body, tiles, cells, nodes and extra nodes; older files get the ten
    // standard tiles; a grid whose layout does not follow the size rule is
    // rebuilt by it; then Validate. A grid without cells, or one to rebuild
    // beyond WORLD_MAP_MAX_SIDE, fails the read.
    void Load(cRecordReader& file) override;
    // Validates, then writes.
    void Save(cRecordWriter& file) override;

    // A 20 x 15 grid of tile 0 without nodes and tiles, one extra node.
    void SetDefaults();
    // Gives the grid a new size, keeping the cells that stay inside; 0 and
    // nothing changes for a size outside 1 .. WORLD_MAP_MAX_SIDE.
    int SetSize(int32_t nWidth, int32_t nHeight);
    // The start inside the grid, cells naming a tile that does not exist set
    // to tile 0, nodes outside the grid removed.
    void Validate();

    // The first node on that cell; null when there is none.
    cEdWorldNode* FindNode(int32_t nX, int32_t nY);
    cEdWorldNode* GetNodeAt(const cMapPos& pos) { return FindNode(pos.nX, pos.nY); }
    // The tile shown on a cell; null outside the grid or when the map has no
    // tile of that kind.
    const cEdWorldTile* GetTileAt(int32_t nX, int32_t nY) const;
    // The cell index of a grid position; -1 outside the grid.
    int32_t CellIndex(int32_t nX, int32_t nY) const;

    // 1 when a stage entry still offers the stage: strStage is a stage file
    // name as the play record keeps it ("abc."), with its course values.
    int HasStageEntry(const std::string& strStage, int bCourse, int nCourseA, int nCourseB) const;

    int32_t m_nWidth = 20;
    int32_t m_nHeight = 15;
    int32_t m_nPitch = 32;
    int32_t m_nPitch_Shift = 5;
    int32_t m_nStartX = 9;
    int32_t m_nStartY = 7;
    int32_t m_nBackColor = 16;
    int32_t m_bBackPicture = 0;
    std::string m_strName;
    std::string m_strBackPicture;

    std::vector<cEdWorldTile> m_vecTile;
    std::vector<int32_t> m_vecCell;
    std::vector<cEdWorldNode> m_vecNode;
    std::vector<cEdWorldNode> m_vecExtraNode;

private:
    // Rebuilds a grid read from a file whose pitch, shift or cell count do
    // not follow the size rule; 0 when it has no cells or would have to be
    // rebuilt beyond WORLD_MAP_MAX_SIDE.
    int RepairGrid();
    // How far apart the stored rows of such a grid lie in its cell list.
    int64_t StoredRowStride(int32_t nRulePitch) const;
};

// The shift of the grid rule for a width: how often width - 1 halves before
// it reaches 0.
int32_t WorldPitchShift(int32_t nWidth);

extern cEdWorldMap g_WorldMap;
