// The Journal page's buttons and the device's answers to them: the whole
// journal (RJ) and temporary entries cleared (JT).
#include "ui/journal/JournalPage.h"

#include "journal/JournalCsv.h"
#include "link/ModelNames.h"
#include "ui/journal/Journal.h"
#include "ui/preferences/RememberedFolders.h"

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
        m_journalSource.DeviceJournalRead(m_com.GetDeviceType());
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

// The device erases what it has recorded, which no file may hold: asked
// first, naming the device, as the list may show a saved file instead of
// the device's journal.
bool JournalPage::ClearTemporaryEntriesConfirmed()
{
    wxMessageDialog question(
        this,
        wxString::Format(_("Clear the temporary entries from the journal of the connected %s?"),
                         ModelName(m_com.GetDeviceType())),
        "Marrowby", wxOK | wxCANCEL | wxCANCEL_DEFAULT | wxICON_WARNING);
    wxString consequence = _("The device erases them at once; this cannot be undone.");
    if (!m_journalSource.ShowsDeviceJournal())
        consequence = wxString::Format(_("The list shows the saved journal '%s', not the device's; "
                                         "afterwards it shows the device's journal."),
                                       wxFileName(m_journalSource.File()).GetFullName()) +
                      "\n\n" + consequence;
    question.SetExtendedMessage(consequence);
    question.SetOKCancelLabels(_("Clear entries"), wxID_CANCEL);
    return question.ShowModal() == wxID_OK;
}

void JournalPage::OnJournalClearTempClick(wxCommandEvent&)
{
    if (!m_com.IsOpen() || !ClearTemporaryEntriesConfirmed())
        return;
    // The device may have gone while the question was open.
    if (!m_com.IsOpen())
        return;
    AwaitJournal();
    m_com.CommandClearTempJournal();
}

// "save" writes the journal the list shows. While the device's journal has
// not been read since it connected, or is still on its way, the list shows
// none: a file then would be taken for the connected device's journal.
bool JournalPage::ShowsJournalToSave()
{
    wxString reason;
    if (m_journalSource.Unread())
        reason = wxString::Format(_("Nothing has been read from the device yet, so there is no journal to "
                                    "save.\nPress \"%s\" to read it first."),
                                  _("reload"));
    else if (m_journalSource.Awaited())
        reason = _("The journal has not arrived from the device yet: save it once the list shows it.");
    else
        return true;
    wxMessageBox(reason, "Marrowby", wxOK | wxICON_INFORMATION | wxCENTRE, this);
    return false;
}

// A file of column titles alone is seldom what was meant.
bool JournalPage::SaveEmptyJournalConfirmed()
{
    wxMessageDialog question(this, _("Save a journal without entries?"), "Marrowby",
                             wxOK | wxCANCEL | wxCANCEL_DEFAULT | wxICON_WARNING);
    question.SetExtendedMessage(
        _("The journal holds no entries: the file would hold the column titles alone."));
    question.SetOKCancelLabels(_("Save anyway"), wxID_CANCEL);
    return question.ShowModal() == wxID_OK;
}

void JournalPage::OnJournalSaveClick(wxCommandEvent&)
{
    if (!ShowsJournalToSave())
        return;
    const size_t entries = m_journal->Count();
    if (entries == 0 && !SaveEmptyJournalConfirmed())
        return;
    // A saved journal shown keeps its name; the device's is named after the
    // model and the day.
    const wxString& shownFile = m_journalSource.File();
    const wxString offeredName = shownFile.empty()
                                     ? OfferedJournalFileName(m_journalSource.Model(), wxDateTime::Today())
                                     : wxFileName(shownFile).GetFullName();
    // The dialog's own overwrite question would ask about the name typed, not
    // the one written once ".csv" is added; the window asks instead.
    wxFileDialog dialog(this, _("Save Journal file"), StartingFolder(FileKind::Journal), offeredName,
                        _("csv files (*.csv)|*.csv"), wxFD_SAVE);
    if (dialog.ShowModal() == wxID_CANCEL)
        return;
    const wxString path = WithCsvExtension(dialog.GetPath());
    RememberFolderOf(FileKind::Journal, path);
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
    {
        wxMessageBox(wxString::Format(_("Cannot save current contents in file '%s'."), path),
                     "Marrowby", wxOK | wxICON_ERROR | wxCENTRE, this);
        return;
    }
    m_showStatus(wxString::Format(wxPLURAL("Journal saved: %s entry in '%s'.",
                                           "Journal saved: %s entries in '%s'.", entries),
                                  NumberInLanguage(entries), path));
}
