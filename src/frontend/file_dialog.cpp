/*
 * Hosts the system's open or save dialog inside an otherwise empty dialog. The constructor clamps
 * the mode and registers the instance in g_pFileDlg. OnInitDialog takes the title and start folder
 * from the mode table, sets the file filter, runs the system dialog, writes the path back to the
 * caller's string and ends with 1 when a file was chosen.
 */
#include "frontend/file_dialog.h"

#include "core/format.h"
#include "core/data_version.h"
#include "shell/file_dialogs.h"
#include "shell/system_ini.h"

using platform::ui::ControlKind;

cFileDlg* g_pFileDlg = nullptr;

namespace {

const DLGTEMPLATE s_Template{
    104, 53, 35, 1, "ファイルの選択",
    {
        {1075, ControlKind::Picture, nullptr, 7, 7, 20, 21},
    },
};

struct FILEDLGMODE {
    int bSave;
    const char* szInitialDir;
    const char* szTitle;
    const char* szTitleEnglish;
};
// Indexed by mode: the save flag, the start folder, and the Japanese and English titles.
const FILEDLGMODE s_aMode[] = {
    {0, "data\\stg4\\", "ステージファイルの読み込み", "load stage file"},
    {0, "user_data\\rpl4", "リプレイファイルの読み込み", "load replay file"},
    {1, "user_data\\rpl4\\", "リプレイファイルの保存", "save replay file"},
};

}  // namespace

// Modes outside 0 to 2 fall back to 0, the stage open mode, so the table lookup stays in range.
cFileDlg::cFileDlg(cWnd* pParent, std::string* pPath, int nMode)
    : cDialog(s_Template, pParent), m_pPath(pPath), m_nMode(nMode < 0 || nMode > 2 ? 0 : nMode)
{
    g_pFileDlg = this;
}

cFileDlg::~cFileDlg()
{
    // Clears the global only if it still points here, so a newer dialog's registration survives.
    if (g_pFileDlg == this) g_pFileDlg = nullptr;
}

void cFileDlg::OnInitDialog()
{
    cDialog::OnInitDialog();
    const FILEDLGMODE& mode = s_aMode[m_nMode];
    // Replays are saved under the current data version's extension.
    std::string strExt, strFilterName;
    // The save extension is built from the current data version; the filter name and pattern for
    // saving are built from that extension.
    Format(strExt, "rpl4_%d", static_cast<int>(DATA_VERSION_CURRENT));
    Format(strFilterName, "ReplayFile ( *.%s )", strExt.c_str());
    const std::string strPattern = "*." + strExt;
    // The English setting chooses the title and is also passed on to the system dialog.
    const int bEnglish = g_SystemIni.m_nEnglish ? 1 : 0;
    FILEDIALOGSETUP setup{bEnglish ? mode.szTitleEnglish : mode.szTitle, nullptr, nullptr, mode.szInitialDir, nullptr,
                          bEnglish};
    // The open modes use wildcards so that any version's extension is accepted; the stage filter
    // accepts replay files as well.
    if (m_nMode == FILEDLG_OPEN_STAGE) {
        setup.szFilterName = "StageFile ( *.stg4_*;*.rpl4_* )";
        setup.szFilterPattern = "*.stg4_*;*.rpl4_*";
        setup.szDefExt = "stg4_*;rpl4_*";
    } else if (m_nMode == FILEDLG_OPEN_REPLAY) {
        setup.szFilterName = "ReplayFile ( *.rpl4_* )";
        setup.szFilterPattern = "*.rpl4_*";
        setup.szDefExt = "rpl4_*";
    } else {
        setup.szFilterName = strFilterName.c_str();
        setup.szFilterPattern = strPattern.c_str();
        setup.szDefExt = strExt.c_str();
    }
    // Only a save starts from the caller's path; opening starts from an empty one.
    std::string strPath = mode.bSave ? *m_pPath : std::string();
    // The caller's string then receives the dialog's path whether or not a file was chosen.
    const int bChosen = mode.bSave ? SaveFileDialog(strPath, setup, 1) : OpenFileDialog(strPath, setup);
    *m_pPath = strPath;
    End(bChosen ? 1 : 0);
}
