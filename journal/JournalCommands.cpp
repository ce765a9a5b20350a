// The Journal page's buttons and the Service page's "clear", and the
// device's answers to them: the whole journal (RJ), temporary entries
// cleared (JT) and journal cleared (JC).
#include "ui/frmOptions.h"

#include "journal/Journal.h"
#include "journal/JournalCsv.h"
#include "ui/Images.h"

#include <algorithm>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/msgdlg.h>

void frmOptions::HandleJournal(const wxString& value)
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
        while (m_journal->Tokenize(m_com->GetDeviceType()))
            ;
        m_gaugeJournal->SetValue(0);
        m_journalSource.DeviceJournalRead();
        ShowJournalState();
    }
    if (m_notebook->GetSelection() == PageSettings)
        m_com->CommandSetSquawking(true);
}

// The list empties at once and waits, pulsing, for the device's answer.
void frmOptions::AwaitJournal()
{
    m_journal->Clear();
    m_journalSource.DeviceJournalRequested();
    ShowJournalState();
    m_gaugeJournal->SetRange(100);
    m_gaugeJournal->Pulse();
}

void frmOptions::HandleJournalTempCleared()
{
    if (!m_journalSource.ShowsDeviceJournal())
        return; // a file was opened meanwhile; it stays
    AwaitJournal();
    m_com->RequestJournal();
}

void frmOptions::HandleJournalCleared()
{
    if (!m_serviceMode)
        return;
    m_btnClearJournal->SetBitmap(wxBitmap(dialog_accept_xpm));
    m_btnClearJournal->SetBitmapPosition(wxRIGHT);
    // The mark widens the button; laid out at its old width, the button
    // would crowd a caption longer than the short English one.
    m_btnClearJournal->GetParent()->Layout();
}

void frmOptions::OnJournalReloadClick(wxCommandEvent&)
{
    if (!m_com->IsOpen())
        return;
    AwaitJournal();
    m_com->RequestJournal();
}

void frmOptions::OnJournalClearTempClick(wxCommandEvent&)
{
    if (!m_com->IsOpen())
        return;
    AwaitJournal();
    m_com->CommandClearTempJournal();
}

// Erasing the device's journal cannot be undone, so the technician is asked
// first, with cancel as the answer Enter gives.
bool frmOptions::ClearJournalConfirmed()
{
    wxMessageDialog question(
        this,
        _("The device's whole journal will be erased. It cannot be restored afterwards.\n\n"
          "Save the journal on the Journal page first if it may still be needed."),
        _("Clear the device's journal?"), wxOK | wxCANCEL | wxCANCEL_DEFAULT | wxICON_WARNING | wxCENTRE);
    question.SetOKCancelLabels(_("clear"), _("cancel"));
    return question.ShowModal() == wxID_OK;
}

void frmOptions::OnClearJournalClick(wxCommandEvent&)
{
    if (!ClearJournalConfirmed())
        return;
    m_com->CommandClearJournal();
    // The check mark returns only with the device's answer. The toolkit
    // cannot take an image off a GTK button cleanly, so a clear one of the
    // same size stands in; the button keeps its width, too.
    wxImage clear(16, 16);
    clear.InitAlpha();
    std::fill(clear.GetAlpha(), clear.GetAlpha() + 16 * 16, wxIMAGE_ALPHA_TRANSPARENT);
    m_btnClearJournal->SetBitmap(wxBitmap(clear));
    m_btnClearJournal->SetBitmapPosition(wxLEFT);
}

void frmOptions::OnJournalSaveClick(wxCommandEvent&)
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
