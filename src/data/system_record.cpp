/*
 * Holds the global system record and moves it to and from the file. DeclareFields names the fixed
 * fields in file order, each gated by the version it joined; Load reads them through
 * cRecord::Load, then each list in a fixed order, then upgrades older files, pads the lists to
 * full size and clears scene music indexes outside Bgm.dat. Save clamps the music first and writes
 * every list with no version gate. The local helpers give the byte layout of plain-value and
 * string lists. CountRankingKinds and IsStatusLow answer play-time questions from the record.
 */
#include "data/system_record.h"

#include "core/checked_access.h"
#include "core/data_version.h"
#include "data/database.h"

#include <algorithm>
#include <cstring>

// Built with the defaults by the constructor before the file replaces them.
cEdSystem g_System;

namespace {

// Lists of plain values: a 4-byte count, then the values; strings as a
// length counting the NUL, then the bytes.
template <class T>
void ReadValueList(cRecordReader& file, std::vector<T>& vec)
{
    int32_t nCount = 0;
    // When ReadCount refuses, vec is left as it was, so the list keeps its previous values.
    if (!file.ReadCount(nCount, sizeof(T))) return;
    vec.assign(static_cast<size_t>(nCount), T{});
    // The values are raw bytes: four int32_t values are 16 bytes.
    if (nCount > 0) file.Read(vec.data(), vec.size() * sizeof(T));
}

template <class T>
void WriteValueList(cRecordWriter& file, const std::vector<T>& vec)
{
    // An empty list writes only its count.
    file.WriteInt32(static_cast<int32_t>(vec.size()));
    if (!vec.empty()) file.Write(vec.data(), vec.size() * sizeof(T));
}

void ReadStringList(cRecordReader& file, std::vector<std::string>& vec)
{
    int32_t nCount = 0;
    // Each string in the list starts with a 4-byte length.
    if (!file.ReadCount(nCount, 4)) return;
    vec.assign(static_cast<size_t>(nCount), std::string());
    for (std::string& s : vec) {
        int32_t nLen = 0;
        // A read that fails midway leaves the remaining strings empty, since the list was already
        // sized to nCount.
        if (!file.ReadInt32(nLen)) return;
        // A length of 1 or less is an empty string with no bytes after it.
        if (nLen <= 1) continue;
        // The length counts the NUL: "BGM" is stored as 4 and then 4 bytes.
        if (!file.ReadStringBytes(s, static_cast<size_t>(nLen))) return;
        // With g_bStripCR set, every carriage return is dropped.
        if (g_bStripCR) std::erase(s, '\r');
    }
}

void WriteStringList(cRecordWriter& file, std::vector<std::string>& vec)
{
    file.WriteInt32(static_cast<int32_t>(vec.size()));
    for (std::string& s : vec) {
        // Cuts s at its first NUL, changing the stored string, so the length written matches the
        // bytes written.
        s.resize(std::strlen(s.c_str()));
        // An empty string is written as length 1 with no bytes, which ReadStringList reads back as
        // empty.
        file.WriteInt32(static_cast<int32_t>(s.size() + 1));
        if (!s.empty()) file.Write(s.c_str(), s.size() + 1);
    }
}

}  // namespace

cEdSystem::cEdSystem()
{
    // Every instance starts from the full default lists, which PadLists relies on for its own
    // default copy.
    SetDefaults();
}

void cEdSystem::DeclareFields(cFields& fields, uint32_t nVersion)
{
    // A member joined the file in the version of its gate.
    auto add = [&](uint32_t nGate, int32_t& nMember) {
        if (nVersion >= nGate) fields.AddField4(&nMember);
    };
    fields.AddStrings(&m_strTitle);
    add(185, m_bExtraLife);
    add(0, m_nExtraLifeScore);
    add(838, m_bPauseKey);
    add(0, m_bPauseHideStage);
    add(0, m_bFontSymbols);
    add(205, m_nFontFace);
    add(170, m_bFontNoKerning);
    add(113, m_bKeepTestPlayFlows);
    add(184, m_bReplay);
    add(157, m_bTitleMenuPicWidth);
    add(821, m_bStorySlots);
    add(0, m_bKeepLives);
    add(191, m_bStoryContinue);
    add(191, m_bMapShowLives);
    add(0, m_nChallengeWorlds);
    add(0, m_bAllWorldsOpen);
    add(167, m_bMapShowHiScore);
    add(167, m_bMapShowTotal);
    add(188, m_bStoryRetryVars);
    add(224, m_bStoryRetry);
    add(167, m_bChallengeShowBest);
    add(167, m_bChallengeShowTotal);
    add(188, m_bChallengeRetryVars);
    add(224, m_bChallengeRetry);
    add(188, m_bFreeRetryVars);
    add(192, m_bStartStageRetryVars);
    add(187, m_bTrueColorPics);
    if (nVersion >= 187) {
        // The transparent colour joined the file as three 1-byte fields.
        fields.AddField1(&m_byColorKeyR);
        fields.AddField1(&m_byColorKeyG);
        fields.AddField1(&m_byColorKeyB);
    }
    add(214, m_nRule214);
    // The field exists only in files of versions 221 to 259, so files outside that range hold
    // nothing here.
    if (nVersion >= 221 && nVersion <= 259) fields.AddField4(&m_nRetired);
    add(261, m_nRule261);
    add(272, m_nRule272);
    add(287, m_bColorCycle);
    add(515, m_nColorCycleStep);
    add(289, m_bPaletteCycle);
    add(757, m_bStoryToMap);
    add(525, m_nRule525);
    add(555, m_nRule555);
    add(637, m_nRule637);
    add(669, m_nRule669);
    add(677, m_nRule677);
    add(695, m_nRule695);
    add(696, m_nRule696);
    add(697, m_nRule697);
    add(721, m_nRule721);
    add(728, m_nRule728);
    add(733, m_nRule733);
    add(744, m_nRule744);
    add(749, m_nRule749);
    add(752, m_nRule752);
    add(763, m_nRule763a);
    add(763, m_nRule763b);
    add(768, m_nRule768);
    add(773, m_nRule773);
    add(781, m_nRule781);
    add(782, m_nRule782);
    add(783, m_nRule783);
    add(793, m_nRule793);
    add(805, m_nRule805);
    add(808, m_nRule808);
    add(818, m_nRule818a);
    add(818, m_nRule818b);
    add(819, m_nRule819);
    add(822, m_nRule822);
    add(827, m_nRule827);
    add(831, m_nRule831);
    add(833, m_nRule833);
    add(837, m_nRule837);
    add(839, m_nRule839);
    add(841, m_nRule841);
    add(670, m_nDepthD3D);
    add(670, m_nDepthDD);
}

