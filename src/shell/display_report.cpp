#include "shell/display_report.h"

#include "core/format.h"
#include "core/report_log.h"
#include "graphics/dd_display.h"
#include "platform/win/system_info.h"

int ReportDisplayInfo(int bFormats)
{
    std::string s;
    AppendFormat(s, g_bWindowed ? "Mode : Window\n" : "Mode : Fullscreen\n");
    AppendFormat(s, "Bpp : %d\n", g_nBpp);
    // Surfaces live in main memory: its figures stand for the video memory.
    platform::MemoryInfo mem = platform::ReadMemoryInfo();
    if (g_lpDD) {
        AppendFormat(s, "VRAM Total : %.3fMB\n", mem.totalPhys / 1048576.0);
        AppendFormat(s, "VRAM Free : %.3fMB\n", mem.availPhys / 1048576.0);
        AppendFormat(s, "RR : %u\n", 60u);
    }
    if (g_lpDTCon) {
        AppendFormat(s, "Software renderer\n");
        AppendFormat(s, "TextureMem : %dMB\n", static_cast<int>(mem.availPhys >> 20));
        AppendFormat(s, "---デバイス%d\n", 0);
        AppendFormat(s, "TextureMaxSize : (%d,%d)\n", 8192, 8192);
        AppendFormat(s, "TextureMaxBlend : (%d,%d)\n", 8, 8);
        if (bFormats) AppendFormat(s, "Formats : A8R8G8B8 X8R8G8B8 A1R5G5B5 R5G6B5 P8\n");
    }
    return AppendReportLogText(s);
}
