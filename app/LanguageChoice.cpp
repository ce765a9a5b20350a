// The language choice: stored in the settings and applied at the next start,
// when the window's texts are built in it (app/StartUp).
#include "app/LanguageChoice.h"

#include "app/InterfaceLanguage.h"
#include "ui/frmOptions.h"

#include <wx/choicdlg.h>
#include <wx/config.h>
#include <wx/listbox.h>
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
} // namespace

void frmOptions::OnSelectLangClick(wxCommandEvent&)
{
    wxSingleChoiceDialog dialog(nullptr, _("Please choose language:"), _("Language"), langNames);
    ShowWholeList(dialog);
    // GTK keeps the dialog no smaller than its content needs.
    dialog.SetSize(200, 150);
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
