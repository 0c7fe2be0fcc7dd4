#include "sample_solid_objects.h"

#include "core/data_version.h"
#include "data/path_table.h"
#include "game_files.h"
#include "sample_flows.h"
#include "sample_names.h"

namespace {

enum : uint8_t { DIR_LEFT = 2, DIR_RIGHT = 3, DIR_UP = 6, DIR_DOWN = 7 };

// A block character drawn with a block's picture: it flies (passing through
// the map's blocks), cannot be hurt and does no harm by touch.
cEdChara SolidChara(const char* szName, int16_t nBlockGraphic, std::vector<cEdFlow> flows)
{
    cEdChara c;
    c.Reset();
    c.m_strName = szName;
    c.m_nGraphic = nBlockGraphic;
    c.m_nGraphicKind = GRAPHIC_BLOCK;
    c.m_nControl = CONTROL_COMPUTER;
    c.m_bNoHitBox = 1;
    c.m_nFlying = 1;
    c.m_nInvincible = 1;
    c.m_nPower = 0;
    c.m_vecFlow = std::move(flows);
    return c;
}

const cStageLayout c_LiftStage = {
    STAGESET_FREE, 0, 0, "リフトとプレス", BGM_STAGE, 0,
    {
        "........................................",
        "........................................",
        "........................................",
        "........................................",
        "........................................",
        "........................................",
        "........................................",
        "........................dd..............",
        "........................................",
        "........................................",
        "........................................",
        ".H......................................",
        ".PP.....................uu..........G...",
        "###.........############################",
        "%%%^^^^^^^^^%%%%%%%%%%%%%%%%%%%%%%%%%%%%",
    }};

}  // namespace

void AddSolidObjectCharas(cEdPalette& palette)
{
    // The lift crosses the nine cells of the pit in 2.4 seconds at 2 pixels
    // a frame; the jaws close 90 pixels each in 1.5 seconds and open again.
    palette.m_vecChara.push_back(SolidChara("リフト", BLOCKGFX_BRICK, BackAndForthFlows(DIR_RIGHT, DIR_LEFT, 20, 24)));
    palette.m_vecChara.push_back(SolidChara("プレス上", BLOCKGFX_STONE, BackAndForthFlows(DIR_DOWN, DIR_UP, 10, 15)));
    palette.m_vecChara.push_back(SolidChara("プレス下", BLOCKGFX_STONE, BackAndForthFlows(DIR_UP, DIR_DOWN, 10, 15)));
}

const cStageLayout& LiftStageLayout() { return c_LiftStage; }

std::string LiftStagePath()
{ return NamedStageFilePath("Lifts"); }

void WriteLiftStage()
{
    cEdStage stage = BuildStage(c_LiftStage);
    SaveRecordFile(stage, LiftStagePath());
}
