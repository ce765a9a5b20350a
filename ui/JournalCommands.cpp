// The Journal page's buttons and the device's answers to them: the whole
// journal (RJ) and temporary entries cleared (JT).
#include "ui/JournalPage.h"

#include "journal/JournalCsv.h"
#include "ui/Journal.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

void JournalPage::HandleJournal(const wxString& value)
{
    // While a saved journal is shown, one the device sends (asked for before
    // the file was opened) would replace what the technician is looking at.
    if (m_journalSource.ShowsDeviceJournal())
    {
        m_gaugeJournal->SetValue(2);
        wxString text = value;
        const size_t tokens = m_journal->Import(text);
        m_gaugeJournal->SetRange(static_cast<int>(tokens) + 2);
        // The whole journal is decoded here; the gauge only moves when the
        // window is drawn next, so it is not set on every token.
        while (m_journal->Tokenize(m_com.GetDeviceType()))
            ;
        m_gaugeJournal->SetValue(0);
        m_journalSource.DeviceJournalRead();
        ShowJournalState();
    }
    m_journalArrived();
}

// The list empties at once and waits, pulsing, for the device's answer.
void JournalPage::AwaitJournal()
{
    m_journal->Clear();
    m_journalSource.DeviceJournalRequested();
    ShowJournalState();
    m_gaugeJournal->SetRange(100);
    m_gaugeJournal->Pulse();
}

void JournalPage::HandleJournalTempCleared()
{
    if (!m_journalSource.ShowsDeviceJournal())
        return; // a file was opened meanwhile; it stays
    AwaitJournal();
    m_com.RequestJournal();
}

void JournalPage::OnJournalReloadClick(wxCommandEvent&)
{
    if (!m_com.IsOpen())
        return;
    AwaitJournal();
    m_com.RequestJournal();
}

void JournalPage::OnJournalClearTempClick(wxCommandEvent&)
{
    if (!m_com.IsOpen())
        return;
    AwaitJournal();
    m_com.CommandClearTempJournal();
}

void JournalPage::OnJournalSaveClick(wxCommandEvent&)
{
    // The dialog's own overwrite question would ask about the name typed, not
    // the one written once ".csv" is added; the window asks instead.
    wxFileDialog dialog(this, _("Save Journal file"), wxEmptyString, wxEmptyString,
                        _("csv files (*.csv)|*.csv"), wxFD_SAVE);
    if (dialog.ShowModal() == wxID_CANCEL)
        return;
    const wxString path = WithCsvExtension(dialog.GetPath());
    if (wxFileName::FileExists(path))
    {
        wxMessageDialog replace(this,
                                wxString::Format(_("The file '%s' already exists. Replace it?"), path),
                                "Marrowby", wxOK | wxCANCEL | wxCANCEL_DEFAULT | wxICON_WARNING);
        replace.SetOKCancelLabels(_("Replace"), wxID_CANCEL);
        if (replace.ShowModal() != wxID_OK)
            return;
    }
    if (!SaveJournalCsv(path, JournalCsvText(m_journal->Entries())))
        wxMessageBox(wxString::Format(_("Cannot save current contents in file '%s'."), path),
                     "Marrowby", wxOK | wxICON_ERROR | wxCENTRE, this);
}
