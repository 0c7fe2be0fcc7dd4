/*
 * Keeps dialog controls and program data in step. Check and radio controls copy an int to and from
 * their checked state, a radio writing its own value only when it is checked. The edit control
 * does the most: Bind fills in default limits, shows the string and runs OnChange once as a
 * program change. After that each EN_UPDATE runs OnChange, which reads the text, wraps lines that
 * are too long and takes back edits beyond the line count, measuring every edit against
 * m_strPrevious, the last text it accepted.
 */
#include "shell/dialog_controls.h"

#include "core/sjis.h"
#include "data/game_link.h"
#include "shell/dialog.h"

#include <algorithm>
#include <vector>

namespace {

// The Windows virtual-key code of Backspace.
constexpr int VK_BACK = 0x08;
// The limits of an edit box bound without any.
constexpr int DEFAULT_MAX_BYTES = 4096;
constexpr int DEFAULT_MAX_LINE_LENGTH = 1024;
constexpr int DEFAULT_MAX_LINES = 32;

// A Shift-JIS text cut to at most nBytes without splitting a character.
std::string CutAtChar(const std::string& s, size_t nBytes)
{
    // Steps one character at a time, two bytes where IsSjisDoubleByte says so, and stops before
    // the character that would pass nBytes; e.g. one single-byte and one double-byte character cut
    // to 2 bytes leaves just the first.
    size_t i = 0;
    while (i < s.size()) {
        const size_t n = IsSjisDoubleByte(s.c_str() + i) ? 2 : 1;
        if (i + n > nBytes) break;
        i += n;
    }
    return s.substr(0, i);
}

std::vector<std::string> SplitLines(const std::string& s)
{
    // Splits at each LF and drops a CR before it, so CRLF and LF both end lines; the result is
    // never empty: "" gives one empty line and "a\r\nb\n" gives "a", "b", "".
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t lf = s.find('\n', start);
        std::string line = s.substr(start, lf == std::string::npos ? std::string::npos : lf - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        if (lf == std::string::npos) break;
        start = lf + 1;
    }
    return lines;
}

int CountLines(const std::string& s)
{
    // An empty text has 0 lines, any other text one more than its LFs, so "a\n" counts 2.
    return s.empty() ? 0 : 1 + static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

}  // namespace

void cCtrl::Attach(cDialog* pDialog, int nId)
{
    m_pDialog = pDialog;
    m_nId = nId;
}

void cCheckCtrl::DataToControl() { m_pDialog->SetCheck(m_nId, *m_pValue != 0); }

void cCheckCtrl::ControlToData()
{
    if (!m_pDialog->m_bUpdating) *m_pValue = m_pDialog->IsChecked(m_nId);
}

void cRadioCtrl::DataToControl() { m_pDialog->SetCheck(m_nId, *m_pValue == m_nValue); }

void cRadioCtrl::ControlToData()
{
    if (!m_pDialog->m_bUpdating && m_pDialog->IsChecked(m_nId)) *m_pValue = m_nValue;
}

void cEditCtrl::SetBinding(int nId, std::string* pString, int nLength, int bSjis)
{
    m_nId = nId;
    m_pString = pString;
    // ReadLimit takes the added 1 away again. Without bSjis the line length is left unlimited and
    // only the byte count holds the text.
    m_nMaxBytes = nLength + 1;
    m_nMaxLineLength = bSjis ? nLength : 0;
    // A single line, so Bind's defaults for lines do not apply to a text bound here.
    m_nMaxLines = 1;
    m_bSjis = bSjis;
}

void cEditCtrl::Bind(cDialog* pDialog)
{
    m_pDialog = pDialog;
    if (m_nMaxBytes == 0) m_nMaxBytes = DEFAULT_MAX_BYTES;
    // The defaults apply only when neither the line length nor the line count was set.
    if (m_nMaxLineLength == 0 && m_nMaxLines == 0) {
        m_nMaxLineLength = DEFAULT_MAX_LINE_LENGTH;
        m_nMaxLines = DEFAULT_MAX_LINES;
    }
    // Cleared so the OnChange below measures the bound text against an empty previous text.
    m_strPrevious.clear();
    m_bBusy = 0;
    DataToControl();
    // As a program change, OnChange below cuts a text with too many lines to its first line
    // instead of taking it back, and leaves the selection alone.
    m_bProgramChange = 1;
    OnChange();
    m_bProgramChange = 0;
}

size_t cEditCtrl::ReadLimit() const
{
    // For SetBinding's nLength 8, m_nMaxBytes is 9: 8 bytes read, or 2*9-1-1 = 16 with bSjis, room
    // for eight double-byte characters.
    return static_cast<size_t>(m_bSjis ? 2 * m_nMaxBytes - 1 : m_nMaxBytes) - 1;
}

int cEditCtrl::Length(const std::string& s) const
{
    return m_bSjis ? CountSjisChars(s.c_str()) : static_cast<int>(s.size());
}

void cEditCtrl::DataToControl()
{
    if (m_pString) m_pDialog->SetItemText(m_nId, m_pString->c_str());
}

void cEditCtrl::ControlToData()
{
    // Nothing is read back during a program push or without a bound string.
    if (m_pDialog->m_bUpdating || !m_pString) return;
    std::string strText;
    if (m_pDialog->GetItemText(m_nId, strText)) *m_pString = CutAtChar(strText, ReadLimit());
}

void cEditCtrl::OnChange()
{
    // m_bBusy stops re-entry, e.g. from the SetItemText below.
    if (m_bBusy || !m_pDialog) return;
    m_bBusy = 1;
    std::string strText;
    m_pDialog->GetItemText(m_nId, strText);
    strText = CutAtChar(strText, ReadLimit());
    int nStart = 0, nEnd = 0;
    m_pDialog->GetSel(m_nId, nStart, nEnd);
    // The bytes gained since the last accepted text; negative on deletion, e.g. -2 when a CRLF is
    // deleted.
    const int nTyped = static_cast<int>(strText.size()) - static_cast<int>(m_strPrevious.size());

    if (m_nMaxLines > 0 || m_nMaxLineLength > 0) {
        // Backspace at the start of a line joins it to the line before only
        // when the joined line still fits.
        const bool bJoin = (GetGameLink().GetAsyncKeyState(VK_BACK) & 0x8000) != 0 && nStart == nEnd &&
                           nTyped == -2 && CountLines(strText) < CountLines(m_strPrevious);
        bool bTakeBack = false;
        if (bJoin && m_nMaxLineLength > 0) {
            // The previous text up to the caret ends at the line above the deleted break; when
            // that line is already at the limit, the join is taken back.
            const std::string strHead = m_strPrevious.substr(0, std::min<size_t>(nStart, m_strPrevious.size()));
            const size_t lf = strHead.rfind('\n');
            const std::string strLine = lf == std::string::npos ? strHead : strHead.substr(lf + 1);
            bTakeBack = Length(strLine) >= m_nMaxLineLength;
        }
        if (bTakeBack) {
            strText = m_strPrevious;
        } else {
            // Lines longer than the limit wrap: what does not fit starts the
            // next line.
            if (m_nMaxLineLength > 0) {
                std::vector<std::string> lines = SplitLines(strText);
                std::string strWrapped;
                // Only the first m_nMaxLines lines, at least one, are wrapped; lines.size() is
                // read anew, so a line pushed below is checked too.
                for (size_t i = 0; i < lines.size() && static_cast<int>(i) < std::max(m_nMaxLines, 1); ++i) {
                    std::string& line = lines[i];
                    if (Length(line) > m_nMaxLineLength) {
                        std::string strHead = line;
                        // Drops the last character until the head fits, scanning from the start
                        // each time to find where that character begins.
                        while (Length(strHead) > m_nMaxLineLength) {
                            size_t n = 0, last = 0;
                            while (n < strHead.size()) {
                                last = n;
                                n += IsSjisDoubleByte(strHead.c_str() + n) ? 2 : 1;
                            }
                            strHead.resize(last);
                        }
                        const std::string strRest = line.substr(strHead.size());
                        // Selection ends at least two bytes past the head move 2 bytes, the CRLF
                        // the wrap adds.
                        if (static_cast<int>(strHead.size()) + 2 <= nStart) nStart += 2;
                        if (static_cast<int>(strHead.size()) + 2 <= nEnd) nEnd += 2;
                        line = strHead;
                        // The overflow goes in front of the next line, so one wrap can push text
                        // down through several lines.
                        if (i + 1 < lines.size()) lines[i + 1] = strRest + lines[i + 1];
                        else lines.push_back(strRest);
                    }
                }
                for (size_t i = 0; i < lines.size(); ++i) {
                    if (i) strWrapped += "\r\n";
                    strWrapped += lines[i];
                }
                strText = strWrapped;
            }
            if (m_nMaxLines > 0 && CountLines(strText) > m_nMaxLines) {
                if (m_bProgramChange) {
                    // A program change keeps only the first line, then drops bytes one at a time
                    // while it is longer than the line limit.
                    strText = SplitLines(strText).front();
                    while (m_nMaxLineLength > 0 && Length(strText) > m_nMaxLineLength)
                        strText = CutAtChar(strText, strText.size() - 1);
                } else {
                    // The change is taken back; the caret stays where it was
                    // before it.
                    strText = m_strPrevious;
                    // The caret goes back by the bytes typed; e.g. at 10 after typing 3 bytes it
                    // returns to 7, with no selection.
                    nStart = std::max(0, nStart - std::max(nTyped, 0));
                    nEnd = nStart;
                }
            }
        }
    }
    // A selection end that sits on an LF moves one past it, off the middle of a CRLF pair.
    if (nEnd > 0 && nEnd < static_cast<int>(strText.size()) && strText[nEnd] == '\n') ++nEnd;
    nStart = std::clamp(nStart, 0, static_cast<int>(strText.size()));
    nEnd = std::clamp(nEnd, 0, static_cast<int>(strText.size()));
    m_pDialog->SetItemText(m_nId, strText.c_str());
    // A program change leaves the caret where the control put it.
    if (!m_bProgramChange) m_pDialog->SetSel(m_nId, nStart, nEnd);
    m_nSelStart = nStart;
    m_nSelEnd = nEnd;
    // The text shown becomes the measure for the next change.
    m_strPrevious = strText;
    m_bBusy = 0;
}
