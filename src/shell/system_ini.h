#pragma once
// System.ini: the machine's settings (drawing back end, window mode, depth,
// sync, font caches, frame-rate display, a stage to play at once, English
// captions, the MIDI device). Keys, types and defaults come from the key
// table of the system record; table position i sets setting i.
#include "data/system_items.h"

#include <string>
#include <vector>

class cSystemIni {
public:
    void SetDefaults(const std::vector<cEdIniKey>& vecKey);
    // 1 when the file was read up to its "Exit" line (or a NUL where a key
    // is expected, or 10000 lines); 0 otherwise. Values read before a
    // failure stay; the caller then applies the defaults again.
    int Read(const char* szFile, const std::vector<cEdIniKey>& vecKey);

    // The setting at a key-table position (not FreeStage).
    int32_t& IntAt(int nPosition);

    int32_t m_nDirect3D = 2;
    int32_t m_nWindowMode = 0;
    int32_t m_nBpp = 0;
    int32_t m_nVSync = 2;
    int32_t m_nD3DFontCache = 0;
    int32_t m_nDDFontCache = 1;
    int32_t m_nDDVideoStretch = 0;
    int32_t m_nShowFps = 1;
    int32_t m_nEnglish = 0;
    int32_t m_nMidiDirectMusic = 1;
    std::string m_strFreeStage;
};

extern cSystemIni g_SystemIni;
