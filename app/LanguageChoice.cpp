// The language choice: stored in the settings and applied at the next start,
// when the window's texts are built in it (app/StartUp).
#include "app/LanguageChoice.h"

#include "app/InterfaceLanguage.h"
#include "ui/frmOptions.h"

#include <wx/choicdlg.h>
#include <wx/config.h>

void frmOptions::OnSelectLangClick(wxCommandEvent&)
{
    wxSingleChoiceDialog dialog(nullptr, _("Please choose language:"), _("Language"), langNames);
    // 200 x 150, but no smaller than its content needs: squeezed below that,
    // GTK gives the list a scroll bar of negative size and says so on
    // standard error.
    dialog.SetSize(wxSize(200, 150).IncTo(dialog.GetBestSize()));
    dialog.Centre();
    dialog.SetSelection(0);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // GTK lets a Ctrl+click leave the list without a selection.
    const int choice = dialog.GetSelection();
    if (choice < 0 || choice >= static_cast<int>(langNames.size()))
        return;

    wxConfigBase* settings = wxConfigBase::Get(true);
    settings->Write(kLanguageKey, wxString::Format("%ld", langIds[choice]));
    // Written at once: the choice matters only to a later start, which a
    // killed or crashed session would otherwise not pass it on to.
    settings->Flush();
}
