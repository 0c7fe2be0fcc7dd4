/*
 * Keeps the live state of a dialog's controls, one State per ControlLayout entry in the same
 * order, with controls found by a linear search of their ids. The focus is held as a control id,
 * not an index. User actions (Click, TypeText, KeyDown) do nothing once End has been called.
 * Otherwise they act on the focused control and report to the listener through OnCommand with the
 * clicked, update or kill-focus code. Edit text is Shift-JIS, and the caret and selection are byte
 * offsets moved a whole character at a time. Radio groups are runs of adjacent Radio entries in
 * the layout.
 */
#include "platform/ui/form.h"

#include "platform/win/sjis_codec.h"
#include "platform/win/virtual_keys.h"

#include <algorithm>

namespace platform::ui {
namespace {

// Shift-JIS lead-byte ranges: a byte in them starts a two-byte character.
bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

bool IsButton(ControlKind k) { return k == ControlKind::Button || k == ControlKind::DefaultButton; }

// UTF-8 text as Shift-JIS; characters code page 932 has no place for are
// left out.
std::string ToSjisDroppingUnmapped(const std::string& utf8)
{
    // The whole text is tried first. On failure, each UTF-8 sequence is converted alone, its
    // length taken from its first byte (0xE3 gives 3), and any sequence that fails is dropped.
    if (auto whole = Utf8ToSjis(utf8)) return *whole;
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        size_t n = 1;
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0xF0) n = 4;
        else if (c >= 0xE0) n = 3;
        else if (c >= 0xC0) n = 2;
        if (auto one = Utf8ToSjis(utf8.substr(i, n))) out += *one;
        i += n;
    }
    return out;
}

}  // namespace

int NextSjisChar(const std::string& s, int nPos)
{
    const int n = static_cast<int>(s.size());
    if (nPos >= n) return n;
    // A lead byte at the very end is counted as one byte, so the result never passes the text's
    // size.
    if (IsLeadByte(static_cast<unsigned char>(s[nPos])) && nPos + 1 < n) return nPos + 2;
    return nPos + 1;
}

int PrevSjisChar(const std::string& s, int nPos)
{
    // Lead bytes can also be trail bytes: walk from the start.
    int nPrev = 0;
    // nPrev ends as the start of the last character that begins before nPos; 0 when nPos is 0.
    for (int i = 0; i < nPos;) {
        nPrev = i;
        i = NextSjisChar(s, i);
    }
    return nPrev;
}

Form::Form(int width, int height, std::vector<ControlLayout> controls, FormListener* pListener)
    : m_nWidth(width), m_nHeight(height), m_vecLayout(std::move(controls)), m_vecState(m_vecLayout.size()),
      m_pListener(pListener)
{
    // The focus starts on the first focusable control in layout order and stays 0 when there is
    // none.
    for (size_t i = 0; i < m_vecLayout.size(); ++i) {
        if (IsFocusable(static_cast<int>(i))) {
            m_nFocus = m_vecLayout[i].id;
            break;
        }
    }
}

int Form::Find(int id) const
{
    for (size_t i = 0; i < m_vecLayout.size(); ++i)
        if (m_vecLayout[i].id == id) return static_cast<int>(i);
    return -1;
}

bool Form::GetText(int id, std::string& out) const
{
    const int i = Find(id);
    if (i < 0) return false;
    out = m_vecState[i].text;
    return true;
}

bool Form::SetText(int id, std::string sjis)
{
    const int i = Find(id);
    if (i < 0) return false;
    State& s = m_vecState[i];
    s.text = std::move(sjis);
    s.selStart = s.selEnd = static_cast<int>(s.text.size());
    return true;
}

int Form::Checked(int id) const
{
    const int i = Find(id);
    return i < 0 ? 0 : m_vecState[i].checked;
}

void Form::SetChecked(int id, int bChecked)
{
    const int i = Find(id);
    if (i >= 0) m_vecState[i].checked = bChecked ? 1 : 0;
}

void Form::GetSel(int id, int& nStart, int& nEnd) const
{
    const int i = Find(id);
    nStart = i < 0 ? 0 : m_vecState[i].selStart;
    nEnd = i < 0 ? 0 : m_vecState[i].selEnd;
}

void Form::SetSel(int id, int nStart, int nEnd)
{
    const int i = Find(id);
    if (i < 0) return;
    State& s = m_vecState[i];
    const int n = static_cast<int>(s.text.size());
    if (nStart < 0) nStart = 0;
    nStart = std::min(nStart, n);
    nEnd = nEnd < 0 ? n : std::min(nEnd, n);
    s.selStart = std::min(nStart, nEnd);
    s.selEnd = std::max(nStart, nEnd);
}

