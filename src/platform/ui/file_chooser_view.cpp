#include "platform/ui/views.h"

#include "platform/ui/box_keys.h"
#include "platform/ui/chooser_texts.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
namespace {

constexpr float CHOOSER_X = 40.0f, CHOOSER_Y = 30.0f, CHOOSER_W = 560.0f, CHOOSER_H = 420.0f;
constexpr ImGuiWindowFlags FIXED = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;

using Focus = ChooserViewState::Focus;
constexpr Focus TAB_ORDER[] = {Focus::Up, Focus::List, Focus::Name, Focus::Confirm, Focus::Cancel};
constexpr int TAB_STOPS = sizeof TAB_ORDER / sizeof TAB_ORDER[0];

// The selection stands out as the system's own; a row under the pointer
// only shades, so that one row alone looks chosen.
constexpr ImU32 SELECTED_ROW = IM_COL32(0, 120, 215, 255);
constexpr ImU32 SELECTED_TEXT = IM_COL32(255, 255, 255, 255);
constexpr ImU32 HOVERED_ROW = IM_COL32(0, 0, 0, 20);
constexpr ImU32 FOCUS_FRAME = IM_COL32(0, 0, 0, 220);

Focus NextFocus(Focus focus, bool bBack)
{
    int n = 0;
    while (n < TAB_STOPS && TAB_ORDER[n] != focus) ++n;
    n = (n + (bBack ? TAB_STOPS - 1 : 1)) % TAB_STOPS;
    return TAB_ORDER[n];
}

// A plain frame around the part that holds the keyboard.
void DrawFocusFrame(ImVec2 min, ImVec2 max)
{
    ImGui::GetForegroundDrawList()->AddRect(ImVec2(min.x - 2, min.y - 2), ImVec2(max.x + 2, max.y + 2), FOCUS_FRAME,
                                            0.0f, 0, 2.0f);
}

// A button that shows the focus when it holds it.
bool FocusButton(const char* szLabel, const ImVec2& size, bool bFocused)
{
    const bool bPressed = ImGui::Button(szLabel, size);
    if (bFocused) DrawFocusFrame(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    return bPressed;
}

void SyncName(const FileChooser& chooser, ChooserViewState& state)
{
    std::snprintf(state.szName, sizeof state.szName, "%s", chooser.Name().c_str());
    state.bNameSynced = true;
}

void Act(FileChooser& chooser, ChooserViewState& state, FileChooser::Outcome outcome)
{
    if (outcome == FileChooser::Outcome::Refused) state.prompt = ChooserViewState::Prompt::Refused;
    if (outcome == FileChooser::Outcome::AskOverwrite) state.prompt = ChooserViewState::Prompt::AskOverwrite;
    if (state.prompt != ChooserViewState::Prompt::None) state.promptKeys = OpenBoxKeys(PromptRequest(chooser, state));
    SyncName(chooser, state);
}

// The refusal is only taken note of; the question's answer decides.
void AnswerPrompt(FileChooser& chooser, ChooserViewState& state, BoxAnswer answer)
{
    const bool bQuestion = state.prompt == ChooserViewState::Prompt::AskOverwrite;
    state.prompt = ChooserViewState::Prompt::None;
    if (bQuestion) chooser.AnswerOverwrite(answer == BoxAnswer::Yes);
}

void Confirm(FileChooser& chooser, ChooserViewState& state)
{
    chooser.SetName(state.szName);
    Act(chooser, state, chooser.Confirm());
}

// Works the focused part, as Enter or Space would.
void Activate(FileChooser& chooser, ChooserViewState& state)
{
    switch (state.focus) {
    case Focus::Up:
        if (chooser.Up()) SyncName(chooser, state);
        break;
    case Focus::Cancel:
        chooser.Cancel();
        break;
    default:
        Confirm(chooser, state);
        break;
    }
}

// The refusal or the overwrite question, over the chooser, with the button
// Enter answers framed.
void DrawPrompt(FileChooser& chooser, ChooserViewState& state)
{
    ImGui::SetNextWindowPos(ImVec2(320.0f, 240.0f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowFocus();
    ImGui::Begin((chooser.Setup().title + "###prompt").c_str(), nullptr,
                 FIXED | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoNav);
    const BoxRequest request = PromptRequest(chooser, state);
    ImGui::TextUnformatted(request.text.c_str());
    ImGui::Spacing();
    const std::vector<BoxAnswer> buttons = BoxButtonsOf(request);
    std::optional<BoxAnswer> clicked;
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        if (i > 0) ImGui::SameLine();
        const BoxAnswer button = buttons[static_cast<size_t>(i)];
        if (FocusButton(BoxButtonLabel(button, request.language), ImVec2(80, 0), i == state.promptKeys.nFocus))
            clicked = button;
    }
    ImGui::End();
    if (clicked) AnswerPrompt(chooser, state, *clicked);
}

// The name box of every chooser is the same box to ImGui: a chooser that
// ended while its box held the keyboard would hand the next one its text,
// caret, selection and undo steps.
void ForgetEarlierNameBox()
{
    ImGui::ClearActiveID();
    ImGui::GetCurrentContext()->InputTextState.ID = 0;
}

}  // namespace

float ScrollToShow(float fScroll, float fTop, float fBottom, float fView)
{
    if (fTop < fScroll || fBottom - fTop > fView) return fTop;
    if (fBottom > fScroll + fView) return fBottom - fView;
    return fScroll;
}

BoxRequest PromptRequest(const FileChooser& chooser, const ChooserViewState& state)
{
    BoxRequest request;
    request.text = chooser.Message();
    request.caption = chooser.Setup().title;
    // As every question of the game's, the question frames its Yes first.
    request.buttons =
        state.prompt == ChooserViewState::Prompt::AskOverwrite ? BoxButtons::YesNo : BoxButtons::Ok;
    request.language = chooser.Setup().language;
    return request;
}

void FileChooserKey(FileChooser& chooser, ChooserViewState& state, SDL_Scancode scancode, bool bShift)
{
    using Prompt = ChooserViewState::Prompt;
    if (state.prompt != Prompt::None) {
        // The keyboard's Escape is kept from the chooser once a dialog has
        // run: an Escape that comes here is the joystick's cancel.
        BoxKey(PromptRequest(chooser, state), state.promptKeys, scancode, bShift, false);
        if (state.promptKeys.answer) AnswerPrompt(chooser, state, *state.promptKeys.answer);
        return;
    }
    if (scancode == SDL_SCANCODE_UP || scancode == SDL_SCANCODE_DOWN) {
        const int nLast = static_cast<int>(chooser.Entries().size()) - 1;
        const int nStep = scancode == SDL_SCANCODE_UP ? -1 : 1;
        const int nNext = chooser.Selected() < 0 ? (nStep > 0 ? 0 : nLast) : chooser.Selected() + nStep;
        if (nNext >= 0 && nNext <= nLast) {
            chooser.SelectEntry(nNext);
            SyncName(chooser, state);
            state.bReloadName = true;
            state.bShowSelected = true;
        }
    } else if (scancode == SDL_SCANCODE_TAB) {
        state.focus = NextFocus(state.focus, bShift);
    } else if (scancode == SDL_SCANCODE_ESCAPE) {
        chooser.Cancel();
    } else if (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER) {
        Activate(chooser, state);
    } else if (scancode == SDL_SCANCODE_SPACE &&
               (state.focus == Focus::Up || state.focus == Focus::Confirm || state.focus == Focus::Cancel)) {
        Activate(chooser, state);
    }
}

void DrawFileChooser(FileChooser& chooser, ChooserViewState& state, CaretRect& caret)
{
    caret = CaretRect{};
    if (!state.bNameSynced) {
        ForgetEarlierNameBox();
        SyncName(chooser, state);
    }
    const bool bPrompt = state.prompt != ChooserViewState::Prompt::None;
    const bool bSave = chooser.Setup().mode == FileChooserMode::Save;
    const ChooserTexts& texts = ChooserTextsOf(chooser.Setup().language);
    // The focus shows only while the chooser itself takes the keys.
    const auto focused = [&](Focus focus) { return !bPrompt && state.focus == focus; };

    ImGui::SetNextWindowPos(ImVec2(CHOOSER_X, CHOOSER_Y));
    ImGui::SetNextWindowSize(ImVec2(CHOOSER_W, CHOOSER_H));
    ImGui::Begin((chooser.Setup().title + "###chooser").c_str(), nullptr, FIXED | ImGuiWindowFlags_NoNav);
    ImGui::BeginDisabled(bPrompt);
    ImGui::TextUnformatted(texts.szFolder);
    ImGui::SameLine();
    ImGui::TextUnformatted(chooser.Folder().string().c_str());
    if (FocusButton(texts.szUp, ImVec2(0, 0), focused(Focus::Up))) chooser.Up();
    const float fBottom = ImGui::GetFrameHeightWithSpacing() * 3.0f + 8.0f;
    ImGui::PushStyleColor(ImGuiCol_Header, SELECTED_ROW);
    ImGui::PushStyleColor(ImGuiCol_HeaderActive, SELECTED_ROW);
    ImGui::BeginChild("entries", ImVec2(0, -fBottom), true);
    int nEnter = -1;
    for (int i = 0; i < static_cast<int>(chooser.Entries().size()); ++i) {
        const FileChooser::Entry& entry = chooser.Entries()[i];
        const std::string label = (entry.bFolder ? "[" + entry.name + "]" : entry.name) + "##" + std::to_string(i);
        const bool bSelected = chooser.Selected() == i;
        ImGui::PushStyleColor(ImGuiCol_HeaderHovered, bSelected ? SELECTED_ROW : HOVERED_ROW);
        if (bSelected) ImGui::PushStyleColor(ImGuiCol_Text, SELECTED_TEXT);
        const float fTop = ImGui::GetCursorPosY();
        if (ImGui::Selectable(label.c_str(), bSelected, ImGuiSelectableFlags_AllowDoubleClick)) {
            chooser.SelectEntry(i);
            SyncName(chooser, state);
            state.focus = Focus::List;
            if (ImGui::IsMouseDoubleClicked(0)) nEnter = i;
        }
        ImGui::PopStyleColor(bSelected ? 2 : 1);
        if (bSelected && state.bShowSelected) {
            const float fPad = ImGui::GetStyle().WindowPadding.y;
            const float fScroll = ScrollToShow(ImGui::GetScrollY(), fTop - fPad,
                                               fTop + ImGui::GetItemRectSize().y + fPad, ImGui::GetWindowHeight());
            if (fScroll != ImGui::GetScrollY()) ImGui::SetScrollY(fScroll);
        }
    }
    state.bShowSelected = false;
    ImGui::EndChild();
    ImGui::PopStyleColor(2);
    if (focused(Focus::List)) DrawFocusFrame(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    if (nEnter >= 0) {
        if (chooser.Entries()[nEnter].bFolder) {
            chooser.EnterEntry(nEnter);
        } else {
            Confirm(chooser, state);
        }
    }

    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(texts.szName);
    ImGui::SameLine(110.0f);
    ImGui::SetNextItemWidth(-110.0f);
    // The name box holds ImGui's keyboard exactly while it has the focus.
    // Given it by the chooser (as it opens, by Tab, back from a refusal or
    // the question), the box takes it with its whole name selected, so that
    // typing replaces the name; ImGui selects so only for a box that keeps
    // no editing state of an earlier turn, and a click still places the
    // caret.
    if (state.focus == Focus::Name && !state.bNameActive && !bPrompt) {
        ImGui::GetCurrentContext()->InputTextState.ID = 0;
        ImGui::SetKeyboardFocusHere();
    }
    if (state.focus != Focus::Name && state.bNameActive) ImGui::ClearActiveID();
    // A box that holds the keyboard keeps its own copy of the text: a name
    // a key put there replaces that copy.
    const auto reload = [](ImGuiInputTextCallbackData* pData) {
        auto* pState = static_cast<ChooserViewState*>(pData->UserData);
        if (pState->bReloadName) {
            pData->DeleteChars(0, pData->BufTextLen);
            pData->InsertChars(0, pState->szName);
            pState->bReloadName = false;
        }
        return 0;
    };
    if (ImGui::InputText("##name", state.szName, sizeof state.szName,
                         ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_CallbackAlways, reload, &state))
        Confirm(chooser, state);
    state.bReloadName = false;
    // A click into the box gives it the focus.
    if (ImGui::IsItemActivated()) state.focus = Focus::Name;
    state.bNameActive = ImGui::IsItemActive();
    if (state.bNameActive) {
        const ImVec2 min = ImGui::GetItemRectMin();
        caret = CaretRect{min.x, min.y, ImGui::GetItemRectSize().y, true};
    }
    if (focused(Focus::Name)) DrawFocusFrame(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    ImGui::SameLine();
    if (FocusButton(bSave ? texts.szSave : texts.szOpen, ImVec2(-1, 0), focused(Focus::Confirm))) Confirm(chooser, state);
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(texts.szKind);
    ImGui::SameLine(110.0f);
    ImGui::TextUnformatted(chooser.Setup().filterName.c_str());
    ImGui::SameLine(CHOOSER_W - 110.0f + 8.0f);
    if (FocusButton(texts.szCancel, ImVec2(-1, 0), focused(Focus::Cancel))) chooser.Cancel();
    ImGui::EndDisabled();
    ImGui::End();
    if (bPrompt) DrawPrompt(chooser, state);
}

}  // namespace platform::ui
