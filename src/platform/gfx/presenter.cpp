#include "platform/gfx/presenter.h"

#include "platform/gfx/window_system_size.h"

#include <filesystem>
#include <system_error>

namespace platform::gfx {

namespace {

bool HasGpuRenderNode()
{
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

}  // namespace

std::unique_ptr<Presenter> Presenter::CreateForWindow(SDL_Window* window, std::string* why)
{
    if (!window) {
        if (why) *why = "no window";
        return nullptr;
    }
    // Nearest sampling keeps the pixels sharp when the window is scaled.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (!HasGpuRenderNode() && !SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {
        // Without a GPU, OpenGL would run on the processor with a compiler
        // and eight threads of its own (about 90 MB); SDL's own software
        // renderer on the window's framebuffer shows a 640 x 480 frame for
        // far less.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        if (why) *why = SDL_GetError();
        return nullptr;
    }
    auto p = std::make_unique<Presenter>(renderer);
    p->m_ownsRenderer = true;
    p->m_window = window;
    return p;
}

Presenter::Presenter(SDL_Renderer* renderer) : m_renderer(renderer) {}

Presenter::~Presenter()
{
    if (m_texture) SDL_DestroyTexture(m_texture);
    if (m_ownsRenderer && m_renderer) SDL_DestroyRenderer(m_renderer);
}

void Presenter::SubmitFrame(const Surface& frame, const Palette* palette)
{
    std::function<void()> notify;
    {
        std::lock_guard<std::mutex> submitLock(m_submitMutex);
        ConvertToArgb(frame, palette, m_next);
        std::lock_guard<std::mutex> lock(m_mutex);
        // A frame like the one the window has, or is about to get, changes
        // nothing on the screen: the window thread is not woken for it, so an
        // idle screen costs no uploads and presents.
        const bool bSame = m_frameW == frame.Width() && m_frameH == frame.Height() && m_next == m_frame;
        if (!bSame) {
            m_frame.swap(m_next);
            m_frameW = frame.Width();
            m_frameH = frame.Height();
            m_pending = true;
            notify = m_onFrame;
        }
    }
    m_submitted.fetch_add(1);
    if (notify) notify();
}

void Presenter::SetFrameReadyCallback(std::function<void()> callback)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_onFrame = std::move(callback);
}

bool Presenter::Upload()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_pending || m_frameW <= 0 || m_frameH <= 0) return false;
    if (!m_texture || m_texW != m_frameW || m_texH != m_frameH) {
        if (m_texture) SDL_DestroyTexture(m_texture);
        m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, m_frameW,
                                      m_frameH);
        if (!m_texture) return false;
        m_texW = m_frameW;
        m_texH = m_frameH;
    }
    SDL_UpdateTexture(m_texture, nullptr, m_frame.data(), m_frameW * 4);
    m_pending = false;
    return true;
}

void Presenter::Draw()
{
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    if (m_texture) {
        // The frame fills what really shows: a full-screen window that the
        // window system left at another size is brought to SDL's first. A
        // window is left alone: its size may be changing under the user's
        // hand before SDL has heard of it.
        if (m_window && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN)) MatchRealWindowToSdl(m_window);
        int outW = 0, outH = 0;
        SDL_GetRendererOutputSize(m_renderer, &outW, &outH);
        const SDL_Rect dst = FitRect(m_texW, m_texH, outW, outH);
        SDL_RenderCopy(m_renderer, m_texture, nullptr, &dst);
    }
    if (m_overlay) {
        int outW = 0, outH = 0;
        SDL_GetRendererOutputSize(m_renderer, &outW, &outH);
        // Before the first frame the overlay still takes the display's shape.
        m_overlay(m_renderer, FitRect(m_texture ? m_texW : 640, m_texture ? m_texH : 480, outW, outH));
    }
    SDL_RenderPresent(m_renderer);
}

void Presenter::SetOverlay(std::function<void(SDL_Renderer*, const SDL_Rect&)> overlay)
{
    m_overlay = std::move(overlay);
}

bool Presenter::PresentPending()
{
    if (!m_renderer || !Upload()) return false;
    Draw();
    m_presented.fetch_add(1);
    return true;
}

void Presenter::Redraw()
{
    if (m_renderer) Draw();
}

SDL_Rect Presenter::FitRect(int frameW, int frameH, int outW, int outH)
{
    if (frameW <= 0 || frameH <= 0 || outW <= 0 || outH <= 0) return {0, 0, 0, 0};
    // Compare outW / outH with frameW / frameH without rounding.
    int w, h;
    if (static_cast<long long>(outW) * frameH <= static_cast<long long>(outH) * frameW) {
        w = outW;
        h = static_cast<int>(static_cast<long long>(outW) * frameH / frameW);
    } else {
        h = outH;
        w = static_cast<int>(static_cast<long long>(outH) * frameW / frameH);
    }
    return {(outW - w) / 2, (outH - h) / 2, w, h};
}

}  // namespace platform::gfx
