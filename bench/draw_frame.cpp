// One play frame's drawing: a full-screen background, 21 x 16 blocks of
// 32 x 32, 200 colour-keyed 32 x 32 sprites, 50 blended sprites, 10
// tinted, 10 half-transparent and 10 rotated sprites, a lens and a few
// lines of text, on the device way and the blitter way, and blits of the
// same areas through SDL's own software blitter as the reference.
//
// Then the tinted, half-transparent, rotated and lens blits alone, 100 of
// 64 x 64 a run, each reported as x_sdl: its best run's time over the best
// time of SDL's blits of the same areas (colour-modulated for the tint,
// alpha-modulated for the half, colour-keyed for the others).
#include "graphics/dd_blend_table.h"
#include "graphics/dd_display.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_palette.h"
#include "graphics/dd_pixel_blits.h"
#include "graphics/dd_shape_blits.h"
#include "graphics/dd_sprite_queue.h"
#include "platform/gfx/bitmap.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

namespace {

namespace gfx = platform::gfx;

// Blocks of 32 from an origin of (-16, -8) cover the 640 x 480 screen with part-blocks at every
// edge: 21 x 32 = 672 wide spans x from -16 to 656, and 16 x 32 = 512 high spans y from -8 to 504.
constexpr int BLOCKS_X = 21, BLOCKS_Y = 16, SPRITES = 200, BLENDED = 50, EFFECTS = 10, FRAME_LENS_R = 48;
// BIG is a cell of big.bmp. LENS_R gives the alone-lens area Side returns, 2 x 32 + 1 = 65 pixels
// square.
constexpr int BIG = 64, CALLS = 100, LENS_R = 32;
// Magenta as 0xRRGGBB; PrepareColours and LoadSdl key on the same 255, 0, 255.
constexpr std::uint32_t KEY = 0xFF00FF;
const char TEXT[] = "SCORE 0012345  TIME 03:21.45  LIFE 3\nSTAGE 1-2  HP 100/120  SP 45/60  x12\nFPS-Ave 60(2)";

// A screen position and a cell index from 0 to 7 into sheet.bmp; the 64-pixel blits use cell % 4
// for big.bmp's four cells.
struct Sprite {
    int x, y, cell;
};

// Positions drawn from a fixed sequence, the same for every back end.
std::vector<Sprite> Positions(int n, unsigned seed)
{
    // Each value costs one step of a linear congruential sequence in unsigned 32-bit arithmetic,
    // which wraps by definition. Bits from 16 up give the position; the cell uses bits from 8 up
    // of the y step.
    std::vector<Sprite> out;
    for (int i = 0; i < n; ++i) {
        seed = seed * 214013u + 2531011u;
        // x runs from -16 to 623, so sprites may hang off the left edge. Seed 1 gives 2745024
        // after one step; 2745024 >> 16 is 41, so x is 25.
        const int x = static_cast<int>((seed >> 16) % 640) - 16;
        seed = seed * 214013u + 2531011u;
        const int y = static_cast<int>((seed >> 16) % 480) - 16;
        out.push_back({x, y, static_cast<int>((seed >> 8) % 8)});
    }
    return out;
}

// Pictures written once into a folder of their own.
struct Pictures {
    std::filesystem::path dir;
    Pictures()
    {
        // The pictures live in a fixed folder under the system temp folder, and bmp/ is created
        // inside it.
        dir = std::filesystem::temp_directory_path() / "bench_draw_frame";
        std::filesystem::create_directories(dir / "bmp");
        // Pixels go row by row from y = 0. The stream is a temporary, so the file is closed at the
        // end of that statement.
        auto write = [&](const char* name, int w, int h, auto color) {
            std::vector<std::uint32_t> px;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) px.push_back(color(x, y));
            std::ofstream(dir / "bmp" / name, std::ios::binary) << gfx::EncodeBitmap24(w, h, px);
        };
        // Red x / 3 (0 to 213) and green y / 2 (0 to 239) stay below 256, so neither spills into
        // the next channel.
        write("back.bmp", 640, 480, [](int x, int y) { return static_cast<std::uint32_t>((x / 3) << 16 | (y / 2) << 8 | 40); });
        // 8 cells of 32 x 32 with a ring of key colour around a body.
        write("sheet.bmp", 256, 32, [](int x, int y) {
            // A point more than 14 pixels from its cell's centre (14 x 14 = 196) gets the key
            // colour.
            const int cx = x % 32 - 16, cy = y - 16;
            return cx * cx + cy * cy > 196 ? KEY : static_cast<std::uint32_t>((x * 7) << 16 | (y * 5) << 8 | 0x30);
        });
        // 4 cells of 64 x 64 with a ring of key colour around a body.
        write("big.bmp", 256, 64, [](int x, int y) {
            // The same ring for 64-pixel cells, at a radius of 30 (30 x 30 = 900).
            const int cx = x % 64 - 32, cy = y - 32;
            return cx * cx + cy * cy > 900 ? KEY : static_cast<std::uint32_t>((x * 3) << 16 | (y * 4) << 8 | 0x50);
        });
        // 16 x 8 glyph cells of 8 x 16.
        write("font.bmp", 128, 128, [](int x, int y) {
            // Every third diagonal is key, so each glyph cell has both drawn and transparent
            // pixels.
            return ((x + y) % 3 == 0) ? KEY : 0xFFFFFFu;
        });
        // Changes the whole process's working folder, so the relative bmp paths in every benchmark
        // resolve here and nowhere else.
        std::filesystem::current_path(dir);
    }
};

