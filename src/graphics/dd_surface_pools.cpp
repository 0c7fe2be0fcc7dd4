/*
 * Defines the picture pools that last for the whole run; each container of surface records sits
 * beside its container of creation records, and all start empty.
 */
#include "graphics/dd_surface_pools.h"

std::vector<DDSURFACEDATA> g_CharaExcPics;
std::vector<DDSURFACEINFO> g_CharaExcPicInfos;
std::vector<DDSURFACEDATA> g_SwordPics;
std::vector<DDSURFACEINFO> g_SwordPicInfos;
std::vector<DDSURFACEDATA> g_EffectPics;
std::vector<DDSURFACEINFO> g_EffectPicInfos;
std::list<DDSURFACEDATA> g_SurfaceList;
std::list<DDSURFACEINFO> g_PicInfoList;
std::list<DDSURFACEDATA> Off_Msg;
std::list<DDSURFACEINFO> g_PicInfoList2;
std::vector<DDSURFACEDATA> g_MenuPics;
std::vector<DDSURFACEINFO> g_MenuPicInfos;
