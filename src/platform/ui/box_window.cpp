#include "platform/ui/box_window.h"

#include "platform/ui/box_keys.h"
#include "platform/ui/box_x11_keyboard.h"
#include "platform/ui/held_keys.h"
#include "platform/ui/imgui_session.h"
#include "platform/win/close_signal.h"
#include "platform/win/key_state.h"
#include "platform/win/main_window.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
namespace {

constexpr int MARGIN = 16;
constexpr int CAPTION_H = 22;
constexpr int BUTTON_W = 84;
constexpr int BUTTON_H = 24;
constexpr int BUTTON_GAP = 10;
constexpr int MIN_WIDTH = 260;
// Longer lines wrap.
constexpr float MAX_TEXT_WIDTH = 560.0f;
// How often a box with a loop of its own looks for a close signal.
constexpr int OWN_LOOP_WAIT_MS = 20;

bool IsKeyboardEvent(const SDL_Event& e)
{
    return e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_TEXTINPUT || e.type == SDL_TEXTEDITING;
}

bool IsPointerEvent(const SDL_Event& e)
{
    return e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP ||
           e.type == SDL_MOUSEWHEEL;
}

Uint32 WindowIdOf(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_WINDOWEVENT: return e.window.windowID;
    case SDL_MOUSEMOTION: return e.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return e.button.windowID;
    case SDL_MOUSEWHEEL: return e.wheel.windowID;
    default: return 0;
    }
}

