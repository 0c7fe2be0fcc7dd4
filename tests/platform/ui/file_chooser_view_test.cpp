// The name box of the file chooser as drawn, chooser after chooser in one
// ImGui context, as the player shows them: each starts from its own name,
// shown whole and selected with the caret after its last character.
#include "platform/ui/file_chooser.h"
#include "platform/ui/views.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <string>

namespace {

using namespace platform::ui;

class FileChooserView : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Dir.WriteFile("rpl/r.rpl4_844", "x");
        m_pContext = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(640.0f, 480.0f);
        unsigned char* pPixels = nullptr;
        int nWidth = 0, nHeight = 0;
        io.Fonts->GetTexDataAsRGBA32(&pPixels, &nWidth, &nHeight);
    }
    void TearDown() override { ImGui::DestroyContext(m_pContext); }

    FileChooserSetup Setup(FileChooserMode mode, const std::string& strName) const
    {
        FileChooserSetup setup;
        setup.mode = mode;
        setup.filterPatterns = "*.rpl4_*";
        setup.initialFolder = m_Dir.Path() / "rpl";
        setup.initialName = strName;
        return setup;
    }
    // Draws the chooser until its name box holds the keyboard, as it does
    // when the chooser opens.
    static void OpenNameBox(FileChooser& chooser, ChooserViewState& state)
    {
        for (int i = 0; i < 10 && !state.bNameActive; ++i) Frame(chooser, state);
        ASSERT_TRUE(state.bNameActive);
        Frame(chooser, state);
    }
    static void Frame(FileChooser& chooser, ChooserViewState& state)
    {
        ImGui::GetIO().DeltaTime = 1.0f / 60.0f;
        ImGui::NewFrame();
        CaretRect caret;
        DrawFileChooser(chooser, state, caret);
        ImGui::Render();
    }
    // What the box shows (UTF-8), and its selection and caret in characters.
    static std::string BoxText()
    {
        const ImGuiInputTextState& box = ImGui::GetCurrentContext()->InputTextState;
        std::string text(static_cast<size_t>(box.CurLenW) * 4 + 1, '\0');
        const int nBytes = ImTextStrToUtf8(text.data(), static_cast<int>(text.size()), box.TextW.Data,
                                           box.TextW.Data + box.CurLenW);
        text.resize(static_cast<size_t>(nBytes));
        return text;
    }

    testenv::cTempDir m_Dir;
    ImGuiContext* m_pContext = nullptr;
};

}  // namespace

TEST_F(FileChooserView, EachChooserStartsWithItsOwnNameSelectedWhole)
{
    const std::string strKana = u8"森の面__2026__12_13__15_01.rpl4_844";
    struct Case {
        const char* szName;
        FileChooserMode mode;
        std::string strOffered;
        int nChars;  // characters of the offered name
    };
    const Case cases[] = {
        {"a save after a cancelled save", FileChooserMode::Save, "Free__2026__12_13__15_02.rpl4_844", 33},
        {"a save of a name in kanji and kana", FileChooserMode::Save, strKana, 32},
        {"an open after a cancelled save", FileChooserMode::Open, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // A save left while its box held the keyboard, with a name typed.
        {
            FileChooser earlier(Setup(FileChooserMode::Save, "Free__2026__12_13__15_01.rpl4_844"));
            ChooserViewState state;
            OpenNameBox(earlier, state);
            ImGui::GetIO().AddInputCharactersUTF8("abc");
            Frame(earlier, state);
            ASSERT_EQ(BoxText(), "abc");
            earlier.Cancel();
        }
        FileChooser chooser(Setup(c.mode, c.strOffered));
        ChooserViewState state;
        OpenNameBox(chooser, state);
        EXPECT_EQ(BoxText(), c.strOffered);
        EXPECT_EQ(std::string(state.szName), c.strOffered);
        const ImGuiInputTextState& box = ImGui::GetCurrentContext()->InputTextState;
        EXPECT_EQ(box.CurLenW, c.nChars);
        EXPECT_EQ(box.Stb.select_start, 0);
        EXPECT_EQ(box.Stb.select_end, c.nChars);
        EXPECT_EQ(box.Stb.cursor, c.nChars);
    }
}
