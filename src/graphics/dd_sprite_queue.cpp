/*
 * Collects sprite blits and filled rectangles between a begin and a flush, then draws them on the
 * device in runs of neighbouring entries that share a destination and drawing state. Each sprite's
 * key is its queue sequence number, plus the key its source was given by DDGetSpriteKey when
 * sorting is on. If DTSPRITEKEY_STEP exceeds the sequence count, the stable sort groups sprites by
 * source in order of registration, with unregistered sources first. Each run gets its own vertex
 * buffer and index buffer, and each quad is drawn as its own four-vertex strip. Rectangle runs are
 * grouped by destination alone.
 */
#include "graphics/dd_sprite_queue.h"

#include "core/report_log.h"
#include "graphics/dd_draw.h"
#include "graphics/dd_missing.h"

#include <algorithm>
#include <cstring>

namespace gfx = platform::gfx;

cSpriteQueue g_SpriteQueue;
cRectBatch g_RectBatch;

namespace {

// 16-bit indices reach 4 x 16384 vertices: a longer run is drawn in parts.
constexpr size_t MAX_RUN = 16384;

bool SameRun(const DTSPRITE& a, const DTSPRITE& b)
{
    // Every drawing field is compared, but not the key or the geometry, so sprites at different
    // places can share a run.
    return a.lpSrc == b.lpSrc && a.lpDst == b.lpDst && a.dwDrawColor == b.dwDrawColor && a.bColorKey == b.bColorKey &&
           a.nColorOp == b.nColorOp && a.nAlphaOp == b.nAlphaOp && a.reserved == b.reserved;
}

// One vertex buffer of the quads and an index buffer 0, 1, ..., 4n - 1.
struct RunBuffers {
    gfx::VertexBuffer* lpVB = nullptr;
    gfx::IndexBuffer* lpIB = nullptr;
    ~RunBuffers()
    {
        if (lpVB) lpVB->Release();
        if (lpIB) lpIB->Release();
    }
    bool Make(const std::vector<gfx::Vertex>& vertices)
    {
        // Three quads give 12 vertices, indices 0 to 11 and a 24-byte index buffer. On any failure
        // the destructor releases whatever buffers were already made.
        const auto bytes = static_cast<std::uint32_t>(vertices.size() * sizeof(gfx::Vertex));
        if (!gfx::Succeeded(g_lpDevice->CreateVertexBuffer(bytes, &lpVB))) {
            WriteReportLog("CreateVertexBuffer Err");
            return false;
        }
        void* p = nullptr;
        if (!gfx::Succeeded(lpVB->Lock(0, bytes, &p))) return false;
        std::memcpy(p, vertices.data(), bytes);
        lpVB->Unlock();
        const auto count = static_cast<std::uint32_t>(vertices.size());
        if (!gfx::Succeeded(g_lpDevice->CreateIndexBuffer(count * 2, &lpIB))) return false;
        if (!gfx::Succeeded(lpIB->Lock(0, count * 2, &p))) return false;
        auto* idx = static_cast<std::uint16_t*>(p);
        for (std::uint32_t i = 0; i < count; ++i) idx[i] = static_cast<std::uint16_t>(i);
        lpIB->Unlock();
        return true;
    }
    void Draw(size_t n)
    {
        g_lpDevice->SetStreamSource(0, lpVB, 0, sizeof(gfx::Vertex));
        g_lpDevice->SetIndices(lpIB);
        g_lpDevice->SetFvf(gfx::VERTEX_FVF);
        for (size_t j = 0; j < n; ++j) {
            const auto first = static_cast<std::uint32_t>(4 * j);
            // Each quad starts at vertex 4j and is drawn as 2 triangles on its own, so
            // neighbouring quads are never joined into one strip.
            g_lpDevice->DrawIndexedPrimitive(gfx::PrimitiveType::TriangleStrip, 0, first, 4, first, 2);
        }
    }
};

bool DrawSpriteRun(const DTSPRITE* e, size_t n)
{
    DDSURFACEDATA* lpSrc = e[0].lpSrc;
    DDSURFACEDATA* lpDst = e[0].lpDst;
    // A source with no texture is logged and counted as drawn, so WalkRuns skips the whole run
    // instead of retrying it.
    if (!lpSrc->lpDT || !lpSrc->lpDT->lpTexture) {
        LogMissingSurface("DDFlushSpriteQueue", lpSrc->szFileName);
        return true;
    }
    std::vector<gfx::Vertex> vertices(4 * n);
    for (size_t j = 0; j < n; ++j)
        DDWriteBlitQuad(&vertices[4 * j], e[j].x, e[j].y, e[j].w, e[j].h, lpSrc, e[j].sx, e[j].sy, e[j].sw, e[j].sh,
                        e[j].dwDrawColor);
    RunBuffers buffers;
    if (!buffers.Make(vertices)) return false;
    if (!DDBeginScene() || !DDSetRenderTarget(0, lpDst)) return false;
    // When the run draws without its key but the source texture has one, at 16 or 32 bits, each
    // destination rectangle is first cleared to the destination's transparent clear colour.
    if (!e[0].bColorKey && lpSrc->lpDT->bColorKey && (g_nBpp == 16 || g_nBpp == 32)) {
        const DWORD dwClear = DDTransparentClearColor(lpDst);
        for (size_t j = 0; j < n; ++j) {
            const gfx::Rect rc{e[j].x, e[j].y, DDRectEnd(e[j].x, e[j].w), DDRectEnd(e[j].y, e[j].h)};
            g_lpDevice->Clear(1, &rc, dwClear);
        }
    }
    DDSetBlitStage(e[0].nColorOp, e[0].nAlphaOp);
    g_lpDevice->SetTexture(0, lpSrc->lpDT->lpTexture);
    buffers.Draw(n);
    // The run succeeds only if the default render target can be set back.
    return DDSetRenderTarget(0, g_lpDTCon->lpRenderTarget) != 0;
}

bool DrawRectRun(const DTRECT* e, size_t n)
{
    std::vector<gfx::Vertex> vertices(4 * n);
    for (size_t j = 0; j < n; ++j) {
        // Corners are shifted by half a pixel; the rectangle (2, 3, 4, 5) gives l 1.5, t 2.5, r
        // 5.5 and b 7.5.
        const float l = static_cast<float>(e[j].x) - 0.5f, t = static_cast<float>(e[j].y) - 0.5f;
        const float r = static_cast<float>(e[j].x + e[j].w) - 0.5f, b = static_cast<float>(e[j].y + e[j].h) - 0.5f;
        const float w = static_cast<float>(e[j].w), h = static_cast<float>(e[j].h);
        gfx::Vertex* v = &vertices[4 * j];
        v[0] = {l, t, 0.0f, 1.0f, e[j].dwColor, 0.0f, 0.0f};
        v[1] = {l, b, 0.0f, 1.0f, e[j].dwColor, 0.0f, h};
        v[2] = {r, t, 0.0f, 1.0f, e[j].dwColor, w, 0.0f};
        v[3] = {r, b, 0.0f, 1.0f, e[j].dwColor, w, h};
    }
    RunBuffers buffers;
    if (!buffers.Make(vertices)) return false;
    if (!DDBeginScene() || !DDSetRenderTarget(0, e[0].lpDst)) return false;
    // The colour comes only from the diffuse colour and alpha is disabled, so the work texture
    // bound next does not tint the rectangles.
    g_lpDevice->SetTextureStageState(0, gfx::StageState::ColorOp, DTOP_SELECTARG2);
    g_lpDevice->SetTextureStageState(0, gfx::StageState::ColorArg2, static_cast<DWORD>(gfx::TextureArg::Diffuse));
    g_lpDevice->SetTextureStageState(0, gfx::StageState::AlphaOp, DTOP_DISABLE);
    g_lpDevice->SetTexture(0, g_WorkSD.lpDT ? g_WorkSD.lpDT->lpTexture : nullptr);
    buffers.Draw(n);
    return DDSetRenderTarget(0, g_lpDTCon->lpRenderTarget) != 0;
}

// Walks the entries in runs; a run that fails is tried again from its
// second entry, so every entry is visited a bounded number of times. False
// when any run failed.
template <class T, class Same, class DrawRun>
bool WalkRuns(const std::vector<T>& entries, Same same, DrawRun draw)
{
    bool bAll = true;
    size_t i = 0;
    while (i < entries.size()) {
        size_t j = i + 1;
        while (j < entries.size() && j - i < MAX_RUN && same(entries[i], entries[j])) ++j;
        // Five matching entries whose draws always fail are tried as runs of 5, 4, 3, 2 and 1, for
        // five calls in all.
        if (draw(&entries[i], j - i)) {
            i = j;
        } else {
            bAll = false;
            ++i;
        }
    }
    return bAll;
}

}  // namespace

