/*
 * A small name dialog placed over the game screen. The constructor registers the instance in
 * g_pNameDlg, positions the dialog and mouse pointer, and binds the edit box to the option name
 * when the play type is the option menu, or to g_pRankingEntryName otherwise. OnInitDialog
 * attaches that binding, selects all the text and switches the caption for English. OK copies the
 * controls back into the bound string and ends the dialog with 1.
 */
#include "frontend/name_dialog.h"

#include "frontend/title_scene.h"
#include "shell/game.h"
#include "shell/system_ini.h"
#include "shell/user_records.h"

using platform::ui::ControlKind;

cNameDlg* g_pNameDlg = nullptr;
std::string* g_pRankingEntryName = nullptr;

namespace {

const DLGTEMPLATE s_Template{
    102, 110, 65, 0, nullptr,
    {
        {1075, ControlKind::Picture, nullptr, 7, 7, 20, 21},
        {IDC_NAME_EDIT, ControlKind::Edit, nullptr, 75, 12, 24, 14},
        {IDC_NAME_OK, ControlKind::DefaultButton, "OK", 30, 35, 50, 18},
        {IDC_NAME_CAPTION, ControlKind::Static, "登録名(3文字まで)", 15, 15, 56, 16},
    },
};

// On the game screen, over the ranking table.
constexpr int NAME_X = 240;
constexpr int NAME_Y = 220;

}  // namespace

cNameDlg::cNameDlg(cWnd* pParent) : cDialog(s_Template, pParent)
{
    g_pNameDlg = this;
    // The offsets are added to the parent's position, or to 0,0 when there is no parent.
    RequestPosition((pParent ? pParent->m_nX : 0) + NAME_X, (pParent ? pParent->m_nY : 0) + NAME_Y);
    // The pointer goes 80 and 65 pixels past the dialog's offset, at 320, 285 from the parent's
    // corner.
    m_nPointerX = NAME_X + 80;
    m_nPointerY = NAME_Y + 65;
    std::string* pName = nullptr;
    if (g_Game.m_nPlayType == PLAY_OPTION) pName = &g_OptionData.m_strPlayerName;
    else pName = g_pRankingEntryName;
    // With no string to edit the box stays unbound and OnInitDialog skips attaching it; a bound
    // name holds at most three characters.
    if (pName) m_Edit.SetBinding(IDC_NAME_EDIT, pName, RANKING_NAME_CHARS, 1);
}

cNameDlg::~cNameDlg()
{
    if (g_pNameDlg == this) g_pNameDlg = nullptr;
}

void cNameDlg::OnInitDialog()
{
    cDialog::OnInitDialog();
    // Binding shows the name, run through the edit box's limits.
    if (m_Edit.m_pString) {
        m_Edit.Attach(this, IDC_NAME_EDIT);
        AddControl(&m_Edit);
        m_Edit.Bind(this);
    }
    SetFocus(IDC_NAME_EDIT);
    // Selects the whole text, so typing replaces the current name.
    SetSel(IDC_NAME_EDIT, 0, 0x7fffffff);
    if (g_SystemIni.m_nEnglish) SetItemText(IDC_NAME_CAPTION, "     Name");
    m_bCreated = 1;
}

void cNameDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDialog::OnCommand(wParam, lParam);
    // Only the OK button's id, taken from the low word of wParam, copies the name out and closes
    // the dialog.
    if (static_cast<int>(wParam & 0xFFFF) == IDC_NAME_OK) {
        ControlsToData();
        End(1);
    }
}
