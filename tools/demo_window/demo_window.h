#pragma once
// The frame of the drawing demos: the window thread (the caller) owns the
// SDL window and presents; a drawing thread draws each frame into the back
// buffer and hands it over, paced at 60 frames a second. Close the window
// or press Escape to end.
#include "graphics/dd_surface.h"

#include <functional>
#include <string>

struct DEMOOPTIONS {
    int bDirect3D = 1;
    int nBpp = 32;
    int bWindowed = 1;
    int nFrames = 0;  // 0: until closed
    std::string strShot;
};

struct DEMOSCENE {
    const char* szName;                 // "draw_demo"
    const char* szTitle;                // the window's title
    const char* szUsage;                // the options the demo takes
    bool bShotOption = false;           // the demo takes --shot FILE.bmp
    std::function<bool()> writePictures;  // into the demo's folder
    DDSURFACEDATA* lpPictures = nullptr;  // the picture table handed to DDInit
    DDSURFACEINFO* lpPictureInfos = nullptr;
    int nPictures = 0;
    std::function<bool()> load;          // once the display is open
    std::function<void(int)> draw;       // one frame into the back buffer
    std::function<bool(const char*)> saveShot;
    std::function<void()> release;
};

// The whole demo run; the exit status.
int RunDemo(int argc, char** argv, const DEMOSCENE& scene);
