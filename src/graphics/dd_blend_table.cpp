#include "graphics/dd_blend_table.h"

#include "graphics/dd_display.h"
#include "platform/win/file_ops.h"
#include "platform/win/host_path.h"

#include <fstream>

BYTE g_BlendTable[65536];

int DDLoadBlendTable(BYTE* lpTable, const char* szFile)
{
    if (g_lpDTCon) return 1;
    if (!lpTable) return 0;
    auto host = platform::HostPath(szFile ? szFile : "");
    if (!host || !platform::IsRegularFile(*host)) return 0;
    std::ifstream in(*host, std::ios::binary);
    if (!in) return 0;
    // One read of the whole table: a shorter file fills what it holds and
    // the rest of the table stays as it was.
    in.read(reinterpret_cast<char*>(lpTable), sizeof g_BlendTable);
    return 1;
}
