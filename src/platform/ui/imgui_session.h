#pragma once
// One Dear ImGui context drawing into an area of a renderer: its own layer
// (the 640 x 480 game area of the main window, laid over the frame where the
// frame lies in the window, or the whole of a box's window), the Japanese
// font of the game's text, and the mouse and text events mapped into the
// area.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <deque>
#include <vector>

struct ImGuiContext;
struct ImFont;

namespace platform::ui {

class ImGuiSession {
public:
    struct Area {
        int width = 640, height = 480;
        // Only the glyphs of this text (and plain ASCII) are made; empty:
        // every Japanese glyph, for text typed by the user.
        std::string strGlyphsOf;
    };
    // Null (with the reason) when the renderer cannot take a layer or no
    // font is installed.
    static std::unique_ptr<ImGuiSession> Create(SDL_Renderer* pRenderer, std::string& why);
    static std::unique_ptr<ImGuiSession> Create(SDL_Renderer* pRenderer, const Area& area, std::string& why);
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
    // The width and height of the text in the dialogs' font, wrapped at
    // fWrapWidth pixels (0: only at its line feeds).
    SDL_Point TextSize(const std::string& strUtf8, float fWrapWidth);

private:
    ImGuiSession() = default;
    // A layer of a new size; false when the renderer refuses it.
    bool Resize(int width, int height);

    SDL_Renderer* m_pRenderer = nullptr;
    SDL_Texture* m_pLayer = nullptr;
    int m_nAreaW = 640, m_nAreaH = 480;
    // The glyphs the font is made with; ImGui keeps only a pointer to them.
    std::vector<unsigned short> m_vecGlyphRanges;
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
