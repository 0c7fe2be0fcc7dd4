#include "graphics/dd_blend_table.h"

#include "graphics/dd_display.h"
#include "platform/win/file_ops.h"
#include "platform/win/host_path.h"

#include <cstring>
#include <string>

BYTE g_BlendTable[65536];

int DDLoadBlendTable(BYTE* lpTable, const char* szFile)
{
    if (g_lpDTCon) return 1;
    if (!lpTable) return 0;
    auto host = platform::HostPath(szFile ? szFile : "");
    std::string data;
    if (!host || !platform::ReadWholeFile(*host, data, sizeof g_BlendTable) || data.size() != sizeof g_BlendTable)
        return 0;
    std::memcpy(lpTable, data.data(), sizeof g_BlendTable);
    return 1;
}
