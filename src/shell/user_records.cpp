/*
 * Defines the three user records. Each DeclareFields lists its record's fields in the order the
 * record file holds them, so the window's corner comes first. The window and option records
 * correct what they load: the placement is clamped to the desktop and the options to their ranges.
 * LoadPlacement checks the corner before loading.
 */
#include "shell/user_records.h"

#include "core/record_file.h"
#include "core/report_log.h"
#include "platform/win/desktop.h"

#include <algorithm>

cBootData g_BootData;
cWindowData g_WindowData;
cOptionData g_OptionData;

void cBootData::DeclareFields(cFields& fields, uint32_t)
{
    fields.AddField4(&m_nDrawMode);
    fields.AddField4(&m_bNoDialog);
}

void cWindowData::DeclareFields(cFields& fields, uint32_t)
{
    fields.AddField4(&m_nX);
    fields.AddField4(&m_nY);
    fields.AddField4(&m_nWidth);
    fields.AddField4(&m_nHeight);
    fields.AddField4(&m_bMaximized);
}

void cWindowData::Load(cRecordReader& file)
{
    cRecord::Load(file);
    // With no desktop area the bounds are 65536, so only negative corners and sizes below 100
    // change.
    std::optional<platform::DesktopArea> area = platform::QueryDesktopArea();
    // Without a display to ask, only what can never be right is mended.
    ClampTo(area ? area->width : 1 << 16, area ? area->height : 1 << 16);
}

int cWindowData::LoadPlacement(const char* szPath)
{
    std::unique_ptr<cRecordReader> pFile = OpenRecordFile(szPath);
    if (!pFile) return 0;
    // The corner is the first two fields: the field count has to name them
    // and the file has to hold them.
    cRecordReader corner = *pFile;
    // The corner is checked on a copy of the reader, so Load still reads through pFile from the
    // field count.
    int32_t nFields = 0;
    int32_t anCorner[2] = {};
    if (!corner.ReadInt32(nFields) || nFields < 2 || !corner.Read(anCorner, sizeof(anCorner))) {
        corner.Fail();
        WriteReportLog("%s : %s; the window stays where it is", szPath,
                       DescribeUnreadableRecordFile(szPath, &corner).c_str());
        return 0;
    }
    // A short file leaves the later fields as they were and only sets Failed; that is logged, yet
    // 1 is still returned.
    Load(*pFile);
    if (pFile->Failed())
        WriteReportLog("%s : %s; the window takes the placement as far as it goes", szPath,
                       DescribeUnreadableRecordFile(szPath, pFile.get()).c_str());
    return 1;
}

void cWindowData::ClampTo(int nDesktopWidth, int nDesktopHeight)
{
    // Example: on a desktop 1920 wide, x 1900 becomes 1820, keeping 100 pixels on screen; a
    // desktop narrower than 100 gives x 0.
    m_nX = std::clamp(m_nX, 0, std::max(0, nDesktopWidth - WINDOW_MIN_CLIENT));
    m_nY = std::clamp(m_nY, 0, std::max(0, nDesktopHeight - WINDOW_MIN_CLIENT));
    if (m_nWidth != 0) m_nWidth = std::clamp(m_nWidth, WINDOW_MIN_CLIENT, std::max(WINDOW_MIN_CLIENT, nDesktopWidth));
    if (m_nHeight != 0) m_nHeight = std::clamp(m_nHeight, WINDOW_MIN_CLIENT, std::max(WINDOW_MIN_CLIENT, nDesktopHeight));
}

void cWindowData::Set(int32_t nX, int32_t nY, int32_t nWidth, int32_t nHeight, int32_t bMaximized)
{
    m_nX = nX;
    m_nY = nY;
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_bMaximized = bMaximized;
}

void cOptionData::DeclareFields(cFields& fields, uint32_t)
{
    fields.AddField4(&m_nPaletteSet);
    fields.AddField4(&m_bBgm);
    fields.AddField4(&m_nSeVolume);
    fields.AddField4(&m_nRankEntryMode);
    fields.AddStrings(&m_strPlayerName);
}

void cOptionData::Load(cRecordReader& file)
{
    cRecord::Load(file);
    m_nPaletteSet = std::clamp(m_nPaletteSet, 0, 23);
    m_bBgm = std::clamp(m_bBgm, 0, 1);
    m_nSeVolume = std::clamp(m_nSeVolume, 0, 10);
    m_nRankEntryMode = std::clamp(m_nRankEntryMode, 0, 3);
}
