// The system record of a new game, and the tail of every list the system
// reads by position when a file holds fewer entries.
#include "data/system_record.h"
#include "data/system_texts.h"

namespace {

// Builds a menu entry with the given text; m_bEnabled keeps its member default of 1, so every
// default entry is shown.
cCmd Cmd(const char* szText)
{
    cCmd cmd;
    cmd.m_strText = szText;
    return cmd;
}

// The item is shown, with an icon in place of the label; m_bShowValue, m_nLowLevel and
// m_bLowPercent keep their zero defaults.
cEdStatusItem MakeStatusItem(const char* szLabel, int32_t nDigits)
{
    cEdStatusItem item;
    item.m_bShow = 1;
    item.m_bIcon = 1;
    item.m_strLabel = szLabel;
    item.m_nDigits = nDigits;
    return item;
}

// The mode switch and each of the RANKING_KINDS kind flags get the same value, so Ranking(0) gives
// a mode with ranking off and no kind offered.
cEdRankingSetting Ranking(uint8_t bOn)
{
    cEdRankingSetting setting;
    setting.m_bRanking = bOn;
    setting.m_vecKind.assign(RANKING_KINDS, bOn);
    return setting;
}

// m_strDefault stays empty for every default key, including the string key "FreeStage".
cEdIniKey MakeIniKey(int32_t nType, const char* szKey, int32_t nDefault)
{
    cEdIniKey key;
    key.m_nType = nType;
    key.m_strKey = szKey;
    key.m_nDefault = nDefault;
    return key;
}

// Appends only the default entries at positions vec does not reach: a 3-entry title menu against
// the 7 defaults gains defaults 3 to 6, while entries already present are kept and a longer list
// is not cut.
template <class T>
void PadTail(std::vector<T>& vec, const std::vector<T>& vecDefault)
{
    for (size_t i = vec.size(); i < vecDefault.size(); ++i) vec.push_back(vecDefault[i]);
}

}  // namespace

