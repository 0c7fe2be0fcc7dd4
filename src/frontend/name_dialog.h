#pragma once
// The name-entry dialog: up to three characters, single- or double-byte,
// for the rankings: the options' fixed name when the options were opened
// from the title, otherwise the ranking entry's name while stage play asks
// for one.
#include "shell/dialog.h"

#include <string>

class cNameDlg : public cDialog {
public:
    explicit cNameDlg(cWnd* pParent);
    ~cNameDlg() override;

    void OnInitDialog() override;
    void OnCommand(WPARAM wParam, LPARAM lParam) override;

    cEditCtrl m_Edit;
};

extern cNameDlg* g_pNameDlg;
// The name a ranking entry is registered under, set by stage play while it
// asks for a name (null otherwise).
extern std::string* g_pRankingEntryName;

enum : int {
    IDC_NAME_OK = 1000,
    IDC_NAME_EDIT = 1003,
    IDC_NAME_CAPTION = 1007,
};
// The most characters a ranking name holds.
constexpr int RANKING_NAME_CHARS = 3;
