/*
 * Reads, writes and checks the story-mode world map, and picks what each node currently offers.
 * Load reads the body fields, the tile list, the raw cell list, the nodes and the extra nodes. It
 * then gives files before version 812 ten standard tiles, rebuilds a grid that breaks the pitch
 * rule through RepairGrid and StoredRowStride, and ends with Validate; Save validates and writes
 * in the same order. SetSize, CellIndex and RepairGrid all address a cell as x + (y <<
 * m_nPitch_Shift), so the shift and the cell list must change together. Loading needs
 * g_nFileVersion set to the file's version.
 */
#include "data/world_map.h"

#include "core/data_version.h"
#include "core/message_box.h"
#include "core/path_util.h"
#include "core/report_log.h"

#include <algorithm>
#include <cstdlib>

cEdWorldMap g_WorldMap;

const char* const g_WorldStageKindLabels[4] = {"ワールド", "道", "壁", ""};
const char* const g_WorldAfterClearLabels[4] = {"しない", "2周目へ突入", "タイトルへ戻る", ""};

namespace {

// Files before this version have no tile list of their own: they get the ten
// standard tiles, five blocked and five open.
constexpr uint32_t WORLD_TILES_VERSION = 812;
constexpr int STANDARD_TILES = 10;
constexpr int STANDARD_BLOCKED_TILES = 5;
// Stage entries of files up to this version carry no total condition.
constexpr uint32_t WORLD_NEED_TOTAL_VERSION = 208;

}  // namespace

// Width 20: 19, 9, 4, 2, 1 halve five times, giving shift 5 and pitch 32; width 33 gives 6 and 64;
// a width of 1 or less gives 0.
int32_t WorldPitchShift(int32_t nWidth)
{
    int32_t nShift = 0;
    for (int32_t n = nWidth - 1; n > 0; n /= 2) ++nShift;
    return nShift;
}

// The order of these calls is the order of the fields in the file, so changing it breaks reading
// existing files.
void cEdWorldTile::DeclareFields(cFields& fields, uint32_t)
{
    fields.AddField4(&m_nExtra);
    fields.AddField4(&m_bBlocked);
    fields.AddField4(&m_nCell);
    fields.AddStrings(&m_strName);
    fields.AddStrings(&m_strExtra);
}

void cEdWorldStage::DeclareFields(cFields& fields, uint32_t nVersion)
{
    fields.AddField4(&m_nKind);
    fields.AddField4(&m_nIcon);
    fields.AddField4(&m_nClearFlag);
    fields.AddField4(&m_bManualEntry);
    fields.AddField4(&m_bReenterable);
    fields.AddField4(&m_nAfterClear);
    fields.AddField4(&m_nNeedClear);
    fields.AddField4(&m_nVarNo);
    fields.AddField4(&m_nVarValue);
    fields.AddField4(&m_nVarCompare);
    if (nVersion > 208) fields.AddField4(&m_nNeedTotal);
    if (nVersion > 757) {
        fields.AddField4(&m_bCourse);
        fields.AddField4(&m_nCourseA);
        fields.AddField4(&m_nCourseB);
    }
    fields.AddStrings(&m_strExtra);
    fields.AddStrings(&m_strStageFile);
}

void cEdWorldStage::Load(cRecordReader& file)
{
    cRecord::Load(file);
    // Such files get a total condition of 0, so the entry does not wait on any total of 0 or more.
    if (static_cast<uint32_t>(g_nFileVersion) <= WORLD_NEED_TOTAL_VERSION) m_nNeedTotal = 0;
}

void cEdWorldStage::Reset()
{
    Clear();
    m_nCourseA = 1;
}

int cEdWorldStage::CompareVar(int32_t nVar, int32_t nCompare, int32_t nValue)
{
    // Both sides are widened to 64 bits so that llabs of the smallest int32 does not overflow.
    const int64_t v = nVar;
    const int64_t n = nValue;
    switch (nCompare) {
    case VARCMP_EQUAL: return v == n;
    case VARCMP_NOT_EQUAL: return v != n;
    case VARCMP_AT_LEAST: return v >= n;
    case VARCMP_AT_MOST: return v <= n;
    case VARCMP_GREATER: return v > n;
    case VARCMP_LESS: return v < n;
    // Divisibility uses the variable's absolute value: -9 with 3 leaves remainder 0, true; a value
    // of 0 counts as dividing every variable, and the not-divides case is then false.
    case VARCMP_DIVIDES: return n == 0 || std::llabs(v) % n == 0;
    case VARCMP_NOT_DIVIDES: return n != 0 && std::llabs(v) % n != 0;
    default: return 0;
    }
}

void cEdWorldNode::DeclareFields(cFields& fields, uint32_t)
{
    fields.AddField4(&m_nX);
    fields.AddField4(&m_nY);
    fields.AddStrings(&m_strName);
}

