#include "core/report_log.h"
#include "data/command.h"
#include "data/command_kinds.h"
#include "data/command_nesting.h"
#include "data/database.h"
#include "data/flow.h"

#include <limits>

namespace {

// A stored index is in range when, read unsigned, it lies below the count;
// negative values are therefore out of range too.
bool InRange(int64_t nValue, size_t nCount)
{
    return nValue >= 0 && static_cast<uint64_t>(nValue) < nCount;
}

// A database reference held in a parameter of a kind.
struct cParamRef {
    int16_t nFlowKind;
    int16_t nItemKind;
    size_t nParam;
    // Tested only while parameter nWhenParam holds nWhenValue (ALWAYS: no such condition).
    size_t nWhenParam;
    int32_t nWhenValue;
    size_t (*pfnCount)();
    int32_t nReset;
};

size_t BmpCharaExcCount() { return g_Database.m_vecBmpCharaExc.size(); }
size_t AnimeSetCount() { return g_Database.m_vecAnimeSet.size(); }
size_t AnimeCount() { return g_Database.m_vecAnime.size(); }
size_t EffectCount() { return g_Database.m_vecEffect.size(); }
size_t CharaEffectCount() { return g_Database.m_vecCharaEffect.size(); }
size_t ScrEffectCount() { return g_Database.m_vecScrEffect.size(); }
size_t PictureCount() { return g_Database.m_vecPicture.size(); }
size_t SoundCount() { return g_Database.m_vecSound.size(); }
size_t BgmCount() { return g_Database.m_vecBgm.size(); }

constexpr size_t ALWAYS = std::numeric_limits<size_t>::max();

// "グラフィックの変更" names a Bmp_CharaExc.dat entry only with source 4.
const cParamRef s_aParamRefs[] = {
    {CMD_CHANGE_GRAPHIC, ICMD_CHANGE_GRAPHIC, 1, 0, 4, BmpCharaExcCount, 1},
    {CMD_CHANGE_ANIMESET, ICMD_CHANGE_ANIMESET, 0, ALWAYS, 0, AnimeSetCount, 0},
    {CMD_PLAY_ANIME, ICMD_PLAY_ANIME, 0, ALWAYS, 0, AnimeCount, 1},
    {CMD_PLAY_EFFECT, ICMD_PLAY_EFFECT, 0, ALWAYS, 0, EffectCount, 1},
    {CMD_CHARA_EFFECT, ICMD_CHARA_EFFECT, 0, ALWAYS, 0, CharaEffectCount, 1},
    {CMD_SCREEN_EFFECT, ICMD_SCREEN_EFFECT, 0, ALWAYS, 0, ScrEffectCount, 1},
    {CMD_SHOW_PICTURE, ICMD_SHOW_PICTURE, 0, ALWAYS, 0, PictureCount, 1},
    {CMD_PLAY_SOUND, ICMD_PLAY_SOUND, 0, ALWAYS, 0, SoundCount, 1},
    {CMD_PLAY_BGM, ICMD_PLAY_BGM, 0, ALWAYS, 0, BgmCount, 1},
};

bool IsKind(const cEdCommand& c, int16_t nFlowKind, int16_t nItemKind)
{
    return c.m_nKind == (c.IsItemCommand() ? nItemKind : nFlowKind);
}

void ClampParamRef(cEdCommand& c, const cParamRef& ref)
{
    std::vector<int32_t>& p = c.m_vecParam;
    if (ref.nParam >= p.size()) return;
    if (ref.nWhenParam != ALWAYS && (ref.nWhenParam >= p.size() || p[ref.nWhenParam] != ref.nWhenValue)) return;
    const size_t nCount = ref.pfnCount();
    if (!InRange(p[ref.nParam], nCount)) p[ref.nParam] = ref.nReset;
}

// A sword names its type in the shot part's trajectory byte and lasts as
// long as the type's swing.
void ValidateSword(cEdCommand& c)
{
    if (!c.m_pShot) return;
    cEdShot& shot = *c.m_pShot;
    const size_t nTypes = g_Database.m_vecSwordType.size();
    if (!InRange(shot.m_nTrajectory, nTypes)) shot.m_nTrajectory = 0;
    if (!InRange(shot.m_nTrajectory, nTypes)) return;
    c.m_nTime = static_cast<int16_t>(g_Database.m_vecSwordType[shot.m_nTrajectory].GetTotalDuration());
}

// A kind byte outside the family's table names no operation: the command
// becomes the empty kind.
bool ValidateKind(cEdCommand& c, size_t nKinds)
{
    if (InRange(c.m_nKind, nKinds)) return true;
    WriteReportLog("コマンドの種類 %d (系統 %d) は範囲外のため空のコマンドにしました", c.m_nKind, c.m_nFamily);
    c.m_nKind = 0;
    c.m_vecParam.clear();
    return false;
}

}  // namespace

