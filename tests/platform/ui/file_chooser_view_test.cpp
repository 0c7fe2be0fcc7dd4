// The name box of the file chooser as drawn, chooser after chooser in one
// ImGui context, as the player shows them: each starts from its own name,
// shown whole and selected with the caret after its last character, and
// typing replaces a name the chooser gave the keyboard to. The words it
// draws, in the game's language, and the frame of the button Enter
// answers in its refusal and its question.
#include "platform/gfx/font_face.h"
#include "platform/ui/file_chooser.h"
#include "platform/ui/views.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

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
    // One frame; where the name box holding the keyboard lies.
    static CaretRect Frame(FileChooser& chooser, ChooserViewState& state)
    {
        ImGui::GetIO().DeltaTime = 1.0f / 60.0f;
        ImGui::NewFrame();
        CaretRect caret;
        DrawFileChooser(chooser, state, caret);
        ImGui::Render();
        return caret;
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

// Typing replaces the name whenever the chooser itself gives the name box
// the keyboard: as it opens, back from a refusal or the question whether to
// replace a file, back by Tab; a click into the box places the caret.
TEST_F(FileChooserView, TypingReplacesTheNameTheChooserGaveTheKeyboardTo)
{
    using Focus = ChooserViewState::Focus;
    enum class Step { Type, Key, Click };
    struct Action {
        Step step;
        const char* szText = "";  // typed (UTF-8)
        SDL_Scancode key = SDL_SCANCODE_UNKNOWN;
        bool bShift = false;
    };
    const auto type = [](const char* sz) { return Action{Step::Type, sz}; };
    const auto key = [](SDL_Scancode sc, bool bShift = false) { return Action{Step::Key, "", sc, bShift}; };
    const Action enter = key(SDL_SCANCODE_RETURN);
    const Action tab = key(SDL_SCANCODE_TAB);
    const Action backTab = key(SDL_SCANCODE_TAB, true);
    const Action click{Step::Click};
    const std::string strKana = u8"森の面__2026__12_13__15_01.rpl4_844";
    struct Case {
        const char* szName;
        FileChooserMode mode;
        std::string strOffered;
        std::vector<Action> actions;
        std::string strExpected;  // what the name box holds afterwards
    };
    const Case cases[] = {
        {"a save as it opens", FileChooserMode::Save, "Free__2026__12_13__15_02.rpl4_844", {type("mine")}, "mine"},
        {"a save of a name in kanji and kana", FileChooserMode::Save, strKana, {type(u8"森")}, u8"森"},
        {"an open as it opens", FileChooserMode::Open, "", {type("a")}, "a"},
        {"typing goes on after the first key", FileChooserMode::Save, "Free.rpl4_844", {type("m"), type("ine")},
         "mine"},
        {"a save after a no to replacing", FileChooserMode::Save, "Free.rpl4_844",
         {type("r.rpl4_844"), enter, tab, enter, type("s")}, "s"},
        {"a save after a no by the joystick's cancel", FileChooserMode::Save, "Free.rpl4_844",
         {type("r.rpl4_844"), enter, key(SDL_SCANCODE_ESCAPE), type("s")}, "s"},
        {"an open after a file that is not there", FileChooserMode::Open, "", {type("gone"), enter, enter, type("r")},
         "r"},
        {"back by Tab", FileChooserMode::Save, "Free.rpl4_844", {type("abc"), tab, backTab, type("d")}, "d"},
        {"back by Shift+Tab round the parts", FileChooserMode::Open, "",
         {type("abc"), backTab, backTab, backTab, backTab, backTab, type("d")}, "d"},
        {"a click places the caret", FileChooserMode::Save, "Free.rpl4_844", {click, type("x")}, "Free.rpl4_844x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        FileChooser chooser(Setup(c.mode, c.strOffered));
        ChooserViewState state;
        OpenNameBox(chooser, state);
        for (const Action& a : c.actions) {
            if (a.step == Step::Type) {
                ImGui::GetIO().AddInputCharactersUTF8(a.szText);
            } else if (a.step == Step::Key) {
                FileChooserKey(chooser, state, a.key, a.bShift);
            } else {
                // Well right of the text, inside the box.
                const CaretRect box = Frame(chooser, state);
                ASSERT_TRUE(box.bValid);
                ImGuiIO& io = ImGui::GetIO();
                io.MousePos = ImVec2(box.x + 250.0f, box.y + box.h / 2.0f);
                Frame(chooser, state);
                io.MouseDown[0] = true;
                Frame(chooser, state);
                io.MouseDown[0] = false;
            }
            Frame(chooser, state);
            Frame(chooser, state);
        }
        EXPECT_EQ(state.focus, Focus::Name);
        EXPECT_EQ(std::string(state.szName), c.strExpected);
        EXPECT_FALSE(chooser.Done());
    }
}

namespace {

using Glyphs = std::basic_string<ImWchar>;

// A text as the glyphs that draw it: blanks draw nothing.
Glyphs GlyphsOf(const std::string& strUtf8)
{
    std::vector<ImWchar> buf(strUtf8.size() + 1);
    ImTextStrFromUtf8(buf.data(), static_cast<int>(buf.size()), strUtf8.c_str(), nullptr);
    Glyphs glyphs;
    for (ImWchar c : buf) {
        if (c == 0) break;
        if (c != ' ' && c != '\n') glyphs += c;
    }
    return glyphs;
}

// The game's dialog font, with the glyphs of these texts.
void UseDialogFont(const std::vector<std::string>& vecTexts)
{
    int nFace = 0;
    const std::string strFont = platform::gfx::MatchFontFile(u8"ＭＳ Ｐゴシック", &nFace);
    ASSERT_FALSE(strFont.empty());
    static ImVector<ImWchar> s_Ranges;
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(ImGui::GetIO().Fonts->GetGlyphRangesDefault());
    for (const std::string& s : vecTexts) builder.AddText(s.c_str());
    s_Ranges.clear();
    builder.BuildRanges(&s_Ranges);
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    atlas.Clear();
    ImFontConfig config;
    config.FontNo = nFace;
    ASSERT_NE(atlas.AddFontFromFileTTF(strFont.c_str(), 13.0f, &config, s_Ranges.Data), nullptr);
    unsigned char* pPixels = nullptr;
    int nWidth = 0, nHeight = 0;
    atlas.GetTexDataAsRGBA32(&pPixels, &nWidth, &nHeight);
}

struct DrawnGlyph {
    ImWchar c;
    ImRect rect;
};

// Every glyph the chooser draws in one frame (labels, buttons, titles, the
// name box, the list and any question over it), in the order drawn, read
// back from the font's place of each in the glyph sheet, with where it lies.
std::vector<DrawnGlyph> DrawnGlyphQuads(FileChooser& chooser, ChooserViewState& state)
{
    ImGui::GetIO().DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();
    CaretRect caret;
    DrawFileChooser(chooser, state, caret);
    ImGui::Render();
    const ImFont& font = *ImGui::GetIO().Fonts->Fonts[0];
    std::vector<DrawnGlyph> glyphs;
    const ImDrawData& data = *ImGui::GetDrawData();
    for (int l = 0; l < data.CmdListsCount; ++l) {
        const ImVector<ImDrawVert>& vtx = data.CmdLists[l]->VtxBuffer;
        for (int i = 0; i + 3 < vtx.Size; ++i) {
            for (const ImFontGlyph& g : font.Glyphs) {
                if (g.Visible && vtx[i].uv.x == g.U0 && vtx[i].uv.y == g.V0 && vtx[i + 2].uv.x == g.U1 &&
                    vtx[i + 2].uv.y == g.V1) {
                    glyphs.push_back(DrawnGlyph{static_cast<ImWchar>(g.Codepoint), ImRect(vtx[i].pos, vtx[i + 2].pos)});
                    i += 3;
                    break;
                }
            }
        }
    }
    return glyphs;
}

Glyphs DrawnGlyphs(FileChooser& chooser, ChooserViewState& state)
{
    Glyphs glyphs;
    for (const DrawnGlyph& g : DrawnGlyphQuads(chooser, state)) glyphs += g.c;
    return glyphs;
}

// Where the last drawing of a text lies; nothing when it is not drawn.
std::optional<ImRect> WhereDrawn(const std::vector<DrawnGlyph>& drawn, const std::string& strUtf8)
{
    Glyphs all;
    for (const DrawnGlyph& g : drawn) all += g.c;
    const Glyphs text = GlyphsOf(strUtf8);
    const size_t at = all.rfind(text);
    if (text.empty() || at == Glyphs::npos) return std::nullopt;
    ImRect rect = drawn[at].rect;
    for (size_t i = at; i < at + text.size(); ++i) rect.Add(drawn[i].rect);
    return rect;
}

// What the last frame drew over every window: the frame that shows where
// the keys go. Nothing when none was drawn.
std::optional<ImRect> DrawnOverAll()
{
    const ImDrawList* pOver = ImGui::GetForegroundDrawList();
    const ImDrawData& data = *ImGui::GetDrawData();
    for (int l = 0; l < data.CmdListsCount; ++l) {
        if (data.CmdLists[l] != pOver || data.CmdLists[l]->VtxBuffer.Size == 0) continue;
        const ImVector<ImDrawVert>& vtx = pOver->VtxBuffer;
        ImRect rect(vtx[0].pos, vtx[0].pos);
        for (const ImDrawVert& v : vtx) rect.Add(v.pos);
        return rect;
    }
    return std::nullopt;
}

bool HasNonAscii(const Glyphs& glyphs)
{
    for (ImWchar c : glyphs)
        if (c >= 0x80) return true;
    return false;
}

}  // namespace

// The chooser speaks the game's language: its labels and buttons, its
// refusal and its question, and their buttons; in English nothing of it is
// Japanese.
TEST_F(FileChooserView, LabelsButtonsAndQuestionsSpeakTheGamesLanguage)
{
    using platform::BoxLanguage;
    enum class Typed { Nothing, MissingFile, ExistingFile };
    struct Case {
        const char* szName;
        BoxLanguage language;
        FileChooserMode mode;
        Typed typed;  // then Enter
        std::vector<std::string> vecShown;
    };
    const Case cases[] = {
        {"Japanese, open", BoxLanguage::Japanese, FileChooserMode::Open, Typed::Nothing,
         {u8"場所:", u8"上へ", u8"ファイル名:", u8"ファイルの種類:", u8"開く", u8"キャンセル"}},
        {"Japanese, save", BoxLanguage::Japanese, FileChooserMode::Save, Typed::Nothing,
         {u8"場所:", u8"上へ", u8"ファイル名:", u8"ファイルの種類:", u8"保存", u8"キャンセル"}},
        {"Japanese, a file that is not there", BoxLanguage::Japanese, FileChooserMode::Open, Typed::MissingFile,
         {u8"ファイルが見つかりません。", u8"ファイル名を確認してください。", "OK"}},
        {"Japanese, a file to replace", BoxLanguage::Japanese, FileChooserMode::Save, Typed::ExistingFile,
         {u8"r.rpl4_844 は既に存在します。", u8"上書きしますか？", u8"はい", u8"いいえ"}},
        {"English, open", BoxLanguage::English, FileChooserMode::Open, Typed::Nothing,
         {"Location:", "Up", "File name:", "Files of type:", "Open", "Cancel"}},
        {"English, save", BoxLanguage::English, FileChooserMode::Save, Typed::Nothing,
         {"Location:", "Up", "File name:", "Files of type:", "Save", "Cancel"}},
        {"English, a file that is not there", BoxLanguage::English, FileChooserMode::Open, Typed::MissingFile,
         {"File not found.", "Check the file name.", "OK"}},
        {"English, a file to replace", BoxLanguage::English, FileChooserMode::Save, Typed::ExistingFile,
         {"r.rpl4_844 already exists.", "Do you want to replace it?", "Yes", "No"}},
    };
    std::vector<std::string> vecTexts;
    for (const Case& c : cases) vecTexts.insert(vecTexts.end(), c.vecShown.begin(), c.vecShown.end());
    ASSERT_NO_FATAL_FAILURE(UseDialogFont(vecTexts));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        FileChooserSetup setup = Setup(c.mode, "");
        setup.title = "replay";
        setup.filterName = "ReplayFile ( *.rpl4_844 )";
        setup.defaultExtension = "rpl4_844";
        setup.language = c.language;
        FileChooser chooser(setup);
        ChooserViewState state;
        OpenNameBox(chooser, state);
        if (c.typed != Typed::Nothing) {
            const char* szTyped = c.typed == Typed::MissingFile ? "gone.rpl4_844" : "r.rpl4_844";
            std::snprintf(state.szName, sizeof state.szName, "%s", szTyped);
            state.focus = ChooserViewState::Focus::Confirm;
            FileChooserKey(chooser, state, SDL_SCANCODE_RETURN);
            ASSERT_NE(state.prompt, ChooserViewState::Prompt::None);
        }
        // A question's window shows from its second frame, once it knows its size.
        Frame(chooser, state);
        const Glyphs drawn = DrawnGlyphs(chooser, state);
        for (const std::string& s : c.vecShown) {
            EXPECT_NE(drawn.find(GlyphsOf(s)), Glyphs::npos) << s;
        }
        if (c.language == BoxLanguage::English) {
            EXPECT_FALSE(HasNonAscii(drawn));
        }
    }
}

// The refusal and the question frame the button Enter answers: the
// question its Yes as it opens, then the button Tab or the arrows moved the
// frame to; nothing else of the chooser is framed while they wait.
TEST_F(FileChooserView, TheQuestionFramesTheButtonEnterAnswers)
{
    using platform::BoxLanguage;
    struct Case {
        const char* szName;
        BoxLanguage language;
        FileChooserMode mode;  // open: a file that is not there; save: a file to replace
        std::vector<SDL_Scancode> keys;
        const char* szFramed;
        const char* szOther;  // null: the box has one button
    };
    const Case cases[] = {
        {"Japanese, as the question opens", BoxLanguage::Japanese, FileChooserMode::Save, {}, u8"はい",
         u8"いいえ"},
        {"Japanese, after Tab", BoxLanguage::Japanese, FileChooserMode::Save, {SDL_SCANCODE_TAB}, u8"いいえ",
         u8"はい"},
        {"Japanese, after right", BoxLanguage::Japanese, FileChooserMode::Save, {SDL_SCANCODE_RIGHT}, u8"いいえ",
         u8"はい"},
        {"Japanese, after right and left", BoxLanguage::Japanese, FileChooserMode::Save,
         {SDL_SCANCODE_RIGHT, SDL_SCANCODE_LEFT}, u8"はい", u8"いいえ"},
        {"English, as the question opens", BoxLanguage::English, FileChooserMode::Save, {}, "Yes", "No"},
        {"English, after Tab", BoxLanguage::English, FileChooserMode::Save, {SDL_SCANCODE_TAB}, "No", "Yes"},
        {"a refusal", BoxLanguage::Japanese, FileChooserMode::Open, {}, "OK", nullptr},
    };
    ASSERT_NO_FATAL_FAILURE(UseDialogFont({u8"はい", u8"いいえ", "Yes", "No", "OK"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        FileChooserSetup setup = Setup(c.mode, "");
        setup.defaultExtension = "rpl4_844";
        setup.language = c.language;
        FileChooser chooser(setup);
        ChooserViewState state;
        OpenNameBox(chooser, state);
        std::snprintf(state.szName, sizeof state.szName, "%s", c.mode == FileChooserMode::Save ? "r" : "gone");
        state.focus = ChooserViewState::Focus::Confirm;
        FileChooserKey(chooser, state, SDL_SCANCODE_RETURN);
        ASSERT_NE(state.prompt, ChooserViewState::Prompt::None);
        for (SDL_Scancode sc : c.keys) FileChooserKey(chooser, state, sc);
        // A question's window shows from its second frame, once it knows its size.
        Frame(chooser, state);
        const std::vector<DrawnGlyph> drawn = DrawnGlyphQuads(chooser, state);
        const std::optional<ImRect> frame = DrawnOverAll();
        const std::optional<ImRect> framed = WhereDrawn(drawn, c.szFramed);
        ASSERT_TRUE(frame.has_value());
        ASSERT_TRUE(framed.has_value());
        EXPECT_TRUE(frame->Contains(*framed));
        if (c.szOther) {
            const std::optional<ImRect> other = WhereDrawn(drawn, c.szOther);
            ASSERT_TRUE(other.has_value());
            EXPECT_FALSE(frame->Overlaps(*other));
        }
    }
}
