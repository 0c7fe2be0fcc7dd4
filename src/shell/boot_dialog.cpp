/*
 * Defines the start-up dialog that asks for the drawing mode, and ChooseDrawMode, which shows it
 * only when System.ini's Direct3D value is 2 or more. The two radio buttons and the check box are
 * bound to g_BootData's fields: the radios write 1 for Direct3D and 0 for DirectDraw into
 * m_nDrawMode. OnInitDialog attaches the controls, fills them from the data and, with the English
 * switch, replaces their texts. Start copies the controls back, saves the boot file and ends with
 * 1; Stop ends with 0. ChooseDrawMode then turns the mode into System.ini's Direct3D setting.
 */
#include "shell/boot_dialog.h"

#include "core/main_window_link.h"
#include "core/message_box.h"
#include "data/path_table.h"
#include "data/system_record.h"
#include "platform/win/main_window.h"
#include "shell/main_window.h"
#include "shell/system_ini.h"
#include "shell/user_records.h"

using platform::ui::ControlKind;

// Points at the living dialog; the destructor clears it only while it still points at that dialog.
cBootDialog* g_pBootDialog = nullptr;

namespace {

const DLGTEMPLATE s_Template{
    103, 222, 171, 1, "",
    {
        {1075, ControlKind::Picture, nullptr, 7, 7, 20, 21},
        {IDC_BOOT_GROUP, ControlKind::GroupBox, "描画モード", 15, 15, 190, 55},
        {IDC_BOOT_D3D, ControlKind::Radio, "Direct3D", 20, 30, 42, 10},
        {IDC_BOOT_DD, ControlKind::Radio, "DirectDraw", 80, 30, 45, 10},
        {IDC_BOOT_TEXT, ControlKind::Static, "詳細な設定は環境設定ファイル「System.ini」で行って下さい。", 20, 50, 177, 12},
        {IDC_BOOT_NODIALOG, ControlKind::Check, "次回からこのダイアログを表示しない", 50, 85, 120, 10},
        {IDC_BOOT_START, ControlKind::DefaultButton, "ゲーム開始", 80, 105, 50, 25},
        {IDC_BOOT_STOP, ControlKind::Button, "ゲーム中止", 80, 140, 50, 18},
    },
};

// The English texts of System.ini's English switch.
struct ENGLISHTEXT {
    int nId;
    const char* szText;
};
const ENGLISHTEXT s_aEnglish[] = {
    {IDC_BOOT_GROUP, "Drawing mode"},
    {IDC_BOOT_START, "Start"},
    {IDC_BOOT_STOP, "Cancel"},
    {IDC_BOOT_TEXT, "Configure the detail settings at \"System.ini\"."},
    {IDC_BOOT_NODIALOG, "Do not ask this dialog again"},
};

// The dialog on the game screen: centred on the 640 x 480 area.
constexpr int BOOT_X = 320 - 187;
// Worked: 320 - 187 = 133 and 240 - 136 = 104.
constexpr int BOOT_Y = 240 - 136;

}  // namespace

cBootDialog::cBootDialog(cWnd* pParent)
    : cDialog(s_Template, pParent), m_RadioD3D(&g_BootData.m_nDrawMode, 1), m_RadioDD(&g_BootData.m_nDrawMode, 0),
      m_CheckNoDialog(&g_BootData.m_bNoDialog)
{
    g_pBootDialog = this;
    // Offset from the parent's position, or from 0, 0 without a parent.
    RequestPosition((pParent ? pParent->m_nX : 0) + BOOT_X, (pParent ? pParent->m_nY : 0) + BOOT_Y);
    // The pointer goes over the Start button.
    m_nPointerX = BOOT_X + 181;
    // Worked: 133 + 181 = 314 and 104 + 198 = 302.
    m_nPointerY = BOOT_Y + 198;
}

cBootDialog::~cBootDialog()
{
    if (g_pBootDialog == this) g_pBootDialog = nullptr;
}

void cBootDialog::OnInitDialog()
{
    cDialog::OnInitDialog();
    SetCaption(g_System.m_strTitle.c_str());
    m_RadioD3D.Attach(this, IDC_BOOT_D3D);
    m_RadioDD.Attach(this, IDC_BOOT_DD);
    m_CheckNoDialog.Attach(this, IDC_BOOT_NODIALOG);
    m_Text.Attach(this, IDC_BOOT_TEXT);
    for (cCtrl* p : {static_cast<cCtrl*>(&m_RadioD3D), static_cast<cCtrl*>(&m_RadioDD),
                     static_cast<cCtrl*>(&m_CheckNoDialog), &m_Text})
        AddControl(p);
    // After every control is added, so the data reaches all of them.
    DataToControls();
    if (g_SystemIni.m_nEnglish == 1) {
        for (const ENGLISHTEXT& t : s_aEnglish) {
            // A missing control shows an error and asks the main window to close; the loop still
            // tries the remaining texts.
            if (!SetItemText(t.nId, t.szText)) {
                ShowErrorBoxF("コントロールID 【%u】 が見つかりません！", static_cast<unsigned>(t.nId));
                PostMainWindowFailureClose();
            }
        }
    }
    m_bCreated = 1;
}

void cBootDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    cDialog::OnCommand(wParam, lParam);
    // The control id is the low 16 bits of wParam.
    const int nId = static_cast<int>(wParam & 0xFFFF);
    if (nId == IDC_BOOT_START) {
        ControlsToData();
        // Saved before ending, so the next start reads the chosen mode and the no-dialog choice.
        g_BootData.SaveToFile(g_PathTable[PATH_BOOT].c_str());
        End(1);
    } else if (nId == IDC_BOOT_STOP) {
        End(0);
    }
}

bool ChooseDrawMode()
{
    // Values 0 and 1 fix the mode: no boot file is read and no dialog is shown.
    if (g_SystemIni.m_nDirect3D < 2) return true;
    g_BootData.LoadFromFile(g_PathTable[PATH_BOOT].c_str());
    if (g_BootData.m_bNoDialog == 0) {
        // The dialog is drawn in the main window, which start-up keeps
        // hidden until the display is open.
        if (g_MainWindow.m_pWindow) g_MainWindow.m_pWindow->Show(false);
        cBootDialog dlg(nullptr);
        // Stop returns 0: start-up stops and its caller treats this as the user's stop.
        if (dlg.DoModal(0) == 0) return false;
    }
    // Any mode other than 1 means DirectDraw; with the dialog skipped the mode stored in the boot
    // file decides.
    g_SystemIni.m_nDirect3D = g_BootData.m_nDrawMode == 1 ? 1 : 0;
    return true;
}
