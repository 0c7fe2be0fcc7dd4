// The picture command: a Picture.dat picture shown, re-shown in place or
// erased by its ID, or every picture erased; one that stops the game is
// waited for and then goes again. The picture list, the picture surfaces
// and their creation records always keep the same length and order.
#include "actors/cmd_executors.h"
#include "actors/cmd_show_params.h"
#include "actors/player_chara.h"
#include "core/main_window_link.h"
#include "core/message_box.h"
#include "core/report_log.h"
#include "data/database.h"
#include "data/system_record.h"
#include "graphics/dd_display.h"
#include "graphics/dd_surface_pools.h"
#include "shell/system_ini.h"
#include "stage/play_scene.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

enum PictureParam : int {
    PICP_PICTURE = 0,
    PICP_POS = 1,
    PICP_BLOCK_X = 2,
    PICP_BLOCK_Y = 3,
    PICP_OFS_X = 4,
    PICP_OFS_Y = 5,
    PICP_LAYER = 6,
    PICP_SIZE = 7,
    PICP_TIME_MODE = 8,
    PICP_TIME = 9,
    PICP_STOP_GAME = 10,
    PICP_FIX_POS = 11,
    PICP_IDENTIFIED = 12,
    PICP_ID = 13,
    PICP_ONE_FRAME = 14,
};

constexpr int FRAMES_PER_TENTH = 6;
constexpr int FULL_SIZE = 100;
// Below this share of free video memory the blitter loads pictures into
// system memory.
constexpr int VIDEO_FREE_PERCENT = 19;
constexpr int PICTIME_UNTIL_KEY = 0;

// The blitter's memory kind of a picture: video memory for pictures drawn
// at their size (or stretched by the video memory) while there is room.
int PictureMemoryKind(int nSize)
{
    if (!g_lpDDCon || !(nSize == FULL_SIZE || g_SystemIni.m_nDDVideoStretch)) return g_lpDDCon ? 1 : 0;
    int nTotal = 0, nFree = 0;
    GetVideoMemoryMB(&nTotal, &nFree);
    return nTotal == 0 || int64_t{nFree} * 100 > int64_t{nTotal} * VIDEO_FREE_PERCENT ? 0 : 1;
}

template <class T>
T& At(std::list<T>& list, unsigned n)
{
    return *std::next(list.begin(), n);
}

// Loads the picture file into the surface record at place nIndex of the
// picture surfaces (appended when nIndex is their length). A file that
// cannot be loaded is reported, its entries are taken out again and the
// program closes: false.
bool LoadPictureSurface(unsigned nIndex, const char* szFile, int nSize)
{
    DDSURFACEINFO info;
    info.Set(szFile, 1, PictureMemoryKind(nSize), 0, 0, 0, 0, 0, 0, 0, 0);
    if (nIndex >= g_SurfaceList.size()) {
        nIndex = static_cast<unsigned>(g_SurfaceList.size());
        g_SurfaceList.emplace_back();
        g_PicInfoList.push_back(info);
    } else {
        At(g_PicInfoList, nIndex) = info;
    }
    DDSURFACEDATA* pSurface = &At(g_SurfaceList, nIndex);
    const int nCode = DDCreateSurfaceFromFile(pSurface, info.szFileName, 1, g_nBpp, info.nDDMemType,
                                              info.nDTMemType, 0, 0, 0, 0, 0);
    if (DDCheckSurfaceError(nCode)) return true;
    ShowErrorBoxF("%s 読み込み失敗！", szFile);
    WriteReportLog("%s 読み込み失敗！", szFile);
    PostMainWindowFailureClose();
    DDReleaseSurface(pSurface);
    g_SurfaceList.erase(std::next(g_SurfaceList.begin(), nIndex));
    g_PicInfoList.erase(std::next(g_PicInfoList.begin(), nIndex));
    return false;
}

// The place of a picture in the list, or the list's length when it is gone.
unsigned PictureIndex(const std::list<cPicture>& list, const cPicture* pPicture)
{
    unsigned n = 0;
    for (auto it = list.begin(); it != list.end() && &*it != pPicture; ++it) ++n;
    return n;
}

}  // namespace

