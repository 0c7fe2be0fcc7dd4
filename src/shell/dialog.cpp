/*
 * Runs a modal dialog from its template. DoModal builds a platform form from the template's
 * controls and texts, sends WM_INITDIALOG through DispatchMessage so OnInitDialog runs before the
 * form shows, then runs the form until End reaches it through m_pForm. The nested cEvents listener
 * turns the user's commands, closes and keys back into WM_COMMAND, WM_CLOSE and the keyboard hook,
 * so they pass through WindowProc. The form pointer is set only during DoModal, so the item
 * accessors do nothing outside a run, and End empties the control list.
 */
#include "shell/dialog.h"

#include "core/message_box.h"
#include "platform/ui/dialog_host.h"

#include <cmath>

namespace {

// Every run of a dialog is a window of its own.
HWND s_hNextDialog = 0x10000;

// Copies each template item's id, kind and dialog-unit rectangle into the layout the form is built
// from, in template order.
std::vector<platform::ui::ControlLayout> ControlLayouts(const DLGTEMPLATE& tpl)
{
    std::vector<platform::ui::ControlLayout> specs;
    for (const DLGITEM& item : tpl.vecItems) specs.push_back({item.nId, item.kind, item.x, item.y, item.w, item.h});
    return specs;
}

}  // namespace

// The window size is the template's dialog units times kPixelsPerUnit, rounded; e.g. 200 units at
// 1.5 pixels a unit would give 300 pixels. The remaining four SetGeometry arguments are fixed
// numbers.
cDialog::cDialog(const DLGTEMPLATE& tpl, cWnd* pParent) : m_Template(tpl), m_pParent(pParent)
{
    m_bDialog = 1;
    const float k = platform::ui::kPixelsPerUnit;
    SetGeometry(static_cast<int>(std::lround(tpl.nWidth * k)), static_cast<int>(std::lround(tpl.nHeight * k)), 100,
                100, 640, 480);
}

cDialog::~cDialog() = default;

int cDialog::DoModal(int nFlags)
{
    // While m_hWnd is set, a second DoModal returns 0 without opening anything.
    if (m_hWnd) return 0;
    // With no form yet, End(0) only resets the result and empties the control list left from an
    // earlier run.
    End(0);
    m_nDoModalFlags = nFlags;
    platform::ui::Form form(m_Template.nWidth, m_Template.nHeight, ControlLayouts(m_Template), &m_Events);
    form.SetCaption(m_Template.szCaption ? m_Template.szCaption : "");
    for (const DLGITEM& item : m_Template.vecItems)
        if (item.szText) form.SetText(item.nId, item.szText);
    m_pForm = &form;
    m_nResult = 0;
    const HWND hWnd = s_hNextDialog++;
    // m_pForm is set before this so an End inside OnInitDialog reaches the form; the form then
    // counts as ended, RunForm is skipped and that result is returned.
    DispatchMessage(hWnd, WM_INITDIALOG, 0, 0);
    if (!form.Ended()) {
        platform::ui::FormPlacement where{m_nX, m_nY, m_Template.bCaption != 0, m_nPointerX, m_nPointerY};
        platform::ui::RunForm(form, where);
    }
    // form is a local, so the pointer must not outlive this call; clearing m_hWnd lets the next
    // DoModal run.
    m_pForm = nullptr;
    m_hWnd = 0;
    return m_nResult;
}

void cDialog::End(int nResult)
{
    // The result is stored before the form ends so DoModal returns it, and the list is emptied so
    // the controls get no more messages after the end.
    m_nResult = nResult;
    m_vecCtrl.clear();
    if (m_pForm) m_pForm->End(nResult);
}

void cDialog::DataToControls()
{
    // While m_bUpdating is set, the check, radio and edit ControlToData return early, so a change
    // reported during this push is not written back.
    m_bUpdating = 1;
    for (cCtrl* p : m_vecCtrl) p->DataToControl();
    m_bUpdating = 0;
}

void cDialog::ControlsToData()
{
    for (cCtrl* p : m_vecCtrl) p->ControlToData();
}

