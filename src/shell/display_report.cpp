#include "shell/display_report.h"

#include "core/format.h"
#include "core/report_log.h"
#include "graphics/dd_display.h"
#include "platform/win/system_info.h"

namespace {

SDL_Renderer* s_pRenderer = nullptr;

// The answer of one check of the format table.
enum class Check { Yes, No, Invalid };

const char* Sign(Check c)
{
    switch (c) {
    case Check::Yes: return "○ ";
    case Check::No: return "× ";
    default: return "？ ";
    }
}

struct FormatRow {
    const char* szCode;
    Check surface, texture;
};

// What each use of a surface and of a texture is to this renderer. Uses of
// vertex data (no clipping, patches, points, write-only) are no use of a
// picture at all; mipmaps and displacement maps are for textures only; the
// frames are drawn without depth buffers, mipmaps or patches. Drawing into a
// texture depends on the renderer and is filled in from its facts.
const FormatRow FORMAT_ROWS[] = {
    {"AU", Check::Invalid, Check::No},  {"DE", Check::No, Check::No},
    {"DM", Check::Invalid, Check::No},  {"DO", Check::Invalid, Check::Invalid},
    {"DY", Check::Yes, Check::Yes},     {"NP", Check::Invalid, Check::Invalid},
    {"PO", Check::Invalid, Check::Invalid}, {"RT", Check::Invalid, Check::Invalid},
    {"RE", Check::Yes, Check::Yes},     {"SO", Check::Yes, Check::Yes},
    {"WR", Check::Invalid, Check::Invalid},
};

}  // namespace

void SetReportedRenderer(SDL_Renderer* pRenderer) { s_pRenderer = pRenderer; }

std::string DeviceReportLines(const platform::gfx::RendererFacts& facts, unsigned long long nTextureBytes,
                              int bFormats)
{
    std::string s;
    AppendFormat(s, "%s\n", facts.library.c_str());
    AppendFormat(s, "TextureMem : %dMB\n", static_cast<int>(nTextureBytes >> 20));
    AppendFormat(s, "---デバイス%d\n", 0);
    AppendFormat(s, "Description : %s\n", facts.renderer.c_str());
    AppendFormat(s, "Driver : %s %d\n", facts.videoDriver.c_str(), facts.nLibraryVersion);
    AppendFormat(s, "TextureMaxSize : (%d,%d)\n", facts.nMaxTextureWidth, facts.nMaxTextureHeight);
    // One texture a drawing, in one stage.
    AppendFormat(s, "TextureMaxBlend : (%d,%d)\n", 1, 1);
    // Pictures of any size, square or not, and textures rewritten every
    // frame; frames are shown with their alpha in a window and full screen.
    AppendFormat(s, "D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD\n");
    AppendFormat(s, "D3DCAPS2_DYNAMICTEXTURES\n");
    if (bFormats) {
        for (const FormatRow& row : FORMAT_ROWS) {
            Check surface = row.surface, texture = row.texture;
            if (std::string(row.szCode) == "RE" && !facts.bRenderTargets) surface = texture = Check::No;
            AppendFormat(s, "%s-SU%s%s-TE%s\n", row.szCode, Sign(surface), row.szCode, Sign(texture));
        }
    }
    return s;
}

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
    if (g_lpDTCon) s += DeviceReportLines(platform::gfx::ReadRendererFacts(s_pRenderer), mem.availPhys, bFormats);
    return AppendReportLogText(s);
}