int ExecPicture(cChara* pChara, cFlowCmdInst& inst)
{
    cPlayScene& scene = *g_pPlayScene;
    if (scene.m_bAbort.load() || !inst.pCmd) return 0;
    const cEdCommand& cmd = *inst.pCmd;
    const auto P = [&](int i) { return ShowParam(cmd, i); };
    std::list<cPicture>& list = scene.m_lstPicture;
    const int n = P(PICP_PICTURE);
    const bool bErase = n == 0;
    if (bErase && !P(PICP_IDENTIFIED)) {
        scene.ClearPictures();
        return 0;
    }
    unsigned nIndex = static_cast<unsigned>(list.size());
    bool bReuse = false;
    const std::string& strFile = CheckedAt(g_Database.m_vecPicture, n).m_strFile;
    if (P(PICP_IDENTIFIED)) {
        const int nId = P(PICP_ID);
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const cPicture& p) { return p.m_bIdentified && p.m_nPicId == nId; });
        if (it == list.end() && bErase) return 0;
        if (it != list.end()) {
            nIndex = static_cast<unsigned>(std::distance(list.begin(), it));
            if (bErase) {
                scene.ErasePicture(nIndex);
                return 0;
            }
            list.erase(it);
            bReuse = nIndex < g_PicInfoList.size() && strFile == At(g_PicInfoList, nIndex).szFileName;
            if (!bReuse && nIndex < g_SurfaceList.size()) DDReleaseSurface(&At(g_SurfaceList, nIndex));
        }
    }
    if (!bReuse && !LoadPictureSurface(nIndex, strFile.c_str(), P(PICP_SIZE))) return 0;
    if (nIndex >= g_SurfaceList.size()) return 0;
    const DDSURFACEDATA& surface = At(g_SurfaceList, nIndex);
    const int t = P(PICP_ONE_FRAME) ? 1 : P(PICP_TIME) * FRAMES_PER_TENTH;
    const int nPos = P(PICP_POS);
    const cChara* pOwner = nullptr;
    if (nPos == PICPOS_CHARA_CENTER) pOwner = pChara;
    else if (nPos == PICPOS_HERO_CENTER && !g_Players.empty()) pOwner = &g_Players.front();
    cPicture picture;
    picture.Init(static_cast<int16_t>(n), nPos, P(PICP_BLOCK_X), P(PICP_BLOCK_Y), P(PICP_OFS_X), P(PICP_OFS_Y),
                 surface.nWidth, surface.nHeight, P(PICP_FIX_POS), P(PICP_LAYER), P(PICP_SIZE), P(PICP_TIME_MODE), t,
                 P(PICP_STOP_GAME), pOwner ? pOwner->m_nObjNo : 0, P(PICP_IDENTIFIED), P(PICP_ID));
    if (pOwner) {
        picture.m_dOwnerCX = pOwner->m_dX + pOwner->m_nWidth / 2;
        picture.m_dOwnerCY = pOwner->m_dY + pOwner->m_nHeight / 2;
        if (!g_System.m_nRule833) picture.SetPos(picture.m_nBlockX, picture.m_nBlockY);
    }
    const cPicture* pPicture = &*list.insert(std::next(list.begin(), std::min<size_t>(nIndex, list.size())), picture);
    if (!P(PICP_STOP_GAME)) return 0;
    // A picture shown until the stage ends does not stop the game.
    const int nTimeMode = P(PICP_TIME_MODE);
    if (nTimeMode == PICTIME_UNTIL_KEY) scene.m_PauseWait.Set(PAUSEWAIT_PICTURE, 1, 0, 0);
    else if (nTimeMode == PICTIME_FRAMES) scene.m_PauseWait.Set(PAUSEWAIT_PICTURE, 0, t, 0);
    else return 0;
    scene.RunPauseWait();
    const unsigned nNow = PictureIndex(list, pPicture);
    if (nNow < list.size()) scene.ErasePicture(nNow);
    return 0;
}
