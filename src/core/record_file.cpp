/*
 * Loads a whole record file into a bounded in-memory reader and builds writes in memory before
 * storing them atomically. OpenRecordFile reads the image, checks the 4-byte version and publishes
 * it in g_nFileVersion. It then returns a reader positioned after that word. Every read checks
 * what remains, and once failed a reader stays failed, so CloseRecordFile reports damage by that
 * flag alone. DescribeUnreadableRecordFile turns a failed open or read into words for the log.
 */
#include "core/record_file.h"

#include "core/data_version.h"
#include "core/format.h"
#include "platform/win/file_ops.h"
#include "platform/win/host_path.h"

// The offset is clamped to the image size: offset 4 on a 2-byte image leaves nothing to read.
cRecordReader::cRecordReader(std::string image, size_t nOffset)
    : m_strImage(std::move(image)), m_nPos(nOffset <= m_strImage.size() ? nOffset : m_strImage.size())
{
}

bool cRecordReader::Read(void* pDst, size_t n)
{
    // Comparing with size minus position cannot overflow, because the position never passes the
    // size.
    if (m_bFailed || n > m_strImage.size() - m_nPos) {
        m_bFailed = true;
        return false;
    }
    if (n > 0) std::memcpy(pDst, m_strImage.data() + m_nPos, n);
    m_nPos += n;
    return true;
}

const char* cRecordReader::ReadSpan(size_t n)
{
    if (m_bFailed || n > m_strImage.size() - m_nPos) {
        m_bFailed = true;
        return nullptr;
    }
    const char* p = m_strImage.data() + m_nPos;
    m_nPos += n;
    return p;
}

bool cRecordReader::ReadStringBytes(std::string& s, size_t n)
{
    const char* p = ReadSpan(n);
    if (!p) return false;
    // The string stops at its first NUL: 6 bytes "hello\0" give "hello".
    const void* nul = n > 0 ? std::memchr(p, '\0', n) : nullptr;
    s.assign(p, nul ? static_cast<size_t>(static_cast<const char*>(nul) - p) : n);
    return true;
}

bool cRecordReader::PeekByte(uint8_t& byValue) const
{
    if (Remaining() == 0) return false;
    byValue = static_cast<uint8_t>(m_strImage[m_nPos]);
    return true;
}

bool cRecordReader::ReadInt32(int32_t& nValue)
{
    int32_t n = 0;
    if (!Read(&n, 4)) return false;
    nValue = n;
    return true;
}

bool cRecordReader::ReadCount(int32_t& nCount, size_t nMinElementBytes)
{
    int32_t n = 0;
    if (!ReadInt32(n)) return false;
    // With 100 bytes left and at least 8 per element, 12 passes and 13 fails. A minimum of 0 skips
    // that test.
    if (n < 0 || (nMinElementBytes > 0 && static_cast<size_t>(n) > Remaining() / nMinElementBytes)) {
        m_bFailed = true;
        return false;
    }
    nCount = n;
    return true;
}

namespace {

// A null or empty path names the file "err".
std::string RecordPath(const char* szPath)
{
    return (szPath && *szPath) ? std::string(szPath) : std::string("err");
}

}  // namespace

std::unique_ptr<cRecordReader> OpenRecordFile(const char* szPath)
{
    auto host = platform::HostPath(RecordPath(szPath));
    std::string image;
    if (!host || !platform::ReadWholeFile(*host, image, RECORD_FILE_LIMIT)) return nullptr;
    if (image.size() < 4) return nullptr;
    int32_t nVersion = 0;
    std::memcpy(&nVersion, image.data(), 4);
    // The version is published before the check, so even a too-new file leaves its version here.
    g_nFileVersion = nVersion;
    // Compared unsigned: a negative version reads as huge and counts as too new.
    if (static_cast<uint32_t>(nVersion) > static_cast<uint32_t>(g_nDataVersion)) {
        g_bVersionError = 1;
        return nullptr;
    }
    g_bVersionError = 0;
    return std::make_unique<cRecordReader>(std::move(image), 4);
}

std::unique_ptr<cRecordFileOut> CreateRecordFile(const char* szPath)
{
    auto pFile = std::make_unique<cRecordFileOut>();
    pFile->strPath = RecordPath(szPath);
    auto host = platform::HostPath(pFile->strPath);
    if (!host || platform::IsDirectory(*host)) return nullptr;
    pFile->writer.WriteInt32(g_nDataVersion);
    return pFile;
}

int CloseRecordFile(std::unique_ptr<cRecordFileOut> pFile)
{
    if (!pFile) return 0;
    auto host = platform::HostPath(pFile->strPath);
    if (!host) return 0;
    return platform::WriteFileAtomic(*host, pFile->writer.Data()) ? 1 : 0;
}

int CloseRecordFile(std::unique_ptr<cRecordReader> pFile)
{
    if (!pFile) return 0;
    // Only the failure flag matters; bytes left unread do not count as damage.
    return pFile->Failed() ? 0 : 1;
}

std::string DescribeUnreadableRecordFile(const char* szPath, const cRecordReader* pFile)
{
    std::string strWhy;
    if (pFile) {
        Format(strWhy, "damaged: it ends early or holds an impossible count (reading stopped at byte %zu)",
               pFile->Position());
        return strWhy;
    }
    // Without a reader, the file is probed step by step and the first probe that fails names the
    // reason.
    auto host = platform::HostPath(RecordPath(szPath));
    if (!host) return "the name is not a path";
    if (!platform::Exists(*host)) return "no such file";
    if (!platform::IsRegularFile(*host)) return "not a regular file";
    std::string image;
    if (!platform::ReadWholeFile(*host, image, RECORD_FILE_LIMIT)) return "it cannot be read, or is larger than 512 MB";
    if (image.empty()) return "the file is empty";
    if (image.size() < 4) return "it is shorter than its 4-byte data version";
    uint32_t nVersion = 0;
    std::memcpy(&nVersion, image.data(), 4);
    if (nVersion > static_cast<uint32_t>(g_nDataVersion)) {
        Format(strWhy, "its data version %u is newer than this player's %d", nVersion,
               static_cast<int>(g_nDataVersion));
        return strWhy;
    }
    // Every probe passed, so no specific reason is known.
    return "it could not be read";
}
