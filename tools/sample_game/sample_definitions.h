#pragma once
// The common palette of the sample game ("data\CommonPalette.cplt4"): the
// blocks, characters and items every stage places. Entry 0 of each list is
// the fixed empty entry.
#include "data/palette.h"

enum SamplePaletteBlock : int16_t {
    PALBLOCK_GRASS = 1,
    PALBLOCK_SOIL,
    PALBLOCK_BRICK,
    PALBLOCK_BRIDGE,
    PALBLOCK_SPIKES,
    PALBLOCK_SPRING,
    PALBLOCK_STONE,
    PALBLOCK_CONVEYOR,
};
enum SamplePaletteChara : int16_t { PALCHARA_HERO = 1, PALCHARA_SLIME, PALCHARA_BIRD };
enum SamplePaletteItem : int16_t { PALITEM_COIN = 1, PALITEM_GOAL, PALITEM_HEART };

// c made a computer character of the enemies with one hit point, striking
// with nPower, worth nScore and showing the hit and defeat effects.
cEdChara EnemyOf(cEdChara c, const char* szName, int16_t nGraphic, int16_t nAnimeSet, int32_t nPower, int32_t nScore);

// Built against g_Database, which must hold the sample database.
cEdPalette BuildCommonPalette();

void WriteCommonPalette(cEdPalette& palette);
