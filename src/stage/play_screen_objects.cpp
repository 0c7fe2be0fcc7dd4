// The pictures, effects and message windows of the play screen: each drawn
// frame updates and draws them in list order and removes those that are
// finished; the stage set-up removes them all with their surfaces.
#include "graphics/dd_sprite_queue.h"
#include "graphics/dd_surface_pools.h"
#include "stage/play_scene.h"

#include <algorithm>

#include <iterator>

void cPlayScene::DrawPictures(DDSURFACEDATA* pSurface, int nLayer, int bFrozen)
{
    // The pictures, their surfaces and their creation records run in step.
    auto itSurface = g_SurfaceList.begin();
    auto itInfo = g_PicInfoList.begin();
    for (auto it = m_lstPicture.begin(); it != m_lstPicture.end();) {
        DDSURFACEDATA* pPicture = itSurface != g_SurfaceList.end() ? &*itSurface : nullptr;
        if (it->m_nLayer != nLayer || !it->UpdateDraw(pSurface, pPicture, bFrozen)) {
            ++it;
            if (itSurface != g_SurfaceList.end()) ++itSurface;
            if (itInfo != g_PicInfoList.end()) ++itInfo;
            continue;
        }
        it = m_lstPicture.erase(it);
        if (itSurface != g_SurfaceList.end()) {
            DDReleaseSurface(&*itSurface);
            itSurface = g_SurfaceList.erase(itSurface);
        }
        if (itInfo != g_PicInfoList.end()) itInfo = g_PicInfoList.erase(itInfo);
    }
}

void cPlayScene::DrawEffects(DDSURFACEDATA* pSurface, int bFrozen)
{
    DDBeginSpriteQueue(0);
    for (auto it = m_lstEffect.begin(); it != m_lstEffect.end();)
        it = it->UpdateDraw(pSurface, bFrozen) ? m_lstEffect.erase(it) : std::next(it);
    DDFlushSpriteQueue();
}

void cPlayScene::DrawMessages(DDSURFACEDATA* pSurface, int bFrozen)
{
    for (auto it = m_lstMessage.begin(); it != m_lstMessage.end();)
        it = it->Update(pSurface, bFrozen) ? m_lstMessage.erase(it) : std::next(it);
}

std::list<cMessageWnd>::iterator cPlayScene::EraseMessage(std::list<cMessageWnd>::iterator it)
{
    it->ReleaseSurface();
    return m_lstMessage.erase(it);
}

void cPlayScene::EraseMessage(const cMessageWnd* pWnd)
{
    // The window goes with its wait, wherever it stands in the list now.
    auto it = std::find_if(m_lstMessage.begin(), m_lstMessage.end(), [&](const cMessageWnd& w) { return &w == pWnd; });
    if (it != m_lstMessage.end()) EraseMessage(it);
}

int cPlayScene::RunPauseWaitWith(const cMessageWnd& wnd)
{
    m_lstMessage.push_back(wnd);
    const cMessageWnd* pWnd = &m_lstMessage.back();
    const int r = RunPauseWait();
    EraseMessage(pWnd);
    return r;
}

void cPlayScene::ErasePicture(unsigned nIndex)
{
    if (nIndex < m_lstPicture.size()) m_lstPicture.erase(std::next(m_lstPicture.begin(), nIndex));
    if (nIndex < g_SurfaceList.size()) {
        auto it = std::next(g_SurfaceList.begin(), nIndex);
        DDReleaseSurface(&*it);
        g_SurfaceList.erase(it);
    }
    if (nIndex < g_PicInfoList.size()) g_PicInfoList.erase(std::next(g_PicInfoList.begin(), nIndex));
}

void cPlayScene::ClearPictures()
{
    DDReleaseSurfaceList(g_SurfaceList);
    g_SurfaceList.clear();
    g_PicInfoList.clear();
    m_lstPicture.clear();
}

void cPlayScene::ClearMessageSurfaces()
{
    DDReleaseSurfaceList(Off_Msg);
    Off_Msg.clear();
    g_PicInfoList2.clear();
}
