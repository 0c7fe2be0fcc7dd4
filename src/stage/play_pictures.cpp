// The picture sets named by the game's database: the characters' own
// pictures, the sword pictures and the effect pictures. Each file is loaded
// into a group of records (mirrored copies and copies in the other memory
// kind) so the drawing code picks a copy by index arithmetic alone.
#include "core/report_log.h"
#include "data/database.h"
#include "graphics/dd_display.h"
#include "graphics/dd_surface_pools.h"
#include "stage/play_scene.h"

namespace {

// One record of an entry's group: its file, memory kind, the record it
// shares its image with under the device back end (-1: its own) and its
// mirror cell width.
struct cPicRecord {
    const char* szFile;
    int nDDMemType;
    int nShares;
    int nMirrorW;
};

// Appends one entry's group and creates its surfaces, last record first;
// then links the records that share an image.
void LoadGroup(std::vector<DDSURFACEDATA>& vecSD, std::vector<DDSURFACEINFO>& vecInfo,
               const std::vector<cPicRecord>& group, int bOptional, const char* szFailFormat)
{
    const size_t nBase = vecSD.size();
    const int bDevice = g_lpDTCon ? 1 : 0;
    for (const cPicRecord& rec : group) {
        DDSURFACEINFO info;
        info.Set(rec.szFile, 1, rec.nDDMemType, 0, rec.nShares >= 0 ? bDevice : 0, 0, bOptional, rec.nMirrorW, 0, 0,
                 0);
        vecInfo.push_back(info);
        vecSD.emplace_back();
    }
    for (size_t k = group.size(); k-- > 0;) {
        const DDSURFACEINFO& info = vecInfo[nBase + k];
        const int nCode = DDCreateSurfaceFromFile(&vecSD[nBase + k], info.szFileName, 1, g_nBpp, info.nDDMemType,
                                                  info.nDTMemType, info.bAlias, info.bPalIndex, info.nMirrorW,
                                                  info.nMirrorH, 0);
        if (!DDCheckSurfaceError(nCode)) WriteDebugLogF(szFailFormat, info.szFileName);
    }
    for (size_t k = 0; k < group.size(); ++k) {
        if (group[k].nShares >= 0) vecSD[nBase + k].lpAlias = &vecSD[nBase + static_cast<size_t>(group[k].nShares)];
    }
}

void ResetSet(std::vector<DDSURFACEDATA>& vecSD, std::vector<DDSURFACEINFO>& vecInfo, size_t nRecords)
{
    DDReleaseSurfaceVector(vecSD);
    vecSD.clear();
    vecInfo.clear();
    // Aliases point into the vector, so it must never grow while loading.
    vecSD.reserve(nRecords);
    vecInfo.reserve(nRecords);
}

}  // namespace

void cPlayScene::LoadCharaBitmaps()
{
    const auto& list = g_Database.m_vecBmpCharaExc;
    ResetSet(g_CharaExcPics, g_CharaExcPicInfos, list.empty() ? 0 : 4 * (list.size() - 1));
    for (size_t g = 1; g < list.size(); ++g) {
        const char* szFile = list[g].m_strFile.c_str();
        const int c = list[g].GetCellSize();
        LoadGroup(g_CharaExcPics, g_CharaExcPicInfos, {{szFile, 0, -1, 0}, {szFile, 0, 0, c}, {szFile, 1, 0, 0},
                                                       {szFile, 1, 0, c}},
                  0, "専用bmp %s 読み込み失敗！");
    }
}

void cPlayScene::LoadSwordImages()
{
    const auto& list = g_Database.m_vecSwordType;
    ResetSet(g_SwordPics, g_SwordPicInfos, 4 * list.size());
    for (const cEdSwordType& t : list) {
        const char* szA = t.m_strFileA.c_str();
        const char* szB = t.m_strFileB.c_str();
        LoadGroup(g_SwordPics, g_SwordPicInfos, {{szA, 0, -1, 0}, {szB, 0, -1, 0}, {szA, 1, 0, 0}, {szB, 1, 1, 0}}, 0,
                  "ソード %s 読み込み失敗！");
    }
}

void cPlayScene::LoadEffectImages()
{
    const auto& list = g_Database.m_vecEffect;
    ResetSet(g_EffectPics, g_EffectPicInfos, list.empty() ? 0 : 2 * (list.size() - 1));
    for (size_t n = 1; n < list.size(); ++n) {
        const char* szFile = list[n].m_strFile.c_str();
        LoadGroup(g_EffectPics, g_EffectPicInfos, {{szFile, 0, -1, 0}, {szFile, 1, 0, 0}}, 1,
                  "エフェクト %s 読み込み失敗！");
    }
}

void cPlayScene::LoadPlayPictures()
{
    LoadCharaBitmaps();
    LoadSwordImages();
    LoadEffectImages();
}
