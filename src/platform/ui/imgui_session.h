#pragma once
// One Dear ImGui context drawing into the game area of the main window's
// renderer: its own 640 x 480 layer laid over the frame where the frame
// lies in the window, the Japanese font of the game's text, and the mouse
// and text events mapped into the game area.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <deque>

struct ImGuiContext;
struct ImFont;

namespace platform::ui {

class ImGuiSession {
public:
    // Null (with the reason) when the renderer cannot take a layer or no
    // font is installed.
    static std::unique_ptr<ImGuiSession> Create(SDL_Renderer* pRenderer, std::string& why);
    ~ImGuiSession();
    ImGuiSession(const ImGuiSession&) = delete;
    ImGuiSession& operator=(const ImGuiSession&) = delete;

    // Mouse, wheel and key events go to ImGui from the next frame on.
    void Feed(const SDL_Event& e);
    void AddText(const char* szUtf8);
    // A new dialog begins: no key or mouse button reads as held, nothing
    // waits to be given, and the time since the last dialog does not count
    // as a frame (it would fire a key's repeats at once).
    void ReleaseInput();
    // Builds one frame with draw() and lays it over frameRect.
    void Draw(const SDL_Rect& frameRect, const std::function<void()>& draw);
    // A point of the game area in window coordinates (the last frame's).
    SDL_Point ToWindow(float x, float y) const;

private:
    ImGuiSession() = default;

    SDL_Renderer* m_pRenderer = nullptr;
    SDL_Texture* m_pLayer = nullptr;
    ImGuiContext* m_pContext = nullptr;
    SDL_Rect m_FrameRect{0, 0, 640, 480};
    Uint64 m_nLastTicks = 0;
    // Input waits here and goes to ImGui a little each frame: a move, a
    // press and its release each get a frame of their own, as a user's
    // slower hand would give them.
    std::deque<SDL_Event> m_Pending;
    void TakePendingInput();
};

}  // namespace platform::ui