// A function-local static, so the pictures are written and the folder is changed only on the first
// call. Every benchmark calls this before loading anything.
Pictures& Files()
{
    static Pictures p;
    return p;
}

void PrepareColours()
{
    // A ramp palette: entry i is (i, 255 - i, 128, 0).
    for (int i = 0; i < 256; ++i) g_PalBase[i] = {static_cast<BYTE>(i), static_cast<BYTE>(255 - i), 128, 0};
    // Sets the transparent colour on the context that exists; g_lpDTCon is checked first.
    if (DTCONTEXT* con = g_lpDTCon) {
        con->rgbTransmit = con->rgbTransmit16 = RGBTRIPLE{0xFF, 0x00, 0xFF};
        con->dwTransmitBack = 0xFF000000u | KEY;
        g_dwTransmit = 0;
    } else {
        g_lpDDCon->rgbTransmit = g_lpDDCon->rgbTransmit16 = RGBTRIPLE{0xFF, 0x00, 0xFF};
        // At 16 bits the key is packed as 5-6-5: 255, 0, 255 gives 0xF800 | 0x001F = 0xF81F.
        g_dwTransmit = g_nBpp == 16 ? 0xF81Fu : KEY;
    }
}

// Opens the display into the window with the colours start-up sets; false,
// with the benchmark skipped, when it does not open.
bool OpenDisplay(benchmark::State& state, gfx::MemoryDisplayWindow& window, int bDirect3D, int nBpp)
{
    // The pictures and the working folder must exist before any surface is loaded from them.
    Files();
    if (!DDInit(bDirect3D, &window, 640, 480, nBpp, 0, 1, 1, 60, 0, nullptr, nullptr, 0)) {
        state.SkipWithError("display did not open");
        return false;
    }
    // Runs only once DDInit has succeeded, so the context pointers it writes through belong to the
    // display just opened.
    PrepareColours();
    return true;
}

