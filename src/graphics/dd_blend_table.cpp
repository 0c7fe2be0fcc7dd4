#include "graphics/dd_blend_table.h"

#include "platform/win/file_ops.h"
#include "platform/win/host_path.h"

#include <cstring>
#include <string>

BYTE g_BlendTable[65536];

int DDLoadBlendTable(const char* szFile)
{
    auto host = platform::HostPath(szFile ? szFile : "");
    std::string data;
    if (!host || !platform::ReadWholeFile(*host, data, sizeof g_BlendTable) || data.size() != sizeof g_BlendTable)
        return 0;
    std::memcpy(g_BlendTable, data.data(), sizeof g_BlendTable);
    return 1;
}
