#include "sample_database.h"

#include "data/database.h"
#include "data/path_table.h"
#include "game_files.h"
#include "sample_names.h"
#include "sound_effects.h"
#include "tunes.h"

#include <initializer_list>
#include <string>

// Sound.dat entry k + 1 is sound file k.
static_assert(SOUND_HEART == DATA_SOUND_COUNT);

namespace {

// A frame list of (cell, tenths of a second[, held]); a held frame is the
// one the animation waits on while its command runs.
struct cFrame {
    int nCell;
    int nTenths;
    int bHeld = 0;
};

cEdAnime MakeAnime(const char* szName, std::initializer_list<cFrame> frames)
{
    cEdAnime anime;
    anime.Reset();
    anime.m_strName = szName;
    anime.m_vecFrame.clear();
    for (const cFrame& f : frames) {
        cEdAnimeFrame frame;
        frame.m_nCell = f.nCell;
        frame.m_nDuration = f.nTenths;
        frame.m_bUninterruptible = f.bHeld;
        anime.m_vecFrame.push_back(frame);
    }
    return anime;
}

// The four basic motions: standing, walking, flying, flying while moving.
cEdAnimeSet MakeAnimeSet(const char* szName, std::initializer_list<cFrame> stand, std::initializer_list<cFrame> walk,
                         std::initializer_list<cFrame> fly, std::initializer_list<cFrame> flyMove)
{
    cEdAnimeSet set;
    set.Reset();
    set.m_strName = szName;
    set.m_vecAnime = {MakeAnime("立ち", stand), MakeAnime("立ち移動", walk), MakeAnime("飛行", fly),
                      MakeAnime("飛行移動", flyMove)};
    return set;
}

std::vector<cEdAnimeSet> AnimeSets()
{
    cEdAnimeSet none;
    none.Reset();
    none.m_strName = "なし";
    // The bird always flies: its flying frames are its ordinary ones (the
    // flight offset is 0).
    cEdAnimeSet bird = MakeAnimeSet("バード", {{0, 2}, {1, 2}}, {{2, 1}, {3, 1}}, {{0, 2}, {1, 2}}, {{2, 1}, {3, 1}});
    // The ghost shows its state: frames 4 on carry wings while it flies,
    // frames 8 on a halo while it is invincible.
    cEdAnimeSet ghost = MakeAnimeSet("ゴースト", {{0, 3}, {1, 3}}, {{2, 2}, {3, 2}}, {{0, 3}, {1, 3}}, {{2, 2}, {3, 2}});
    ghost.m_nCellOffsetA = 8;
    ghost.m_nCellOffsetC = 4;
    return {
        none,
        MakeAnimeSet("主人公", {{0, 6}, {1, 2}}, {{2, 1}, {3, 1}, {4, 1}, {3, 1}}, {{6, 1}}, {{6, 1}, {7, 1}}),
        MakeAnimeSet("スライム", {{0, 4}, {1, 4}}, {{2, 2}, {3, 2}}, {{0, 1}}, {{2, 1}}),
        bird,
        ghost,
    };
}

std::vector<cEdAnime> Animes()
{
    // The swing is raised before the sword comes out and swung while it is
    // out: a sword that starts its flow has no time before it, so the
    // raising is passed over and the swing is held.
    return {MakeAnime("なし", {{0, 1}}), MakeAnime("アクションA", {{0, 1}}), MakeAnime("攻撃", {{8, 1}, {9, 2, 1}})};
}

cEdSwordPart SwordStep(int nSrcX, int nOffsetY, int nAnchor)
{
    cEdSwordPart part;
    part.m_nOffsetY = nOffsetY;
    part.m_nAnchor = nAnchor;
    part.m_nSrcX = nSrcX;
    part.m_nSrcY = 0;
    part.m_nWidth = 32;
    part.m_nHeight = 32;
    part.m_nDuration = 1;
    return part;
}

std::vector<cEdSwordType> SwordTypes()
{
    cEdSwordType none;
    none.Reset();
    none.m_strName = "なし";
    cEdSwordType sword;
    sword.Reset();
    sword.m_strName = "ショートソード";
    sword.m_strFileA = SWORD_PICTURE_A;
    sword.m_strFileB = SWORD_PICTURE_B;
    // Raised above the head, swung down in front, held low in front.
    sword.m_vecPart = {SwordStep(0, 0, SWORDANCHOR_ABOVE), SwordStep(32, -8, SWORDANCHOR_FRONT),
                       SwordStep(64, 4, SWORDANCHOR_FRONT)};
    return {none, sword};
}

std::vector<cEdEffect> Effects()
{
    cEdEffect none;
    none.Reset();
    none.m_strName = "なし";
    cEdEffect hit;
    hit.Reset();
    hit.m_strName = "ヒット";
    hit.m_strFile = EFFECT_PICTURE;
    hit.m_bScalable = 1;
    hit.m_vecFrame.clear();
    for (int i = 0; i < 4; ++i) {
        cEdEffectFrame frame;
        frame.m_nCell = i;
        frame.m_nDuration = 1;
        hit.m_vecFrame.push_back(frame);
    }
    return {none, hit};
}

// An effect of the kind with the default parameters of its kind.
template <class T>
T EffectDef(const char* szName, int32_t nKind, const cParamLabel* pTable)
{
    T def;
    def.m_strName = szName;
    def.m_nKind = nKind;
    for (int i = 0; i < EFFECT_PARAMS; ++i) def.m_anParam[i] = pTable[nKind * EFFECT_PARAMS + i].m_nDefault;
    return def;
}

std::vector<cEdCharaEffect> CharaEffects()
{
    return {EffectDef<cEdCharaEffect>("なし", CHARAEFFECT_NONE, g_CharaEffectParams),
            EffectDef<cEdCharaEffect>("はじける", CHARAEFFECT_BURST, g_CharaEffectParams),
            EffectDef<cEdCharaEffect>("点滅", CHARAEFFECT_BLINK, g_CharaEffectParams)};
}

std::vector<cEdScrEffect> ScrEffects()
{
    return {EffectDef<cEdScrEffect>("なし", SCREFFECT_NONE, g_ScrEffectParams),
            EffectDef<cEdScrEffect>("地震", SCREFFECT_SHAKE_V, g_ScrEffectParams)};
}

template <class T>
T NamedFile(const char* szName, const std::string& strFile)
{
    T entry;
    entry.m_strName = szName;
    entry.m_strFile = strFile;
    return entry;
}

std::vector<cEdSound> Sounds()
{
    std::vector<cEdSound> vec = {NamedFile<cEdSound>("なし", "")};
    for (const cSoundFile& f : g_aDataSoundFiles) vec.push_back(NamedFile<cEdSound>(f.szName, f.szFile));
    return vec;
}

std::vector<cEdBgm> Bgms()
{
    const std::vector<cTune>& tunes = SampleTunes();
    std::vector<cEdBgm> vec = {NamedFile<cEdBgm>("なし", "")};
    // The scenes alternate between the Ogg and the MIDI player; the stage
    // tune is there in both.
    for (size_t i = 0; i < tunes.size(); ++i) {
        const char* szExt = i % 2 == 0 ? ".ogg" : ".mid";
        vec.push_back(NamedFile<cEdBgm>(tunes[i].szTitle, std::string("bgm\\") + tunes[i].szName + szExt));
    }
    vec.push_back(NamedFile<cEdBgm>("ステージ (MIDI)", std::string("bgm\\") + tunes.back().szName + ".mid"));
    return vec;
}

}  // namespace

