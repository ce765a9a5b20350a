// Finding things in the journal: the switches per entry type and the search
// that choose the rows shown, a saved journal opened into the same list, and
// what the page says about what it shows.
#include "ui/journal/JournalPage.h"

#include "journal/JournalCsvReading.h"
#include "ui/journal/Journal.h"
#include "ui/preferences/RememberedFolders.h"

#include <wx/file.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace
{
// Far beyond any device's journal (twenty thousand entries take about 1.2 MB):
// a larger file is not read into memory to find out that it is no journal.
constexpr wxFileOffset kLargestJournalFile = 64 * 1024 * 1024;
} // namespace

void JournalPage::OnJournalFilterChanged(wxCommandEvent&)
{
    JournalFilter filter;
    filter.showType[JournalInfo] = m_chkJournalInfo->IsChecked();
    filter.showType[JournalWarning] = m_chkJournalWarnings->IsChecked();
    filter.showType[JournalError] = m_chkJournalErrors->IsChecked();
    filter.search = m_txtJournalSearch->GetValue();
    m_journal->SetFilter(filter);
    ShowJournalState();
}

void JournalPage::OnJournalOpenClick(wxCommandEvent&)
{
    wxFileDialog dialog(this, _("Open Journal file"), StartingFolder(FileKind::Journal), wxEmptyString,
                        _("csv files (*.csv)|*.csv"), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() == wxID_CANCEL)
        return;
    const wxString path = dialog.GetPath();
    RememberFolderOf(FileKind::Journal, path);
    auto refuse = [&](const wxString& message) {
        wxMessageBox(message, "Marrowby", wxOK | wxICON_ERROR | wxCENTRE, this);
    };

    std::string bytes;
    {
        wxLogNull quiet; // the message below says it in the technician's words
        wxFile file;
        const wxFileOffset length = file.Open(path) ? file.Length() : wxInvalidOffset;
        if (length > kLargestJournalFile)
            return refuse(wxString::Format(_("The file '%s' is too large to be a journal."), path));
        bytes.resize(length > 0 ? static_cast<size_t>(length) : 0);
        if (length == wxInvalidOffset ||
            (length > 0 && file.Read(bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())))
            return refuse(wxString::Format(_("Cannot read the file '%s'."), path));
    }

    JournalCsvReading reading = ReadJournalCsv(bytes);
    if (reading.badLine)
    {
        wxString message = wxString::Format(
            _("The file '%s' is not a journal saved by Marrowby: line %s does not read."), path,
            wxString::Format("%zu", reading.badLine));
        if (!reading.badText.empty())
            message += "\n\n" + reading.badText;
        return refuse(message);
    }
    m_journal->ShowEntries(std::move(reading.entries));
    m_journalSource.FileOpened(path);
    m_gaugeJournal->SetValue(0); // a journal asked of the device is no longer awaited
    ShowJournalState();
}

void JournalPage::ShowJournalState()
{
    const bool unread = m_journalSource.Unread();
    // Counts of nothing read would read as an empty journal.
    m_lblJournalCounts->SetLabel(unread ? wxString() : JournalCountsText(m_journal->Selection()));

    const wxString& file = m_journalSource.File();
    if (!file.empty())
    {
        m_lblJournalFile->SetLabel(wxString::Format(
            _("Showing the saved journal '%s'. \"%s\" shows the device's journal again."),
            wxFileName(file).GetFullName(), _("reload")));
        m_lblJournalFile->SetToolTip(file);
    }
    wxWindow* hint = m_lblJournalUnread->GetParent();
    const bool changed = m_lblJournalFile->IsShown() != !file.empty() || hint->IsShown() != unread;
    m_lblJournalFile->Show(!file.empty());
    hint->Show(unread);
    m_dvJournal->Show(!unread);
    if (changed)
        Layout();
    m_lblJournalCounts->GetContainingSizer()->Layout();
}
