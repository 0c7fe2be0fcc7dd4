#pragma once
// The live state of a dialog's controls, as the system's dialog manager
// keeps it: texts, check marks, the edit box's text and selection, the
// focus, and the dialog's end. Texts are Shift-JIS, as the game keeps them;
// the view converts them for drawing. What a user does (click, type, press
// a key, close) goes through the same operations whether it comes from the
// real window or from a scripted responder, and is reported to the form's
// listener the way the dialog manager reports it.
#include <string>
#include <vector>

namespace platform::ui {

enum class ControlKind { Picture, GroupBox, Static, Radio, Check, Edit, Button, DefaultButton };

// A control of a dialog template; position and size in dialog units.
struct ControlLayout {
    int id = 0;
    ControlKind kind = ControlKind::Static;
    int x = 0, y = 0, w = 0, h = 0;
};

// Notification codes of a command.
inline constexpr int kNotifyClicked = 0;
inline constexpr int kNotifyKillFocus = 0x200;
inline constexpr int kNotifyUpdate = 0x400;

class FormListener {
public:
    virtual ~FormListener() = default;
    // A button or box was clicked, or an edit box's text changed.
    virtual void OnCommand(int id, int notification) = 0;
    // The user closed the dialog (its window's close box).
    virtual void OnClose() = 0;
    // A key went down or up while the dialog had the keyboard; true when it
    // is taken and the focused control must not see it.
    virtual bool OnKey(int vk, bool bDown) = 0;
};

class Form {
public:
    // width x height in dialog units; caption in Shift-JIS.
    Form(int width, int height, std::vector<ControlLayout> controls, FormListener* pListener);

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    const std::vector<ControlLayout>& Controls() const { return m_vecLayout; }
    bool Has(int id) const { return Find(id) >= 0; }

    const std::string& Caption() const { return m_strCaption; }
    void SetCaption(std::string sjis) { m_strCaption = std::move(sjis); }
    // Text of a control (Shift-JIS); setting an edit box's text puts the
    // caret at its end. Both false for an id the dialog does not have.
    bool GetText(int id, std::string& out) const;
    bool SetText(int id, std::string sjis);
    int Checked(int id) const;
    void SetChecked(int id, int bChecked);
    // Selection of an edit box in bytes (start <= end).
    void GetSel(int id, int& nStart, int& nEnd) const;
    void SetSel(int id, int nStart, int nEnd);
    int Focus() const { return m_nFocus; }
    void SetFocus(int id);

    // Composition text of the input method (UTF-8), shown at the caret.
    const std::string& Composition() const { return m_strComposition; }
    void SetComposition(std::string utf8) { m_strComposition = std::move(utf8); }

    // The focused edit box's selected text (UTF-8), for the clipboard.
    std::string SelectedText() const;

    // What the user does.
    void Click(int id);
    // Text typed into the focused edit box (UTF-8): replaces the selection.
    void TypeText(const std::string& utf8);
    // Ctrl+A selects all, Ctrl+X cuts (the cut text goes to *pCut).
    void KeyDown(int vk, bool bCtrl = false, std::string* pCut = nullptr);
    void KeyUp(int vk);
    void Close();

    void End(int nResult);
    bool Ended() const { return m_bEnded; }
    int Result() const { return m_nResult; }

private:
    struct State {
        std::string text;
        int checked = 0;
        int selStart = 0, selEnd = 0;
    };
    int Find(int id) const;
    bool IsFocusable(int i) const;
    void MoveFocus(int step);
    void EditKey(State& s, int vk, bool bCtrl, std::string* pCut);
    void ReplaceSelection(State& s, const std::string& sjis);
    int DefaultButton() const;
    int RadioGroupStart(int i) const;
    void CheckRadio(int i);
    // What a click on the control does, without moving the focus.
    void Activate(int i);

    int m_nWidth, m_nHeight;
    std::vector<ControlLayout> m_vecLayout;
    std::vector<State> m_vecState;
    FormListener* m_pListener;
    std::string m_strCaption;
    std::string m_strComposition;
    int m_nFocus = 0;
    bool m_bEnded = false;
    int m_nResult = 0;
};

// Moves through Shift-JIS text by whole characters.
int NextSjisChar(const std::string& s, int nPos);
int PrevSjisChar(const std::string& s, int nPos);

}  // namespace platform::ui
