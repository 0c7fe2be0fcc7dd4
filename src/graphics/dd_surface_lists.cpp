/*
 * Adds surface records, with their creation records, to a pair of parallel containers, and removes
 * or releases them. Each add puts in an empty record and a creation record from MakeInfo, then
 * creates the surface in place with bRecreate 0. Removal walks both containers in step so that the
 * pair stays aligned.
 */
#include "graphics/dd_surface.h"

#include <iterator>

namespace {

// Only the colour key, the two memory types and the alias flag are set; the file name, mirror and
// size fields keep their zero defaults.
DDSURFACEINFO MakeInfo(int bColorKey, int nDDMemType, int nDTMemType, int bAlias)
{
    DDSURFACEINFO info;
    info.bColorKey = bColorKey;
    info.nDDMemType = nDDMemType;
    info.nDTMemType = nDTMemType;
    info.bAlias = bAlias;
    return info;
}

}  // namespace

bool DDCreateSurfaceInVector(std::vector<DDSURFACEDATA>& vecSD, std::vector<DDSURFACEINFO>& vecInfo, int nWidth,
                             int nHeight, int bColorKey, int nDDMemType, int nDTMemType, int bAlias)
{
    // emplace_back may move the earlier records, and their copy constructor repoints each part's
    // lpOwner. A failed creation still leaves both new elements in their containers.
    vecSD.emplace_back();
    vecInfo.push_back(MakeInfo(bColorKey, nDDMemType, nDTMemType, bAlias));
    return DDCreateSurface(&vecSD.back(), nWidth, nHeight, bColorKey, nDDMemType, nDTMemType, bAlias, 0);
}

bool DDCreateSurfaceInList(std::list<DDSURFACEDATA>& listSD, std::list<DDSURFACEINFO>& listInfo, int nWidth,
                           int nHeight, int bColorKey, int nDDMemType, int nDTMemType, int bAlias)
{
    listSD.emplace_back();
    listInfo.push_back(MakeInfo(bColorKey, nDDMemType, nDTMemType, bAlias));
    return DDCreateSurface(&listSD.back(), nWidth, nHeight, bColorKey, nDDMemType, nDTMemType, bAlias, 0);
}

bool DDInsertSurfaceInList(std::list<DDSURFACEDATA>& listSD, std::list<DDSURFACEINFO>& listInfo, unsigned nIndex,
                           int nWidth, int nHeight, int bColorKey, int nDDMemType, int nDTMemType, int bAlias)
{
    // An index at or past the end appends, exactly as DDCreateSurfaceInList does.
    if (nIndex >= listSD.size()) {
        return DDCreateSurfaceInList(listSD, listInfo, nWidth, nHeight, bColorKey, nDDMemType, nDTMemType, bAlias);
    }
    auto itSD = listSD.emplace(std::next(listSD.begin(), nIndex));
    // The creation records run parallel; a shorter list takes the new one at its end.
    auto itInfo = nIndex < listInfo.size() ? std::next(listInfo.begin(), nIndex) : listInfo.end();
    listInfo.insert(itInfo, MakeInfo(bColorKey, nDDMemType, nDTMemType, bAlias));
    return DDCreateSurface(&*itSD, nWidth, nHeight, bColorKey, nDDMemType, nDTMemType, bAlias, 0);
}

int DDRemoveSurfaceFromList(std::list<DDSURFACEDATA>& listSD, std::list<DDSURFACEINFO>& listInfo,
                            DDSURFACEDATA* lpSD)
{
    // itInfo advances with it, so the creation record at the same position is the one erased; if
    // listInfo is shorter, nothing is erased from it. Returns 1 when lpSD is found and 0 when it
    // is not an element of listSD.
    auto itInfo = listInfo.begin();
    for (auto it = listSD.begin(); it != listSD.end(); ++it) {
        if (&*it == lpSD) {
            DDReleaseSurface(lpSD);
            listSD.erase(it);
            if (itInfo != listInfo.end()) listInfo.erase(itInfo);
            return 1;
        }
        if (itInfo != listInfo.end()) ++itInfo;
    }
    return 0;
}

void DDReleaseSurfaceVector(std::vector<DDSURFACEDATA>& vecSD)
{
    // Parts are freed, but the records stay in the container with their sizes, and DDHasSurface
    // then reports false for them.
    for (DDSURFACEDATA& sd : vecSD) DDReleaseSurface(&sd);
}

void DDReleaseSurfaceList(std::list<DDSURFACEDATA>& listSD)
{
    for (DDSURFACEDATA& sd : listSD) DDReleaseSurface(&sd);
}
