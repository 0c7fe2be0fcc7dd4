/*
 * Each walk enters the scene's list when it is built and leaves it when it is destroyed.
 */
#include "stage/chara_walk.h"

#include "stage/play_scene.h"

#include <algorithm>

cCharaWalk::cCharaWalk(cPlayScene& scene) : it(g_ComCharas.begin()), m_Scene(scene)
{
    m_Scene.m_vecCharaWalks.push_back(this);
}

cCharaWalk::~cCharaWalk()
{
    auto& walks = m_Scene.m_vecCharaWalks;
    walks.erase(std::find(walks.begin(), walks.end(), this));
}
