#pragma once
// Controls bound to program data: a check box to an int, a radio button to
// an int and its own value, an edit box to a string with limits on its
// bytes, its line length and its lines. DataToControl shows the data,
// ControlToData takes the control's state back.
#include "core/window_messages.h"

#include <cstdint>
#include <string>

class cDialog;

enum CtrlKind : int32_t {
    CTRL_PLAIN = 0,
    CTRL_EDIT = 3,
    CTRL_CHECK = 5,
    CTRL_RADIO = 6,
};

class cCtrl {
public:
    virtual ~cCtrl() = default;
    void Attach(cDialog* pDialog, int nId);
    virtual void DataToControl() {}
    virtual void ControlToData() {}
    virtual void OnChange() {}
    virtual void OnKillFocus() {}
    virtual void OnKeyDown(int, LPARAM, int) {}

    cDialog* m_pDialog = nullptr;
    int32_t m_nKind = CTRL_PLAIN;
    int32_t m_nId = 0;
};

class cCheckCtrl : public cCtrl {
public:
    explicit cCheckCtrl(int32_t* pValue) : m_pValue(pValue) { m_nKind = CTRL_CHECK; }
    void DataToControl() override;
    void ControlToData() override;
    int32_t* m_pValue;
};

class cRadioCtrl : public cCtrl {
public:
    cRadioCtrl(int32_t* pValue, int32_t nValue) : m_pValue(pValue), m_nValue(nValue) { m_nKind = CTRL_RADIO; }
    void DataToControl() override;
    void ControlToData() override;
    int32_t* m_pValue;
    int32_t m_nValue;
};

class cEditCtrl : public cCtrl {
public:
    cEditCtrl() { m_nKind = CTRL_EDIT; }
    // A string of at most nLength characters (Shift-JIS counting when
    // bSjis) on one line.
    void SetBinding(int nId, std::string* pString, int nLength, int bSjis);
    // Attaches and shows the bound string, run through the limits once.
    void Bind(cDialog* pDialog);
    void DataToControl() override;
    void ControlToData() override;
    // The text changed: a change beyond the limits is taken back.
    void OnChange() override;

    std::string* m_pString = nullptr;
    int32_t m_nMaxBytes = 0;
    int32_t m_nMaxLineLength = 0;
    int32_t m_nMaxLines = 0;
    int32_t m_bSjis = 0;
    std::string m_strPrevious;
    int32_t m_nSelStart = 0, m_nSelEnd = 0;
    int32_t m_bBusy = 0;
    int32_t m_bProgramChange = 0;

private:
    // How many bytes the control's text is read with.
    size_t ReadLimit() const;
    int Length(const std::string& s) const;
};