void cEdWorldNode::Load(cRecordReader& file)
{
    cRecord::Load(file);
    LoadRecordList(file, m_vecStage);
}

void cEdWorldNode::Save(cRecordWriter& file)
{
    cRecord::Save(file);
    SaveRecordList(file, m_vecStage);
}

void cEdWorldNode::Reset()
{
    Clear();
    m_vecStage.assign(1, cEdWorldStage());
}

const cEdWorldStage* cEdWorldNode::SelectStage(const std::vector<int32_t>& vecClear, const std::vector<int32_t>& vecVar,
                                               int32_t nTotal) const
{
    // A flag or variable the play does not have reads as 0.
    auto valueAt = [](const std::vector<int32_t>& vec, int32_t n) {
        return (n >= 0 && static_cast<size_t>(n) < vec.size()) ? vec[static_cast<size_t>(n)] : 0;
    };
    for (const cEdWorldStage& e : m_vecStage) {
        // A need of 0 or below is no condition, so flag 0 can never be required; likewise variable
        // number 0 means no variable condition.
        if (e.m_nNeedClear > 0 && valueAt(vecClear, e.m_nNeedClear) == 0) continue;
        if (e.m_nVarNo != 0 && !cEdWorldStage::CompareVar(valueAt(vecVar, e.m_nVarNo), e.m_nVarCompare, e.m_nVarValue))
            continue;
        if (nTotal < e.m_nNeedTotal) continue;
        // The first entry that passes wins, so the order of m_vecStage is the priority: a
        // conditioned entry placed after an unconditioned one is never chosen.
        return &e;
    }
    return nullptr;
}

void cEdWorldMap::DeclareFields(cFields& fields, uint32_t)
{
    fields.AddField4(&m_nWidth);
    fields.AddField4(&m_nHeight);
    fields.AddField4(&m_nPitch);
    fields.AddField4(&m_nPitch_Shift);
    fields.AddField4(&m_nStartX);
    fields.AddField4(&m_nStartY);
    fields.AddField4(&m_nBackColor);
    fields.AddField4(&m_bBackPicture);
    fields.AddStrings(&m_strName);
    fields.AddStrings(&m_strBackPicture);
}

void cEdWorldMap::SetDefaults()
{
    Clear();
    m_strName = "ワールド";
    m_nStartX = 9;
    m_nStartY = 7;
    m_nBackColor = 16;
    m_bBackPicture = 0;
    // Emptied before SetSize so that it takes the fresh path, with no debug box and no old cells
    // to copy.
    m_vecCell.clear();
    SetSize(20, 15);
    m_vecNode.clear();
    m_vecExtraNode.assign(1, cEdWorldNode());
    m_vecExtraNode[0].m_strName = "デフォルト";
}

int cEdWorldMap::SetSize(int32_t nWidth, int32_t nHeight)
{
    if (nWidth <= 0 || nHeight <= 0 || nWidth > WORLD_MAP_MAX_SIDE || nHeight > WORLD_MAP_MAX_SIDE) {
        // Only an exact 0 shows the box; a negative or too large side returns 0 silently.
        if (nWidth == 0 || nHeight == 0) ShowDebugBoxF("SetSize()で 0 を指定しました！");
        return 0;
    }
    const std::vector<int32_t> vecOld = std::move(m_vecCell);
    const int32_t nOldWidth = m_nWidth;
    const int32_t nOldHeight = m_nHeight;
    const int32_t nOldShift = m_nPitch_Shift;
    if (!vecOld.empty())
        ShowDebugBoxF("nBeforeWidth = %d,nBeforePitch = %d,nBeforePitch_Shift = %d", m_nWidth, m_nPitch, m_nPitch_Shift);

    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_nPitch_Shift = WorldPitchShift(nWidth);
    m_nPitch = 1 << m_nPitch_Shift;
    // Height rows of pitch cells each: 20 x 15 gives shift 5 and 15 << 5 = 480 cells, 12 of each
    // row padding.
    m_vecCell.assign(static_cast<size_t>(nHeight) << m_nPitch_Shift, 0);

    if (vecOld.empty() || nOldShift < 0 || nOldShift > 30) return 1;
    const int32_t nRows = std::min(nOldHeight, nHeight);
    const int32_t nCols = std::min(nOldWidth, nWidth);
    for (int32_t y = 0; y < nRows; ++y) {
        for (int32_t x = 0; x < nCols; ++x) {
            // From width 40 (shift 6) to 20 (shift 5), cell (3, 2) moves from 3 + 128 = 131 to 3 +
            // 64 = 67.
            const uint64_t nFrom = static_cast<uint64_t>(x) + (static_cast<uint64_t>(y) << nOldShift);
            if (nFrom < vecOld.size()) m_vecCell[static_cast<size_t>(CellIndex(x, y))] = vecOld[nFrom];
        }
    }
    return 1;
}