// Every accessor below needs a running form: without one, getters give false or 0 and setters do
// nothing.
bool cDialog::SetItemText(int nId, const char* szText) { return m_pForm && m_pForm->SetText(nId, szText ? szText : ""); }

bool cDialog::GetItemText(int nId, std::string& strOut) const { return m_pForm && m_pForm->GetText(nId, strOut); }

int cDialog::IsChecked(int nId) const { return m_pForm ? m_pForm->Checked(nId) : 0; }

void cDialog::SetCheck(int nId, int bChecked)
{
    if (m_pForm) m_pForm->SetChecked(nId, bChecked);
}

void cDialog::GetSel(int nId, int& nStart, int& nEnd) const
{
    // Zeroed first, so the caller gets 0,0 when no form runs.
    nStart = nEnd = 0;
    if (m_pForm) m_pForm->GetSel(nId, nStart, nEnd);
}

void cDialog::SetSel(int nId, int nStart, int nEnd)
{
    if (m_pForm) m_pForm->SetSel(nId, nStart, nEnd);
}

void cDialog::SetFocus(int nId)
{
    if (m_pForm) m_pForm->SetFocus(nId);
}

void cDialog::SetCaption(const char* szCaption)
{
    if (m_pForm) m_pForm->SetCaption(szCaption ? szCaption : "");
}

void cDialog::OnInitDialog()
{
    m_vecCtrl.clear();
    Place();
    // A failed hook is only reported; the dialog still opens.
    if (!KeyboardHook(&m_Hook, this, m_hWnd, 0)) ShowErrorBoxF("KeyboardHookに失敗!");
}

int cDialog::DispatchMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // The base dispatch runs first and its result is returned; the cases below add the dialog's
    // own handling.
    const int nHandled = cWnd::DispatchMessage(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_KEYDOWN:
        for (cCtrl* p : m_vecCtrl) p->OnKeyDown(static_cast<int>(wParam), lParam, 0);
        break;
    case WM_INITDIALOG:
        OnInitDialog();
        break;
    case WM_HOOKKEY:
        // A key caught by the hook is dispatched again as WM_KEYDOWN, which passes it to every
        // registered control.
        DispatchMessage(hWnd, WM_KEYDOWN, wParam, lParam);
        break;
    default:
        break;
    }
    return nHandled;
}

void cDialog::OnCommand(WPARAM wParam, LPARAM)
{
    // The low 16 bits of wParam hold the id and the high 16 the notification, as MakeCommand packs
    // them.
    const int nId = static_cast<int>(wParam & 0xFFFF);
    const int nNotify = static_cast<int>((wParam >> 16) & 0xFFFF);
    // A handler may end the dialog, which empties the list: walk a copy.
    const std::vector<cCtrl*> vecCtrl = m_vecCtrl;
    for (cCtrl* p : vecCtrl) {
        if (p->m_nId != nId || p->m_nKind != CTRL_EDIT) continue;
        if (nNotify == EN_UPDATE) p->OnChange();
        if (nNotify == EN_KILLFOCUS) p->OnKillFocus();
    }
}

LRESULT cDialog::WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const int nHandled = DispatchMessage(hWnd, uMsg, wParam, lParam);
    // WM_CLOSE ends the dialog with 0; both WM_CLOSE and WM_DESTROY answer 1 whatever the dispatch
    // returned.
    if (uMsg == WM_CLOSE) End(0);
    if (uMsg == WM_DESTROY || uMsg == WM_CLOSE) return 1;
    return nHandled;
}

void cDialog::cEvents::OnCommand(int id, int notification)
{
    // Commands and closes are dropped while m_hWnd is 0.
    if (m_Dialog.m_hWnd) m_Dialog.WindowProc(m_Dialog.m_hWnd, WM_COMMAND, MakeCommand(id, notification), 0);
}

void cDialog::cEvents::OnClose()
{
    if (m_Dialog.m_hWnd) m_Dialog.WindowProc(m_Dialog.m_hWnd, WM_CLOSE, 0, 0);
}

bool cDialog::cEvents::OnKey(int vk, bool bDown)
{
    KeyboardHookDialogKey(m_Dialog.m_Hook, vk, bDown ? 1 : 0, platform::ui::IsComposing() ? 1 : 0);
    return false;
}