void DDBeginSpriteQueue(int bSort)
{
    if (!g_lpDTCon) return;
    // The brackets do not nest: a begin starts afresh, and what an open
    // queue collected is dropped, so callers draw the self-bracketing text
    // and effects outside their own brackets.
    g_SpriteQueue.bOpen = 1;
    // The flag is read by DDGetSpriteKey, DDQueueSprite and the flush.
    g_SpriteQueue.bSort = bSort;
    g_SpriteQueue.vecSprites.clear();
    g_SpriteQueue.vecKeys.clear();
    g_SpriteQueue.dwSequence = 0;
}

void DDGetSpriteKey(DDSURFACEDATA* lpSD)
{
    // Registration counts only while a sorting queue is open.
    if (!g_lpDTCon || !g_SpriteQueue.bOpen || !g_SpriteQueue.bSort || !lpSD) return;
    // The record is registered as given: a blit from an alias row queues the
    // record the alias names, which this key does not group.
    for (const DTSPRITEKEY& k : g_SpriteQueue.vecKeys)
        if (k.lpSD == lpSD) return;
    // Keys go STEP, 2 x STEP and so on in registration order, and the early return above gives
    // each record one key only.
    const DWORD dwKey = DTSPRITEKEY_STEP * static_cast<DWORD>(g_SpriteQueue.vecKeys.size() + 1);
    g_SpriteQueue.vecKeys.push_back({lpSD, dwKey});
}

