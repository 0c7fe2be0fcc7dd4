#pragma once
// Standard MIDI files (.mid) of format 0 or 1, rebuilt in memory as one
// format-0 track whose every event carries its status byte, so that the
// stream player walks a single sequence. The tracks of a format-1 file are
// merged by absolute time, the earlier track first on equal times.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Offsets of the rebuilt image.
constexpr size_t SMF_DIVISION_OFFSET = 12;
constexpr size_t SMF_TRACK_LENGTH_OFFSET = 18;
constexpr size_t SMF_FIRST_EVENT = 22;
// The largest value a variable-length quantity holds (four bytes).
constexpr uint32_t SMF_VARLEN_MAX = 0x0FFFFFFF;

// Reads a variable-length quantity from at most nAvail bytes: the bytes
// used (1 to 4), or 0 when it is cut off or all four bytes continue.
int ReadVarLen(const uint8_t* pData, size_t nAvail, uint32_t* pValue);
// Writes the value (1 to 4 bytes); 0, writing nothing, above SMF_VARLEN_MAX.
int WriteVarLen(uint8_t* pOut, uint32_t dwValue);

class cSmfFile {
public:
    explicit cSmfFile(const char* szFileName);
    virtual ~cSmfFile() = default;
    cSmfFile(const cSmfFile&) = delete;
    cSmfFile& operator=(const cSmfFile&) = delete;

    // Reads and converts the file; the image stays empty on any failure,
    // which goes to the report log.
    void Load(const char* szFileName);
    // The image rebuilt from the file's bytes, or empty.
    std::vector<uint8_t> CheckHeader(const uint8_t* pData, size_t nSize) const;

    bool IsLoaded() const { return !m_vecImage.empty(); }
    const std::vector<uint8_t>& Image() const { return m_vecImage; }

protected:
    std::vector<uint8_t> m_vecImage;
    std::string m_strFileName;
};
