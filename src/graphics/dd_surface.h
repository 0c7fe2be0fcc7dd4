#pragma once
// Surface records: the record every picture lives in, with the device part
// of the running back end, its creation record, creation from nothing or
// from a bitmap file, release, the parallel containers of records and
// creation records, and colour fills.
#include "graphics/dd_types.h"
#include "platform/gfx/blit_device.h"
#include "platform/gfx/device.h"

#include <list>
#include <vector>

enum DTMEMORYTYPE {
    DTMEMORYTYPE_VIDEO_RT = 0,
    DTMEMORYTYPE_SYSTEM = 1,
    DTMEMORYTYPE_VIDEO_NORT = 2,
};

// Result codes of surface creation.
enum {
    DDERR_CREATESURFACE = 4,
    DDERR_LOADIMAGE = 8,
    DDERR_SETCOLORKEY = 9,
};

struct DDSURFACEDATA;

// The 3-D device part of a record.
struct DTSURFACEDATA {
    DWORD dwID;
    platform::gfx::Surface* lpSurface;  // level 0 of the texture, or the device's back buffer
    platform::gfx::VertexBuffer* lpVB;  // one quad
    platform::gfx::Texture* lpTexture;
    platform::gfx::SurfaceDesc desc;
    int nMemType;  // DTMEMORYTYPE
    int bColorKey;
    int bRenderTarget;
    BYTE* lpPalIndex;
    // The record holding this part. Records move when the vector holding
    // them grows; their copy keeps this current, so the restore list can
    // reach a record through its part.
    DDSURFACEDATA* lpOwner;
};

// The 2-D blitter part of a record.
struct DDRAWSURFACEDATA {
    platform::gfx::BlitSurface* lpSurface;
    BYTE* lpPalIndex;
};

struct DDSURFACEDATA {
    DTSURFACEDATA* lpDT;
    DDRAWSURFACEDATA* lpDDS;
    char szName[260];
    int nWidth, nHeight;
    int nTexWidth, nTexHeight;
    char szFileName[260];
    int nDDMemType;
    int nMirrorW, nMirrorH;
    DDSURFACEDATA* lpAlias;
    int bLost;

    DDSURFACEDATA();
    DDSURFACEDATA(const DDSURFACEDATA& other);
    DDSURFACEDATA& operator=(const DDSURFACEDATA& other);

    // Gives the record the part of the running back end when it has none.
    void AllocPart();
};

struct DDSURFACEINFO {
    char szFileName[260];
    int bColorKey;
    int nDDMemType;
    int nDTMemType;
    int bAlias;
    int bPalIndex;
    int bOptional;
    int nMirrorW, nMirrorH;
    int nWidth, nHeight;

    DDSURFACEINFO();
    void Set(const char* szFile, int bColorKey, int nDDMemType, int nDTMemType, int bAlias, int bPalIndex,
             int bOptional, int nMirrorW, int nMirrorH, int nWidth, int nHeight);
};

// The 3-D parts that own device objects, in creation order (each once).
extern std::list<DTSURFACEDATA*> g_RestoreList;

bool DDCreateSurface(DDSURFACEDATA* lpSD, int nWidth, int nHeight, int bColorKey, int nDDMemType, int nDTMemType,
                     int bAlias, int bRecreate);
int DDCreateSurfaceFromFile(DDSURFACEDATA* lpSD, const char* szFileName, int bColorKey, int nBpp, int nDDMemType,
                            int nDTMemType, int bAlias, int bPalIndex, int nMirrorW, int nMirrorH, int bRecreate);
bool DDCheckSurfaceError(int nCode);

bool DDCreateSurfaceInVector(std::vector<DDSURFACEDATA>& vecSD, std::vector<DDSURFACEINFO>& vecInfo, int nWidth,
                             int nHeight, int bColorKey, int nDDMemType, int nDTMemType, int bAlias);
bool DDCreateSurfaceInList(std::list<DDSURFACEDATA>& listSD, std::list<DDSURFACEINFO>& listInfo, int nWidth,
                           int nHeight, int bColorKey, int nDDMemType, int nDTMemType, int bAlias);
bool DDInsertSurfaceInList(std::list<DDSURFACEDATA>& listSD, std::list<DDSURFACEINFO>& listInfo, unsigned nIndex,
                           int nWidth, int nHeight, int bColorKey, int nDDMemType, int nDTMemType, int bAlias);
int DDRemoveSurfaceFromList(std::list<DDSURFACEDATA>& listSD, std::list<DDSURFACEINFO>& listInfo,
                            DDSURFACEDATA* lpSD);

void DDDestroySurface(DDSURFACEDATA* lpSD);
void DDReleaseSurface(DDSURFACEDATA* lpSD);
void DDReleaseSurfaceVector(std::vector<DDSURFACEDATA>& vecSD);
void DDReleaseSurfaceList(std::list<DDSURFACEDATA>& listSD);
void DDGetAlias(DDSURFACEDATA** lplpSD);
// Whether the record holds a picture to draw from on the running back end:
// the device's surface (its alias's on the device way), or the blitter's.
// A released record keeps its sizes, so only this tells a picture that
// failed to load from one that is there.
bool DDHasSurface(const DDSURFACEDATA* lpSD);
int DDReloadSurface(DDSURFACEDATA* lpSD, int nBpp);

void DDRoundTextureSize(int* lpWidth, int* lpHeight);
int DDCheckTextureSize(unsigned nWidth, unsigned nHeight);

int DDFillRect(DDSURFACEDATA* lpSD, int x, int y, int w, int h, DWORD dwPalNum);
int DDFillSurface(DDSURFACEDATA* lpSD, DWORD dwPalNum);
int DDFillRectColor(DDSURFACEDATA* lpSD, int x, int y, int w, int h, DWORD dwColor);
int DDFillSurfaceColor(DDSURFACEDATA* lpSD, DWORD dwColor);
