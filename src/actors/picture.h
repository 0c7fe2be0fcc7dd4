#pragma once
// A picture of the picture command: a whole Picture.dat picture, possibly
// scaled, shown by one of five position modes for a time on one of two
// drawing layers. Its surface lives in g_SurfaceList at the picture's own
// place in the play scene's picture list.
#include <cstdint>

struct DDSURFACEDATA;

// Where a picture (or an effect of the effect command) is shown.
enum PicturePos : int {
    PICPOS_SCREEN_CENTER = 0,
    PICPOS_CHARA_CENTER = 1,
    PICPOS_HERO_CENTER = 2,
    PICPOS_SCREEN = 3,
    PICPOS_STAGE = 4,
};

// The time mode that counts a picture's frames down.
constexpr int PICTIME_FRAMES = 2;

class cPicture {
public:
    // The arguments in the order the picture command passes them; the
    // picture's size is the surface's size times nFactor per cent.
    void Init(int16_t nPicture, int nPosMode, int nBlockX, int nBlockY, int nOfsX, int nOfsY, int nPicWidth,
              int nPicHeight, int bFixPos, int nLayer, int nFactor, int nTimeMode, int nFrames, int bCountFrozen,
              int nOwner, int bIdentified, int nPicId);
    // The stage position of a picture centred on its owner (modes 1 and 2;
    // other modes leave x and y as they are).
    void SetPos(int& x, int& y);
    // The picture's place on the screen this frame (by its mode, fixed or
    // anchored); false for a mode the command does not offer.
    bool Place(int* pX, int* pY);
    // One drawn frame from the picture's surface; 1 when its time is over
    // (nothing drawn then).
    int UpdateDraw(DDSURFACEDATA* pTarget, DDSURFACEDATA* pSurface, int bFrozen);

    int16_t m_nPicture = 0;
    int m_nPosMode = 0;
    int m_nBlockX = 0;
    int m_nBlockY = 0;
    int m_nOfsX = 0;
    int m_nOfsY = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_bStretch = 0;
    int m_nLayer = 0;
    int m_nTimeMode = 0;
    int m_nOwner = 0;
    int m_nFramesLeft = 0;
    int m_bCountFrozen = 0;
    int m_bFixPos = 0;
    int m_bPosSaved = 0;
    int m_nSavedX = 0;
    int m_nSavedY = 0;
    int m_bIdentified = 0;
    int m_nPicId = 0;
    double m_dOwnerCX = 0;
    double m_dOwnerCY = 0;
};
