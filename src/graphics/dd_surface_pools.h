#pragma once
// The picture pools of stage play, each a container of surface records with
// a parallel container of their creation records (element k of one belongs
// to element k of the other): the characters' own pictures (four per
// Bmp_CharaExc.dat entry), the sword pictures (four per SwordType.dat
// entry), the effect pictures (two per Effect.dat entry), the pictures that
// picture commands show, the surfaces of the message windows, and the
// pictures the front-end scenes draw their menus into. They live
// for the whole run and start empty; their owners fill and release them.
#include "graphics/dd_surface.h"

#include <list>
#include <vector>

extern std::vector<DDSURFACEDATA> g_CharaExcPics;
extern std::vector<DDSURFACEINFO> g_CharaExcPicInfos;
extern std::vector<DDSURFACEDATA> g_SwordPics;
extern std::vector<DDSURFACEINFO> g_SwordPicInfos;
extern std::vector<DDSURFACEDATA> g_EffectPics;
extern std::vector<DDSURFACEINFO> g_EffectPicInfos;
extern std::list<DDSURFACEDATA> g_SurfaceList;
extern std::list<DDSURFACEINFO> g_PicInfoList;
extern std::list<DDSURFACEDATA> Off_Msg;
extern std::list<DDSURFACEINFO> g_PicInfoList2;
extern std::vector<DDSURFACEDATA> g_MenuPics;
extern std::vector<DDSURFACEINFO> g_MenuPicInfos;
