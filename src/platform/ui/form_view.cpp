/*
 * Draws a Form as one fixed ImGui window and turns what the user clicks back into the form's own
 * operations (SetFocus, SetSel, Click). DrawForm walks the form's controls in order, places each
 * at its layout units times kPixelsPerUnit, and gives it either to an ImGui widget or to a helper
 * here. DrawEdit paints an edit box by hand and reports its caret, DrawStatic fits or breaks a
 * label, and DrawGroupBox frames a group. Text the form holds is converted from Shift JIS to UTF-8
 * before ImGui measures or draws it. The caret out-parameter is reset on each call and is set only
 * by a focused edit box.
 */
#include "platform/ui/views.h"

#include "platform/win/sjis_codec.h"

#include <imgui.h>

#include <cfloat>
#include <string>

namespace platform::ui {
namespace {

// ImGui measures and draws UTF-8, while the form keeps its text in Shift JIS.
std::string Utf8(const std::string& sjis) { return SjisToUtf8Lossy(sjis); }

// The form writes the control's text into s, which is returned converted.
std::string ControlText(const Form& form, int id)
{
    std::string s;
    form.GetText(id, s);
    return Utf8(s);
}

ImU32 Color(ImGuiCol col) { return ImGui::GetColorU32(col); }

// The edit box: frame, text scrolled to keep the caret in view, selection,
// caret and the input method's composition at the caret.
void DrawEdit(Form& form, const ControlLayout& c, ImVec2 pos, ImVec2 size, CaretRect& caret)
{
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const bool bFocused = form.Focus() == c.id;
    std::string text;
    form.GetText(c.id, text);
    int s = 0, e = 0;
    // s and e are byte offsets into the Shift JIS text, and the substr calls below split the text
    // at them, so they must satisfy s <= e <= the text's length.
    form.GetSel(c.id, s, e);

    ImGui::SetCursorScreenPos(pos);
    // An invisible item covers the box and takes its clicks; the control id in the label keeps two
    // edit boxes from sharing one ImGui id.
    ImGui::InvisibleButton(("##edit" + std::to_string(c.id)).c_str(), size);
    if (ImGui::IsItemClicked()) {
        form.SetFocus(c.id);
        // The caret goes to the character boundary nearest the click.
        const float fClick = ImGui::GetIO().MousePos.x - pos.x - 3.0f;
        int nBest = 0;
        float fBest = 1e9f;
        // The loop steps with NextSjisChar, so a two-byte character is never split, and keeps the
        // boundary whose prefix width is nearest the click; the 3 px subtracted above matches the
        // text's left inset. Example: with prefix widths 0, 7 and 14 and a click at 9, the caret
        // goes to the boundary at 7.
        for (int i = 0;; i = NextSjisChar(text, i)) {
            const float fX = ImGui::CalcTextSize(Utf8(text.substr(0, i)).c_str()).x;
            if (std::abs(fX - fClick) < fBest) {
                fBest = std::abs(fX - fClick);
                nBest = i;
            }
            // The end of the text is tested before the loop stops, so a click past the last
            // character puts the caret after it.
            if (i >= static_cast<int>(text.size())) break;
        }
        form.SetSel(c.id, nBest, nBest);
        // The selection is read back so that the drawing below uses what the form accepted.
        form.GetSel(c.id, s, e);
    }
    dl->AddRectFilled(pos, ImVec2(pos.x + size.x, pos.y + size.y), IM_COL32(255, 255, 255, 255));
    dl->AddRect(pos, ImVec2(pos.x + size.x, pos.y + size.y), Color(ImGuiCol_Border));

    const std::string strBefore = Utf8(text.substr(0, s));
    const std::string strSel = Utf8(text.substr(s, e - s));
    const std::string strAfter = Utf8(text.substr(e));
    const std::string& strComp = bFocused ? form.Composition() : std::string();
    const float fFont = ImGui::GetFontSize();
    const float fBefore = ImGui::CalcTextSize(strBefore.c_str()).x;
    const float fSel = ImGui::CalcTextSize(strSel.c_str()).x;
    const float fComp = ImGui::CalcTextSize(strComp.c_str()).x;
    const float fInner = size.x - 6.0f;
    const float fCaretX = fBefore + fSel + fComp;
    // fInner is the box less 3 px of padding on each side. The text scrolls left only as far as
    // keeps the caret at the right edge: with fInner 94 and the caret at 120, fScroll is 26. When
    // the caret fits, the scroll returns to 0.
    const float fScroll = fCaretX > fInner ? fCaretX - fInner : 0.0f;
    // The text is centred vertically: a 20 px box with a 13 px font starts the text 3.5 px down.
    const ImVec2 org(pos.x + 3.0f - fScroll, pos.y + (size.y - fFont) * 0.5f);

    // Clips inside the 1 px border so that scrolled text does not spill over the frame.
    dl->PushClipRect(ImVec2(pos.x + 1, pos.y + 1), ImVec2(pos.x + size.x - 1, pos.y + size.y - 1), true);
    const ImU32 text_col = Color(ImGuiCol_Text);
    dl->AddText(org, text_col, strBefore.c_str());
    float fX = org.x + fBefore;
    if (!strSel.empty()) {
        dl->AddRectFilled(ImVec2(fX, org.y), ImVec2(fX + fSel, org.y + fFont), IM_COL32(0, 120, 215, 255));
        dl->AddText(ImVec2(fX, org.y), IM_COL32(255, 255, 255, 255), strSel.c_str());
        fX += fSel;
    }
    // The composition sits at the caret, between the selection and the rest, and is underlined to
    // set it apart from committed text.
    if (!strComp.empty()) {
        dl->AddText(ImVec2(fX, org.y), text_col, strComp.c_str());
        dl->AddLine(ImVec2(fX, org.y + fFont), ImVec2(fX + fComp, org.y + fFont), text_col);
        fX += fComp;
    }
    dl->AddText(ImVec2(fX, org.y), text_col, strAfter.c_str());
    // GetTime()*2 truncated changes every half second, so the caret shows on even halves; it stays
    // hidden while a selection is drawn.
    if (bFocused && strSel.empty() && static_cast<int>(ImGui::GetTime() * 2.0) % 2 == 0)
        dl->AddLine(ImVec2(fX, org.y), ImVec2(fX, org.y + fFont), text_col);
    dl->PopClipRect();
    // The caret reported for the input method lies after the selection and composition, at the
    // text's top, one font height tall.
    if (bFocused) caret = CaretRect{fX, org.y, fFont, true};
}

// Lines of a broken label, in font heights, so that they do not touch.
constexpr float LABEL_LINE_SPACING = 1.25f;

// A static text in its box: on one line in the dialog's font when it fits
// there, else in the session's smaller font when that fits; otherwise
// broken at the box's width.
void DrawStatic(const std::string& text, ImVec2 pos, ImVec2 size)
{
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const ImU32 col = Color(ImGuiCol_Text);
    const char* const szEnd = text.c_str() + text.size();
    // Only a single-line label tries the fonts; they are tried in atlas order, and the first whose
    // one-line width fits the box is used.
    if (text.find('\n') == std::string::npos) {
        for (ImFont* pFont : ImGui::GetIO().Fonts->Fonts) {
            if (pFont->CalcTextSizeA(pFont->FontSize, FLT_MAX, 0.0f, text.c_str(), szEnd).x > size.x) continue;
            dl->AddText(pFont, pFont->FontSize, pos, col, text.c_str(), szEnd);
            return;
        }
    }
    // Otherwise the label is broken at the box's width in the current font.
    ImFont* pFont = ImGui::GetFont();
    const float fFont = ImGui::GetFontSize();
    const float fScale = fFont / pFont->FontSize;
    float y = pos.y;
    for (const char* p = text.c_str(); p < szEnd;) {
        const char* szBreak = pFont->CalcWordWrapPositionA(fScale, p, szEnd, size.x);
        if (szBreak == p) szBreak = p + 1;  // a character wider than the box
        const char* szLineEnd = szBreak;
        while (szLineEnd > p && (szLineEnd[-1] == '\n' || szLineEnd[-1] == '\r')) --szLineEnd;
        dl->AddText(pFont, fFont, ImVec2(pos.x, y), col, p, szLineEnd);
        y += fFont * LABEL_LINE_SPACING;
        p = szBreak;
        while (p < szEnd && (*p == ' ' || *p == '\n' || *p == '\r')) ++p;
    }
}

// The frame starts half a font height down, and the label, backed by 2 px of window colour on each
// side and set 8 px in, covers its top edge.
void DrawGroupBox(const std::string& label, ImVec2 pos, ImVec2 size)
{
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const float fHalf = ImGui::GetFontSize() * 0.5f;
    dl->AddRect(ImVec2(pos.x, pos.y + fHalf), ImVec2(pos.x + size.x, pos.y + size.y), Color(ImGuiCol_Border));
    const ImVec2 text(pos.x + 8.0f, pos.y);
    const ImVec2 extent = ImGui::CalcTextSize(label.c_str());
    dl->AddRectFilled(ImVec2(text.x - 2, text.y), ImVec2(text.x + extent.x + 2, text.y + extent.y),
                      Color(ImGuiCol_WindowBg));
    dl->AddText(text, Color(ImGuiCol_Text), label.c_str());
}

}  // namespace

void DrawForm(Form& form, const FormPlacement& where, CaretRect& caret)
{
    // Cleared first, so the caret is valid only if a focused edit box was drawn in this call.
    caret = CaretRect{};
    const float k = kPixelsPerUnit;
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    // With a caption, the window grows by the title bar's height so the client area keeps
    // form.Height() units.
    const float fTitle = where.bCaption ? ImGui::GetFrameHeight() : 0.0f;
    ImGui::SetNextWindowPos(ImVec2(static_cast<float>(where.x), static_cast<float>(where.y)));
    ImGui::SetNextWindowSize(ImVec2(form.Width() * k, form.Height() * k + fTitle));
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                             ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar |
                             ImGuiWindowFlags_NoNav;
    if (!where.bCaption) flags |= ImGuiWindowFlags_NoTitleBar;
    // "###form" keeps the window's id fixed while the shown caption changes.
    ImGui::Begin((Utf8(form.Caption()) + "###form").c_str(), nullptr, flags);
    // Window padding is zero, so this is the client area's top-left, from which every control is
    // placed.
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    for (const ControlLayout& c : form.Controls()) {
        const ImVec2 pos(origin.x + c.x * k, origin.y + c.y * k);
        const ImVec2 size(c.w * k, c.h * k);
        // The part after "##" is not shown; it keeps labels unique among controls with equal text.
        const std::string label = ControlText(form, c.id) + "##" + std::to_string(c.id);
        const bool bFocused = form.Focus() == c.id;
        ImGui::SetCursorScreenPos(pos);
        switch (c.kind) {
        case ControlKind::Picture:
            break;
        case ControlKind::GroupBox:
            DrawGroupBox(ControlText(form, c.id), pos, size);
            break;
        case ControlKind::Static:
            DrawStatic(ControlText(form, c.id), pos, size);
            ImGui::Dummy(size);
            break;
        case ControlKind::Radio:
            // Click only tells the form; the checked state shown is read back from form.Checked on
            // each draw, not kept by ImGui.
            if (ImGui::RadioButton(label.c_str(), form.Checked(c.id) != 0)) form.Click(c.id);
            break;
        case ControlKind::Check: {
            bool bChecked = form.Checked(c.id) != 0;
            // ImGui's toggle of bChecked is discarded; the form decides the new state.
            if (ImGui::Checkbox(label.c_str(), &bChecked)) form.Click(c.id);
            break;
        }
        case ControlKind::Button:
        case ControlKind::DefaultButton:
            // A default button is marked by a 2 px border instead of 1 px.
            ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, c.kind == ControlKind::DefaultButton ? 2.0f : 1.0f);
            if (ImGui::Button(label.c_str(), size)) form.Click(c.id);
            ImGui::PopStyleVar();
            break;
        case ControlKind::Edit:
            DrawEdit(form, c, pos, size, caret);
            break;
        }
        // The focus frame goes 2 px around the last item drawn; a focused edit box shows its caret
        // instead.
        if (bFocused && c.kind != ControlKind::Edit) {
            const ImVec2 item_min = ImGui::GetItemRectMin();
            const ImVec2 item_max = ImGui::GetItemRectMax();
            ImGui::GetWindowDrawList()->AddRect(ImVec2(item_min.x - 2, item_min.y - 2),
                                                ImVec2(item_max.x + 2, item_max.y + 2),
                                                IM_COL32(0, 0, 0, 160));
        }
    }
    ImGui::End();
    ImGui::PopStyleVar();
}

}  // namespace platform::ui
