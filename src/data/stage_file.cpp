/*
 * Reads and writes the body of a stage file and checks a whole file's trailer before it is loaded.
 * Read fills the declared settings, ranking kinds, out-of-area rules, three palette lists, three
 * placed lists, background layers and variable names in that order, then, only when nothing
 * failed, applies every upgrade step whose threshold exceeds the file version and validates.
 * SaveForReplay writes the same order, taking the settings part and tail from one stage and the
 * definitions from this one. Both keep a palette scope on this stage's palette open for the whole
 * read or write.
 */
#include "data/stage_file.h"

#include "core/data_version.h"
#include "core/main_window_link.h"
#include "core/record_file.h"
#include "core/report_log.h"
#include "data/stage_data.h"

#include <cstring>

namespace {

void CopyBox(cEdStage& s, int nTo, int nFrom)
{
    s.m_anBox[static_cast<size_t>(nTo)] = s.m_anBox[static_cast<size_t>(nFrom)];
}

// Callers pass StageBox values, which index m_anBox directly.
void SetBox(cEdStage& s, int nBox, int32_t nValue) { s.m_anBox[static_cast<size_t>(nBox)] = nValue; }

// One upgrade step, applied to a stage read from a file older than nBelow.
struct cStageUpgrade {
    uint32_t nBelow;
    void (*pfnApply)(cEdStage& s);
};

// Steps run in table order and each one checks its threshold separately: a version 170 file gets
// every step from the one below 181 onward, but not those below 155 and 166.
const cStageUpgrade s_aStageUpgrades[] = {
    // Boxes D came in as copies of boxes C, all four centred.
    {155,
     [](cEdStage& s) {
         CopyBox(s, BOX_PLAYER_D_W, BOX_PLAYER_C_W);
         CopyBox(s, BOX_PLAYER_D_H, BOX_PLAYER_C_H);
         CopyBox(s, BOX_CHARA_D_W, BOX_CHARA_C_W);
         CopyBox(s, BOX_CHARA_D_H, BOX_CHARA_C_H);
         // The C bottom switches are cleared along with the D ones.
         SetBox(s, BOX_PLAYER_C_BOTTOM, 0);
         SetBox(s, BOX_PLAYER_D_BOTTOM, 0);
         SetBox(s, BOX_CHARA_C_BOTTOM, 0);
         SetBox(s, BOX_CHARA_D_BOTTOM, 0);
     }},
    {166, [](cEdStage& s) { s.m_bBgmLoop = 1; }},
    // Rankings by HP and SP left are not offered by older stages.
    {181,
     [](cEdStage& s) {
         // Resizing to exactly five pads with zeros or cuts a longer list; kinds 3 and 4 are then
         // forced off even when the file stored them.
         s.m_vecRankingKind.resize(STAGE_RANKING_KINDS, 0);
         s.m_vecRankingKind[3] = 0;
         s.m_vecRankingKind[4] = 0;
     }},
    {183, [](cEdStage& s) { s.m_bShowStatus = 1; }},
    {184, [](cEdStage& s) { s.m_bNoResult = 0; }},
    {199, [](cEdStage& s) { s.m_bBgmContinue = 0; }},
    {200,
     [](cEdStage& s) {
         SetBox(s, BOX_PLAYER_A_W, 16);
         SetBox(s, BOX_PLAYER_A_H, 24);
         SetBox(s, BOX_PLAYER_B_W, 16);
         SetBox(s, BOX_PLAYER_B_H, 16);
         SetBox(s, BOX_PLAYER_A_BOTTOM, 1);
         SetBox(s, BOX_PLAYER_B_BOTTOM, 0);
         SetBox(s, BOX_PLAYER_LIST_1, 0);
         SetBox(s, BOX_PLAYER_LIST_5, 5);
         SetBox(s, BOX_CHARA_A_W, 16);
         SetBox(s, BOX_CHARA_A_H, 30);
         SetBox(s, BOX_CHARA_B_W, 16);
         SetBox(s, BOX_CHARA_B_H, 30);
         SetBox(s, BOX_CHARA_A_BOTTOM, 1);
         SetBox(s, BOX_CHARA_B_BOTTOM, 1);
     }},
    {225, [](cEdStage& s) { s.m_bShowStart = 0; }},
    {STAGE_VAR_NAMES_VERSION, [](cEdStage& s) { s.m_vecVarName.resize(STAGE_VAR_NAMES); }},
};

// A counted list of placed definitions: each stands behind a word that is
// written as 0 and read past.
template <class T>
void ReadPlacedList(std::vector<T>& vec, cRecordReader& file, const cReadCancel* pCancel)
{
    int32_t nCount = 0;
    // Each entry needs the definition minimum plus the 4-byte word ahead of it; when ReadCount
    // refuses the count, the list keeps its earlier contents.
    if (!file.ReadCount(nCount, DEFINITION_MIN_BYTES + 4)) return;
    vec.clear();
    for (int32_t i = 0; i < nCount; ++i) {
        // A failed read stops the loop and keeps the entries read so far.
        if (file.Failed()) return;
        if (pCancel && (*pCancel)()) {
            // A cancel marks the file failed, so Read skips the upgrades and Validate.
            file.Fail();
            return;
        }
        int32_t nSkipped = 0;
        // The word's value is discarded.
        file.ReadInt32(nSkipped);
        vec.emplace_back();
        vec.back().Load(file);
    }
}

template <class T>
void WritePlacedList(std::vector<T>& vec, cRecordWriter& file)
{
    file.WriteInt32(static_cast<int32_t>(vec.size()));
    for (T& def : vec) {
        file.WriteInt32(0);
        def.Save(file);
    }
}

void WriteSettingsPart(cEdStage& settings, cRecordWriter& file)
{
    // The qualified call writes only the declared fields; a plain Save on the stage would go
    // through cEdStage::Save and write the whole stage.
    settings.cRecord::Save(file);
    // Count first, then raw values, the form Read takes back.
    file.WriteInt32(static_cast<int32_t>(settings.m_vecRankingKind.size()));
    for (int32_t nKind : settings.m_vecRankingKind) file.WriteInt32(nKind);
    for (cEdStageSub& rule : settings.m_aOutRule) rule.Save(file);
}

void WriteDefinitions(cEdStage& stage, cRecordWriter& file)
{
    SaveRecordList(file, stage.m_vecPalBlock);
    SaveRecordList(file, stage.m_vecPalChara);
    SaveRecordList(file, stage.m_vecPalItem);
    WritePlacedList(stage.m_vecBlock, file);
    WritePlacedList(stage.m_vecChara, file);
    WritePlacedList(stage.m_vecItem, file);
}

void WriteTail(cEdStage& settings, cRecordWriter& file)
{
    SaveRecordList(file, settings.m_vecBgLayer);
    SaveRecordList(file, settings.m_vecVarName);
    const uint32_t nTrailer = STAGE_TRAILER;
    // The trailer is four raw bytes with no count or header.
    file.Write(&nTrailer, 4);
}

}  // namespace

