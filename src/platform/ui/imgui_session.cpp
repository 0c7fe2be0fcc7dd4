/*
 * Runs one ImGui context that renders into a texture layer of an SDL renderer and copies the layer
 * over a frame rectangle of the window. Create finds the Japanese font, makes the layer, sets up
 * the context's keys, clipboard, fonts and style, and starts ImGui's SDL renderer backend; any
 * failure returns null and fills why. Events queue through Feed, and each Draw hands part of the
 * queue to ImGui, builds the frame with the caller's function, and composites it. Each public
 * entry that calls ImGui first makes this session's context current, since ImGui's current context
 * is global.
 */
#include "platform/ui/imgui_session.h"

#include "platform/gfx/font_face.h"

#include <imgui.h>
#include <imgui_freetype.h>
#include <imgui_impl_sdlrenderer.h>

#include <algorithm>
#include <type_traits>

namespace platform::ui {
namespace {

// The session keeps its glyph ranges as unsigned short and hands their data to ImGui as ImWchar*,
// which only holds if the two types are the same.
static_assert(std::is_same_v<ImWchar, unsigned short>, "the glyph ranges are kept as ImGui's characters");

// The pixel height of the dialogs' text, as the game's own dialog font.
constexpr float FONT_PIXELS = 13.0f;
constexpr float SMALL_FONT_PIXELS = 11.0f;

// Escape is not given: the file chooser's own keys give it its meaning
// (cancel, or no to a question), and the name box, given Escape too, would
// also throw away the name typed into it.
void MapKeys(ImGuiIO& io)
{
    // Each ImGuiKey slot names the scancode whose io.KeysDown entry ImGui reads for it, and
    // TakePendingInput writes KeysDown by scancode.
    const std::pair<int, int> map[] = {
        {ImGuiKey_Tab, SDL_SCANCODE_TAB},        {ImGuiKey_LeftArrow, SDL_SCANCODE_LEFT},
        {ImGuiKey_RightArrow, SDL_SCANCODE_RIGHT}, {ImGuiKey_UpArrow, SDL_SCANCODE_UP},
        {ImGuiKey_DownArrow, SDL_SCANCODE_DOWN}, {ImGuiKey_PageUp, SDL_SCANCODE_PAGEUP},
        {ImGuiKey_PageDown, SDL_SCANCODE_PAGEDOWN}, {ImGuiKey_Home, SDL_SCANCODE_HOME},
        {ImGuiKey_End, SDL_SCANCODE_END},        {ImGuiKey_Delete, SDL_SCANCODE_DELETE},
        {ImGuiKey_Backspace, SDL_SCANCODE_BACKSPACE}, {ImGuiKey_Enter, SDL_SCANCODE_RETURN},
        {ImGuiKey_KeyPadEnter, SDL_SCANCODE_KP_ENTER},
        {ImGuiKey_A, SDL_SCANCODE_A},            {ImGuiKey_C, SDL_SCANCODE_C},
        {ImGuiKey_V, SDL_SCANCODE_V},            {ImGuiKey_X, SDL_SCANCODE_X},
    };
    for (const auto& [key, scancode] : map) io.KeyMap[key] = scancode;
}

// The system clipboard for ImGui's text boxes.
const char* GetClipboard(void*)
{
    // ImGui reads the returned pointer after SDL's buffer has been freed, so the text is copied
    // into a static string that stays valid until the next call.
    static std::string s_strText;
    char* sz = SDL_GetClipboardText();
    s_strText = sz ? sz : "";
    SDL_free(sz);
    return s_strText.c_str();
}

void SetClipboard(void*, const char* szText) { SDL_SetClipboardText(szText); }

}  // namespace

std::unique_ptr<ImGuiSession> ImGuiSession::Create(SDL_Renderer* pRenderer, std::string& why)
{
    // The default Area: 640 x 480 with every Japanese glyph.
    return Create(pRenderer, Area{}, why);
}

std::unique_ptr<ImGuiSession> ImGuiSession::Create(SDL_Renderer* pRenderer, const Area& area, std::string& why)
{
    int nFace = 0;
    // The face index matters for a font collection file; FontNo below picks that face.
    const std::string strFont = gfx::MatchFontFile("ＭＳ Ｐゴシック", &nFace);
    if (strFont.empty()) {
        why = "no Japanese font is installed";
        return nullptr;
    }
    std::unique_ptr<ImGuiSession> p(new ImGuiSession);
    p->m_pRenderer = pRenderer;
    // The layer is made before the context, so a renderer that refuses it fails before any ImGui
    // state exists.
    if (!p->Resize(area.width, area.height)) {
        why = SDL_GetError();
        return nullptr;
    }
    // Until the first Draw, the frame equals the area, so ToWindow maps one to one.
    p->m_FrameRect = SDL_Rect{0, 0, area.width, area.height};
    p->m_pContext = ImGui::CreateContext();
    ImGui::SetCurrentContext(p->m_pContext);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    MapKeys(io);
    io.GetClipboardTextFn = GetClipboard;
    io.SetClipboardTextFn = SetClipboard;
    io.Fonts->FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    ImFontConfig config;
    config.FontNo = nFace;
    // With strGlyphsOf set, the atlas gets only the default Latin ranges plus that text's
    // characters, far fewer than the full Japanese set.
    const ImWchar* pRanges = io.Fonts->GetGlyphRangesJapanese();
    if (!area.strGlyphsOf.empty()) {
        ImFontGlyphRangesBuilder builder;
        builder.AddRanges(io.Fonts->GetGlyphRangesDefault());
        builder.AddText(area.strGlyphsOf.c_str());
        ImVector<ImWchar> ranges;
        builder.BuildRanges(&ranges);
        // The ranges are copied into the session because the local ImVector is freed at the end of
        // this block, while ImGui keeps the pointer for building the atlas.
        p->m_vecGlyphRanges.assign(ranges.begin(), ranges.end());
        pRanges = p->m_vecGlyphRanges.data();
    }
    // The first font is the dialogs' own; the smaller one keeps a label that
    // is a little too long for its box on one line.
    for (float fPixels : {FONT_PIXELS, SMALL_FONT_PIXELS}) {
        if (!io.Fonts->AddFontFromFileTTF(strFont.c_str(), fPixels, &config, pRanges)) {
            why = "the font " + strFont + " cannot be read";
            return nullptr;
        }
    }
    ImGui::StyleColorsLight();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 0.0f;
    style.FrameRounding = 0.0f;
    style.WindowBorderSize = 1.0f;
    style.FrameBorderSize = 1.0f;
    style.Colors[ImGuiCol_WindowBg] = ImVec4(0.94f, 0.94f, 0.94f, 1.0f);
    if (!ImGui_ImplSDLRenderer_Init(pRenderer)) {
        why = "the dialog renderer cannot start";
        return nullptr;
    }
    // The first frame's delta then counts from creation.
    p->m_nLastTicks = SDL_GetTicks64();
    return p;
}

ImGuiSession::~ImGuiSession()
{
    if (m_pContext) {
        ImGui::SetCurrentContext(m_pContext);
        // The backend is shut down only if its Init succeeded and set its user data; a Create that
        // failed after making the context still comes here.
        if (ImGui::GetIO().BackendRendererUserData) ImGui_ImplSDLRenderer_Shutdown();
        ImGui::DestroyContext(m_pContext);
    }
    if (m_pLayer) SDL_DestroyTexture(m_pLayer);
}

// Text and composition events are not queued; text goes to ImGui through AddText. Other event
// types are ignored.
void ImGuiSession::Feed(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        m_Pending.push_back(e);
        break;
    default:
        break;
    }
}

