/*
 * Defines the pool of menu screen pictures and their surface records.
 */
#include "frontend/menu_pictures.h"

std::vector<DDSURFACEDATA> g_MenuPics;
std::vector<DDSURFACEINFO> g_MenuPicInfos;
