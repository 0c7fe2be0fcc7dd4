#pragma once
// Record files: a 4-byte data version, then record bodies. A file is read
// whole into memory and every read is bounded by what remains of it; a file
// is written into memory and replaces the target only when complete.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

class cRecordReader {
public:
    // Reads from the image, starting at nOffset.
    explicit cRecordReader(std::string image, size_t nOffset = 0);

    // Copies n bytes; fails (and stays failed) when fewer remain.
    bool Read(void* pDst, size_t n);
    bool ReadInt32(int32_t& nValue);
    // The next n bytes in place (valid while the reader lives); null, and
    // failed, when fewer remain.
    const char* ReadSpan(size_t n);
    // The n bytes of a stored string, kept up to their first NUL; fails,
    // before anything is allocated, when fewer remain.
    bool ReadStringBytes(std::string& s, size_t n);
    // A count of elements that take at least nMinElementBytes each: fails on
    // a negative count or one the rest of the file cannot hold.
    bool ReadCount(int32_t& nCount, size_t nMinElementBytes);

    // The next byte, left unread; false when none remains.
    bool PeekByte(uint8_t& byValue) const;

    bool Failed() const { return m_bFailed; }
    void Fail() { m_bFailed = true; }
    size_t Remaining() const { return m_bFailed ? 0 : m_strImage.size() - m_nPos; }
    size_t Position() const { return m_nPos; }

private:
    std::string m_strImage;
    size_t m_nPos;
    bool m_bFailed = false;
};

class cRecordWriter {
public:
    void Write(const void* p, size_t n) { m_strData.append(static_cast<const char*>(p), n); }
    void WriteInt32(int32_t n) { Write(&n, 4); }
    const std::string& Data() const { return m_strData; }

private:
    std::string m_strData;
};

// A record file opened for reading, positioned after its version word.
// Null when the file is missing, not a regular file, shorter than its
// version word, or newer than the program (then g_bVersionError is 1).
std::unique_ptr<cRecordReader> OpenRecordFile(const char* szPath);

// A record file being written: the version word is already in it; the file
// itself is written by CloseRecordFile.
struct cRecordFileOut {
    std::string strPath;
    cRecordWriter writer;
};
std::unique_ptr<cRecordFileOut> CreateRecordFile(const char* szPath);
// Writes the file (atomically); 1 on success. A null file gives 0.
int CloseRecordFile(std::unique_ptr<cRecordFileOut> pFile);
// Closes a file opened for reading; 1 when it was read without damage.
int CloseRecordFile(std::unique_ptr<cRecordReader> pFile);

// Why a record file could not be read, in words for the report log: pFile
// is the file when it was opened and its reading failed, null when it could
// not be opened.
std::string DescribeUnreadableRecordFile(const char* szPath, const cRecordReader* pFile);

// Largest record file the program reads.
constexpr uint64_t RECORD_FILE_LIMIT = 512ull * 1024 * 1024;
