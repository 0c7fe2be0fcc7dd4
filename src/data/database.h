#pragma once
// The database of a game folder: ten lists of shared resources that stages,
// characters, commands, items and shots name by index, each stored in its own
// file under "data\database\". Loaded once at start-up, then only read.
#include "core/record.h"
#include "data/database_anime.h"
#include "data/database_effect.h"
#include "data/database_media.h"
#include "data/database_sword.h"
#include "data/effect_defs.h"

#include <vector>

class cEdDatabase : public cRecord {
public:
    cEdDatabase();

    // Two blank entries in most lists (entry 0 standing for "none"), one
    // animation set and one sword type.
    void SetDefaults();
    // Reads the ten files in their fixed order. 0 after the first file that
    // is missing, too new or damaged, which is reported by name; the lists
    // read before it keep what was read.
    int LoadFiles();
    // After a complete load: entry 0 of the two effect lists does nothing,
    // and every list (and every sword's list of steps) holds at least
    // entry 0, which later code may name.
    void FixEntryZero();
    // The working copies the reverse preparation of effects reads.
    void MakeEffectWorkCopies();

    std::vector<cEdAnimeSet> m_vecAnimeSet;
    std::vector<cEdAnime> m_vecAnime;
    std::vector<cEdBmpCharaExc> m_vecBmpCharaExc;
    std::vector<cEdSwordType> m_vecSwordType;
    std::vector<cEdEffect> m_vecEffect;
    std::vector<cEdCharaEffect> m_vecCharaEffect;
    std::vector<cEdScrEffect> m_vecScrEffect;
    std::vector<cEdPicture> m_vecPicture;
    std::vector<cEdSound> m_vecSound;
    std::vector<cEdBgm> m_vecBgm;
    std::vector<cEdCharaEffect> m_vecCharaEffectWork;
    std::vector<cEdScrEffect> m_vecScrEffectWork;
};

extern cEdDatabase g_Database;

// The start-up steps after a successful LoadFiles, in their order: the
// working copies of the effect lists, the animation and effect timelines,
// and the effects prepared for forward and reverse playing.
void BuildDatabaseTables();