void ValidateCmdParams(cEdCommand& c)
{
    if (!InRange(c.m_nAnime, g_Database.m_vecAnime.size())) c.m_nAnime = 0;
    if (!InRange(c.m_nSound, g_Database.m_vecSound.size())) c.m_nSound = 0;
    const std::span<const cCommandKind> table = KindTableOf(c.m_nFamily);
    if (ValidateKind(c, table.size())) {
        c.m_vecParam.resize(static_cast<size_t>(table[static_cast<size_t>(c.m_nKind)].m_nIntParams), 0);
        for (const cParamRef& ref : s_aParamRefs)
            if (IsKind(c, ref.nFlowKind, ref.nItemKind)) ClampParamRef(c, ref);
        if (IsKind(c, CMD_SWORD, NO_KIND)) ValidateSword(c);
    }
    if (c.m_vecFlow.empty()) return;
    cCommandNesting nest;
    if (nest.TooDeep("コマンドの検証")) return;
    for (cEdFlow& flow : c.m_vecFlow) flow.Validate();
}

namespace {

const cPaletteCounts& PaletteOf(const cPaletteRefCounts& palettes, bool bStage)
{
    return bStage ? palettes.stage : palettes.common;
}

// A shot's or sword's item: source 1 common, 2 stage; other sources name none.
void ValidateShotItem(cEdShot& shot, const cPaletteRefCounts& palettes)
{
    if (shot.m_nItemSource != 1 && shot.m_nItemSource != 2) return;
    if (InRange(shot.m_nItemIndex, PaletteOf(palettes, shot.m_nItemSource == 2).nItems)) return;
    shot.m_nItemSource = 0;
    shot.m_nItemIndex = 0;
}

// A summon's definition: source 0 common, 1 stage. An index out of range
// becomes 1 even where the list is shorter than that: the common palette is
// checked at start-up against a stage that holds its empty entry alone, and
// its entry 1 is looked up again in the stage that is played.
void ValidateSummon(cEdShot& shot, const cPaletteRefCounts& palettes, size_t cPaletteCounts::*pnList)
{
    if (shot.m_nSummonSource > 1) return;
    const size_t nCount = PaletteOf(palettes, shot.m_nSummonSource == 1).*pnList;
    if (!InRange(shot.m_nSummonIndex, nCount)) shot.m_nSummonIndex = 1;
}

// "アイテムの取得": p[0] the source (0 common, 1 stage), p[1] the item.
void ValidateGetItem(cEdCommand& c, const cPaletteRefCounts& palettes)
{
    std::vector<int32_t>& p = c.m_vecParam;
    if (p.size() < 2 || (p[0] != 0 && p[0] != 1)) return;
    const size_t nCount = PaletteOf(palettes, p[0] == 1).nItems;
    if (!InRange(p[1], nCount)) p[1] = 1;
}

}  // namespace

void cEdCommand::ValidateRefs(const cPaletteRefCounts& palettes)
{
    if (IsKind(*this, CMD_GET_ITEM, ICMD_GET_ITEM)) ValidateGetItem(*this, palettes);
    if (!IsItemCommand() && m_pShot) {
        switch (m_nKind) {
        case CMD_SHOT:
        case CMD_SWORD: ValidateShotItem(*m_pShot, palettes); break;
        case CMD_SUMMON_BLOCK: ValidateSummon(*m_pShot, palettes, &cPaletteCounts::nBlocks); break;
        case CMD_SUMMON_CHARA: ValidateSummon(*m_pShot, palettes, &cPaletteCounts::nCharas); break;
        case CMD_SUMMON_ITEM: ValidateSummon(*m_pShot, palettes, &cPaletteCounts::nItems); break;
        default: break;
        }
    }
    if (m_vecFlow.empty()) return;
    cCommandNesting nest;
    if (nest.TooDeep("コマンドの参照の検証")) return;
    for (cEdFlow& flow : m_vecFlow) flow.ValidateRefs(palettes);
}
