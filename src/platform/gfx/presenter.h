#pragma once
// Shows finished frames in an SDL window. The drawing thread submits a
// frame (a copy, never waiting); the window thread uploads the newest one
// into a streaming texture and presents it scaled to the window with its
// aspect kept (black bars fill the rest).
#include "platform/gfx/frame_sink.h"

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform::gfx {

class Presenter : public FrameSink {
public:
    // Window thread: a renderer of its own for the window.
    static std::unique_ptr<Presenter> CreateForWindow(SDL_Window* window, std::string* why);
    // A renderer made elsewhere; the presenter does not destroy it.
    explicit Presenter(SDL_Renderer* renderer);
    ~Presenter() override;
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // Any thread. Copies the frame and calls the frame-ready callback, unless
    // the frame is the same as the last one.
    void SubmitFrame(const Surface& frame, const Palette* palette) override;
    // Called on the submitting thread after each submission, so that the
    // window thread can be woken (the window service posts itself an event).
    void SetFrameReadyCallback(std::function<void()> callback);

    // Window thread: presents the newest frame if one came since the last
    // call; true when it presented.
    bool PresentPending();
    // Window thread: presents the last frame again (window shown or resized).
    void Redraw();

    // Window thread: drawn over every presented frame until cleared (the
    // dialogs); given the renderer and where the frame lies in the output.
    void SetOverlay(std::function<void(SDL_Renderer*, const SDL_Rect&)> overlay);

    int SubmittedFrames() const { return m_submitted.load(); }
    int PresentedFrames() const { return m_presented.load(); }
    SDL_Renderer* Renderer() const { return m_renderer; }

    // Where a frame of frameW x frameH goes in an output of outW x outH:
    // as large as fits with the aspect kept, centred.
    static SDL_Rect FitRect(int frameW, int frameH, int outW, int outH);

private:
    bool Upload();
    void Draw();

    SDL_Renderer* m_renderer;
    SDL_Window* m_window = nullptr;  // the window of a presenter made for one
    bool m_ownsRenderer = false;
    SDL_Texture* m_texture = nullptr;
    int m_texW = 0, m_texH = 0;

    std::mutex m_submitMutex;  // one submission at a time
    std::vector<std::uint32_t> m_next;  // the frame being submitted
    std::mutex m_mutex;  // guards the submitted frame
    std::vector<std::uint32_t> m_frame;
    int m_frameW = 0, m_frameH = 0;
    bool m_pending = false;
    std::function<void()> m_onFrame;
    std::function<void(SDL_Renderer*, const SDL_Rect&)> m_overlay;

    std::atomic<int> m_submitted{0}, m_presented{0};
};

}  // namespace platform::gfx
