// The pictures, blend tables, sounds and music of the sample game: every
// built-in picture a scene loads is there at the size its cells need, the
// palette bitmap carries the palette twice, the sounds and tunes are files
// the players read.
#include "audio/wave_file.h"
#include "blend_tables.h"
#include "data/database.h"
#include "data/path_table.h"
#include "data/system_record.h"
#include "graphics/dd_pictures.h"
#include "platform/gfx/bitmap.h"
#include "platform/win/file_ops.h"
#include "sample_game_fixture.h"
#include "sample_palette.h"
#include "tunes.h"

#include <vorbis/vorbisfile.h>

#include <cstring>

namespace {

platform::gfx::Bitmap LoadPicture(const std::string& strFile)
{
    platform::gfx::Bitmap bmp;
    std::string strWhy;
    const std::optional<std::filesystem::path> host = platform::HostPath(strFile);
    EXPECT_TRUE(host.has_value());
    EXPECT_TRUE(host && platform::gfx::LoadBitmapFile(*host, &bmp, &strWhy)) << strFile << ": " << strWhy;
    return bmp;
}

struct cPictureSize {
    const char* szFile;
    int nWidth;
    int nHeight;
};

// The sizes the drawing code's cells need: 20 x 15 cells of 32 pixels for
// blocks, characters and items, 8 x 30 shot cells of 16, 16 x 10 debug
// glyphs of 8 x 16, the gauge rows of the accessories from y 208, the digit
// rows of the words at y 128 and 160, the seven title commands.
const cPictureSize c_aSizes[] = {
    {"bmp\\plt\\Palette.bmp", 16, 24}, {"bmp\\Debug.bmp", 128, 160},       {"bmp\\Block.bmp", 640, 480},
    {"bmp\\Character1.bmp", 640, 480}, {"bmp\\Shot.bmp", 128, 480},        {"bmp\\Item.bmp", 640, 480},
    {"bmp\\Item_Mini.bmp", 320, 240},  {"bmp\\Mark.bmp", 256, 480},        {"bmp\\Window.bmp", 640, 480},
    {"bmp\\StatusWindow.bmp", 640, 20}, {"bmp\\Title.bmp", 640, 480},      {"bmp\\GameMode.bmp", 192, 224},
    {"bmp\\Accessory.bmp", 128, 224},  {"bmp\\Symbol.bmp", 416, 16},       {"bmp\\Word.bmp", 320, 192},
    {"bmp\\WorldMapChip.bmp", 160, 64}, {"bmp\\WorldEvent.bmp", 64, 96},
    // The character sheets the sample's characters leave unused: one cell.
    {"bmp\\Character2.bmp", 32, 32}, {"bmp\\Character3.bmp", 32, 32}, {"bmp\\Character4.bmp", 32, 32},
    {"bmp\\Character5.bmp", 32, 32}, {"bmp\\Character6.bmp", 32, 32}, {"bmp\\Character7.bmp", 32, 32},
    {"bmp\\Character8.bmp", 32, 32},
};

std::string ReadGameFile(const std::string& strPath)
{
    std::string data;
    const std::optional<std::filesystem::path> host = platform::HostPath(strPath);
    EXPECT_TRUE(host && platform::ReadWholeFile(*host, data, 1u << 26)) << strPath;
    return data;
}

uint32_t Big32(const std::string& s, size_t at)
{
    return static_cast<uint32_t>(static_cast<uint8_t>(s[at])) << 24 | static_cast<uint32_t>(static_cast<uint8_t>(s[at + 1])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(s[at + 2])) << 8 | static_cast<uint8_t>(s[at + 3]);
}

// A format-1 file whose every track chunk ends in the end-of-track event.
void ExpectMidiFile(const std::string& strPath, int nTracks)
{
    SCOPED_TRACE(strPath);
    const std::string data = ReadGameFile(strPath);
    ASSERT_GE(data.size(), 14u);
    EXPECT_EQ(data.substr(0, 4), "MThd");
    EXPECT_EQ(Big32(data, 4), 6u);
    EXPECT_EQ(data[9], 1);
    EXPECT_EQ(data[11], nTracks);
    size_t at = 14;
    int nFound = 0;
    while (at + 8 <= data.size()) {
        EXPECT_EQ(data.substr(at, 4), "MTrk");
        const size_t nLength = Big32(data, at + 4);
        ASSERT_LE(at + 8 + nLength, data.size());
        EXPECT_EQ(data.substr(at + 8 + nLength - 3, 3), std::string("\xFF\x2F\x00", 3));
        at += 8 + nLength;
        ++nFound;
    }
    EXPECT_EQ(at, data.size());
    EXPECT_EQ(nFound, nTracks);
}

// Decodes the whole Ogg file; its length is the tune's eight bars.
void ExpectOggFile(const std::string& strPath, const cTune& tune)
{
    SCOPED_TRACE(strPath);
    const std::optional<std::filesystem::path> host = platform::HostPath(strPath);
    ASSERT_TRUE(host.has_value());
    OggVorbis_File vf;
    ASSERT_EQ(ov_fopen(host->c_str(), &vf), 0);
    const vorbis_info* pInfo = ov_info(&vf, -1);
    EXPECT_EQ(pInfo->channels, 1);
    EXPECT_EQ(pInfo->rate, 22050);
    const ogg_int64_t nExpected = static_cast<ogg_int64_t>(22050 * 30 / tune.nTempo) * 8 * 8;
    EXPECT_EQ(ov_pcm_total(&vf, -1), nExpected);
    char buffer[4096];
    int nSection = 0;
    long nRead;
    ogg_int64_t nTotal = 0;
    while ((nRead = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &nSection)) > 0) nTotal += nRead / 2;
    EXPECT_EQ(nRead, 0);
    EXPECT_EQ(nTotal, nExpected);
    ov_clear(&vf);
}

}  // namespace