void cEdStage::Load(cRecordReader& file) { Read(file, nullptr); }

void cEdStage::Read(cRecordReader& file, const cReadCancel* pCancel)
{
    const cPaletteLists palette = PaletteLists();
    cPaletteScope scope(nullptr, &palette);
    // Reads the declared fields with the field set of the file's version.
    cRecord::Load(file);
    int32_t nKinds = 0;
    // Four bytes per kind; a refused count leaves the stored kinds as they were.
    if (file.ReadCount(nKinds, 4)) {
        m_vecRankingKind.assign(static_cast<size_t>(nKinds), 0);
        if (nKinds > 0) file.Read(m_vecRankingKind.data(), m_vecRankingKind.size() * 4);
    }
    for (cEdStageSub& rule : m_aOutRule) rule.Load(file);
    ReadPaletteList(m_vecPalBlock, file, pCancel);
    ReadPaletteList(m_vecPalChara, file, pCancel);
    ReadPaletteList(m_vecPalItem, file, pCancel);
    // Entry 0 of a stage palette is never taken from the file.
    ResetPaletteEntryZero(palette);
    ReadPlacedList(m_vecBlock, file, pCancel);
    ReadPlacedList(m_vecChara, file, pCancel);
    ReadPlacedList(m_vecItem, file, pCancel);
    LoadRecordList(file, m_vecBgLayer);
    LoadRecordList(file, m_vecVarName);
    // The upgrade and trailer tests use the global file version, not a parameter.
    const uint32_t nFile = static_cast<uint32_t>(g_nFileVersion);
    if (nFile >= STAGE_TRAILER_VERSION) {
        uint32_t nTrailer = 0;
        // The trailer's value is only read past here; CheckStageFile is what compares it.
        file.Read(&nTrailer, 4);
    }
    // A failed or cancelled read keeps whatever was read and skips the upgrades and validation.
    if (file.Failed()) return;
    for (const cStageUpgrade& step : s_aStageUpgrades)
        if (nFile < step.nBelow) step.pfnApply(*this);
    Validate();
}

// Save is SaveForReplay with this stage as its own settings.
void cEdStage::Save(cRecordWriter& file) { SaveForReplay(file, *this); }

void cEdStage::SaveForReplay(cRecordWriter& file, cEdStage& settings)
{
    // Each definition validates itself again as it is written.
    const cPaletteLists palette = PaletteLists();
    cPaletteScope scope(nullptr, &palette);
    // Only this stage is validated; a different settings stage is written as it stands.
    Validate();
    WriteSettingsPart(settings, file);
    WriteDefinitions(*this, file);
    WriteTail(settings, file);
}

int CheckStageFile(const char* szPath)
{
    std::unique_ptr<cRecordReader> pFile = OpenRecordFile(szPath);
    // Missing or too new: the load that follows says so.
    if (!pFile) return 1;
    // Versions below 174 are passed through unchecked, including 173, which already has a trailer.
    if (static_cast<uint32_t>(g_nFileVersion) < STAGE_CHECKED_VERSION) return 1;
    uint32_t nTrailer = 0;
    const size_t nRemaining = pFile->Remaining();
    // The trailer is the last four bytes: the reader skips everything before them. A file shorter
    // than four bytes leaves nTrailer at 0 and counts as damaged.
    if (nRemaining >= 4) {
        pFile->ReadSpan(nRemaining - 4);
        pFile->Read(&nTrailer, 4);
    }
    if (nTrailer == STAGE_TRAILER) return 1;
    // Reports the damaged path in a message box; a null path shows an empty name.
    WriteReportLogBox("ステージファイル %s が破損しています！", szPath ? szPath : "");
    PostMainWindowFailureClose();
    return 0;
}