// One iteration is one whole frame on the back buffer plus its present, in the same order as the
// SDL reference below so the fps figures compare.
void RunGameFrames(benchmark::State& state, int bDirect3D, int nBpp)
{
    gfx::MemoryDisplayWindow window;
    if (!OpenDisplay(state, window, bDirect3D, nBpp)) return;
    DDSURFACEDATA back, sheet, font;
    // The third argument is 0 for the unkeyed background and 1 for the keyed sheet and font,
    // matching LoadSdl's keyed flag for the same files.
    DDCreateSurfaceFromFile(&back, "bmp\\back.bmp", 0, nBpp, 0, 0, 0, 0, 0, 0, 0);
    DDCreateSurfaceFromFile(&sheet, "bmp\\sheet.bmp", 1, nBpp, 0, 0, 0, 0, 0, 0, 0);
    DDCreateSurfaceFromFile(&font, "bmp\\font.bmp", 1, nBpp, 0, 0, 0, 0, 0, 0, 0);
    // Seeds 1 and 2 give the same positions that BM_SdlBlitSurfaceFrame draws.
    const std::vector<Sprite> sprites = Positions(SPRITES, 1), blended = Positions(BLENDED, 2);
    // Alpha 0x80 over white; the SDL reference uses an alpha mod of 128 for its half-transparent
    // sprites.
    const DDBLENDSTATE half = {0x80FFFFFF, DTOP_MODULATE};
    const gfx::Rect screen{0, 0, 640, 480};
    for (auto _ : state) {
        // The full background is redrawn first, so nothing from the last frame shows through.
        DDBlt(&g_BackBuffer, 0, 0, 640, 480, &back, 0, 0, 0);
        // The keyed blocks and sprites are issued between DDBeginSpriteQueue and
        // DDFlushSpriteQueue; the blended and effect blits come after the flush.
        DDBeginSpriteQueue(1);
        DDGetSpriteKey(&sheet);
        for (int by = 0; by < BLOCKS_Y; ++by)
            for (int bx = 0; bx < BLOCKS_X; ++bx)
                DDBlt(&g_BackBuffer, bx * 32 - 16, by * 32 - 8, 32, 32, &sheet, ((bx + by) % 8) * 32, 0, 1);
        for (const Sprite& s : sprites) DDBlt(&g_BackBuffer, s.x, s.y, 32, 32, &sheet, s.cell * 32, 0, 1);
        DDFlushSpriteQueue();
        DDSetAlphaOp(DTOP_MODULATE);  // the draw colour's alpha makes them half transparent
        for (const Sprite& s : blended) DDBltBlend(&g_BackBuffer, s.x, s.y, 32, 32, &sheet, s.cell * 32, 0, 1, &half);
        // Resets the alpha op so the later blits do not use modulate.
        DDResetAlphaOp();
        for (int i = 0; i < EFFECTS; ++i) {
            // The first ten blended positions are reused for the effects.
            const Sprite& s = blended[static_cast<size_t>(i)];
            DDBltTint(&g_BackBuffer, s.x, s.y, 32, 32, &sheet, s.cell * 32, 0, 1, g_PalCur, g_BlendTable, 200, 1);
            // The half blit goes at (y, x / 2) rather than (x, y); the SDL reference swaps in the
            // same way.
            DDBltHalf(&g_BackBuffer, s.y, s.x / 2, 32, 32, &sheet, s.cell * 32, 0, 1, g_BlendTable);
            // The centre is the sprite's top left plus 16, with a pivot of 16, 16 inside the cell;
            // the angle i x 37 runs from 0 to 333 over the ten.
            DDBltRotate(&g_BackBuffer, s.x + 16, s.y + 16, 32, 32, 16, 16, i * 37, &sheet, s.cell * 32, 0, 1);
        }
        // A lens of radius 48 at the screen centre, read from the background; SDL copies the 97 x
        // 97 square around it.
        DDBltLens(&g_BackBuffer, 320, 240, FRAME_LENS_R, 32, &back, 320, 240, 1, 0);
        DDDrawDebugText(&g_BackBuffer, 0, 16, 8, 16, &font, TEXT);
        // The device way presents; the blitter way copies the back buffer onto the primary
        // surface, so each timed frame ends on screen on both.
        if (bDirect3D) DDPresent(0, 0, 0);
        else g_Primary.lpDDS->lpSurface->Blt(&screen, g_BackBuffer.lpDDS->lpSurface, nullptr, gfx::BLIT_WAIT);
    }
    // Iterations as a rate over the run's time gives frames per second.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    DDReleaseSurface(&back);
    DDReleaseSurface(&sheet);
    DDReleaseSurface(&font);
    // DDReleaseAll after the surfaces, so the next benchmark's DDInit starts from nothing open.
    DDReleaseAll();
}