void Form::SetFocus(int id)
{
    // Kill-focus goes only to an edit box losing the focus, and m_nFocus already names the new
    // control when the listener hears it.
    if (id == m_nFocus || Find(id) < 0) return;
    const int nOld = m_nFocus;
    m_nFocus = id;
    const int i = Find(nOld);
    if (i >= 0 && m_vecLayout[i].kind == ControlKind::Edit && m_pListener)
        m_pListener->OnCommand(nOld, kNotifyKillFocus);
}

bool Form::IsFocusable(int i) const
{
    const ControlKind k = m_vecLayout[i].kind;
    return IsButton(k) || k == ControlKind::Radio || k == ControlKind::Check || k == ControlKind::Edit;
}

void Form::MoveFocus(int step)
{
    const int n = static_cast<int>(m_vecLayout.size());
    // An unknown focus searches from index 0. The modulo wraps both ways, e.g. n=4, i=3, step 1
    // gives 0.
    int i = std::max(Find(m_nFocus), 0);
    for (int k = 0; k < n; ++k) {
        i = (i + step + n) % n;
        if (!IsFocusable(i)) continue;
        // A radio group takes the focus on its checked button.
        if (m_vecLayout[i].kind == ControlKind::Radio && !m_vecState[i].checked) {
            int g = RadioGroupStart(i);
            bool bOther = false;
            for (int j = g; j < n && m_vecLayout[j].kind == ControlKind::Radio; ++j) bOther |= m_vecState[j].checked != 0;
            if (bOther) continue;
        }
        SetFocus(m_vecLayout[i].id);
        return;
    }
}

int Form::DefaultButton() const
{
    for (const ControlLayout& c : m_vecLayout)
        if (c.kind == ControlKind::DefaultButton) return c.id;
    // 0 when the layout has no default button.
    return 0;
}

int Form::RadioGroupStart(int i) const
{
    while (i > 0 && m_vecLayout[i - 1].kind == ControlKind::Radio) --i;
    return i;
}

void Form::CheckRadio(int i)
{
    const int n = static_cast<int>(m_vecLayout.size());
    for (int j = RadioGroupStart(i); j < n && m_vecLayout[j].kind == ControlKind::Radio; ++j) m_vecState[j].checked = 0;
    m_vecState[i].checked = 1;
}

std::string Form::SelectedText() const
{
    const int i = Find(m_nFocus);
    if (i < 0 || m_vecLayout[i].kind != ControlKind::Edit) return std::string();
    const State& s = m_vecState[i];
    // Relies on selStart <= selEnd <= size, which SetSel, SetText and the edit operations keep.
    return SjisToUtf8Lossy(s.text.substr(s.selStart, s.selEnd - s.selStart));
}

void Form::Click(int id)
{
    const int i = Find(id);
    // The focus moves first, so an edit box losing it reports kill-focus before the clicked
    // control reports its click.
    if (i < 0 || m_bEnded || !IsFocusable(i)) return;
    SetFocus(id);
    Activate(i);
}

void Form::Activate(int i)
{
    const int id = m_vecLayout[i].id;
    const ControlKind k = m_vecLayout[i].kind;
    // An edit box has no click action and sends no notice; a radio becomes the only checked button
    // of its group.
    if (k == ControlKind::Edit) return;
    if (k == ControlKind::Radio) CheckRadio(i);
    if (k == ControlKind::Check) m_vecState[i].checked = !m_vecState[i].checked;
    if (m_pListener) m_pListener->OnCommand(id, kNotifyClicked);
}

void Form::ReplaceSelection(State& s, const std::string& sjis)
{
    s.text.replace(s.selStart, s.selEnd - s.selStart, sjis);
    // The caret collapses to just after the inserted bytes.
    s.selStart = s.selEnd = s.selStart + static_cast<int>(sjis.size());
}

void Form::TypeText(const std::string& utf8)
{
    const int i = Find(m_nFocus);
    if (i < 0 || m_bEnded || m_vecLayout[i].kind != ControlKind::Edit) return;
    // The edit boxes hold one line: pasted text stops at its first line end.
    const std::string sjis = ToSjisDroppingUnmapped(utf8.substr(0, utf8.find_first_of("\r\n")));
    if (sjis.empty()) return;
    ReplaceSelection(m_vecState[i], sjis);
    if (m_pListener) m_pListener->OnCommand(m_nFocus, kNotifyUpdate);
}

