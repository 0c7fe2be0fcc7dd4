#pragma once
// Arrange entries on a plain character, with the arrange tables built and
// the common and stage variables at 0.
#include "actors/chara.h"
#include "data/arrange_defs.h"
#include "data/command.h"
#include "data/play_record.h"
#include "play_fixture.h"
#include "support/test_env.h"

class ArrangeFixture : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        BuildArrangeDefs();
        g_PlayRecord = cPlayRecord();
        g_PlayRecord.m_vecVar.assign(GAME_VARS, 0);
        m_pScene->m_vecStageVar.assign(STAGE_VARS, 0);
        cEdChara def;
        m_Chara.SetUp(&def, 0, 0, 0);
    }

    static cEdCommand MakeCommand(int nKind)
    {
        cEdCommand c;
        c.m_nKind = static_cast<int8_t>(nKind);
        c.m_vecParam.assign(16, 0);
        cEdMove::Create(c.m_pMove);
        cEdShot::Create(c.m_pShot);
        return c;
    }

    testenv::cFakeWindow m_Window;
    cChara m_Chara;
};