int32_t cEdWorldMap::CellIndex(int32_t nX, int32_t nY) const
{
    // The shift is range-checked so that shifting by it is defined, and the index is checked
    // against the list because a stored shift need not match the list's size.
    if (nX < 0 || nY < 0 || nX >= m_nWidth || nY >= m_nHeight || m_nPitch_Shift < 0 || m_nPitch_Shift > 30) return -1;
    const uint64_t nIndex = static_cast<uint64_t>(nX) + (static_cast<uint64_t>(nY) << m_nPitch_Shift);
    return nIndex < m_vecCell.size() ? static_cast<int32_t>(nIndex) : -1;
}

const cEdWorldTile* cEdWorldMap::GetTileAt(int32_t nX, int32_t nY) const
{
    const int32_t nCell = CellIndex(nX, nY);
    if (nCell < 0) return nullptr;
    // A negative cell value becomes a huge unsigned number and so gives null.
    const uint32_t nTile = static_cast<uint32_t>(m_vecCell[static_cast<size_t>(nCell)]);
    return nTile < m_vecTile.size() ? &m_vecTile[nTile] : nullptr;
}

void cEdWorldMap::Validate()
{
    // A start outside the grid would put the cursor where no cell is.
    m_nStartX = std::clamp(m_nStartX, 0, std::max(m_nWidth - 1, 0));
    // std::max keeps the upper bound at least 0 for an empty grid, as std::clamp needs lo <= hi;
    // the same holds for X above.
    m_nStartY = std::clamp(m_nStartY, 0, std::max(m_nHeight - 1, 0));
    for (int32_t y = 0; y < m_nHeight; ++y) {
        for (int32_t x = 0; x < m_nWidth; ++x) {
            const int32_t nCell = CellIndex(x, y);
            if (nCell < 0) continue;
            int32_t& n = m_vecCell[static_cast<size_t>(nCell)];
            // The unsigned cast sends negative values to 0 as well; with no tiles at all every
            // cell becomes 0.
            if (static_cast<uint32_t>(n) >= m_vecTile.size()) n = 0;
        }
    }
    std::erase_if(m_vecNode, [this](const cEdWorldNode& node) { return node.m_nX >= m_nWidth || node.m_nY >= m_nHeight; });
}

// With shift 4 for width 20, pitch 16 is too narrow, so a stored pitch of 24 is used; a stored
// pitch below the width or above 2048 falls back to nRulePitch.
int64_t cEdWorldMap::StoredRowStride(int32_t nRulePitch) const
{
    // Cells are addressed by the stored shift alone: when a row fits the
    // shift's pitch and the list holds every row at it, that is where the
    // rows are, whatever the pitch field says.
    if (m_nPitch_Shift >= 0 && m_nPitch_Shift <= 30) {
        const int64_t nShiftPitch = int64_t{1} << m_nPitch_Shift;
        // Width 20, shift 5, height 15 and at least 15 x 32 = 480 cells gives 32, even when
        // m_nPitch says 40.
        if (nShiftPitch >= m_nWidth && m_vecCell.size() >= static_cast<uint64_t>(m_nHeight) * nShiftPitch)
            return nShiftPitch;
    }
    // Otherwise the stored pitch when it can hold a row, else the rule's.
    return (m_nPitch >= m_nWidth && m_nPitch <= 2 * WORLD_MAP_MAX_SIDE) ? m_nPitch : nRulePitch;
}

int cEdWorldMap::RepairGrid()
{
    // The width is capped at 1 << 30 first, so WorldPitchShift gives at most 30 and 1 << nShift
    // fits an int32.
    if (m_nWidth < 1 || m_nHeight < 1 || m_nWidth > WORLD_MAP_MAX_PITCH) {
        WriteReportLog("WorldMap : 大きさ %d x %d は扱えません", m_nWidth, m_nHeight);
        return 0;
    }
    const int32_t nShift = WorldPitchShift(m_nWidth);
    const int32_t nPitch = 1 << nShift;
    // 64-bit because height << 30 exceeds 32 bits; width 20, height 15, pitch 32, shift 5 and
    // exactly 480 cells returns below untouched.
    const uint64_t nCells = static_cast<uint64_t>(m_nHeight) << nShift;
    // A grid laid out by the size rule is taken whatever its size: the file
    // held every one of its cells.
    if (m_nPitch == nPitch && m_nPitch_Shift == nShift && m_vecCell.size() == nCells) return 1;
    if (m_nWidth > WORLD_MAP_MAX_SIDE || m_nHeight > WORLD_MAP_MAX_SIDE) {
        WriteReportLog("WorldMap : 大きさ %d x %d は扱えません", m_nWidth, m_nHeight);
        return 0;
    }

    WriteReportLog("WorldMap : マップ %d x %d (ピッチ %d, シフト %d, セル %d) を作り直しました", m_nWidth, m_nHeight,
                   m_nPitch, m_nPitch_Shift, static_cast<int>(m_vecCell.size()));
    // The stride is taken before the fields and the list are replaced, since it reads the stored
    // pitch, shift and cell list; cells the old list does not reach stay tile 0.
    const int64_t nStride = StoredRowStride(nPitch);
    const std::vector<int32_t> vecOld = std::move(m_vecCell);
    m_nPitch = nPitch;
    m_nPitch_Shift = nShift;
    m_vecCell.assign(static_cast<size_t>(nCells), 0);
    for (int32_t y = 0; y < m_nHeight; ++y) {
        for (int32_t x = 0; x < m_nWidth; ++x) {
            const uint64_t nFrom = static_cast<uint64_t>(x + y * nStride);
            if (nFrom < vecOld.size()) m_vecCell[static_cast<size_t>(CellIndex(x, y))] = vecOld[nFrom];
        }
    }
    return 1;
}