void Form::EditKey(State& s, int vk, bool bCtrl, std::string* pCut)
{
    namespace k = platform::vk;
    const int n = static_cast<int>(s.text.size());
    bool bChanged = false;
    if (vk == 'A' && bCtrl) {
        s.selStart = 0;
        s.selEnd = n;
    } else if (vk == 'X' && bCtrl) {
        if (pCut) *pCut = SjisToUtf8Lossy(s.text.substr(s.selStart, s.selEnd - s.selStart));
        // A cut reports an update only when the selection was not empty; an empty cut still writes
        // an empty string to *pCut.
        bChanged = s.selStart != s.selEnd;
        ReplaceSelection(s, std::string());
    } else if (vk == k::kBack || vk == k::kDelete) {
        if (s.selStart == s.selEnd) {
            // With no selection, Backspace widens it one character back and Delete one forward. At
            // the start or end it stays empty, so nothing changes or is reported.
            if (vk == k::kBack) s.selStart = PrevSjisChar(s.text, s.selStart);
            else s.selEnd = NextSjisChar(s.text, s.selEnd);
        }
        bChanged = s.selStart != s.selEnd;
        ReplaceSelection(s, std::string());
    } else if (vk == k::kLeft) {
        // Left and Right with a selection only collapse it to its start or end.
        s.selStart = s.selEnd = s.selStart != s.selEnd ? s.selStart : PrevSjisChar(s.text, s.selStart);
    } else if (vk == k::kRight) {
        s.selStart = s.selEnd = s.selStart != s.selEnd ? s.selEnd : NextSjisChar(s.text, s.selEnd);
    } else if (vk == k::kHome) {
        s.selStart = s.selEnd = 0;
    } else if (vk == k::kEnd) {
        s.selStart = s.selEnd = n;
    }
    if (bChanged && m_pListener) m_pListener->OnCommand(m_nFocus, kNotifyUpdate);
}

void Form::KeyDown(int vk, bool bCtrl, std::string* pCut)
{
    namespace k = platform::vk;
    if (m_bEnded) return;
    // The listener sees the key first and may end the form in its handler; the second check stops
    // the key there.
    if (m_pListener && m_pListener->OnKey(vk, true)) return;
    if (m_bEnded) return;
    const int i = Find(m_nFocus);
    const ControlKind kind = i >= 0 ? m_vecLayout[i].kind : ControlKind::Static;
    if (vk == k::kReturn) {
        // The input method takes Enter while it composes.
        if (!m_strComposition.empty()) return;
        // Enter presses the focused button, else the default one; the focus
        // stays where it is.
        const int id = i >= 0 && IsButton(kind) ? m_nFocus : DefaultButton();
        if (Find(id) >= 0) Activate(Find(id));
    } else if (vk == k::kEscape) {
        // Escape is reported as a click on id 2 whether or not the dialog has that control, except
        // while the input method composes.
        if (m_strComposition.empty() && m_pListener) m_pListener->OnCommand(2, kNotifyClicked);
    } else if (vk == k::kTab) {
        MoveFocus(1);
    } else if (vk == k::kSpace && i >= 0 && kind != ControlKind::Edit) {
        Click(m_nFocus);
    } else if (kind == ControlKind::Edit) {
        if (m_strComposition.empty()) EditKey(m_vecState[i], vk, bCtrl, pCut);
    } else if (kind == ControlKind::Radio && (vk == k::kLeft || vk == k::kUp || vk == k::kRight || vk == k::kDown)) {
        const int step = vk == k::kLeft || vk == k::kUp ? -1 : 1;
        const int g = RadioGroupStart(i);
        int e = g;
        while (e < static_cast<int>(m_vecLayout.size()) && m_vecLayout[e].kind == ControlKind::Radio) ++e;
        // Wraps within the group. E.g. group 2..4 (e=5), i=2, step -1: (0-1)%3 = -1, +3 = 2, %3 =
        // 2, so j=4. Click then moves the focus and checks that button.
        const int j = g + ((i - g + step) % (e - g) + (e - g)) % (e - g);
        Click(m_vecLayout[j].id);
    }
}

void Form::KeyUp(int vk)
{
    if (m_pListener && !m_bEnded) m_pListener->OnKey(vk, false);
}

void Form::Close()
{
    if (m_pListener && !m_bEnded) m_pListener->OnClose();
}

void Form::End(int nResult)
{
    // After this every user action is ignored, while the getters still read the state.
    m_nResult = nResult;
    m_bEnded = true;
}

}  // namespace platform::ui
