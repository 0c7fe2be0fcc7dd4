#pragma once
// Modal dialogs built from a template: the controls and their texts as
// data, bound control objects that keep program data and controls in step,
// the keyboard hook object, and the run on the window thread.
#include "shell/dialog_controls.h"
#include "shell/keyboard_hook.h"
#include "shell/wnd.h"

#include "platform/ui/form.h"

#include <vector>

// One control of a dialog template; position and size in dialog units.
struct DLGITEM {
    int nId;
    platform::ui::ControlKind kind;
    const char* szText;  // null: none
    int x, y, w, h;
};

struct DLGTEMPLATE {
    int nResourceId;
    int nWidth, nHeight;  // dialog units
    int bCaption;
    const char* szCaption;
    std::vector<DLGITEM> vecItems;
};

// Command notifications.
enum : int {
    BN_CLICKED = platform::ui::kNotifyClicked,
    EN_KILLFOCUS = platform::ui::kNotifyKillFocus,
    EN_UPDATE = platform::ui::kNotifyUpdate,
};
inline WPARAM MakeCommand(int nId, int nNotify)
{
    return static_cast<WPARAM>((static_cast<uint32_t>(nNotify) << 16) | (static_cast<uint32_t>(nId) & 0xFFFF));
}

class cDialog : public cWnd {
public:
    explicit cDialog(const DLGTEMPLATE& tpl, cWnd* pParent);
    ~cDialog() override;

    // Runs the dialog until it ends; its result (0 at once when it runs
    // already).
    int DoModal(int nFlags);
    void End(int nResult);
    void AddControl(cCtrl* pCtrl) { m_vecCtrl.push_back(pCtrl); }
    void DataToControls();
    void ControlsToData();

    // The running dialog's controls (false for an id it does not have).
    bool SetItemText(int nId, const char* szText);
    bool GetItemText(int nId, std::string& strOut) const;
    int IsChecked(int nId) const;
    void SetCheck(int nId, int bChecked);
    void GetSel(int nId, int& nStart, int& nEnd) const;
    void SetSel(int nId, int nStart, int nEnd);
    void SetFocus(int nId);
    void SetCaption(const char* szCaption);

    void OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The dialogs' shared procedure: dispatch; WM_CLOSE ends with 0.
    LRESULT WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    int DispatchMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    virtual void OnInitDialog();

    const DLGTEMPLATE& m_Template;
    cWnd* m_pParent;
    int m_nDoModalFlags = 0;
    int m_nResult = 0;
    int m_bUpdating = 0;
    cHook m_Hook;
    std::vector<cCtrl*> m_vecCtrl;
    // Where the mouse pointer goes once the dialog shows (game-area pixels;
    // -1: it stays).
    int m_nPointerX = -1, m_nPointerY = -1;

private:
    // What the user does in the running dialog, as the dialog's messages.
    class cEvents : public platform::ui::FormListener {
    public:
        explicit cEvents(cDialog& dialog) : m_Dialog(dialog) {}
        void OnCommand(int id, int notification) override;
        void OnClose() override;
        bool OnKey(int vk, bool bDown) override;

    private:
        cDialog& m_Dialog;
    };

    cEvents m_Events{*this};
    platform::ui::Form* m_pForm = nullptr;
};