void DDQueueSprite(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int sw,
                   int sh, int bColorKey)
{
    cSpriteQueue& q = g_SpriteQueue;
    // The fourth sprite (sequence 3) from the second registered source gets the key 3 + 2 x STEP.
    DWORD dwKey = q.dwSequence;
    if (q.bSort) {
        for (const DTSPRITEKEY& k : q.vecKeys) {
            if (k.lpSD == lpSrc) {
                dwKey += k.dwKey;
                break;
            }
        }
    }
    // The draw colour and operations are captured now, so later changes to them do not reach
    // sprites already queued.
    q.vecSprites.push_back({dwKey, lpDst, lpSrc, x, y, w, h, sx, sy, sw, sh, bColorKey, g_lpDTCon->dwDrawColor,
                            g_lpDTCon->nColorOp, g_lpDTCon->nAlphaOp, 0});
    ++q.dwSequence;
}

int DDFlushSpriteQueue()
{
    cSpriteQueue& q = g_SpriteQueue;
    if (!q.bOpen) return 1;
    // The queue is closed and emptied before anything is drawn, so it is reset even when there is
    // no device or a run fails.
    q.bOpen = 0;
    std::vector<DTSPRITE> entries;
    entries.swap(q.vecSprites);
    q.vecKeys.clear();
    q.dwSequence = 0;
    if (!g_lpDTCon || entries.empty()) return 1;
    // A stable sort keeps queue order among sprites with the same key.
    if (q.bSort)
        std::stable_sort(entries.begin(), entries.end(),
                         [](const DTSPRITE& a, const DTSPRITE& b) { return a.dwKey < b.dwKey; });
    return WalkRuns(entries, SameRun, DrawSpriteRun) ? 1 : 0;
}

void DDBeginRectBatch()
{
    if (!g_lpDTCon) return;
    // As with the sprite queue, an open batch's rectangles are dropped.
    g_RectBatch.bOpen = 1;
    g_RectBatch.vecRects.clear();
}

void DDQueueRect(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DWORD dwColor)
{
    // Rectangles are added whether or not a batch is open. Without one they stay queued until the
    // next DDBeginRectBatch drops them.
    g_RectBatch.vecRects.push_back({lpDst, x, y, w, h, dwColor});
}

void DDFlushRectBatch()
{
    cRectBatch& b = g_RectBatch;
    if (!b.bOpen) return;
    b.bOpen = 0;
    std::vector<DTRECT> entries;
    entries.swap(b.vecRects);
    if (!g_lpDTCon || entries.empty()) return;
    // The result of the walk is not returned; a failed run is only retried from its next entry.
    WalkRuns(entries, [](const DTRECT& a, const DTRECT& c) { return a.lpDst == c.lpDst; }, DrawRectRun);
}
