#pragma once
// Character effects (CharaEffect.dat) and screen effects (ScrEffect.dat): a
// kind and five parameters whose meaning depends on the kind.
#include "core/record.h"
#include "data/param_label.h"

#include <cstdint>
#include <string>

enum CharaEffectKind : int32_t {
    CHARAEFFECT_NONE = 0,
    CHARAEFFECT_BURST = 1,
    CHARAEFFECT_SPLIT_H = 2,
    CHARAEFFECT_SPLIT_V = 3,
    CHARAEFFECT_WAVE_H = 4,
    CHARAEFFECT_WAVE_V = 5,
    CHARAEFFECT_BLINK = 6,
    CHARAEFFECT_ROTATE_A = 7,
    CHARAEFFECT_ROTATE_B = 8,
    CHARAEFFECT_ROTATE_DEPTH = 9,
    CHARAEFFECT_CIRCLE = 10,
    CHARAEFFECT_ZOOM = 11,
    CHARAEFFECT_LENS = 12,
    CHARAEFFECT_COLOR = 13,
    CHARAEFFECT_FADE = 14,
    CHARAEFFECT_MOSAIC = 15,
    CHARAEFFECT_BLUR = 16,
};
constexpr int CHARAEFFECT_KINDS = 17;

enum ScrEffectKind : int32_t {
    SCREFFECT_NONE = 0,
    SCREFFECT_MOVE = 1,
    SCREFFECT_SHAKE_H = 2,
    SCREFFECT_SHAKE_V = 3,
    SCREFFECT_SPLIT_H = 4,
    SCREFFECT_SPLIT_V = 5,
    SCREFFECT_WAVE_H = 6,
    SCREFFECT_WAVE_V = 7,
    SCREFFECT_BLINK = 8,
    SCREFFECT_ROTATE = 9,
    SCREFFECT_CIRCLE = 10,
    SCREFFECT_ZOOM = 11,
    SCREFFECT_LENS = 12,
    SCREFFECT_MOSAIC = 13,
};
constexpr int SCREFFECT_KINDS = 14;

constexpr int EFFECT_PARAMS = 5;

// The layout both effect families share. Parameter 0 is always the run time
// in tenths of a second.
class cEdEffectDef : public cRecord {
public:
    void DeclareFields(cFields& fields, uint32_t nVersion) override;

    int32_t m_nKind = 1;
    int32_t m_anParam[EFFECT_PARAMS] = {0, 0, 0, 0, 0};
    std::string m_strName;

protected:
    // Sets the parameters that version 511 added for the kinds that have them,
    // from the table's defaults, when the file predates them.
    void UpgradeParams(const cParamLabel* pTable, int nFamily);
};

class cEdCharaEffect : public cEdEffectDef {
public:
    void Load(cRecordReader& file) override;
};

class cEdScrEffect : public cEdEffectDef {
public:
    void Load(cRecordReader& file) override;
};

// Parameter tables: row 5 x kind + parameter {label, least, greatest, default};
// rows of parameters a kind does not have are {"", 0, 0, 0}.
extern const cParamLabel g_CharaEffectParams[CHARAEFFECT_KINDS * EFFECT_PARAMS];
extern const cParamLabel g_ScrEffectParams[SCREFFECT_KINDS * EFFECT_PARAMS];
// Kind names and speed notes of the data tools: entry kind - 1, closed by "".
extern const char* const g_CharaEffectLabels[CHARAEFFECT_KINDS];
extern const char* const g_CharaEffectNotes[CHARAEFFECT_KINDS];
extern const char* const g_ScrEffectLabels[SCREFFECT_KINDS];
extern const char* const g_ScrEffectNotes[SCREFFECT_KINDS];
