// The settings that go to the device the moment the technician changes them:
// the configuration word, the operating mode, the output tests and the test
// button; and the one-shot buttons (clock, reset error, service finished).
#include "ui/frmOptions.h"

#include "editors/ForcedInputs.h"
#include "ui/InputCtrl.h"

void frmOptions::OnConfChanged(wxCommandEvent&)
{
    if (m_com->GetDeviceType() == Com::DeviceStornavelquin)
    {
        for (int input : InputsForcedByMode(m_cmbMode->GetSelection(), m_inputCtrl3->GetInputEnable(),
                                            m_inputCtrl4->GetInputEnable(),
                                            m_inputCtrl5->GetInputEnable()))
            Input(input)->SetInputEnable(true);
    }
    if (!m_com->IsOpen())
        return;
    // Every setting goes out each time; hidden controls take part with what they hold.
    m_com->CommandSetConf(
        m_inputCtrl1->GetInputEnable(), m_inputCtrl2->GetInputEnable(), m_inputCtrl3->GetInputEnable(),
        m_inputCtrl4->GetInputEnable(), m_inputCtrl5->GetInputEnable(), m_inputCtrl6->GetInputEnable(),
        m_inputCtrl1->GetInputInvert(), m_inputCtrl2->GetInputInvert(), m_inputCtrl3->GetInputInvert(),
        m_inputCtrl4->GetInputInvert(), m_inputCtrl5->GetInputInvert(), m_inputCtrl6->GetInputInvert(),
        m_tglInputAnd->GetValue(), m_chkDisarmStopsFog->IsChecked(), m_chkOutputEnable1->IsChecked(),
        m_chkOutputEnable2->IsChecked(), m_chkOutputEnable3->IsChecked(),
        m_chkOutputEnable4->IsChecked(), m_chkOutput3Invert->IsChecked(),
        m_chkRadioInstalled->IsChecked(), m_chkRadioStopsFog->IsChecked(),
        m_chkRtcInstalled->IsChecked(), m_chkLevelWhenArmed->IsChecked(),
        m_inputSabotage2->GetInputEnable());
}

void frmOptions::OnRadioEnableClick(wxCommandEvent& event)
{
    // Without a radio its stop setting cannot be changed, but is kept.
    m_chkRadioStopsFog->Enable(m_chkRadioInstalled->IsChecked());
    OnConfChanged(event);
}

void frmOptions::OnModeConfChange(wxCommandEvent&)
{
    const int mode = m_cmbMode->GetSelection();
    if (mode < 0 || mode > 3)
        return;
    ShowMode(static_cast<char>(mode));
    m_com->CommandSetMode(static_cast<char>(mode));
}

void frmOptions::OnSetO1(wxCommandEvent&) { OutputTestClicked(1); }
void frmOptions::OnSetO2(wxCommandEvent&) { OutputTestClicked(2); }
void frmOptions::OnSetO3(wxCommandEvent&) { OutputTestClicked(3); }
void frmOptions::OnSetO4(wxCommandEvent&) { OutputTestClicked(4); }

// The device tests one output at a time, so the boxes act like radio buttons
// that can also all be off; a box whose request failed returns to its state.
void frmOptions::OutputTestClicked(int output)
{
    wxCheckBox* const boxes[] = {m_chkOutputTest1, m_chkOutputTest2, m_chkOutputTest3,
                                 m_chkOutputTest4};
    wxCheckBox* const box = boxes[output - 1];
    if (box->IsChecked())
    {
        if (m_com->IsOpen() && !m_com->CommandSetOutput(static_cast<unsigned char>(output)))
            box->SetValue(false);
        for (wxCheckBox* other : boxes)
            if (other != box)
                other->SetValue(false);
    }
    else if (m_com->IsOpen() && !m_com->CommandSetOutput(0))
        box->SetValue(true);
}

void frmOptions::OnTBEnableClick(wxCommandEvent&)
{
    const bool pressed = m_tglTestButton->GetValue();
    m_tglTestButton->SetLabelText(pressed ? _("enabled") : _("disabled"));
    if (m_com->IsOpen())
        m_com->CommandSetEnableTB(pressed);
}

void frmOptions::OnSetHemSetpoint(wxCommandEvent&)
{
    m_hemSetpointQuiet = false; // the device's answer is confirmed once
    long setpoint = 0;
    if (m_txtHemSetpoint->GetValue().ToLong(&setpoint, 10))
        m_com->CommandSetHemSetpiont(setpoint);
}

void frmOptions::OnSetDateTimeClick(wxCommandEvent&)
{
    wxDateTime now = wxDateTime::Now();
    now.SetMillisecond(0);
    m_dateTimeEdited = false;
    m_deviceDateTime = now;
    if (!m_com->IsOpen())
        return;
    m_txtDate->ChangeValue(m_deviceDateTime.Format("%x"));
    m_txtTime->ChangeValue(m_deviceDateTime.Format("%X"));
    m_com->CommandSetDateTime(m_deviceDateTime);
}

void frmOptions::OnResetErrorClick(wxCommandEvent&)
{
    m_com->CommandResetError();
}

void frmOptions::OnServiceFinishedClick(wxCommandEvent&)
{
    m_com->CommandServiceFinished();
}