// SDL's video for a box that comes before the game window (or after it).
class VideoForBox {
public:
    VideoForBox()
    {
        if (SDL_WasInit(SDL_INIT_VIDEO)) {
            m_bReady = true;
            return;
        }
        // Closing on signals stays the player's own.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        m_bReady = m_bOwn = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    ~VideoForBox()
    {
        if (m_bOwn) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    VideoForBox(const VideoForBox&) = delete;
    VideoForBox& operator=(const VideoForBox&) = delete;
    // A display a person can see.
    bool Ready() const { return m_bReady && !IsHeadlessVideo(); }

private:
    bool m_bReady = false;
    bool m_bOwn = false;
};

class BoxWindow {
public:
    static std::unique_ptr<BoxWindow> Open(const BoxRequest& request, SDL_Window* pOwner, std::string& why);
    ~BoxWindow();
    BoxWindow(const BoxWindow&) = delete;
    BoxWindow& operator=(const BoxWindow&) = delete;

    // Takes the box's own events, and every key while it is open; true
    // when the event was the box's.
    bool Handle(const SDL_Event& e);
    void Draw();
    const std::optional<BoxAnswer>& Answer() const { return m_Keys.answer; }

private:
    BoxWindow(const BoxRequest& request, SDL_Window* pOwner)
        : m_Request(request), m_pOwner(pOwner), m_Keys(OpenBoxKeys(request)), m_Held(HeldKeyFilter::FromKeyboard())
    {
    }
    // A renderer and a dialog layer of the window's size.
    bool MakeRenderer(std::string& why);
    void Layout();
    void DrawContents();

    BoxRequest m_Request;
    SDL_Window* m_pOwner;
    SDL_Window* m_pWindow = nullptr;
    SDL_Renderer* m_pRenderer = nullptr;
    std::unique_ptr<ImGuiSession> m_pSession;
    Uint32 m_nId = 0;
    int m_nWidth = MIN_WIDTH, m_nHeight = 120;
    float m_fTextWidth = 0.0f;
    BoxKeyState m_Keys;
    HeldKeyFilter m_Held;
    std::optional<FocusReturn> m_FocusReturn;
    std::unique_ptr<KeyRepeatFilter> m_pRepeats;
};

std::unique_ptr<BoxWindow> BoxWindow::Open(const BoxRequest& request, SDL_Window* pOwner, std::string& why)
{
    std::unique_ptr<BoxWindow> box(new BoxWindow(request, pOwner));
    box->m_pWindow = SDL_CreateWindow(request.caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      box->m_nWidth, box->m_nHeight,
                                      SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP);
    if (!box->m_pWindow) {
        why = SDL_GetError();
        return nullptr;
    }
    box->m_nId = SDL_GetWindowID(box->m_pWindow);
    // Before the box takes the keyboard.
    box->m_FocusReturn.emplace(box->m_pWindow);
    box->m_pRepeats = std::make_unique<KeyRepeatFilter>(box->m_pWindow);
    // The text's size is known once the font is loaded; the box then takes
    // that size, and draws at it from the start.
    if (!box->MakeRenderer(why)) return nullptr;
    box->Layout();
    SDL_SetWindowSize(box->m_pWindow, box->m_nWidth, box->m_nHeight);
    if (!box->MakeRenderer(why)) return nullptr;
    if (pOwner) {
        int x = 0, y = 0, w = 0, h = 0;
        SDL_GetWindowPosition(pOwner, &x, &y);
        SDL_GetWindowSize(pOwner, &w, &h);
        SDL_SetWindowPosition(box->m_pWindow, x + (w - box->m_nWidth) / 2, y + (h - box->m_nHeight) / 2);
        SDL_SetWindowModalFor(box->m_pWindow, pOwner);
    } else {
        SDL_SetWindowPosition(box->m_pWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    SDL_ShowWindow(box->m_pWindow);
    SDL_RaiseWindow(box->m_pWindow);
    SDL_SetWindowInputFocus(box->m_pWindow);
    box->Draw();
    return box;
}

bool BoxWindow::MakeRenderer(std::string& why)
{
    m_pSession.reset();
    if (m_pRenderer) SDL_DestroyRenderer(m_pRenderer);
    // A small window needs no graphics card, and works on every display.
    // SDL would otherwise start OpenGL once to judge whether the window's
    // framebuffer is better drawn through it, which on a machine without a
    // graphics card loads a whole software driver for one small box.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    m_pRenderer = SDL_CreateRenderer(m_pWindow, -1, SDL_RENDERER_SOFTWARE);
    if (!m_pRenderer) {
        why = SDL_GetError();
        return false;
    }
    std::string strGlyphs = m_Request.caption + m_Request.text;
    for (BoxAnswer button : BoxButtonsOf(m_Request)) strGlyphs += BoxButtonLabel(button, m_Request.language);
    m_pSession = ImGuiSession::Create(m_pRenderer, ImGuiSession::Area{m_nWidth, m_nHeight, strGlyphs}, why);
    return m_pSession != nullptr;
}

BoxWindow::~BoxWindow()
{
    m_pSession.reset();
    if (m_pRenderer) SDL_DestroyRenderer(m_pRenderer);
    if (m_pWindow) SDL_DestroyWindow(m_pWindow);
    if (m_FocusReturn) m_FocusReturn->GiveBack(m_pOwner);
    m_pRepeats.reset();
}

void BoxWindow::Layout()
{
    const SDL_Point caption = m_pSession->TextSize(m_Request.caption, 0.0f);
    SDL_Point text = m_pSession->TextSize(m_Request.text, 0.0f);
    if (text.x > MAX_TEXT_WIDTH) text = m_pSession->TextSize(m_Request.text, MAX_TEXT_WIDTH);
    m_fTextWidth = static_cast<float>(text.x);
    const int nButtons = static_cast<int>(BoxButtonsOf(m_Request).size());
    const int nButtonsWidth = nButtons * BUTTON_W + (nButtons - 1) * BUTTON_GAP;
    m_nWidth = std::max({MIN_WIDTH, text.x + 2 * MARGIN, caption.x + 2 * MARGIN, nButtonsWidth + 2 * MARGIN});
    m_nHeight = CAPTION_H + MARGIN + text.y + MARGIN + BUTTON_H + MARGIN;
}

bool BoxWindow::Handle(const SDL_Event& e)
{
    const bool bOwn = WindowIdOf(e) == m_nId;
    if (e.type == SDL_WINDOWEVENT && bOwn) {
        if (e.window.event == SDL_WINDOWEVENT_CLOSE && !m_Keys.answer) m_Keys.answer = EscapeAnswer(m_Request);
        return true;
    }
    if (e.type == SDL_SYSWMEVENT) {
        m_pRepeats->Pass(e);
        return true;
    }
    // The box is modal: every key is its, and the other windows of the
    // program get no clicks and no close while it is open. A key answers by
    // its own press: neither a key held since before the box nor the
    // keyboard's repeats of one held in it do.
    if (IsKeyboardEvent(e)) {
        const bool bHeld = !m_Held.Pass(e);
        const bool bRepeat = !m_pRepeats->Pass(e);
        if (!bHeld && !bRepeat && e.type == SDL_KEYDOWN)
            BoxKey(m_Request, m_Keys, e.key.keysym.scancode, (e.key.keysym.mod & KMOD_SHIFT) != 0,
                   EscapeSwallowed());
        return true;
    }
    if (IsPointerEvent(e)) {
        if (bOwn) m_pSession->Feed(e);
        return true;
    }
    if (e.type == SDL_QUIT) return true;
    return e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE;
}

void BoxWindow::Draw()
{
    SDL_SetRenderDrawColor(m_pRenderer, 240, 240, 240, 255);
    SDL_RenderClear(m_pRenderer);
    m_pSession->Draw(SDL_Rect{0, 0, m_nWidth, m_nHeight}, [this] { DrawContents(); });
    SDL_RenderPresent(m_pRenderer);
}

void BoxWindow::DrawContents()
{
    const ImVec2 size(static_cast<float>(m_nWidth), static_cast<float>(m_nHeight));
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
    ImGui::SetNextWindowSize(size);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav;
    ImGui::Begin("##box", nullptr, flags);
    ImDrawList* pDraw = ImGui::GetWindowDrawList();
    // The caption is the box's own: there may be no window manager to draw
    // one.
    pDraw->AddRectFilled(ImVec2(0.0f, 0.0f), ImVec2(size.x, static_cast<float>(CAPTION_H)),
                         IM_COL32(0, 84, 166, 255));
    const float fCaptionY = (CAPTION_H - ImGui::GetFontSize()) / 2.0f;
    pDraw->AddText(ImVec2(8.0f, fCaptionY), IM_COL32(255, 255, 255, 255), m_Request.caption.c_str());
    pDraw->AddRect(ImVec2(0.0f, 0.0f), size, IM_COL32(80, 80, 80, 255));

    ImGui::SetCursorPos(ImVec2(static_cast<float>(MARGIN), static_cast<float>(CAPTION_H + MARGIN)));
    ImGui::PushTextWrapPos(MARGIN + m_fTextWidth + 1.0f);
    ImGui::TextUnformatted(m_Request.text.c_str());
    ImGui::PopTextWrapPos();

    const std::vector<BoxAnswer> buttons = BoxButtonsOf(m_Request);
    const int nButtons = static_cast<int>(buttons.size());
    const int nButtonsWidth = nButtons * BUTTON_W + (nButtons - 1) * BUTTON_GAP;
    float x = static_cast<float>((m_nWidth - nButtonsWidth) / 2);
    const float y = static_cast<float>(m_nHeight - MARGIN - BUTTON_H);
    for (int i = 0; i < nButtons; ++i) {
        ImGui::SetCursorPos(ImVec2(x, y));
        ImGui::PushID(i);
        if (ImGui::Button(BoxButtonLabel(buttons[static_cast<size_t>(i)], m_Request.language), ImVec2(BUTTON_W, BUTTON_H)) && !m_Keys.answer)
            m_Keys.answer = buttons[static_cast<size_t>(i)];
        ImGui::PopID();
        // The button Enter presses.
        if (i == m_Keys.nFocus) {
            const ImVec2 min = ImGui::GetItemRectMin();
            const ImVec2 max = ImGui::GetItemRectMax();
            pDraw->AddRect(ImVec2(min.x - 2.0f, min.y - 2.0f), ImVec2(max.x + 2.0f, max.y + 2.0f),
                           IM_COL32(0, 0, 0, 255), 0.0f, 0, 2.0f);
        }
        x += BUTTON_W + BUTTON_GAP;
    }
    ImGui::End();
}

// The owner's observer comes back whatever way the box ends.
class ObserverScope {
public:
    ObserverScope(MainWindow& owner, BoxWindow& box) : m_Owner(owner), m_Previous(owner.EventObserver())
    {
        m_Owner.SetEventObserver([this, &box](const SDL_Event& e) {
            if (box.Handle(e)) return true;
            return m_Previous ? m_Previous(e) : false;
        });
    }
    ~ObserverScope() { m_Owner.SetEventObserver(m_Previous); }
    ObserverScope(const ObserverScope&) = delete;
    ObserverScope& operator=(const ObserverScope&) = delete;

private:
    MainWindow& m_Owner;
    std::function<bool(const SDL_Event&)> m_Previous;
};

std::optional<BoxAnswer> ShowBoxWindow(const BoxRequest& request, MainWindow* pOwner)
{
    VideoForBox video;
    if (!video.Ready()) return std::nullopt;
    SDL_Window* pOwnerWindow = nullptr;
    if (pOwner && !pOwner->IsDestroyed()) {
        const Uint32 flags = SDL_GetWindowFlags(pOwner->SdlWindow());
        if ((flags & SDL_WINDOW_SHOWN) && !(flags & SDL_WINDOW_MINIMIZED)) pOwnerWindow = pOwner->SdlWindow();
    }
    std::string strWhy;
    std::unique_ptr<BoxWindow> box = BoxWindow::Open(request, pOwnerWindow, strWhy);
    if (!box) {
        std::fprintf(stderr, "player: the box cannot be shown: %s\n", strWhy.c_str());
        return std::nullopt;
    }
    KeysReleasedAround released;
    if (pOwner) {
        ObserverScope observer(*pOwner, *box);
        pOwner->RunModalLoop([&] {
            if (box->Answer() || pOwner->CloseSignalled()) return true;
            box->Draw();
            return box->Answer().has_value();
        });
    } else {
        while (!box->Answer() && !CloseSignalReceived()) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) box->Handle(e);
            if (box->Answer()) break;
            box->Draw();
            SDL_WaitEventTimeout(nullptr, OWN_LOOP_WAIT_MS);
        }
    }
    // A close signal leaves the box unanswered.
    return box->Answer() ? *box->Answer() : BoxAnswer::None;
}

}  // namespace

void InstallBoxWindows() { SetBoxShower(ShowBoxWindow); }

}  // namespace platform::ui
