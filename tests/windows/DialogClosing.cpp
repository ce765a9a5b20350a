#include "tests/support/DialogClosing.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <windows.h>

namespace
{
// The standard dialogs' class: the message box and the common file dialogs
// are run by Windows' own loop under it and have no window of the toolkit's.
constexpr wchar_t kStandardDialogClass[] = L"#32770";

BOOL CALLBACK FindShownStandardDialog(HWND window, LPARAM found)
{
    wchar_t className[16] = {};
    ::GetClassNameW(window, className, 16);
    if (::IsWindowVisible(window) && ::IsWindowEnabled(window) &&
        ::lstrcmpW(className, kStandardDialogClass) == 0)
    {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

int StandardButtonFor(int answer)
{
    switch (answer)
    {
    case wxID_OK: return IDOK;
    case wxID_YES: return IDYES;
    case wxID_NO: return IDNO;
    default: return IDCANCEL;
    }
}
} // namespace

void CloseShownDialog(wxDialog* dialog, int answer)
{
    const bool standard = dynamic_cast<wxMessageDialogBase*>(dialog) != nullptr ||
                          dynamic_cast<wxFileDialogBase*>(dialog) != nullptr;
    HWND shown = nullptr;
    if (standard)
        ::EnumThreadWindows(::GetCurrentThreadId(), FindShownStandardDialog,
                            reinterpret_cast<LPARAM>(&shown));
    if (shown)
        ::PostMessageW(shown, WM_COMMAND, MAKEWPARAM(StandardButtonFor(answer), BN_CLICKED), 0);
    else
        dialog->EndModal(answer);
}
