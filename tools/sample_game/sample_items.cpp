/*
 * Adds the sample's extra items and writes a stage to try them. AppendItemDefinitions pushes the
 * extra life and then the thorn onto the common palette's items, in the order that the header's
 * PALITEM_ONEUP and PALITEM_THORN numbers expect. WriteItemStage builds its stage from
 * c_vecItemRows and saves it, and ItemStageRows hands out those same rows.
 */
#include "sample_items.h"

#include "core/data_version.h"
#include "core/format.h"
#include "data/path_table.h"
#include "game_files.h"
#include "sample_flows.h"
#include "sample_names.h"
#include "sample_stages.h"

namespace {

// Fills only the name, sheet, graphic, pick-up kind and commands; callers set anything else, such
// as scale or sound, on the copy it returns.
cEdItem ExtraItem(const char* szName, uint8_t nSheet, int16_t nGraphic, uint8_t nPickUp, std::vector<cEdCommand> commands)
{
    cEdItem item;
    item.m_strName = szName;
    item.m_nGraphicKind = nSheet;
    item.m_nGraphic = nGraphic;
    item.m_nPickUp = nPickUp;
    item.m_vecCommand = std::move(commands);
    return item;
}

// Legend as the stages': "x" a thorn, "+" a heart, "o" a coin, "1" an extra
// life, "G" the goal.
const std::vector<const char*> c_vecItemRows = {
    "..............................",
    "..............................",
    "..............................",
    "..............................",
    "..............................",
    "..............................",
    "..............................",
    "..............................",
    "..............................",
    "..............................",
    "..............................",
    "..............................",
    ".H..x..+..o.o..1.........G....",
    "##############################",
    "%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%",
};

}  // namespace

void AppendItemDefinitions(cEdPalette& palette)
{
    // A big heart: one life more.
    cEdItem oneUp = ExtraItem("1UP", GRAPHIC_ITEM, ITEMGFX_HEART, PICKUP_ONCE, LivesCommands(1));
    oneUp.m_nScale = 2;
    oneUp.m_nSound = SOUND_HEART;
    palette.m_vecItem.push_back(oneUp);
    // Spikes lying loose: they hurt again each time the hero steps onto them.
    cEdItem thorn = ExtraItem("トゲ", GRAPHIC_BLOCK, BLOCKGFX_SPIKES, PICKUP_ALWAYS, HealCommands(-1));
    thorn.m_bPopup = 0;
    palette.m_vecItem.push_back(thorn);
}

const std::vector<const char*>& ItemStageRows() { return c_vecItemRows; }

void WriteItemStage()
{
    const cStageLayout layout{STAGESET_FREE, 0, 0, "アイテムの部屋", BGM_STAGE, 0, c_vecItemRows};
    cEdStage stage = BuildStage(layout);
    std::string strPath = "data\\stg4\\Items.";
    // Appends the stage extension and the data version: an extension of stg4 and a version of 844
    // give "data\stg4\Items.stg4_844".
    AppendFormat(strPath, "%s_%d", g_ExtTable[EXT_STG4].c_str(), g_nDataVersion);
    SaveRecordFile(stage, strPath);
}