void cEdSystem::SetDefaults()
{
    Clear();
    m_strTitle.clear();
    m_nExtraLifeScore = 100;
    m_bPauseHideStage = 1;
    m_bFontSymbols = 0;
    m_nFontFace = 60;
    m_bReplay = 1;
    m_bTitleMenuPicWidth = 1;
    m_bStorySlots = 1;
    m_bStoryRetryVars = 1;
    m_bChallengeRetryVars = 1;
    m_bFreeRetryVars = 1;
    m_bStoryRetry = 1;
    m_bStoryToMap = 1;
    m_bChallengeRetry = 1;
    m_nColorCycleStep = 16;
    m_bKeepLives = 1;
    m_bStoryContinue = 1;
    m_bMapShowLives = 1;
    m_nChallengeWorlds = 40;
    m_bAllWorldsOpen = 1;
    m_bMapShowHiScore = 1;
    m_bMapShowTotal = 1;
    m_bChallengeShowBest = 1;
    m_bChallengeShowTotal = 1;
    m_nDepthD3D = 0;
    m_nDepthDD = 2;

    // All 25 entries start at 0; only the indexes listed next are set, and each of them is below
    // CARRY_PARAMS.
    m_vecCarryFlag.assign(CARRY_PARAMS, 0);
    for (int i : {0, 1, 13, 14, 16, 17, 19, 20, 21}) m_vecCarryFlag[static_cast<size_t>(i)] = 1;
    m_vecCarryReset.assign(CARRY_PARAMS, 0);
    m_vecCarryReset[11] = 1;
    m_vecCarryReset[12] = 1;
    // One item per StatusItem value, in enum order: score, stage score, HP, SP, lives; the HP and
    // SP items have 0 digits.
    m_vecStatusItem = {MakeStatusItem("スコア", 4), MakeStatusItem("スコア", 3), MakeStatusItem("HP", 0), MakeStatusItem("SP", 0),
                       MakeStatusItem("人", 2)};
    // One setting per mode, indexed by CountRankingKinds; only the fourth has ranking off.
    m_vecRankingSetting = {Ranking(1), Ranking(1), Ranking(1), Ranking(0)};
    // TITLE_CMDS (7) entries, in the order the title menu indexes them.
    m_vecTitleCmd = {Cmd("はじめから"), Cmd("つづきから"), Cmd("チャレンジ"), Cmd("フリー"),
                     Cmd("リプレイ"),   Cmd("オプション"), Cmd("しゅうりょう")};
    m_vecMapCmd = {Cmd("セーブ"), Cmd("オートセーブ"), Cmd("もどる"), Cmd("タイトルへ")};
    // OPTION_CMDS (6) entries; the sixth has empty text.
    m_vecOptionCmd = {Cmd("BGM"), Cmd("SE"), Cmd("ランキング登録"), Cmd("ランキング登録名"), Cmd("もどる"), Cmd("")};
    m_vecRankRegMode = {"手動登録（登録名入力）", "手動登録（登録名固定）", "自動登録（登録名入力）",
                        "自動登録（登録名固定）"};
    // Lives at start for each of the four modes; the fourth starts with 99.
    m_vecStartLives = {5, 5, 5, 99};
    m_vecNoLivesLimit = {1, 1, 1, 1};
    // SYSTEM_SOUNDS empty sound names; every scene then gets music index 0, looped.
    m_vecSystemSound.assign(SYSTEM_SOUNDS, std::string());
    m_vecSceneBgm.assign(SCENE_BGMS, 0);
    m_vecSceneBgmLoop.assign(SCENE_BGMS, 1);
    // Copies every entry of g_DefaultSystemTexts, in table order.
    m_vecText.assign(std::begin(g_DefaultSystemTexts), std::end(g_DefaultSystemTexts));
    // The position of each key is its IniKey value, from INI_DIRECT3D at 0 to INI_MIDI_DIRECTMUSIC
    // at 10, INI_KEYS entries in all.
    m_vecIniKey = {
        MakeIniKey(INIKEY_INT, "Direct3D", 2),         MakeIniKey(INIKEY_INT, "WindowMode", 0),
        MakeIniKey(INIKEY_INT, "Bpp", 0),              MakeIniKey(INIKEY_INT, "VSync", 2),
        MakeIniKey(INIKEY_INT, "D3D_FontCache", 0),    MakeIniKey(INIKEY_INT, "DD_FontCache", 1),
        MakeIniKey(INIKEY_INT, "DD_VideoStretch", 0),  MakeIniKey(INIKEY_INT, "ShowFps", 1),
        MakeIniKey(INIKEY_STRING, "FreeStage", 0),     MakeIniKey(INIKEY_INT, "English", 0),
        MakeIniKey(INIKEY_INT, "Midi_DirectMusic", 1),
    };
}

void cEdSystem::PadLists()
{
    // The constructor runs SetDefaults, so def holds the full default lists that every PadTail
    // below copies its tail from.
    const cEdSystem def;
    PadTail(m_vecCarryFlag, def.m_vecCarryFlag);
    PadTail(m_vecCarryReset, def.m_vecCarryReset);
    PadTail(m_vecStatusItem, def.m_vecStatusItem);
    PadTail(m_vecTitleCmd, def.m_vecTitleCmd);
    PadTail(m_vecMapCmd, def.m_vecMapCmd);
    PadTail(m_vecOptionCmd, def.m_vecOptionCmd);
    PadTail(m_vecRankRegMode, def.m_vecRankRegMode);
    PadTail(m_vecStartLives, def.m_vecStartLives);
    PadTail(m_vecNoLivesLimit, def.m_vecNoLivesLimit);
    // Modes the file leaves out get whole default settings; settings the file does hold are only
    // widened by the loop below.
    PadTail(m_vecRankingSetting, def.m_vecRankingSetting);
    // A ranking kind the file does not mention is not offered.
    for (cEdRankingSetting& setting : m_vecRankingSetting)
        if (setting.m_vecKind.size() < RANKING_KINDS) setting.m_vecKind.resize(RANKING_KINDS, 0);
    PadTail(m_vecSystemSound, def.m_vecSystemSound);
    PadTail(m_vecSceneBgm, def.m_vecSceneBgm);
    PadTail(m_vecSceneBgmLoop, def.m_vecSceneBgmLoop);
    // A file with fewer texts than the defaults gets the remaining default texts.
    PadTail(m_vecText, def.m_vecText);
    PadTail(m_vecIniKey, def.m_vecIniKey);
}
