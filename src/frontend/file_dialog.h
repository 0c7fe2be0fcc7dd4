#pragma once
// The file-selection dialog: hosts the system's open or save dialog for a
// stage file to play, a replay to play, or a replay to save, by its mode.
#include "shell/dialog.h"
#include "shell/dialog_requests.h"

#include <string>

class cFileDlg : public cDialog {
public:
    // pPath: the default path when saving; receives the chosen path.
    cFileDlg(cWnd* pParent, std::string* pPath, int nMode);
    ~cFileDlg() override;

    void OnInitDialog() override;

    std::string* m_pPath;
    int m_nMode;
};

extern cFileDlg* g_pFileDlg;
