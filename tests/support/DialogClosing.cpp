/*
 * Chooses how to end a shown dialog by its widget's GTK type.
 */
#include "tests/support/DialogClosing.h"

#include <gtk/gtk.h>

void CloseShownDialog(wxDialog* dialog, int answer)
{
    GtkWidget* widget = dialog->GetHandle();
    // A GTK dialog takes any answer but wxID_OK, even wxID_YES, as cancel.
    if (widget && GTK_IS_DIALOG(widget))
        gtk_dialog_response(GTK_DIALOG(widget),
                            answer == wxID_OK ? GTK_RESPONSE_OK : GTK_RESPONSE_CANCEL);
    else
        dialog->EndModal(answer);
}
