#pragma once
// A play scene on a 40 x 15 stage of blocks drawn as text, with characters
// placed by hand, for the tests of the rules that judge characters against
// the map and the solid objects.
#include "actors/block_kind.h"
#include "actors/com_chara.h"
#include "actors/player_chara.h"
#include "data/stage_data.h"
#include "data/system_record.h"
#include "stage/play_scene.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A character that keeps its edges in step with its position as the
// concrete classes do.
class cWalker : public cComChara {
public:
    int ClampXToMap() override { return ClampX(CLAMPMODE_MAP); }
    int ClampYToMap() override { return ClampY(CLAMPMODE_MAP); }
};

// Map pixel of stage cell n.
constexpr int Px(int n) { return (n + MAP_MARGIN_CELLS) * MAP_CELL; }

// A 40 x 15 stage whose blocks are drawn as rows from stage row 0: '#'
// solid, 'X' deadly, anything else empty.
class BlockGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_Stage = cEdStage();
        g_Stage.m_nWidth = 40;
        g_Stage.m_nHeight = 15;
        g_Stage.SetJudgeLevel(1);
        g_System = cEdSystem();
        g_pPlayScene = &m_Scene;
        m_Scene.m_vecFactionChara.assign(PLAY_FACTIONS, {});
        m_Scene.m_ScrollX.SetGeometry(0, 40, 40 * MAP_CELL);
        m_Scene.m_ScrollY.SetGeometry(1, 15, 15 * MAP_CELL);
        g_ComCharas.clear();
        g_Players.clear();
    }
    void TearDown() override
    {
        g_ComCharas.clear();
        g_BlockTable.clear();
        g_pPlayScene = nullptr;
    }
    void Blocks(const std::vector<std::string>& vecRow)
    {
        g_BlockTable.assign(static_cast<size_t>(m_Scene.m_ScrollY.nCells) * m_Scene.m_ScrollX.nStride, cBlockKind());
        for (size_t r = 0; r < vecRow.size(); ++r) {
            for (size_t c = 0; c < vecRow[r].size(); ++c) {
                const char ch = vecRow[r][c];
                if (ch != '#' && ch != 'X') continue;
                cEdBlock block;
                block.m_nCollision = ch == '#' ? BLOCK_SOLID : BLOCK_FATAL;
                g_BlockTable[Cell(static_cast<int>(c), static_cast<int>(r))] = cBlockKind(block);
            }
        }
    }
    size_t Cell(int c, int r) const
    {
        return static_cast<size_t>(((r + MAP_MARGIN_CELLS) << m_Scene.m_ScrollX.nShift) + c + MAP_MARGIN_CELLS);
    }
    // A walker of scale nScale, nBaseW x 32 per scale unit, at (x, y).
    cWalker Walker(double x, double y, int nControl, int nBaseW = 32, int nScale = 1)
    {
        cWalker w;
        w.m_nControl = nControl;
        w.m_Def.m_nScale = static_cast<decltype(w.m_Def.m_nScale)>(nScale);
        w.m_nBaseWidth = nBaseW;
        w.m_nBaseHeight = 32;
        w.m_nWidth = w.m_nDrawW = nBaseW * nScale;
        w.m_nHeight = w.m_nDrawH = 32 * nScale;
        w.m_dX = x;
        w.m_dY = y;
        w.ClampXToMap();
        w.ClampYToMap();
        return w;
    }

    testenv::cFakeWindow m_Fake;
    cPlayScene m_Scene;
};