void cEdWorldMap::Load(cRecordReader& file)
{
    cRecord::Load(file);
    LoadRecordList(file, m_vecTile);
    int32_t nCells = 0;
    // On a failed count or read the load stops with the earlier lists read, skipping every fix-up,
    // so the grid is never rebuilt from a half-read file.
    if (!file.ReadCount(nCells, sizeof(int32_t))) return;
    m_vecCell.assign(static_cast<size_t>(nCells), 0);
    if (nCells > 0 && !file.Read(m_vecCell.data(), m_vecCell.size() * sizeof(int32_t))) return;
    LoadRecordList(file, m_vecNode);
    LoadRecordList(file, m_vecExtraNode);
    if (file.Failed()) return;

    if (static_cast<uint32_t>(g_nFileVersion) < WORLD_TILES_VERSION) {
        // The list is cut or grown to exactly ten: tiles 0..4 blocked, 5..9 open, each showing the
        // chip cell of its own number.
        m_vecTile.resize(STANDARD_TILES);
        for (int i = 0; i < STANDARD_TILES; ++i) {
            cEdWorldTile& t = m_vecTile[static_cast<size_t>(i)];
            t.m_nCell = i;
            t.m_strExtra.clear();
            t.m_bBlocked = i < STANDARD_BLOCKED_TILES ? 1 : 0;
            t.m_strName = i < STANDARD_BLOCKED_TILES ? "移動不可" : "移動可";
        }
    }
    if (!RepairGrid()) {
        // A grid that cannot be rebuilt marks the reader failed and skips Validate, which
        // otherwise runs on the final grid.
        file.Fail();
        return;
    }
    Validate();
}

void cEdWorldMap::Save(cRecordWriter& file)
{
    // Save changes the map in memory too: the start is clamped, bad cells are set to 0 and outside
    // nodes are dropped.
    Validate();
    cRecord::Save(file);
    SaveRecordList(file, m_vecTile);
    file.WriteInt32(static_cast<int32_t>(m_vecCell.size()));
    if (!m_vecCell.empty()) file.Write(m_vecCell.data(), m_vecCell.size() * sizeof(int32_t));
    SaveRecordList(file, m_vecNode);
    SaveRecordList(file, m_vecExtraNode);
}

cEdWorldNode* cEdWorldMap::FindNode(int32_t nX, int32_t nY)
{
    for (cEdWorldNode& node : m_vecNode)
        if (node.m_nX == nX && node.m_nY == nY) return &node;
    return nullptr;
}

int cEdWorldMap::HasStageEntry(const std::string& strStage, int bCourse, int nCourseA, int nCourseB) const
{
    for (const cEdWorldNode& node : m_vecNode) {
        for (const cEdWorldStage& e : node.m_vecStage) {
            if (e.m_nKind != WORLDSTAGE_STAGE) continue;
            // The entry's file under the name the play record keeps for it:
            // a numbered series by its name before "-1".
            std::string strKey = e.m_strStageFile;
            RemoveExtensionStr(strKey);
            // rfind takes the last "-1", so once the extension is removed, "abc-1" and "abc-12"
            // both key as "abc.".
            const size_t nSeries = strKey.rfind("-1");
            if (nSeries != std::string::npos) strKey.resize(nSeries);
            strKey += '.';
            if (strKey != strStage) continue;
            // Without a course the entry must have none; with one, both course numbers must match
            // as well.
            if (bCourse == 0 ? e.m_bCourse == 0
                             : (e.m_bCourse != 0 && e.m_nCourseA == nCourseA && e.m_nCourseB == nCourseB))
                return 1;
        }
    }
    return 0;
}
