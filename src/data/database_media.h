#pragma once
// Database entries that name one file each: character pictures
// (Bmp_CharaExc.dat), pictures shown by commands (Picture.dat), sound effects
// (Sound.dat) and music (Bgm.dat).
#include "core/record.h"

#include <cstdint>
#include <string>

// A character picture of its own, for characters that do not use the shared one.
class cEdBmpCharaExc : public cRecord {
public:
    void DeclareFields(cFields& fields, uint32_t nVersion) override;
    void Load(cRecordReader& file) override;

    // The cell size in 32-pixel blocks as the picture is cut: 1 for small
    // cells, otherwise m_nCellBlocks kept within 1..16 so a row holds at
    // least one cell.
    int32_t GetCellBlocks() const;
    // The cell size in pixels.
    int32_t GetCellSize() const { return GetCellBlocks() * 32; }

    int32_t m_nTag = 0;
    // 0: 32-pixel cells; 1: cells of m_nCellBlocks x 32 pixels, 16 / m_nCellBlocks a row.
    int32_t m_bLargeCell = 0;
    int32_t m_nCellBlocks = 2;
    std::string m_strName;
    std::string m_strFile;
};

class cEdPicture : public cRecord {
public:
    void DeclareFields(cFields& fields, uint32_t nVersion) override;
    void Load(cRecordReader& file) override;

    int32_t m_nTag = 0;
    std::string m_strName;
    std::string m_strFile;
};

class cEdSound : public cRecord {
public:
    void DeclareFields(cFields& fields, uint32_t nVersion) override;
    void Load(cRecordReader& file) override;

    int32_t m_nTag = 0;
    std::string m_strName;
    // The WAV file.
    std::string m_strFile;
};

class cEdBgm : public cRecord {
public:
    void DeclareFields(cFields& fields, uint32_t nVersion) override;
    void Load(cRecordReader& file) override;

    int32_t m_nTag = 0;
    // Handed to the music slot with the file.
    int32_t m_nVolume = 100;
    std::string m_strName;
    // The music file; its extension chooses the player.
    std::string m_strFile;
};
