// Upgrading a system record read from an older System.dat: one step per
// version that changed the record, applied in the order the versions came.
#include "data/system_record.h"

#include <iterator>

namespace {

// Puts the value at i; the entries from i on move up and the last is lost,
// so the list keeps its size.
template <class T>
void InsertAt(std::vector<T>& vec, size_t i, const T& value)
{
    // An index at or past the end changes nothing, so each caller sizes the list first to make
    // every slot exist.
    if (i >= vec.size()) return;
    vec.insert(vec.begin() + static_cast<std::ptrdiff_t>(i), value);
    // Dropping the last entry keeps the size fixed: inserting x at 1 into [a, b, c] gives [a, x,
    // b].
    vec.pop_back();
}

void InsertText(cEdSystem& s, size_t i, const char* szText)
{
    // Sizing to the full table first means a record read with fewer texts still has slot i, and
    // the text shifted past the end is the one lost.
    s.m_vecText.resize(SYSTEM_TEXTS);
    InsertAt(s.m_vecText, i, std::string(szText));
}

void InsertCarryFlag(cEdSystem& s, size_t i, uint8_t byFlag)
{
    // New flag slots start at 0 before the insert moves them.
    s.m_vecCarryFlag.resize(CARRY_PARAMS, 0);
    InsertAt(s.m_vecCarryFlag, i, byFlag);
}

cEdIniKey IntKey(const char* szKey, int32_t nDefault)
{
    cEdIniKey key;
    key.SetInt(szKey, nDefault);
    return key;
}

void InsertIniKey(cEdSystem& s, size_t i, const char* szKey, int32_t nDefault)
{
    s.m_vecIniKey.resize(INI_KEYS);
    InsertAt(s.m_vecIniKey, i, IntKey(szKey, nDefault));
}

// Overwrites slot i in place, unlike InsertIniKey, so no later key moves; i must be below
// INI_KEYS, the size the resize gives.
void SetIniKey(cEdSystem& s, size_t i, const char* szKey, int32_t nDefault)
{
    s.m_vecIniKey.resize(INI_KEYS);
    s.m_vecIniKey[i].SetInt(szKey, nDefault);
}

// A command with only its text set; every other member keeps its default.
cCmd ShownCmd(const char* szText)
{
    cCmd cmd;
    cmd.m_strText = szText;
    return cmd;
}

struct SYSTEMUPGRADE {
    // The step applies to files from nFrom up to (not including) nBelow.
    uint32_t nFrom;
    uint32_t nBelow;
    // Also gets the file's version, which only the step below 637 reads.
    void (*pfnApply)(cEdSystem& s, uint32_t nVersion);
};

// Steps are listed by rising nBelow and run in that order; the steps that insert at an index rely
// on the earlier inserts having already shifted the list, so reordering them changes where each
// entry lands.
const SYSTEMUPGRADE c_SystemUpgrades[] = {
    {0, 113, [](cEdSystem& s, uint32_t) { s.m_bKeepTestPlayFlows = 0; }},
    {0, 157, [](cEdSystem& s, uint32_t) { s.m_bTitleMenuPicWidth = 0; }},
    {0, 167,
     [](cEdSystem& s, uint32_t) {
         s.m_bMapShowHiScore = 1;
         s.m_bMapShowTotal = 1;
         s.m_bChallengeShowBest = 1;
         s.m_bChallengeShowTotal = 1;
     }},
    {0, 168, [](cEdSystem& s, uint32_t) { InsertCarryFlag(s, 16, 1); }},
    {0, 169,
     [](cEdSystem& s, uint32_t) {
         s.m_vecMapCmd.resize(MAP_CMDS);
         InsertAt(s.m_vecMapCmd, 1, ShownCmd("オートセーブ"));
         // Inserting the three texts at 12 in reverse order leaves ON at 12, OFF at 13 and the
         // message at 14; the two inserts of the step below 181 later move them to 14, 15 and 16,
         // the TEXT_AUTOSAVE_ON slots.
         InsertText(s, 12, "保存先が不明です！一度は「セーブ」して下さい！");
         InsertText(s, 12, "オートセーブＯＦＦ");
         InsertText(s, 12, "オートセーブＯＮ");
     }},
    {0, 170, [](cEdSystem& s, uint32_t) { s.m_bFontNoKerning = 0; }},
    {0, 181,
     [](cEdSystem& s, uint32_t) {
         // Bounded by both the list and GAME_MODES, so a short list is not grown; the two new
         // ranking kinds start switched off.
         for (size_t i = 0; i < s.m_vecRankingSetting.size() && i < GAME_MODES; ++i) {
             std::vector<uint8_t>& vecKind = s.m_vecRankingSetting[i].m_vecKind;
             vecKind.resize(RANKING_KINDS, 0);
             vecKind[RANKING_HP_LEFT] = 0;
             vecKind[RANKING_SP_LEFT] = 0;
         }
         // These land on TEXT_RANKING_HP_LEFT and TEXT_RANKING_SP_LEFT and push every later text
         // up by two.
         InsertText(s, 8, "残りHP");
         InsertText(s, 9, "残りSP");
     }},
    {0, 184, [](cEdSystem& s, uint32_t) { s.m_bReplay = 1; }},
    {0, 185, [](cEdSystem& s, uint32_t) { s.m_bExtraLife = 1; }},
    {0, 187,
     [](cEdSystem& s, uint32_t) {
         s.m_bTrueColorPics = 0;
         s.m_byColorKeyR = 0;
         s.m_byColorKeyG = 177;
         s.m_byColorKeyB = 0;
     }},
    {0, 188,
     [](cEdSystem& s, uint32_t) {
         s.m_bStoryRetryVars = 1;
         s.m_bChallengeRetryVars = 1;
         s.m_bFreeRetryVars = 1;
     }},
    {0, 191,
     [](cEdSystem& s, uint32_t) {
         s.m_vecNoLivesLimit = {0, 0, 0, 1};
         s.m_bStoryContinue = 0;
         s.m_bMapShowLives = 0;
     }},
    {0, 192, [](cEdSystem& s, uint32_t) { s.m_bStartStageRetryVars = 1; }},
    {0, 193,
     [](cEdSystem& s, uint32_t) {
         // These two stay at 22 and 23 until the step below 756 inserts at 22, moving them to 23
         // and 24, TEXT_CONTINUE_MENU, and giving the pause menu its fourth text.
         InsertText(s, 22, "リトライ");
         InsertText(s, 23, "マップへ戻る");
     }},
    {0, 201, [](cEdSystem& s, uint32_t) { InsertCarryFlag(s, 14, 0); }},
    {0, 202, [](cEdSystem& s, uint32_t) { s.m_vecSceneBgmLoop.assign(SCENE_BGMS, 1); }},
    {0, 205, [](cEdSystem& s, uint32_t) { s.m_nFontFace = 60; }},
    {0, 210, [](cEdSystem& s, uint32_t) { InsertCarryFlag(s, 9, 0); }},
    {0, 214, [](cEdSystem& s, uint32_t) { s.m_nRule214 = 1; }},
    {0, 224,
     [](cEdSystem& s, uint32_t) {
         s.m_bStoryRetry = 0;
         s.m_bChallengeRetry = 0;
     }},
    {0, 261, [](cEdSystem& s, uint32_t) { s.m_nRule261 = 1; }},
    {0, 272, [](cEdSystem& s, uint32_t) { s.m_nRule272 = 0; }},
    {0, 286,
     [](cEdSystem& s, uint32_t) {
         // The insert comes before the lookup, so m_vecIniKey[INI_VSYNC] reads the list after the
         // shift; a VSync default of 3 or more becomes 2.
         InsertIniKey(s, INI_DIRECT3D, "Direct3D", 1);
         cEdIniKey& vsync = s.m_vecIniKey[INI_VSYNC];
         if (vsync.m_nDefault >= 3) vsync.m_nDefault = 2;
     }},
    {0, 287, [](cEdSystem& s, uint32_t) { s.m_bColorCycle = 0; }},
    {0, 289, [](cEdSystem& s, uint32_t) { s.m_bPaletteCycle = s.m_bTrueColorPics ? 0 : 1; }},
    {0, 501, [](cEdSystem& s, uint32_t) { s.m_vecCarryReset.assign(CARRY_PARAMS, 0); }},
    {0, 515, [](cEdSystem& s, uint32_t) { s.m_nColorCycleStep = 16; }},
    {0, 525, [](cEdSystem& s, uint32_t) { s.m_nRule525 = 1; }},
    {0, 555, [](cEdSystem& s, uint32_t) { s.m_nRule555 = 1; }},
    {0, 567, [](cEdSystem& s, uint32_t) { InsertIniKey(s, 4, "DD_VideoStretch", 0); }},
    {0, 568,
     [](cEdSystem& s, uint32_t) {
         // D3D_FontCache goes to 4 and DD_FontCache to 5, which moves DD_VideoStretch, inserted at
         // 4 by the step before, to 6.
         InsertIniKey(s, 4, "D3D_FontCache", 0);
         InsertIniKey(s, 5, "DD_FontCache", 1);
     }},
    {0, 587,
     [](cEdSystem& s, uint32_t) {
         // Sized first so the HP and SP slots exist before they are written.
         s.m_vecStatusItem.resize(STATUS_ITEMS);
         for (int nItem : {STATUS_HP, STATUS_SP}) {
             s.m_vecStatusItem[static_cast<size_t>(nItem)].m_nLowLevel = 33;
             s.m_vecStatusItem[static_cast<size_t>(nItem)].m_bLowPercent = 1;
         }
     }},
    {0, 637, [](cEdSystem& s, uint32_t nVersion) { s.m_nRule637 = nVersion <= 616 ? 1 : 0; }},
    {0, 669, [](cEdSystem& s, uint32_t) { s.m_nRule669 = 1; }},
    {0, 670,
     [](cEdSystem& s, uint32_t) {
         s.m_nDepthD3D = 0;
         s.m_nDepthDD = 2;
     }},
    {0, 672, [](cEdSystem& s, uint32_t) { SetIniKey(s, INI_ENGLISH, "English", 0); }},
    {0, 677, [](cEdSystem& s, uint32_t) { s.m_nRule677 = 1; }},
    {0, 695, [](cEdSystem& s, uint32_t) { s.m_nRule695 = 1; }},
    {0, 696, [](cEdSystem& s, uint32_t) { s.m_nRule696 = 1; }},
    {0, 697, [](cEdSystem& s, uint32_t) { s.m_nRule697 = 1; }},
    {0, 721, [](cEdSystem& s, uint32_t) { s.m_nRule721 = 1; }},
    {0, 728, [](cEdSystem& s, uint32_t) { s.m_nRule728 = 1; }},
    {0, 733, [](cEdSystem& s, uint32_t) { s.m_nRule733 = 1; }},
    {0, 744, [](cEdSystem& s, uint32_t) { s.m_nRule744 = 1; }},
    {0, 749, [](cEdSystem& s, uint32_t) { s.m_nRule749 = 1; }},
    {0, 752, [](cEdSystem& s, uint32_t) { s.m_nRule752 = 1; }},
    {0, 756, [](cEdSystem& s, uint32_t) { InsertText(s, 22, "マップへ戻る"); }},
    {0, 757, [](cEdSystem& s, uint32_t) { s.m_bStoryToMap = 0; }},
    {0, 763,
     [](cEdSystem& s, uint32_t) {
         s.m_nRule763a = 1;
         s.m_nRule763b = 1;
     }},
    {0, 768, [](cEdSystem& s, uint32_t) { s.m_nRule768 = 1; }},
    {0, 773, [](cEdSystem& s, uint32_t) { s.m_nRule773 = 1; }},
    {0, 781, [](cEdSystem& s, uint32_t) { s.m_nRule781 = 1; }},
    {0, 782, [](cEdSystem& s, uint32_t) { s.m_nRule782 = 1; }},
    {0, 783, [](cEdSystem& s, uint32_t) { s.m_nRule783 = 1; }},
    {0, 793, [](cEdSystem& s, uint32_t) { s.m_nRule793 = 1; }},
    {0, 805, [](cEdSystem& s, uint32_t) { s.m_nRule805 = 1; }},
    {0, 808, [](cEdSystem& s, uint32_t) { s.m_nRule808 = 1; }},
    {0, 818,
     [](cEdSystem& s, uint32_t) {
         s.m_nRule818a = 1;
         s.m_nRule818b = 1;
     }},
    {0, 819, [](cEdSystem& s, uint32_t) { s.m_nRule819 = 1; }},
    {0, 821, [](cEdSystem& s, uint32_t) { s.m_bStorySlots = 0; }},
    {0, 822, [](cEdSystem& s, uint32_t) { s.m_nRule822 = 1; }},
    {0, 827, [](cEdSystem& s, uint32_t) { s.m_nRule827 = 1; }},
    {0, 831, [](cEdSystem& s, uint32_t) { s.m_nRule831 = 1; }},
    // Pictures followed their owners only in the versions between these two.
    {817, 833, [](cEdSystem& s, uint32_t) { s.m_nRule833 = 1; }},
    {0, 837, [](cEdSystem& s, uint32_t) { s.m_nRule837 = 1; }},
    {0, 838, [](cEdSystem& s, uint32_t) { s.m_bPauseKey = 1; }},
    {0, 839, [](cEdSystem& s, uint32_t) { s.m_nRule839 = 1; }},
    {0, 841, [](cEdSystem& s, uint32_t) { s.m_nRule841 = 1; }},
    {0, 842, [](cEdSystem& s, uint32_t) { SetIniKey(s, INI_MIDI_DIRECTMUSIC, "Midi_DirectMusic", 1); }},
};

}  // namespace

// Runs every step whose range holds the file's version, in table order: a version-0 file gets all
// steps except the one from 817, a version-820 file gets the steps below 821 through 842 including
// the one from 817, and a file at 842 or later is left as it was.
void cEdSystem::Upgrade(uint32_t nFileVersion)
{
    for (const SYSTEMUPGRADE& step : c_SystemUpgrades)
        if (nFileVersion >= step.nFrom && nFileVersion < step.nBelow) step.pfnApply(*this, nFileVersion);
}
