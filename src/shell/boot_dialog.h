#pragma once
// The start-up dialog: the drawing mode (Direct3D or DirectDraw) and
// whether to ask again, bound to g_BootData; Start saves Boot.dat and goes
// on, Stop ends the program.
#include "shell/dialog.h"

class cBootDialog : public cDialog {
public:
    explicit cBootDialog(cWnd* pParent);
    ~cBootDialog() override;

    void OnInitDialog() override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;

    cRadioCtrl m_RadioD3D;
    cRadioCtrl m_RadioDD;
    cCheckCtrl m_CheckNoDialog;
    cCtrl m_Text;
};

extern cBootDialog* g_pBootDialog;

// The control ids of the start-up dialog.
enum : int {
    IDC_BOOT_START = 1000,
    IDC_BOOT_STOP = 1001,
    IDC_BOOT_D3D = 1002,
    IDC_BOOT_DD = 1003,
    IDC_BOOT_NODIALOG = 1004,
    IDC_BOOT_TEXT = 1005,
    IDC_BOOT_GROUP = 1006,
};

// Start-up's choice of the drawing mode: with Direct3D of 2 or more in
// System.ini, Boot.dat is read and the dialog asks unless told not to.
// False when the user stopped; otherwise System.ini's Direct3D becomes the
// chosen mode (1 Direct3D, 0 DirectDraw).
bool ChooseDrawMode();
