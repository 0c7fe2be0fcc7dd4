#pragma once
// Label tables built before the program starts: the position of a label is
// the value the system record or a stage stores. Each table is closed by an
// empty string that is part of it.

// Face names of the game fonts, by cEdSystem::m_nFontFace.
constexpr int FONT_FACES = 122;
extern const char* const g_FontFaceNames[FONT_FACES + 1];
// The face name for a stored index; an index outside the table names no face.
const char* GetFontFaceName(int nIndex);

// Vocabularies of the data tools, kept with the values they name.
extern const char* const g_PictureModeLabels[3];     // cEdSystem::m_bTrueColorPics
extern const char* const g_DepthD3DLabels[3];        // cEdSystem::m_nDepthD3D
extern const char* const g_DepthDDLabels[4];         // cEdSystem::m_nDepthDD
extern const char* const g_CharaVarLabels[9];
extern const char* const g_OperatorLabels[8];
extern const char* const g_CompareLabels[9];
extern const char* const g_CondSenseLabels[3];
extern const char* const g_ColorLabels[11];