void ImGuiSession::TakePendingInput()
{
    ImGuiIO& io = ImGui::GetIO();
    auto toArea = [&](int x, int y) {
        const float w = m_FrameRect.w > 0 ? static_cast<float>(m_FrameRect.w) : m_nAreaW;
        const float h = m_FrameRect.h > 0 ? static_cast<float>(m_FrameRect.h) : m_nAreaH;
        // Maps window pixels to area pixels through the current frame: with a 1280 x 960 frame at
        // (0, 0) and a 640 x 480 area, (100, 50) becomes (50, 25). A zero-sized frame counts as
        // the area's own size, so nothing divides by zero.
        return ImVec2((x - m_FrameRect.x) * m_nAreaW / w, (y - m_FrameRect.y) * m_nAreaH / h);
    };
    bool bMoved = false, bButton = false;
    std::vector<int> vecKeys;
    // Takes events until one must wait for the next frame: a move after a button, a second button,
    // a press away from where this frame's move left the pointer, or a second event for the same
    // key. Moves before that merge into the last position, and wheel steps add up.
    while (!m_Pending.empty()) {
        const SDL_Event& e = m_Pending.front();
        if (e.type == SDL_MOUSEMOTION) {
            if (bButton) break;
            io.MousePos = toArea(e.motion.x, e.motion.y);
            bMoved = true;
        } else if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
            const ImVec2 pos = toArea(e.button.x, e.button.y);
            if (bButton || (bMoved && (pos.x != io.MousePos.x || pos.y != io.MousePos.y))) break;
            if (pos.x != io.MousePos.x || pos.y != io.MousePos.y) {
                // The pointer comes to the press a frame before it.
                io.MousePos = pos;
                break;
            }
            // Left is 0, right is 1, and any other button counts as 2.
            const int n = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            io.MouseDown[n] = e.type == SDL_MOUSEBUTTONDOWN;
            bButton = true;
        } else if (e.type == SDL_MOUSEWHEEL) {
            io.MouseWheel += static_cast<float>(e.wheel.y);
        } else {
            const int sc = e.key.keysym.scancode;
            // A second event for the same key waits a frame, so a quick press and release are both
            // seen.
            if (std::find(vecKeys.begin(), vecKeys.end(), sc) != vecKeys.end()) break;
            // A scancode beyond KeysDown is still taken from the queue but not recorded.
            if (sc >= 0 && sc < IM_ARRAYSIZE(io.KeysDown)) io.KeysDown[sc] = e.type == SDL_KEYDOWN;
            vecKeys.push_back(sc);
            const Uint16 mod = e.key.keysym.mod;
            // The modifiers come from the event's own state, not from a separate key tracker.
            io.KeyCtrl = (mod & KMOD_CTRL) != 0;
            io.KeyShift = (mod & KMOD_SHIFT) != 0;
            io.KeyAlt = (mod & KMOD_ALT) != 0;
        }
        // Popped only once handled; every break leaves the waiting event at the front.
        m_Pending.pop_front();
    }
}

