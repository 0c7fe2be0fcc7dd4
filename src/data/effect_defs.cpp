/*
 * Declares the field layout both effect families share. On load, it fills the parameters that
 * files up to version 510 lack with each kind's default from the family's parameter table.
 */
#include "data/effect_defs.h"

#include "core/data_version.h"

namespace {

enum { FAMILY_CHARA = 0, FAMILY_SCREEN = 1 };

// The parameters version 511 added: a roughness for the wave and circle kinds.
struct PARAMUPGRADE {
    int nFamily;
    int32_t nKind;
    int nParam;
};
constexpr PARAMUPGRADE c_ParamUpgrades[] = {
    {FAMILY_CHARA, CHARAEFFECT_WAVE_H, 4},   {FAMILY_CHARA, CHARAEFFECT_WAVE_V, 4},
    {FAMILY_CHARA, CHARAEFFECT_CIRCLE, 3},   {FAMILY_SCREEN, SCREFFECT_WAVE_H, 4},
    {FAMILY_SCREEN, SCREFFECT_WAVE_V, 4},    {FAMILY_SCREEN, SCREFFECT_CIRCLE, 3},
};

}  // namespace

void cEdEffectDef::DeclareFields(cFields& fields, uint32_t)
{
    fields.AddField4(&m_nKind);
    fields.AddField4(m_anParam, EFFECT_PARAMS);
    fields.AddStrings(&m_strName);
}

void cEdEffectDef::UpgradeParams(const cParamLabel* pTable, int nFamily)
{
    // g_nFileVersion is the version of the file being read; from 511 on the stored values are
    // kept.
    if (static_cast<uint32_t>(g_nFileVersion) > 510) return;
    for (const PARAMUPGRADE& u : c_ParamUpgrades) {
        if (u.nFamily != nFamily || u.nKind != m_nKind) continue;
        // The row is 5 × kind + parameter, so a character wave of kind 4 with parameter 4 reads
        // row 24.
        m_anParam[u.nParam] = static_cast<int16_t>(pTable[EFFECT_PARAMS * u.nKind + u.nParam].m_nDefault);
    }
}

void cEdCharaEffect::Load(cRecordReader& file)
{
    cRecord::Load(file);
    UpgradeParams(g_CharaEffectParams, FAMILY_CHARA);
}

void cEdScrEffect::Load(cRecordReader& file)
{
    cRecord::Load(file);
    UpgradeParams(g_ScrEffectParams, FAMILY_SCREEN);
}
