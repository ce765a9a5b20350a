// The language choice: stored in the settings and applied at the next start,
// when the window's texts are built in it (app/StartUp).
#include "ui/frame/LanguageChoice.h"

#include "ui/frame/frmOptions.h"
#include "ui/preferences/InterfaceLanguage.h"
#include "ui/preferences/SettingsStore.h"

#include <wx/choicdlg.h>
#include <wx/config.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace
{
// The two languages need no scroll bar; GTK would still fit one into the
// short list and, finding no room for it, say so on standard error.
void ShowWholeList(wxDialog& dialog)
{
#ifdef __WXGTK__
    for (wxWindow* child : dialog.GetChildren())
        if (auto* list = dynamic_cast<wxListBox*>(child))
            gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(list->GetHandle()),
                                           GTK_POLICY_AUTOMATIC, GTK_POLICY_NEVER);
#else
    (void)dialog;
#endif
}
// The language chosen last, which applies from the next start; before any
// choice, the one the window speaks.
int PreselectedEntry()
{
    wxString stored;
    const wxLanguage language = wxConfigBase::Get(true)->Read(kLanguageKey, &stored)
                                    ? CatalogueLanguage(stored)
                                    : InterfaceLanguageInUse();
    for (int entry = 0; entry < static_cast<int>(langNames.size()); ++entry)
        if (langIds[entry] == language)
            return entry;
    return 0;
}
} // namespace

void frmOptions::OnSelectLangClick(wxCommandEvent&)
{
    wxSingleChoiceDialog dialog(nullptr, _("Please choose language:"), _("Language"), langNames);
    ShowWholeList(dialog);
    // GTK keeps the dialog no smaller than its content needs.
    dialog.SetSize(dialog.FromDIP(wxSize(200, 150)));
    dialog.Centre();
    dialog.SetSelection(PreselectedEntry());
    if (dialog.ShowModal() != wxID_OK)
        return;
    // GTK lets a Ctrl+click leave the list without a selection.
    const int choice = dialog.GetSelection();
    if (choice < 0 || choice >= static_cast<int>(langNames.size()))
        return;

    wxConfigBase& settings = WritableSettings();
    settings.Write(kLanguageKey, wxString::Format("%ld", langIds[choice]));
    // Written at once: the choice matters only to a later start, which a
    // killed or crashed session would otherwise not pass it on to.
    settings.Flush();

    // Said in the language chosen, which the technician reads best.
    const auto language = static_cast<wxLanguage>(langIds[choice]);
    wxMessageBox(TranslatedInto(language, wxTRANSLATE("The chosen language applies from the "
                                                      "next start of Marrowby.")),
                 TranslatedInto(language, wxTRANSLATE("Language")),
                 wxOK | wxICON_INFORMATION | wxCENTRE, this);
}
