// "Save settings...": the settings the device last reported, to a file. The
// fields are never read: typing not yet saved to the device is in no file.
#include "ui/frmOptions.h"

#include "monitor/SettingsFile.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/textfile.h>
#include <wx/utils.h>

namespace
{
// Written beside the chosen file and put in its place only when complete.
bool WriteWholeFile(const wxString& path, const wxString& text)
{
    wxTempFile file(path);
    return file.IsOpened() && file.Write(text, wxConvUTF8) && file.Commit();
}

wxString JoinedNames(const wxArrayString& names)
{
    wxString joined;
    for (const wxString& name : names)
        joined << (joined.empty() ? "" : ", ") << name;
    return joined;
}
} // namespace

void frmOptions::OnSaveSettingsClick(wxCommandEvent&)
{
    if (!m_com->IsOpen() || !m_deviceSettings.Complete())
    {
        wxMessageBox(_("The device has not reported all its settings yet. Wait until the Settings "
                       "page shows them, then save again."),
                     _("Save settings"), wxOK | wxICON_INFORMATION | wxCENTRE, this);
        return;
    }
    // Taken now: the device may report other values while the dialog is open.
    const DeviceSettings reported = m_deviceSettings;
    wxFileDialog dialog(this, _("Save the device's settings"), wxEmptyString,
                        ModelName(reported.model) + "-settings.txt", SettingsFileWildcard(),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxString path = dialog.GetPath();
    if (!WriteWholeFile(path, SettingsFileText(reported, wxDateTime::Now())))
    {
        wxMessageBox(wxString::Format(_("The settings could not be written to %s."), path),
                     _("Save settings"), wxOK | wxICON_ERROR | wxCENTRE, this);
        return;
    }
    SetStatusText(wxString::Format(_("Settings saved to %s"), wxFileName(path).GetFullName()), 0);

    wxArrayString typing;
    if (m_delayEdited)
        typing.Add(_("Delay"));
    if (m_seqEdited)
        typing.Add(_("Sequences"));
    if (m_thresholdEdited)
        typing.Add(_("threshold"));
    if (!typing.empty())
        wxMessageBox(wxString::Format(_("Typing not saved to the device (%s) is not in the file: "
                                        "it holds the settings as the device reported them."),
                                      JoinedNames(typing)),
                     _("Save settings"), wxOK | wxICON_INFORMATION | wxCENTRE, this);
}
