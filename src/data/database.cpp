#include "data/database.h"

#include "core/checked_access.h"
#include "core/data_version.h"
#include "core/record_file.h"
#include "data/entry_list.h"
#include "data/load_failure.h"
#include "data/path_table.h"

#include <memory>
#include <string>

cEdDatabase g_Database;

namespace {

// SwordType.dat before version 828 could hold no more than 128 swords; the
// editor of that time left stale entries beyond them.
constexpr uint32_t SWORD_LIMIT_VERSION = 828;
constexpr size_t OLD_SWORD_LIMIT = 128;

template <class T>
T ResetEntry()
{
    T entry;
    entry.Reset();
    return entry;
}

// A list entry as it stands before a file's values are read into it.
template <class T>
T BlankEntry()
{
    T entry;
    entry.Clear();
    return entry;
}

cEdBmpCharaExc BlankCharaPicture()
{
    cEdBmpCharaExc entry = BlankEntry<cEdBmpCharaExc>();
    entry.m_bLargeCell = 0;
    entry.m_nCellBlocks = 2;
    return entry;
}

// Music from a file older than the stored volume plays at full volume.
cEdBgm BlankBgm()
{
    cEdBgm entry = BlankEntry<cEdBgm>();
    entry.m_nVolume = 100;
    return entry;
}

// Reads one database file into its list: the count resizes the list (the
// entries it already holds are kept, new ones copy defaultEntry), then every
// entry reads its body.
template <class T>
int LoadDbList(std::vector<T>& vec, int nPath, const T& defaultEntry)
{
    const std::string& strPath = g_PathTable[nPath];
    std::unique_ptr<cRecordReader> pFile = OpenRecordFile(strPath.c_str());
    if (!pFile) {
        ReportLoadFailure(strPath);
        return 0;
    }
    LoadEntryListKeep(*pFile, vec, defaultEntry);
    if (g_bStripCR) {
        for (T& entry : vec) entry.StripCR();
    }
    if (!CloseRecordFile(std::move(pFile))) {
        ReportLoadFailure(strPath);
        return 0;
    }
    return 1;
}

template <class T>
void KeepEntryZero(std::vector<T>& vec, const T& blank)
{
    if (vec.empty()) vec.push_back(blank);
}

}  // namespace

cEdDatabase::cEdDatabase()
{
    SetDefaults();
}

void cEdDatabase::SetDefaults()
{
    Clear();
    m_vecAnimeSet.assign(1, ResetEntry<cEdAnimeSet>());
    m_vecAnime.assign(2, ResetEntry<cEdAnime>());
    m_vecAnime[0].m_strName = "なし";
    m_vecAnime[1].m_strName = "アクションA";
    m_vecBmpCharaExc.assign(2, cEdBmpCharaExc());
    m_vecEffect.assign(2, cEdEffect());
    m_vecCharaEffect.assign(2, cEdCharaEffect());
    m_vecScrEffect.assign(2, cEdScrEffect());
    m_vecPicture.assign(2, cEdPicture());
    m_vecSound.assign(2, cEdSound());
    m_vecBgm.assign(2, cEdBgm());
    m_vecSwordType.assign(1, cEdSwordType());
}

int cEdDatabase::LoadFiles()
{
    if (!LoadDbList(m_vecAnimeSet, PATH_ANIME_SET, ResetEntry<cEdAnimeSet>())) return 0;
    if (!LoadDbList(m_vecAnime, PATH_ANIME, ResetEntry<cEdAnime>())) return 0;
    if (!LoadDbList(m_vecBmpCharaExc, PATH_BMP_CHARA_EXC, BlankCharaPicture())) return 0;
    if (!LoadDbList(m_vecSwordType, PATH_SWORD_TYPE, ResetEntry<cEdSwordType>())) return 0;
    if (static_cast<uint32_t>(g_nFileVersion) < SWORD_LIMIT_VERSION && m_vecSwordType.size() > OLD_SWORD_LIMIT)
        m_vecSwordType.resize(OLD_SWORD_LIMIT);
    if (!LoadDbList(m_vecEffect, PATH_EFFECT, ResetEntry<cEdEffect>())) return 0;
    if (!LoadDbList(m_vecCharaEffect, PATH_CHARA_EFFECT, BlankEntry<cEdCharaEffect>())) return 0;
    if (!LoadDbList(m_vecScrEffect, PATH_SCR_EFFECT, BlankEntry<cEdScrEffect>())) return 0;
    if (!LoadDbList(m_vecPicture, PATH_PICTURE, BlankEntry<cEdPicture>())) return 0;
    if (!LoadDbList(m_vecSound, PATH_SOUND, BlankEntry<cEdSound>())) return 0;
    if (!LoadDbList(m_vecBgm, PATH_BGM, BlankBgm())) return 0;
    FixEntryZero();
    return 1;
}

void cEdDatabase::FixEntryZero()
{
    KeepEntryZero(m_vecAnimeSet, ResetEntry<cEdAnimeSet>());
    KeepEntryZero(m_vecAnime, ResetEntry<cEdAnime>());
    KeepEntryZero(m_vecBmpCharaExc, BlankCharaPicture());
    // A sword type keeps the steps its file gives it, none included: the
    // sword command refuses a type without steps.
    KeepEntryZero(m_vecSwordType, ResetEntry<cEdSwordType>());
    KeepEntryZero(m_vecEffect, ResetEntry<cEdEffect>());
    KeepEntryZero(m_vecCharaEffect, BlankEntry<cEdCharaEffect>());
    KeepEntryZero(m_vecScrEffect, BlankEntry<cEdScrEffect>());
    KeepEntryZero(m_vecPicture, BlankEntry<cEdPicture>());
    // The sound list of play holds the system sounds first and Sound.dat from
    // entry 1 on, so entry 0 keeps the system sounds complete.
    KeepEntryZero(m_vecSound, BlankEntry<cEdSound>());
    KeepEntryZero(m_vecBgm, BlankBgm());
    CheckedAt(m_vecCharaEffect, 0).m_nKind = CHARAEFFECT_NONE;
    CheckedAt(m_vecScrEffect, 0).m_nKind = SCREFFECT_NONE;
}

void cEdDatabase::MakeEffectWorkCopies()
{
    m_vecCharaEffectWork = m_vecCharaEffect;
    m_vecScrEffectWork = m_vecScrEffect;
}
