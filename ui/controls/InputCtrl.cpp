#include "ui/controls/InputCtrl.h"

#include "ui/controls/AccessibleName.h"
#include "ui/controls/QuietUpdate.h"

#include "ui/controls/InputCtrl.h"

#include <wx/intl.h>
#include <wx/sizer.h>

InputCtrl::InputCtrl(wxWindow* parent, int id)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER)
{
    // The state mark only mirrors the device; the user must not be able to
    // change it, so it is disabled from the start.
    m_chkValue = new wxCheckBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxCHK_3STATE);
    m_chkValue->Disable();
    m_lblName = new wxStaticText(this, wxID_ANY, wxEmptyString);

    // Every indicator uses the same two identifiers for its marks, so the
    // window handles a change of any of them in one place.
    m_chkEnable = new wxCheckBox(this, ID_INPUT_ENABLE, wxEmptyString);
    m_lblEnable = new wxStaticText(this, wxID_ANY, _("enable"));
    m_chkInvert = new wxCheckBox(this, ID_INPUT_INVERT, wxEmptyString);
    m_lblInvert = new wxStaticText(this, wxID_ANY, _("inv."));

    // The name takes the spare width, so the marks line up at the right edge
    // in every row; the words sit level with their boxes.
    // Gaps in device-independent pixels, as the page's own.
    const int markFlags = wxALIGN_CENTER_VERTICAL | wxRIGHT;
    const int gap = FromDIP(9);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_chkValue, 0, markFlags, gap);
    row->Add(m_lblName, 1, wxEXPAND | wxRIGHT, gap);
    row->Add(m_chkInvert, 0, markFlags, gap);
    row->Add(m_lblInvert, 0, markFlags, gap);
    row->Add(m_chkEnable, 0, markFlags, gap);
    row->Add(m_lblEnable, 0, markFlags, gap);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddSpacer(FromDIP(5));
    column->Add(row, 1, wxEXPAND | wxRIGHT, FromDIP(6));
    column->AddSpacer(FromDIP(5));
    SetSizerAndFit(column);
}

InputCtrl::~InputCtrl() = default;

void InputCtrl::SetInputName(const wxString& name)
{
    // Each report of the mode names the inputs again; only a new name is
    // measured and laid out.
    if (m_lblName->GetLabel() == name)
        return;
    m_lblName->SetLabel(name);
    // The three boxes have no captions of their own; tell assistive tools
    // which input and which mark each one is.
    const wxString input = wxString(name).Trim().BeforeFirst(':');
    SetAccessibleName(m_chkValue, wxString::Format(_("%s active"), input));
    SetAccessibleName(m_chkInvert, wxString::Format(_("%s inverted"), input));
    SetAccessibleName(m_chkEnable, wxString::Format(_("%s enabled"), input));
    // The minimum size was taken from the row when the name was still empty;
    // keep it in step so that the page never squeezes the name.
    SetMinSize(GetSizer()->GetMinSize());
}

void InputCtrl::SetInputValue(bool active)
{
    // Three states: a passive input's mark is neither on nor off.
    const wxCheckBoxState state = active ? wxCHK_CHECKED : wxCHK_UNCHECKED;
    if (m_chkValue->Get3StateValue() != state)
        m_chkValue->Set3StateValue(state);
}

bool InputCtrl::GetInputValue() const
{
    return m_chkValue->Get3StateValue() == wxCHK_CHECKED;
}

void InputCtrl::SetInputPassive(bool passive)
{
    m_chkValue->Set3StateValue(passive ? wxCHK_UNDETERMINED : wxCHK_UNCHECKED);
}

void InputCtrl::SetInputEnable(bool enabled)
{
    ShowValue(m_chkEnable, enabled);
}

bool InputCtrl::GetInputEnable() const
{
    return m_chkEnable->GetValue();
}

void InputCtrl::SetInputInvert(bool inverted)
{
    ShowValue(m_chkInvert, inverted);
}

bool InputCtrl::GetInputInvert() const
{
    return m_chkInvert->GetValue();
}

void InputCtrl::ShowInputEnable(bool show)
{
    m_chkEnable->Show(show);
    m_lblEnable->Show(show);
}

void InputCtrl::ShowInputInvert(bool show)
{
    m_chkInvert->Show(show);
    m_lblInvert->Show(show);
}

void InputCtrl::SetInputEnableReadOnly(bool readOnly)
{
    m_chkEnable->Enable(!readOnly);
}

void InputCtrl::SetInputInvertReadOnly(bool readOnly)
{
    m_chkInvert->Enable(!readOnly);
}

void InputCtrl::SetInputColour(const wxColour& colour)
{
    if (ShowBackground(this, colour))
        Refresh(true);
}
