/*
 * Builds and writes the common palette of blocks, characters and items that every stage places.
 * Each list starts with a reset empty entry 0, then the entries in the order the SamplePalette
 * enums number them. Characters from the solid-object, shooter and state files and items from the
 * item file are appended after those, so the append order fixes the indices their own enums count
 * on. The helpers set only the fields they name and leave the rest as a default-constructed entry
 * holds them. BuildCommonPalette uses the sample database, which must already be in g_Database.
 */
#include "sample_definitions.h"

#include "data/path_table.h"
#include "game_files.h"
#include "sample_chara_states.h"
#include "sample_flows.h"
#include "sample_items.h"
#include "sample_names.h"
#include "sample_shots.h"
#include "sample_solid_objects.h"

namespace {

// With no action given, the block has no action and value 0, so only collision and graphic matter.
cEdBlock Block(const char* szName, int16_t nGraphic, uint8_t nCollision, uint8_t nAction = BLOCKACT_NONE,
               int32_t nValue = 0)
{
    cEdBlock b;
    b.m_strName = szName;
    b.m_nGraphic = nGraphic;
    b.m_nGraphicKind = GRAPHIC_BLOCK;
    b.m_nCollision = nCollision;
    b.m_nAction = nAction;
    b.m_nActionValue = nValue;
    return b;
}

// No Reset here: every field not set below stays at the default-constructed value.
cEdChara Chara(const char* szName, int16_t nGraphic, int16_t nAnimeSet)
{
    cEdChara c;
    c.m_strName = szName;
    c.m_nGraphic = nGraphic;
    c.m_nGraphicKind = GRAPHIC_CHARA;
    c.m_nAnimeSet = nAnimeSet;
    // Characters face the way they move.
    c.m_bFixedFacing = 0;
    return c;
}

// Player-controlled on input 0, on side 0 against the enemies' side 1, with 3 hit points and power
// 1.
cEdChara Hero()
{
    cEdChara c = Chara("主人公", CHARAGFX_HERO, ANIMESET_HERO);
    c.m_nControl = CONTROL_PLAYER;
    c.m_nInputNo = 0;
    c.m_nSide = 0;
    c.m_nFacing = 1;
    c.m_nMaxHp = 3;
    c.m_nPower = 1;
    c.m_nHitEffect = EFFECT_HIT;
    c.m_nDeathEffect = CHARAEFFECT_DEFEAT;
    c.m_vecFlow = HeroFlows();
    return c;
}

cEdChara Enemy(const char* szName, int16_t nGraphic, int16_t nAnimeSet, int32_t nScore)
{
    // Chara already sets name, graphic and anime set; EnemyOf sets them again together with the
    // enemy fields, striking with power 1.
    return EnemyOf(Chara(szName, nGraphic, nAnimeSet), szName, nGraphic, nAnimeSet, 1, nScore);
}

cEdItem Item(const char* szName, int16_t nGraphic, int16_t nSound, std::vector<cEdCommand> commands)
{
    cEdItem item;
    item.m_strName = szName;
    item.m_nGraphic = nGraphic;
    item.m_nGraphicKind = GRAPHIC_ITEM;
    // Each item is taken once, playing nSound and running its commands.
    item.m_nPickUp = PICKUP_ONCE;
    item.m_nSound = nSound;
    item.m_vecCommand = std::move(commands);
    return item;
}

template <class T>
T EmptyEntry()
{
    T entry;
    entry.Reset();
    return entry;
}

}  // namespace

// Overwrites every field it names on c, so a caller can start from any character: Harmless passes
// a reset one and Enemy passes one built by Chara.
cEdChara EnemyOf(cEdChara c, const char* szName, int16_t nGraphic, int16_t nAnimeSet, int32_t nPower, int32_t nScore)
{
    c.m_strName = szName;
    c.m_nGraphic = nGraphic;
    c.m_nGraphicKind = GRAPHIC_CHARA;
    c.m_nAnimeSet = nAnimeSet;
    c.m_nControl = CONTROL_COMPUTER;
    c.m_nSide = 1;
    c.m_nMaxHp = 1;
    c.m_nPower = nPower;
    c.m_nGetScore = nScore;
    c.m_nHitEffect = EFFECT_HIT;
    c.m_nDeathEffect = CHARAEFFECT_DEFEAT;
    return c;
}

cEdPalette BuildCommonPalette()
{
    cEdPalette palette;
    // Indices 1 to 8 follow SamplePaletteBlock, from PALBLOCK_GRASS to PALBLOCK_CONVEYOR.
    palette.m_vecBlock = {
        EmptyEntry<cEdBlock>(),
        Block("草地", BLOCKGFX_GRASS, BLOCK_SOLID),
        Block("土", BLOCKGFX_SOIL, BLOCK_SOLID),
        Block("レンガ", BLOCKGFX_BRICK, BLOCK_SOLID),
        Block("橋", BLOCKGFX_BRIDGE, BLOCK_SOLID),
        Block("トゲ", BLOCKGFX_SPIKES, BLOCK_FATAL),
        // Throws the hero six blocks high (the height is in half-blocks).
        Block("ジャンプ台", BLOCKGFX_SPRING, BLOCK_SOLID, BLOCKACT_JUMP, 12),
        Block("石", BLOCKGFX_STONE, BLOCK_SOLID),
        // A conveyor: carries the hero to the right at 2 pixels a frame.
        Block("ベルト", BLOCKGFX_CONVEYOR, BLOCK_SOLID, BLOCKACT_MOVE_RIGHT, 20),
    };
    cEdChara slime = Enemy("スライム", CHARAGFX_SLIME, ANIMESET_SLIME, 100);
    slime.m_vecFlow = SlimeFlows();
    cEdChara bird = Enemy("バード", CHARAGFX_BIRD, ANIMESET_BIRD, 200);
    bird.m_nFlying = 1;
    bird.m_vecFlow = BirdFlows();
    // Entries 1 to 3 are PALCHARA_HERO, PALCHARA_SLIME and PALCHARA_BIRD. Solid objects, then
    // shooters, then state characters follow in that order; the state characters begin right after
    // PALCHARA_CRATE.
    palette.m_vecChara = {EmptyEntry<cEdChara>(), Hero(), slime, bird};
    AddSolidObjectCharas(palette);
    for (const cEdChara& c : ShooterCharas()) palette.m_vecChara.push_back(c);
    AddStateCharas(palette);
    palette.m_vecItem = {
        EmptyEntry<cEdItem>(),
        Item("コイン", ITEMGFX_COIN, SOUND_COIN, ScoreCommands(50)),
        Item("ゴール", ITEMGFX_GOAL, SOUND_GOAL, GoalCommands()),
        Item("ハート", ITEMGFX_HEART, SOUND_HEART, HealCommands(1)),
    };
    // Further items come after the heart at index 3.
    AppendItemDefinitions(palette);
    return palette;
}

// Saved to the common palette path of the path table; nothing here changes the palette.
void WriteCommonPalette(cEdPalette& palette) { SaveRecordFile(palette, g_PathTable[PATH_COMMON_PALETTE]); }