void cEdSystem::Load(cRecordReader& file)
{
    cRecord::Load(file);
    // g_nFileVersion is the version of the file being read.
    const uint32_t nVersion = static_cast<uint32_t>(g_nFileVersion);
    // Lists a version does not hold keep what they had.
    ReadValueList(file, m_vecCarryFlag);
    if (nVersion >= 501) ReadValueList(file, m_vecCarryReset);
    LoadRecordList(file, m_vecStatusItem);
    ReadValueList(file, m_vecStartLives);
    if (nVersion >= 191) ReadValueList(file, m_vecNoLivesLimit);
    if (nVersion >= 186) LoadRecordList(file, m_vecRankingSetting);
    ReadStringList(file, m_vecText);
    ReadStringList(file, m_vecSystemSound);
    ReadValueList(file, m_vecSceneBgm);
    if (nVersion >= 202) ReadValueList(file, m_vecSceneBgmLoop);
    LoadRecordList(file, m_vecTitleCmd);
    LoadRecordList(file, m_vecMapCmd);
    LoadRecordList(file, m_vecOptionCmd);
    if (nVersion >= 674) ReadStringList(file, m_vecRankRegMode);
    LoadRecordList(file, m_vecIniKey);
    // Even a damaged file leaves a record every reader can index.
    if (nVersion < static_cast<uint32_t>(DATA_VERSION_CURRENT)) Upgrade(nVersion);
    // Padding runs after Upgrade, and the clamp last, so default entries padded in are clamped
    // too.
    PadLists();
    ClampSceneBgm();
}

void cEdSystem::Save(cRecordWriter& file)
{
    // A file is never written with a music index beyond the current Bgm.dat.
    ClampSceneBgm();
    cRecord::Save(file);
    WriteValueList(file, m_vecCarryFlag);
    WriteValueList(file, m_vecCarryReset);
    SaveRecordList(file, m_vecStatusItem);
    WriteValueList(file, m_vecStartLives);
    WriteValueList(file, m_vecNoLivesLimit);
    SaveRecordList(file, m_vecRankingSetting);
    WriteStringList(file, m_vecText);
    WriteStringList(file, m_vecSystemSound);
    WriteValueList(file, m_vecSceneBgm);
    WriteValueList(file, m_vecSceneBgmLoop);
    SaveRecordList(file, m_vecTitleCmd);
    SaveRecordList(file, m_vecMapCmd);
    SaveRecordList(file, m_vecOptionCmd);
    WriteStringList(file, m_vecRankRegMode);
    SaveRecordList(file, m_vecIniKey);
}

void cEdSystem::ClampSceneBgm()
{
    // The unsigned compare also clears negatives: with 3 entries, -1 and 3 both become 0, while 2
    // stays.
    const uint32_t nBgms = static_cast<uint32_t>(g_Database.m_vecBgm.size());
    for (int32_t& nBgm : m_vecSceneBgm)
        if (static_cast<uint32_t>(nBgm) >= nBgms) nBgm = 0;
}

int32_t cEdSystem::CountRankingKinds(int32_t nMode) const
{
    const cEdRankingSetting& setting = CheckedAt(m_vecRankingSetting, nMode);
    if (!setting.m_bRanking) return 0;
    // Counts the non-zero flags: {1, 0, 1, 0, 0} gives 2.
    return static_cast<int32_t>(std::count_if(setting.m_vecKind.begin(), setting.m_vecKind.end(),
                                              [](uint8_t byKind) { return byKind != 0; }));
}

int32_t IsStatusLow(int32_t nItem, int32_t nValue, int32_t nMax)
{
    const cEdStatusItem& item = CheckedAt(g_System.m_vecStatusItem, nItem);
    // Absolute level: low when the value is at or below it, so level 10 and value 10 give 1.
    if (!item.m_bLowPercent) return item.m_nLowLevel >= nValue ? 1 : 0;
    // Against a maximum of 0 the share is infinite: only a negative value is low.
    if (nMax == 0) return nValue < 0 ? 1 : 0;
    // Value 25 of maximum 200 is 12.5 percent, which a level of 15 counts as low.
    double dPercent = static_cast<double>(nValue) * 100.0 / static_cast<double>(nMax);
    return static_cast<double>(item.m_nLowLevel) >= dPercent ? 1 : 0;
}
