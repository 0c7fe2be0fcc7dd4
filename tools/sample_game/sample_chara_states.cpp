/*
 * Builds five characters that do no harm, to show flying, invincibility, an animated tint and
 * slanted flock placement, plus the stage that places them. Harmless starts each from a reset
 * character run through EnemyOf with power 0 and score 100, then gives it its flows.
 * AddStateCharas appends the five in exactly the order of the PALCHARA_GHOST_FLYING to
 * PALCHARA_LONE_BIRD enum, so the push order fixes their palette indices. WriteStateStage turns
 * the fixed layout into a stage and saves it under the "Charas" stage path.
 */
#include "sample_chara_states.h"

#include "game_files.h"
#include "sample_definitions.h"
#include "sample_flows.h"
#include "sample_names.h"

namespace {

// Same numbering as the move directions in sample_flows.h: 2 left, 3 right, 6 up, 7 down.
enum : uint8_t { DIR_LEFT = 2, DIR_RIGHT = 3, DIR_UP = 6, DIR_DOWN = 7 };

// The colour pair of the animated colours the tinted ghost takes.
constexpr uint8_t TINT_INDEX = 2;

cEdChara Harmless(const char* szName, int16_t nGraphic, int16_t nAnimeSet, std::vector<cEdFlow> flows)
{
    cEdChara fresh;
    fresh.Reset();
    // Power 0 is passed, so touching these characters strikes with no power.
    cEdChara c = EnemyOf(fresh, szName, nGraphic, nAnimeSet, 0, 100);
    // Characters face the way they move.
    c.m_bFixedFacing = 0;
    c.m_vecFlow = std::move(flows);
    return c;
}

// A bird flying up at 30 degrees from straight up for a second, then back.
cEdChara SlantBird(const char* szName, uint8_t nFacing, uint8_t nMore)
{
    // Up at 30 degrees for 10 tenths (one second) at 15 tenths of a pixel a frame, that is 1.5
    // pixels, then down the same way.
    cEdChara c = Harmless(szName, CHARAGFX_BIRD, ANIMESET_BIRD, SlantFlows(DIR_UP, DIR_DOWN, 30, 15, 10));
    c.m_nFlying = 1;
    c.m_nFacing = nFacing;
    // The flock entry passes 2 here and the lone bird passes 0.
    c.m_nProp6 = nMore;
    // The members follow 40 pixels apart, on the other side when mirrored.
    c.m_nGroupStepX = 40;
    c.m_bMirrorX = 1;
    return c;
}

const cStageLayout c_StateStage = {
    STAGESET_FREE, 0, 0, "キャラの状態", BGM_STAGE, 0,
    {
        "........................................",
        "........................................",
        "........................................",
        "...f..........l.........................",
        "........................................",
        "........................................",
        "..........g.............................",
        "........................................",
        "........................................",
        "......k.......t.........................",
        "....=====...=====.......................",
        "........................................",
        ".H..................................G...",
        "########################################",
        "%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%",
    }};

}  // namespace

void AddStateCharas(cEdPalette& palette)
{
    cEdChara flying = Harmless("ゴースト飛行", CHARAGFX_GHOST, ANIMESET_GHOST, BackAndForthFlows(DIR_LEFT, DIR_RIGHT, 15, 20));
    flying.m_nFlying = 1;
    cEdChara guard = Harmless("ゴースト無敵", CHARAGFX_GHOST, ANIMESET_GHOST, SlimeFlows());
    guard.m_nInvincible = 1;
    // Copied after invincibility is set, so the tinted ghost is invincible too and differs only in
    // name and m_nProp18b.
    cEdChara tinted = guard;
    tinted.m_strName = "ゴースト無敵色";
    tinted.m_nProp18b = TINT_INDEX;
    // This order must match the SampleStateChara enum, or stages would place the wrong character.
    palette.m_vecChara.push_back(flying);
    palette.m_vecChara.push_back(guard);
    palette.m_vecChara.push_back(tinted);
    // The flock is placed with facing 0 and the lone bird with facing 1.
    palette.m_vecChara.push_back(SlantBird("バード編隊", 0, 2));
    palette.m_vecChara.push_back(SlantBird("バード右向き", 1, 0));
}

const cStageLayout& StateStageLayout() { return c_StateStage; }

std::string StateStagePath() { return NamedStageFilePath("Charas"); }

void WriteStateStage()
{
    cEdStage stage = BuildStage(c_StateStage);
    SaveRecordFile(stage, StateStagePath());
}
