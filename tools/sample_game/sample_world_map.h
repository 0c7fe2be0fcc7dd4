#pragma once
// The world map of story mode ("data\WorldMap.dat"): an island of grass,
// forest and mountains with a road across a river, and one node for each
// story world. A world's node opens once the world before it is cleared;
// until then it is a wall the walker cannot pass.
#include "data/world_map.h"

// The map-chip cells of the tile kinds, in the order of the map chip picture.
enum SampleMapChip : int32_t {
    CHIP_GRASS = 0,
    CHIP_ROAD,
    CHIP_SEA,
    CHIP_FOREST,
    CHIP_MOUNTAIN,
    CHIP_BRIDGE,
    CHIP_SAND,
    CHIP_COUNT
};
// Rows of the node icons in the world event picture.
constexpr int WORLD_ICON_ROWS = 3;

cEdWorldMap BuildWorldMap();
void WriteWorldMap();
