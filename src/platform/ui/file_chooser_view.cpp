#include "platform/ui/views.h"

#include <imgui.h>

#include <cstdio>
#include <string>

namespace platform::ui {
namespace {

constexpr float CHOOSER_X = 40.0f, CHOOSER_Y = 30.0f, CHOOSER_W = 560.0f, CHOOSER_H = 420.0f;
constexpr ImGuiWindowFlags FIXED = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;

void SyncName(const FileChooser& chooser, ChooserViewState& state)
{
    std::snprintf(state.szName, sizeof state.szName, "%s", chooser.Name().c_str());
    state.bNameSynced = true;
}

void Act(FileChooser& chooser, ChooserViewState& state, FileChooser::Outcome outcome)
{
    if (outcome == FileChooser::Outcome::Refused) state.prompt = ChooserViewState::Prompt::Refused;
    if (outcome == FileChooser::Outcome::AskOverwrite) state.prompt = ChooserViewState::Prompt::AskOverwrite;
    SyncName(chooser, state);
}

void Confirm(FileChooser& chooser, ChooserViewState& state)
{
    chooser.SetName(state.szName);
    Act(chooser, state, chooser.Confirm());
}

// The refusal or the overwrite question, over the chooser.
void DrawPrompt(FileChooser& chooser, ChooserViewState& state)
{
    ImGui::SetNextWindowPos(ImVec2(320.0f, 240.0f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowFocus();
    ImGui::Begin((chooser.Setup().title + "###prompt").c_str(), nullptr,
                 FIXED | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoNav);
    ImGui::TextUnformatted(chooser.Message().c_str());
    ImGui::Spacing();
    if (state.prompt == ChooserViewState::Prompt::Refused) {
        if (ImGui::Button("OK", ImVec2(80, 0))) state.prompt = ChooserViewState::Prompt::None;
    } else {
        if (ImGui::Button("はい", ImVec2(80, 0))) {
            state.prompt = ChooserViewState::Prompt::None;
            chooser.AnswerOverwrite(true);
        }
        ImGui::SameLine();
        if (ImGui::Button("いいえ", ImVec2(80, 0))) {
            state.prompt = ChooserViewState::Prompt::None;
            chooser.AnswerOverwrite(false);
        }
    }
    ImGui::End();
}

}  // namespace

void FileChooserKey(FileChooser& chooser, ChooserViewState& state, SDL_Scancode scancode)
{
    using Prompt = ChooserViewState::Prompt;
    if ((scancode == SDL_SCANCODE_UP || scancode == SDL_SCANCODE_DOWN) && state.prompt == Prompt::None) {
        const int nLast = static_cast<int>(chooser.Entries().size()) - 1;
        const int nStep = scancode == SDL_SCANCODE_UP ? -1 : 1;
        const int nNext = chooser.Selected() < 0 ? (nStep > 0 ? 0 : nLast) : chooser.Selected() + nStep;
        if (nNext >= 0 && nNext <= nLast) {
            chooser.SelectEntry(nNext);
            SyncName(chooser, state);
            state.bReloadName = true;
        }
    } else if (scancode == SDL_SCANCODE_ESCAPE) {
        if (state.prompt == Prompt::Refused) {
            state.prompt = Prompt::None;
        } else if (state.prompt == Prompt::AskOverwrite) {
            state.prompt = Prompt::None;
            chooser.AnswerOverwrite(false);
        } else {
            chooser.Cancel();
        }
    } else if (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER) {
        if (state.prompt == Prompt::Refused) {
            state.prompt = Prompt::None;
        } else if (state.prompt == Prompt::AskOverwrite) {
            state.prompt = Prompt::None;
            chooser.AnswerOverwrite(true);
        } else {
            Confirm(chooser, state);
        }
    }
}

void DrawFileChooser(FileChooser& chooser, ChooserViewState& state, CaretRect& caret)
{
    caret = CaretRect{};
    if (!state.bNameSynced) SyncName(chooser, state);
    const bool bPrompt = state.prompt != ChooserViewState::Prompt::None;
    const bool bSave = chooser.Setup().mode == FileChooserMode::Save;

    ImGui::SetNextWindowPos(ImVec2(CHOOSER_X, CHOOSER_Y));
    ImGui::SetNextWindowSize(ImVec2(CHOOSER_W, CHOOSER_H));
    ImGui::Begin((chooser.Setup().title + "###chooser").c_str(), nullptr, FIXED | ImGuiWindowFlags_NoNav);
    ImGui::BeginDisabled(bPrompt);
    ImGui::TextUnformatted("場所:");
    ImGui::SameLine();
    ImGui::TextUnformatted(chooser.Folder().string().c_str());
    if (ImGui::Button("上へ")) {
        chooser.Up();
    }
    const float fBottom = ImGui::GetFrameHeightWithSpacing() * 3.0f + 8.0f;
    ImGui::BeginChild("entries", ImVec2(0, -fBottom), true);
    int nEnter = -1;
    for (int i = 0; i < static_cast<int>(chooser.Entries().size()); ++i) {
        const FileChooser::Entry& entry = chooser.Entries()[i];
        const std::string label = (entry.bFolder ? "[" + entry.name + "]" : entry.name) + "##" + std::to_string(i);
        if (ImGui::Selectable(label.c_str(), chooser.Selected() == i, ImGuiSelectableFlags_AllowDoubleClick)) {
            chooser.SelectEntry(i);
            SyncName(chooser, state);
            if (ImGui::IsMouseDoubleClicked(0)) nEnter = i;
        }
    }
    ImGui::EndChild();
    if (nEnter >= 0) {
        if (chooser.Entries()[nEnter].bFolder) {
            chooser.EnterEntry(nEnter);
        } else {
            Confirm(chooser, state);
        }
    }

    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted("ファイル名:");
    ImGui::SameLine(110.0f);
    ImGui::SetNextItemWidth(-110.0f);
    if (state.bFocusName) {
        ImGui::SetKeyboardFocusHere();
        state.bFocusName = false;
    }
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
    if (ImGui::IsItemActive()) {
        const ImVec2 min = ImGui::GetItemRectMin();
        caret = CaretRect{min.x, min.y, ImGui::GetItemRectSize().y, true};
    }
    ImGui::SameLine();
    if (ImGui::Button(bSave ? "保存" : "開く", ImVec2(-1, 0))) Confirm(chooser, state);
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted("ファイルの種類:");
    ImGui::SameLine(110.0f);
    ImGui::TextUnformatted(chooser.Setup().filterName.c_str());
    ImGui::SameLine(CHOOSER_W - 110.0f + 8.0f);
    if (ImGui::Button("キャンセル", ImVec2(-1, 0))) chooser.Cancel();
    ImGui::EndDisabled();
    ImGui::End();
    if (bPrompt) DrawPrompt(chooser, state);
}

}  // namespace platform::ui