void BuildSampleDatabase()
{
    cEdDatabase& db = g_Database;
    db.m_vecAnimeSet = AnimeSets();
    db.m_vecAnime = Animes();
    // No character has a picture of its own: only the empty entry 0.
    db.m_vecBmpCharaExc.assign(1, cEdBmpCharaExc());
    db.m_vecBmpCharaExc[0].m_strName = "なし";
    db.m_vecSwordType = SwordTypes();
    db.m_vecEffect = Effects();
    db.m_vecCharaEffect = CharaEffects();
    db.m_vecScrEffect = ScrEffects();
    db.m_vecPicture = {NamedFile<cEdPicture>("なし", ""), NamedFile<cEdPicture>("看板", SIGN_PICTURE)};
    db.m_vecSound = Sounds();
    db.m_vecBgm = Bgms();
}

void WriteSampleDatabase()
{
    cEdDatabase& db = g_Database;
    SaveListFile(db.m_vecAnimeSet, g_PathTable[PATH_ANIME_SET]);
    SaveListFile(db.m_vecAnime, g_PathTable[PATH_ANIME]);
    SaveListFile(db.m_vecBmpCharaExc, g_PathTable[PATH_BMP_CHARA_EXC]);
    SaveListFile(db.m_vecSwordType, g_PathTable[PATH_SWORD_TYPE]);
    SaveListFile(db.m_vecEffect, g_PathTable[PATH_EFFECT]);
    SaveListFile(db.m_vecCharaEffect, g_PathTable[PATH_CHARA_EFFECT]);
    SaveListFile(db.m_vecScrEffect, g_PathTable[PATH_SCR_EFFECT]);
    SaveListFile(db.m_vecPicture, g_PathTable[PATH_PICTURE]);
    SaveListFile(db.m_vecSound, g_PathTable[PATH_SOUND]);
    SaveListFile(db.m_vecBgm, g_PathTable[PATH_BGM]);
}
