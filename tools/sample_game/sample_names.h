#pragma once
// The names and numbers the parts of the sample game share: the files the
// records point at, and the database entries the definitions use.

// Database entries the definitions name (index 0 of every list is the empty
// choice). The database holds a few more entries that nothing places yet: a
// blinking character effect, a quaking screen effect and a signpost picture.
enum SampleAnimeSet : int { ANIMESET_HERO = 1, ANIMESET_SLIME = 2, ANIMESET_BIRD = 3, ANIMESET_GHOST = 4 };
enum SampleAnime : int { ANIME_SWING = 2 };
enum SampleSword : int { SWORD_SHORT = 1 };
enum SampleEffect : int { EFFECT_HIT = 1 };
enum SampleCharaEffect : int { CHARAEFFECT_DEFEAT = 1 };
enum SampleSound : int { SOUND_JUMP = 1, SOUND_COIN, SOUND_GOAL, SOUND_SWORD, SOUND_HEART };
enum SampleBgm : int {
    BGM_TITLE = 1,
    BGM_WORLDMAP,
    BGM_CHALLENGE,
    BGM_OPTION,
    BGM_STAGE,
    BGM_STAGE_MIDI,
};

// Cells of the block, character and item sheets (graphic numbers).
enum SampleBlockGraphic : int {
    BLOCKGFX_GRASS = 1,
    BLOCKGFX_SOIL,
    BLOCKGFX_BRICK,
    BLOCKGFX_BRIDGE,
    BLOCKGFX_SPIKES,
    BLOCKGFX_SPRING,
    BLOCKGFX_STONE,
    BLOCKGFX_CONVEYOR,
};
enum SampleCharaGraphic : int { CHARAGFX_HERO = 1, CHARAGFX_SLIME = 2, CHARAGFX_BIRD = 3, CHARAGFX_GHOST = 4 };
enum SampleItemGraphic : int { ITEMGFX_COIN = 1, ITEMGFX_GOAL = 2, ITEMGFX_HEART = 3 };
enum SampleShotGraphic : int { SHOTGFX_BALL = 1, SHOTGFX_STAR = 2 };

// Pictures of the database entries and of the stages' background.
constexpr const char* SWORD_PICTURE_A = "bmp\\sword\\Sword_L.bmp";
constexpr const char* SWORD_PICTURE_B = "bmp\\sword\\Sword_R.bmp";
constexpr const char* EFFECT_PICTURE = "bmp\\effect\\Hit.bmp";
constexpr const char* SIGN_PICTURE = "bmp\\picture\\Sign.bmp";
constexpr const char* HILLS_PICTURE = "bmp\\back\\Hills.bmp";
constexpr const char* WORLD_BACK_PICTURE = "bmp\\WorldBack.bmp";