void ImGuiSession::AddText(const char* szUtf8)
{
    ImGui::SetCurrentContext(m_pContext);
    // The text goes straight to ImGui, ahead of any key events still queued.
    ImGui::GetIO().AddInputCharactersUTF8(szUtf8);
}

void ImGuiSession::ReleaseInput()
{
    ImGui::SetCurrentContext(m_pContext);
    ImGuiIO& io = ImGui::GetIO();
    m_Pending.clear();
    std::fill(std::begin(io.KeysDown), std::end(io.KeysDown), false);
    std::fill(std::begin(io.MouseDown), std::end(io.MouseDown), false);
    io.KeyCtrl = io.KeyShift = io.KeyAlt = io.KeySuper = false;
    // Restarting the clock keeps the gap before this dialog out of the next frame's delta.
    m_nLastTicks = SDL_GetTicks64();
}

SDL_Point ImGuiSession::ToWindow(float x, float y) const
{
    // The inverse of the mapping in TakePendingInput, truncated to whole pixels: area (50, 25)
    // with a 1280 x 960 frame at (0, 0) gives (100, 50).
    return SDL_Point{m_FrameRect.x + static_cast<int>(x * m_FrameRect.w / m_nAreaW),
                     m_FrameRect.y + static_cast<int>(y * m_FrameRect.h / m_nAreaH)};
}

SDL_Point ImGuiSession::TextSize(const std::string& strUtf8, float fWrapWidth)
{
    ImGui::SetCurrentContext(m_pContext);
    ImFontAtlas* pAtlas = ImGui::GetIO().Fonts;
    // Building here lets a size be asked before the first frame; Fonts[0] is the dialogs' 13 px
    // font.
    if (!pAtlas->IsBuilt()) pAtlas->Build();
    ImFont* pFont = pAtlas->Fonts[0];
    // A wrap width of 0 breaks only at line feeds.
    const ImVec2 size = pFont->CalcTextSizeA(pFont->FontSize, 1.0e9f, fWrapWidth, strUtf8.c_str());
    // Rounds up so that the text fits: 12.1 becomes 13.
    return SDL_Point{static_cast<int>(size.x + 0.999f), static_cast<int>(size.y + 0.999f)};
}

bool ImGuiSession::Resize(int width, int height)
{
    SDL_Texture* pLayer =
        SDL_CreateTexture(m_pRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    // The new texture is made before the old one is destroyed, so on failure the old layer and
    // area stay.
    if (!pLayer) return false;
    // Blending lets the layer's transparent pixels show what lies under the frame.
    SDL_SetTextureBlendMode(pLayer, SDL_BLENDMODE_BLEND);
    if (m_pLayer) SDL_DestroyTexture(m_pLayer);
    m_pLayer = pLayer;
    m_nAreaW = width;
    m_nAreaH = height;
    return true;
}

void ImGuiSession::Draw(const SDL_Rect& frameRect, const std::function<void()>& draw)
{
    ImGui::SetCurrentContext(m_pContext);
    m_FrameRect = frameRect;
    ImGuiIO& io = ImGui::GetIO();
    const Uint64 nNow = SDL_GetTicks64();
    // ImGui needs a positive delta, so equal or earlier ticks count as 1 ms.
    io.DeltaTime = nNow > m_nLastTicks ? static_cast<float>(nNow - m_nLastTicks) / 1000.0f : 1.0f / 1000.0f;
    m_nLastTicks = nNow;
    io.DisplaySize = ImVec2(static_cast<float>(m_nAreaW), static_cast<float>(m_nAreaH));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    // Input is taken after DisplaySize is set and before NewFrame, so this frame sees it.
    TakePendingInput();
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui::NewFrame();
    draw();
    ImGui::Render();

    SDL_Texture* pOld = SDL_GetRenderTarget(m_pRenderer);
    SDL_SetRenderTarget(m_pRenderer, m_pLayer);
    SDL_SetRenderDrawColor(m_pRenderer, 0, 0, 0, 0);
    // The layer is cleared to fully transparent before each frame is drawn into it.
    SDL_RenderClear(m_pRenderer);
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
    // Restores whatever target the caller had set.
    SDL_SetRenderTarget(m_pRenderer, pOld);
    // Clears any clip rectangle left on the renderer so that it does not cut the copy.
    SDL_RenderSetClipRect(m_pRenderer, nullptr);
    // The whole layer is scaled into frameRect.
    SDL_RenderCopy(m_pRenderer, m_pLayer, nullptr, &frameRect);
}

}  // namespace platform::ui