TEST_F(SampleGame, BuiltInPicturesOfTheScenesAreThere)
{
    for (int i = 0; i < PICTURE_COUNT; ++i) {
        const DDSURFACEINFO& info = g_BmpFileTable[i];
        if (std::strcmp(info.szFileName, "E") == 0 || info.bOptional) continue;
        SCOPED_TRACE(info.szFileName);
        const platform::gfx::Bitmap bmp = LoadPicture(info.szFileName);
        EXPECT_EQ(bmp.bitCount, 8);
    }
    for (const cPictureSize& size : c_aSizes) {
        SCOPED_TRACE(size.szFile);
        const platform::gfx::Bitmap bmp = LoadPicture(size.szFile);
        EXPECT_EQ(bmp.width, size.nWidth);
        EXPECT_EQ(bmp.height, size.nHeight);
    }
}

TEST_F(SampleGame, EveryCellTheScreensCutFromTheAccessoriesIsDrawn)
{
    // The cells the title, the world map and its menu, the challenge list,
    // the options and the play screen take from the accessory picture: a
    // cell without a drawn pixel would leave its mark invisible.
    const platform::gfx::Bitmap bmp = LoadPicture("bmp\\Accessory.bmp");
    ASSERT_EQ(bmp.bitCount, 8);
    struct Cell {
        const char* szName;
        int x, y, w, h;
    };
    const Cell cells[] = {
        {"title and challenge cursor", 0, 0, 32, 32},
        {"menu cursor", 64, 0, 16, 16},
        {"chosen slot or option being edited", 80, 0, 16, 16},
        {"cleared world", 96, 0, 32, 32},
        {"run score icon", 0, 32, 16, 16},
        {"stage score icon", 16, 32, 16, 16},
        {"HP icon", 32, 32, 16, 16},
        {"SP icon", 48, 32, 16, 16},
        {"lives icon", 64, 32, 16, 16},
        {"life icon of the map", 0, 48, 16, 16},
        {"ranking kind", 16, 48, 16, 16},
        {"walker down", 0, 64, 32, 32},
        {"walker down, second pose", 32, 64, 32, 32},
        {"walker up", 64, 64, 32, 32},
        {"walker up, second pose", 96, 64, 32, 32},
        {"walker right", 0, 96, 32, 32},
        {"walker right, second pose", 32, 96, 32, 32},
        {"walker left", 64, 96, 32, 32},
        {"walker left, second pose", 96, 96, 32, 32},
        {"HP gauge frame", 0, 128, 50, 16},
        {"HP gauge", 0, 144, 50, 16},
        {"HP gauge low", 0, 160, 50, 16},
        {"SP gauge frame", 64, 128, 50, 16},
        {"SP gauge", 64, 144, 50, 16},
        {"SP gauge low", 64, 160, 50, 16},
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.szName);
        ASSERT_LE(c.x + c.w, bmp.width);
        ASSERT_LE(c.y + c.h, bmp.height);
        int nDrawn = 0;
        for (int y = c.y; y < c.y + c.h; ++y)
            for (int x = c.x; x < c.x + c.w; ++x) nDrawn += bmp.indices[static_cast<size_t>(y * bmp.width + x)] != 0;
        EXPECT_GT(nDrawn, 0);
    }
}

TEST_F(SampleGame, PicturesTheDataNamesAreThere)
{
    ASSERT_EQ(g_Database.LoadFiles(), 1);
    for (const cEdSwordType& sword : g_Database.m_vecSwordType)
        for (const std::string& strFile : {sword.m_strFileA, sword.m_strFileB})
            if (!strFile.empty()) LoadPicture(strFile);
    for (size_t i = 1; i < g_Database.m_vecEffect.size(); ++i) {
        const cEdEffect& effect = g_Database.m_vecEffect[i];
        const platform::gfx::Bitmap bmp = LoadPicture(effect.m_strFile);
        EXPECT_EQ(bmp.width, effect.m_nWidth * static_cast<int>(effect.m_vecFrame.size()));
    }
    for (size_t i = 1; i < g_Database.m_vecPicture.size(); ++i) LoadPicture(g_Database.m_vecPicture[i].m_strFile);
    LoadPicture("bmp\\back\\Hills.bmp");
}

