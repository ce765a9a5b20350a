#pragma once

#include <wx/checkbox.h>
#include <wx/colour.h>
#include <wx/panel.h>
#include <wx/stattext.h>

// The identifiers the marks of every indicator carry.
enum InputMarkId
{
    ID_INPUT_ENABLE = 6019,
    ID_INPUT_INVERT = 6022
};

// One device input in one row: a lamp that lights while the input is active,
// the input's name, and the user's "inv." and "enable" marks. The marks carry
// the same identifiers in every indicator, so the window reads all of them.
class InputCtrl : public wxPanel
{
public:
    InputCtrl(wxWindow* parent, int id);
    ~InputCtrl() override;

    void SetInputName(const wxString& name);
    void SetInputValue(bool active);
    bool GetInputValue() const;
    void SetInputPassive(bool passive);
    void SetInputEnable(bool enabled);
    bool GetInputEnable() const;
    void SetInputInvert(bool inverted);
    bool GetInputInvert() const;
    void ShowInputEnable(bool show);
    void ShowInputInvert(bool show);
    void SetInputEnableReadOnly(bool readOnly);
    void SetInputInvertReadOnly(bool readOnly);
    void SetInputColour(const wxColour& colour);

private:
    friend struct InputCtrlTestAccess;

    wxCheckBox* m_chkValue = nullptr;
    wxStaticText* m_lblName = nullptr;
    wxCheckBox* m_chkEnable = nullptr;
    wxStaticText* m_lblEnable = nullptr;
    wxCheckBox* m_chkInvert = nullptr;
    wxStaticText* m_lblInvert = nullptr;
};
