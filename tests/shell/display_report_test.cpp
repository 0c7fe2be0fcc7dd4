/*
 * Checks the text DeviceReportLines builds from renderer facts and a texture memory size: a fixed
 * head of device lines, and with the last argument 1 an eleven-row format table after it. Lines
 * splits that text at newlines so whole lines are compared.
 */
#include "shell/display_report.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Lines(const std::string& s)
{
    std::vector<std::string> lines;
    std::istringstream in(s);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

platform::gfx::RendererFacts Facts(bool bRenderTargets)
{
    platform::gfx::RendererFacts facts;
    facts.library = "SDL 2.26.5";
    facts.nLibraryVersion = 4605;
    facts.renderer = "opengl";
    facts.videoDriver = "x11";
    facts.nMaxTextureWidth = 16384;
    facts.nMaxTextureHeight = 8192;
    facts.bRenderTargets = bRenderTargets;
    return facts;
}

}  // namespace

TEST(DisplayReport, TheDeviceLinesInTheirPlaces)
{
    const std::vector<std::string> head{
        "SDL 2.26.5",
        "TextureMem : 512MB",
        "---デバイス0",
        "Description : opengl",
        "Driver : x11 4605",
        "TextureMaxSize : (16384,8192)",
        "TextureMaxBlend : (1,1)",
        "D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD",
        "D3DCAPS2_DYNAMICTEXTURES",
    };
    // 512ull << 20 bytes is reported as 512MB, and the library version 4605 follows the video
    // driver name on the Driver line.
    EXPECT_EQ(Lines(DeviceReportLines(Facts(true), 512ull << 20, 0)), head);

    // The format table: eleven rows, the surface check then the texture
    // check, each label followed by its sign.
    std::vector<std::string> table{
        "AU-SU？ AU-TE× ", "DE-SU× DE-TE× ", "DM-SU？ DM-TE× ", "DO-SU？ DO-TE？ ",
        "DY-SU○ DY-TE○ ",  "NP-SU？ NP-TE？ ", "PO-SU？ PO-TE？ ", "RT-SU？ RT-TE？ ",
        "RE-SU○ RE-TE○ ",  "SO-SU○ SO-TE○ ",  "WR-SU？ WR-TE？ ",
    };
    std::vector<std::string> want = head;
    want.insert(want.end(), table.begin(), table.end());
    EXPECT_EQ(Lines(DeviceReportLines(Facts(true), 512ull << 20, 1)), want);

    // A renderer that cannot draw into textures.
    table[8] = "RE-SU× RE-TE× ";
    want = head;
    want.insert(want.end(), table.begin(), table.end());
    EXPECT_EQ(Lines(DeviceReportLines(Facts(false), 512ull << 20, 1)), want);
}
