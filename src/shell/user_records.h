#pragma once
// What the user chose on this machine, kept under "user_data\": the drawing
// mode of the start-up dialog, the window placement and the options.
#include "core/record.h"

#include <string>

class cBootData : public cRecord {
public:
    void DeclareFields(cFields& fields, uint32_t nVersion) override;

    int32_t m_nDrawMode = 1;  // 1 Direct3D, 0 DirectDraw
    int32_t m_bNoDialog = 0;  // 1: the start-up dialog is not shown again
};

class cWindowData : public cRecord {
public:
    void DeclareFields(cFields& fields, uint32_t nVersion) override;
    // Reads the placement and keeps it on the screen: the corner within the
    // desktop's usable area, a stored size within the minimum and the area.
    void Load(cRecordReader& file) override;
    // Reads the placement file as far as it goes: a file that ends early
    // still gives the corner and whatever follows it that it holds, the rest
    // keeping its values. 0, with the record unchanged, when the file cannot
    // be opened or does not hold the corner; a damaged file is named in the
    // report log.
    int LoadPlacement(const char* szPath);
    void Set(int32_t nX, int32_t nY, int32_t nWidth, int32_t nHeight, int32_t bMaximized);
    // The clamp of Load against a desktop of the given size.
    void ClampTo(int nDesktopWidth, int nDesktopHeight);

    int32_t m_nX = 0;
    int32_t m_nY = 0;
    int32_t m_nWidth = 0;   // client size; 0 when never stored
    int32_t m_nHeight = 0;
    int32_t m_bMaximized = 0;
};

class cOptionData : public cRecord {
public:
    void DeclareFields(cFields& fields, uint32_t nVersion) override;
    // Values outside their ranges (a damaged file) take the nearest end.
    void Load(cRecordReader& file) override;

    int32_t m_nPaletteSet = 0;     // 0..23, colour rows of the 8-bit palette
    int32_t m_bBgm = 1;            // 0: no music at all
    int32_t m_nSeVolume = 7;       // 0..10, row of the sound volume table
    int32_t m_nRankEntryMode = 0;  // 0..3, ranking registration mode
    std::string m_strPlayerName = "aaa";
};

// The smallest client area the main window takes.
constexpr int WINDOW_MIN_CLIENT = 100;

extern cBootData g_BootData;
extern cWindowData g_WindowData;
extern cOptionData g_OptionData;
