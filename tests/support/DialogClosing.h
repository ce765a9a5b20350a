#pragma once

#include <wx/dialog.h>

// Ends a dialog that is really shown with this answer (wxID_OK, wxID_CANCEL),
// as the technician's button would. The toolkit's message and file dialogs
// are GTK dialogs run by GTK's own loop and end on a GTK response only; the
// others are the toolkit's own and end with EndModal.
void CloseShownDialog(wxDialog* dialog, int answer);
