// The objects of a new attempt: the block grid, the hero, the placed
// characters and items, and the objects of the play screen.
#include "graphics/dd_surface.h"
#include "graphics/dd_surface_pools.h"
#include "stage/play_scene.h"

void cPlayScene::ClearObjects() {}

void cPlayScene::ApplyCarryOverToPlayer() {}

void cPlayScene::BuildBlockGrid() {}

void cPlayScene::PlacePlayer() {}

void cPlayScene::CenterCamera()
{
    m_ScrollX.Clamp();
    m_ScrollY.Clamp();
}

void cPlayScene::PlaceDefinitions() {}

void cPlayScene::FillFactionLists() {}

void cPlayScene::ClearScreenObjects()
{
    // The picture command's surfaces and the message windows' surfaces.
    DDReleaseSurfaceList(g_SurfaceList);
    g_SurfaceList.clear();
    g_PicInfoList.clear();
    DDReleaseSurfaceList(Off_Msg);
    Off_Msg.clear();
    g_PicInfoList2.clear();
}

void cPlayScene::RunStartFlows() {}