void BM_DeviceFrame32(benchmark::State& state) { RunGameFrames(state, 1, 32); }
void BM_DeviceFrame16(benchmark::State& state) { RunGameFrames(state, 1, 16); }
void BM_BlitterFrame32(benchmark::State& state) { RunGameFrames(state, 0, 32); }
void BM_BlitterFrame16(benchmark::State& state) { RunGameFrames(state, 0, 16); }

// Returns null when the file does not load. Converts to RGB888, the format of the targets, and
// frees the loaded copy; the key is mapped in the converted surface's own format.
SDL_Surface* LoadSdl(const char* name, bool keyed)
{
    SDL_Surface* raw = SDL_LoadBMP(name);
    if (!raw) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(raw);
    if (s && keyed) SDL_SetColorKey(s, SDL_TRUE, SDL_MapRGB(s->format, 255, 0, 255));
    return s;
}

// The same blits with SDL_BlitSurface on 32-bit surfaces: the reference.
void BM_SdlBlitSurfaceFrame(benchmark::State& state)
{
    Files();
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* back = LoadSdl("bmp/back.bmp", false);
    SDL_Surface* sheet = LoadSdl("bmp/sheet.bmp", true);
    SDL_Surface* font = LoadSdl("bmp/font.bmp", true);
    // Colour and alpha modulation belong to a surface, so the tinted and the half-transparent
    // sprites need their own copies; sheet stays plainly keyed.
    SDL_Surface* half = LoadSdl("bmp/sheet.bmp", true);
    SDL_Surface* tint = LoadSdl("bmp/sheet.bmp", true);
    if (!target || !back || !sheet || !font || !half || !tint) {
        state.SkipWithError("SDL surfaces could not be made");
        return;
    }
    SDL_SetSurfaceBlendMode(half, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(half, 128);
    SDL_SetSurfaceColorMod(tint, 128, 128, 255);
    const std::vector<Sprite> sprites = Positions(SPRITES, 1), blended = Positions(BLENDED, 2);
    // SDL_BlitSurface clips the destination, so sprites at negative or off-screen positions draw
    // only their visible part.
    auto blit = [&](SDL_Surface* src, int sx, int sy, int w, int h, int x, int y) {
        SDL_Rect s{sx, sy, w, h}, d{x, y, w, h};
        SDL_BlitSurface(src, &s, target, &d);
    };
    for (auto _ : state) {
        // Null rectangles copy the whole background onto the whole target.
        SDL_BlitSurface(back, nullptr, target, nullptr);
        for (int by = 0; by < BLOCKS_Y; ++by)
            for (int bx = 0; bx < BLOCKS_X; ++bx) blit(sheet, ((bx + by) % 8) * 32, 0, 32, 32, bx * 32 - 16, by * 32 - 8);
        for (const Sprite& s : sprites) blit(sheet, s.cell * 32, 0, 32, 32, s.x, s.y);
        for (const Sprite& s : blended) blit(half, s.cell * 32, 0, 32, 32, s.x, s.y);
        for (int i = 0; i < EFFECTS; ++i) {
            const Sprite& s = blended[static_cast<size_t>(i)];
            blit(tint, s.cell * 32, 0, 32, 32, s.x, s.y);
            blit(half, s.cell * 32, 0, 32, 32, s.y, s.x / 2);
            // SDL has no rotating blit, so the rotated sprite is timed as a plain keyed blit.
            blit(sheet, s.cell * 32, 0, 32, 32, s.x, s.y);
        }
        const int d = 2 * FRAME_LENS_R + 1;
        // d = 2 x 48 + 1 = 97, so the square copied runs from (272, 192) to (368, 288).
        blit(back, 320 - FRAME_LENS_R, 240 - FRAME_LENS_R, d, d, 320 - FRAME_LENS_R, 240 - FRAME_LENS_R);
        int col = 0, line = 16;
        for (const char* p = TEXT; *p; ++p) {
            if (*p == '\n') {
                col = 0;
                line += 16;
                continue;
            }
            const unsigned c = static_cast<unsigned char>(*p);
            // A glyph's column is the low four bits and its row the high four: 'A' (0x41) reads
            // from (8, 64). The 128 x 128 font has 8 rows, so only codes below 128 fall inside it.
            blit(font, static_cast<int>(c & 15) * 8, static_cast<int>(c >> 4) * 16, 8, 16, col, line);
            col += 8;
        }
        // Keeps the target's pixels in use so the blits are not dropped.
        benchmark::DoNotOptimize(target->pixels);
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    SDL_FreeSurface(tint);
    SDL_FreeSurface(half);
    SDL_FreeSurface(font);
    SDL_FreeSurface(sheet);
    SDL_FreeSurface(back);
    SDL_FreeSurface(target);
}

enum class Kind { TINT, HALF, ROTATE, LENS };

// The width and height of one call's area.
int Side(Kind k) { return k == Kind::LENS ? 2 * LENS_R + 1 : BIG; }

// Nanoseconds of SDL's performance counter (<chrono> does not build with
// the game's character set).
double NowNs()
{
    // The tick count is scaled in double: ticks x 1e9 / ticks per second.
    return static_cast<double>(SDL_GetPerformanceCounter()) * 1e9 / static_cast<double>(SDL_GetPerformanceFrequency());
}

// SDL's time for CALLS blits of the kind's area at the positions, in
// nanoseconds: the best of many runs, measured once per kind.
double SdlReferenceNs(Kind kind, const std::vector<Sprite>& at)
{
    // Cached per kind for the whole process, so all four back ends of a kind are divided by the
    // same reference; every caller passes Positions(CALLS, 3).
    static std::map<Kind, double> s_cache;
    if (auto it = s_cache.find(kind); it != s_cache.end()) return it->second;
    Files();
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_RGB888);
    // The lens reference copies unkeyed from the background; the others blit keyed cells of
    // big.bmp.
    SDL_Surface* src = LoadSdl(kind == Kind::LENS ? "bmp/back.bmp" : "bmp/big.bmp", kind != Kind::LENS);
    // A result of 0 is not cached; RunBlits then leaves out its x_sdl counter.
    if (!target || !src) return 0;
    if (kind == Kind::TINT) SDL_SetSurfaceColorMod(src, 128, 128, 255);
    if (kind == Kind::HALF) {
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceAlphaMod(src, 128);
    }
    const int n = Side(kind);
    auto batch = [&] {
        for (const Sprite& s : at) {
            SDL_Rect from =
                kind == Kind::LENS ? SDL_Rect{s.x + 16, s.y + 16, n, n} : SDL_Rect{(s.cell % 4) * BIG, 0, n, n};
            SDL_Rect to{s.x, s.y, n, n};
            SDL_BlitSurface(src, &from, target, &to);
        }
    };
    double best = 1e300;
    // The fastest of 300 timed batches.
    for (int round = 0; round < 300; ++round) {
        const double t0 = NowNs();
        batch();
        best = std::min(best, NowNs() - t0);
    }
    SDL_FreeSurface(src);
    SDL_FreeSurface(target);
    return s_cache[kind] = best;
}

// Times each iteration with NowNs on top of the benchmark's own clock, keeps the fastest batch of
// CALLS blits, then divides it by SDL's fastest for the same kind.
void RunBlits(benchmark::State& state, Kind kind, int bDirect3D, int nBpp)
{
    gfx::MemoryDisplayWindow window;
    if (!OpenDisplay(state, window, bDirect3D, nBpp)) return;
    DDSURFACEDATA back, big;
    DDCreateSurfaceFromFile(&back, "bmp\\back.bmp", 0, nBpp, 0, 0, 0, 0, 0, 0, 0);
    DDCreateSurfaceFromFile(&big, "bmp\\big.bmp", 1, nBpp, 0, 0, 0, 0, 0, 0, 0);
    const std::vector<Sprite> at = Positions(CALLS, 3);
    // Rotating about a centre at s.x + 32 with a pivot of 32, 32 puts the 64-pixel cell over the
    // same square SDL blits at s.x.
    const int half = BIG / 2;
    // The best run against SDL's best, so that other load on the machine
    // weighs on neither side.
    double best = 1e300;
    for (auto _ : state) {
        const double t0 = NowNs();
        int i = 0;
        for (const Sprite& s : at) {
            const int sx = (s.cell % 4) * BIG;
            switch (kind) {
            case Kind::TINT:
                DDBltTint(&g_BackBuffer, s.x, s.y, BIG, BIG, &big, sx, 0, 1, g_PalCur, g_BlendTable, 200, 1);
                break;
            case Kind::HALF: DDBltHalf(&g_BackBuffer, s.x, s.y, BIG, BIG, &big, sx, 0, 1, g_BlendTable); break;
            case Kind::ROTATE:
                // Twelve angles, 15 then every 30 more up to 345, taken in turn.
                DDBltRotate(&g_BackBuffer, s.x + half, s.y + half, BIG, BIG, half, half, 15 + 30 * (i % 12), &big, sx,
                            0, 1);
                break;
            case Kind::LENS:
                // The lens's centre is its area's top left plus the radius, so it covers the
                // 65-pixel square at (s.x, s.y) that SDL copies.
                DDBltLens(&g_BackBuffer, s.x + LENS_R, s.y + LENS_R, LENS_R, 24, &back, s.x + 16 + LENS_R,
                          s.y + 16 + LENS_R, 1, 0);
                break;
            }
            ++i;
        }
        best = std::min(best, NowNs() - t0);
    }
    DDReleaseSurface(&back);
    DDReleaseSurface(&big);
    DDReleaseAll();
    const double sdl = SdlReferenceNs(kind, at);
    // Over 1 means slower than SDL: a best of 200 us against SDL's 100 us gives 2.0. No counter
    // when the run skipped before its loop or the reference failed.
    if (state.iterations() > 0 && sdl > 0) state.counters["x_sdl"] = best / sdl;
}

void RunBlitsOf(benchmark::State& state, Kind kind)
{
    // range(0) is the device flag and range(1) the bits per pixel, as BackEnds sets them.
    RunBlits(state, kind, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
void BM_Tint(benchmark::State& state) { RunBlitsOf(state, Kind::TINT); }
void BM_Half(benchmark::State& state) { RunBlitsOf(state, Kind::HALF); }
void BM_Rotate(benchmark::State& state) { RunBlitsOf(state, Kind::ROTATE); }
void BM_Lens(benchmark::State& state) { RunBlitsOf(state, Kind::LENS); }

// Device or blitter, bits per pixel.
void BackEnds(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"device", "bpp"});
    // Four back ends: device at 32 and 16, then blitter at 32 and 16.
    for (int bDevice : {1, 0})
        for (int nBpp : {32, 16}) b->Args({bDevice, nBpp});
    b->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK(BM_DeviceFrame32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeviceFrame16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlitterFrame32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlitterFrame16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdlBlitSurfaceFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tint)->Apply(BackEnds);
BENCHMARK(BM_Half)->Apply(BackEnds);
BENCHMARK(BM_Rotate)->Apply(BackEnds);
BENCHMARK(BM_Lens)->Apply(BackEnds);
BENCHMARK_MAIN();
