/*
 * Builds, copies and assigns surface records and creation records. A copy shares the other
 * record's parts by pointer and makes the 3-D part point back at the copy, which lets records live
 * in vectors that reallocate.
 */
#include "graphics/dd_display.h"
#include "graphics/dd_surface.h"

#include <cstring>

DDSURFACEDATA::DDSURFACEDATA()
    : lpDT(nullptr), lpDDS(nullptr), szName(), nWidth(0), nHeight(0), nTexWidth(0), nTexHeight(0), szFileName(),
      nDDMemType(0), nMirrorW(0), nMirrorH(0), lpAlias(nullptr), bLost(0)
{
}

// The copy starts from the zeroed default, so the assignment's self-check and lpOwner update act
// on a defined object.
DDSURFACEDATA::DDSURFACEDATA(const DDSURFACEDATA& other) : DDSURFACEDATA() { *this = other; }

DDSURFACEDATA& DDSURFACEDATA::operator=(const DDSURFACEDATA& other)
{
    if (this == &other) return *this;
    lpDT = other.lpDT;
    lpDDS = other.lpDDS;
    std::memcpy(szName, other.szName, sizeof(szName));
    nWidth = other.nWidth;
    nHeight = other.nHeight;
    nTexWidth = other.nTexWidth;
    nTexHeight = other.nTexHeight;
    std::memcpy(szFileName, other.szFileName, sizeof(szFileName));
    nDDMemType = other.nDDMemType;
    nMirrorW = other.nMirrorW;
    nMirrorH = other.nMirrorH;
    lpAlias = other.lpAlias;
    bLost = other.bLost;
    // From here on the part's lpOwner names the newest copy, while the source record still holds
    // the same part pointer.
    if (lpDT) lpDT->lpOwner = this;
    return *this;
}

void DDSURFACEDATA::AllocPart()
{
    // Only the part for the running back end is made; an existing part is kept, and the other part
    // is left as it was.
    if (g_bDirect3D) {
        if (!lpDT) {
            lpDT = new DTSURFACEDATA{};
            lpDT->lpOwner = this;
        }
    } else if (!lpDDS) {
        lpDDS = new DDRAWSURFACEDATA{};
    }
}

DDSURFACEINFO::DDSURFACEINFO()
    : szFileName(), bColorKey(0), nDDMemType(0), nDTMemType(0), bAlias(0), bPalIndex(0), bOptional(0), nMirrorW(0),
      nMirrorH(0), nWidth(0), nHeight(0)
{
}

void DDSURFACEINFO::Set(const char* szFile, int bKey, int nDDMem, int nDTMem, int bAliasRow, int bPalIdx,
                        int bOpt, int nMirW, int nMirH, int nW, int nH)
{
    std::memset(szFileName, 0, sizeof(szFileName));
    // The file name is zero-filled and cut at 259 characters, so it always ends in a zero.
    if (szFile) std::strncpy(szFileName, szFile, sizeof(szFileName) - 1);
    bColorKey = bKey;
    nDDMemType = nDDMem;
    nDTMemType = nDTMem;
    bAlias = bAliasRow;
    bPalIndex = bPalIdx;
    bOptional = bOpt;
    nMirrorW = nMirW;
    nMirrorH = nMirH;
    nWidth = nW;
    nHeight = nH;
}
