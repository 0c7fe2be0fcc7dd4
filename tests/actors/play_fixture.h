#pragma once
// A play scene on a small stage for the tests of the acting objects: a map
// of 20 x 15 blocks (40 x 35 cells with the margins), the judge level of one
// logic step per frame, an empty block grid, and g_pPlayScene pointing at it.
#include "actors/block_kind.h"
#include "actors/com_chara.h"
#include "actors/item.h"
#include "actors/player_chara.h"
#include "data/stage_data.h"
#include "data/system_record.h"
#include "stage/play_scene.h"

#include <gtest/gtest.h>

#include <memory>

class PlayFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_System = cEdSystem();
        g_Stage = cEdStage();
        g_Stage.SetJudgeLevel(1);
        m_pScene = std::make_unique<cPlayScene>();
        g_pPlayScene = m_pScene.get();
        cScrollAxis& ax = m_pScene->m_ScrollX;
        ax.nAxis = 0;
        ax.nView = 640;
        ax.nMarginCells = 10;
        ax.nCells = 40;
        ax.nStride = 64;
        ax.nShift = 6;
        ax.nBase = 320;
        ax.nEnd = 960;
        ax.nExtent = 1280;
        ax.nMin = 320;
        ax.nMax = 960;
        cScrollAxis& ay = m_pScene->m_ScrollY;
        ay.nAxis = 1;
        ay.nView = 480;
        ay.nMarginCells = 10;
        ay.nCells = 35;
        ay.nStride = 35;
        ay.nShift = 0;
        ay.nBase = 320;
        ay.nEnd = 800;
        ay.nExtent = 1120;
        ay.nMin = 320;
        ay.nMax = 800;
        g_BlockTable.assign(static_cast<size_t>(ax.nStride * ay.nCells), cBlockKind{});
    }

    void TearDown() override
    {
        g_ComCharas.clear();
        g_Players.clear();
        g_Items.clear();
        g_BlockTable.clear();
        g_pPlayScene = nullptr;
        m_pScene.reset();
    }

    // A solid block in grid cell (col, row), margins counted.
    cBlockKind& PutBlock(int nCol, int nRow)
    {
        cBlockKind& k = g_BlockTable[static_cast<size_t>((nRow << 6) + nCol)];
        k.m_nGraphic = 1;
        k.m_nCollision = BLOCK_SOLID;
        return k;
    }

    std::unique_ptr<cPlayScene> m_pScene;
};