TEST_F(SampleGame, PaletteBitmapCarriesThePaletteTwice)
{
    const platform::gfx::Bitmap bmp = LoadPicture("bmp\\plt\\Palette.bmp");
    ASSERT_EQ(bmp.colorTable.size(), 256u);
    // The top-left pixel is the transparent colour, entry 0.
    EXPECT_EQ(bmp.indices[0], 0);
    const cPaletteColors& colors = SamplePalette();
    for (int i = 0; i < 256; ++i) {
        const cRgb& c = colors[static_cast<size_t>(i)];
        const uint32_t rgb = static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b;
        EXPECT_EQ(bmp.colorTable[static_cast<size_t>(i)], rgb) << i;
        EXPECT_EQ(bmp.Rgb(i % 16, 8 + i / 16), rgb) << i;
    }
}

TEST_F(SampleGame, BlendTablesMixTheColoursOfTheirSet)
{
    for (int nSet = 0; nSet < PALETTE_SETS; ++nSet) {
        SCOPED_TRACE(nSet);
        const std::string table = ReadGameFile(BlendTablePath(nSet));
        ASSERT_EQ(table.size(), static_cast<size_t>(BLEND_TABLE_BYTES));
        EXPECT_EQ(table, BuildBlendTable(PaletteOfSet(nSet)));
        const cPaletteColors colors = PaletteOfSet(nSet);
        // Black and white of the first set mixed give a middle grey; a mix
        // never lands on the transparent colour.
        for (int i = 0; i < 256; i += 17) {
            for (int j = 0; j < 256; j += 13) {
                const uint8_t n = static_cast<uint8_t>(table[static_cast<size_t>(i) * 256 + static_cast<size_t>(j)]);
                EXPECT_NE(n, PAL_KEY);
                EXPECT_EQ(n, static_cast<uint8_t>(table[static_cast<size_t>(j) * 256 + static_cast<size_t>(i)]));
            }
        }
        if (nSet == 0) {
            const uint8_t grey = static_cast<uint8_t>(table[PAL_BLACK * 256 + PAL_WHITE]);
            EXPECT_NEAR(colors[grey].r, 127, 9);
            EXPECT_EQ(colors[grey].r, colors[grey].b);
        }
    }
}

TEST_F(SampleGame, SoundsAndMusicAreFilesThePlayersRead)
{
    ASSERT_EQ(g_Database.LoadFiles(), 1);
    ASSERT_EQ(g_System.LoadFromFile(g_PathTable[PATH_SYSTEM].c_str()), 1);
    std::vector<std::string> vecWave(g_System.m_vecSystemSound.begin(), g_System.m_vecSystemSound.end());
    for (size_t k = 1; k < g_Database.m_vecSound.size(); ++k) vecWave.push_back(g_Database.m_vecSound[k].m_strFile);
    for (const std::string& strFile : vecWave) {
        DSWAVE wave;
        ASSERT_EQ(DSLoadWave(strFile.c_str(), wave), 1) << strFile;
        EXPECT_EQ(wave.Format.wFormatTag, DSWAVE_FORMAT_PCM);
        EXPECT_GT(wave.vecData.size(), 1000u);
    }
    // Every scene has its music, and every tune is there for both players
    // (start-up names the title tune in either form).
    for (int32_t nEntry : g_System.m_vecSceneBgm) EXPECT_GT(nEntry, 0);
    for (const cTune& tune : SampleTunes()) {
        ExpectMidiFile(std::string("bgm\\") + tune.szName + ".mid", 3);
        ExpectOggFile(std::string("bgm\\") + tune.szName + ".ogg", tune);
    }
    for (size_t k = 1; k < g_Database.m_vecBgm.size(); ++k) ReadGameFile(g_Database.m_vecBgm[k].m_strFile);
    EXPECT_EQ(ReportLog(), "");
}

TEST_F(SampleGame, TheLabelsOfThePlayScreenKeepInsideTheirRectangles)
{
    // The labels the play screen cuts from the word picture: stage, replay,
    // clear, game over and the third start label. Centred text leaves the
    // top and bottom rows of its rectangle empty; a mark there is part of a
    // neighbouring cell that would show under or over the label.
    const platform::gfx::Bitmap bmp = LoadPicture("bmp\\Word.bmp");
    ASSERT_EQ(bmp.bitCount, 8);
    struct Label {
        const char* szName;
        int x, y, w, h;
    };
    const Label labels[] = {{"stage", 0, 0, 128, 32},     {"replay", 0, 32, 128, 32}, {"clear", 0, 64, 128, 32},
                            {"game over", 0, 96, 144, 32}, {"start", 160, 0, 80, 32}};
    for (const Label& l : labels) {
        SCOPED_TRACE(l.szName);
        int nMarks = 0;
        for (int y : {l.y, l.y + 1, l.y + l.h - 2, l.y + l.h - 1})
            for (int x = l.x; x < l.x + l.w; ++x) nMarks += bmp.indices[static_cast<size_t>(y * bmp.width + x)] != 0;
        EXPECT_EQ(nMarks, 0);
    }
}
