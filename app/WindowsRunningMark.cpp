#include "app/RunningMark.h"

#include <wx/app.h>
#include <wx/window.h>

#include <windows.h>

#include <cwchar>
#include <iterator>
#include <utility>

namespace
{
// packaging/windows/marrowby.nsi looks for both names: the session's own,
// and the machine's, through which a Marrowby in another user's session
// counts too.
constexpr wchar_t SessionMark[] = L"Local\\Korvalen.Marrowby.Running";
constexpr wchar_t MachineMark[] = L"Global\\Korvalen.Marrowby.Running";
// The start of the window's title, whatever the version.
constexpr wchar_t WindowTitleStart[] = L"Marrowby v.";

BOOL CALLBACK RememberMarrowbyWindow(HWND window, LPARAM found)
{
    wchar_t title[32] = {};
    GetWindowTextW(window, title, static_cast<int>(std::size(title)));
    if (std::wcsncmp(title, WindowTitleStart, std::wcslen(WindowTitleStart)) != 0)
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// Known by this name to every Marrowby in the session; it carries nothing but
// the fact, as an access code must not travel between programs.
UINT ServiceModeAskedMessage()
{
    static const UINT message = RegisterWindowMessageW(L"Korvalen.Marrowby.ServiceModeAsked");
    return message;
}

std::function<void()>& ServiceModeAskedListener()
{
    static std::function<void()> listener;
    return listener;
}

// Called from the toolkit's window procedure: the window answers after it,
// since its answer is a message box with a loop of its own.
bool HearServiceModeAsked(wxWindowMSW*, WXUINT, WXWPARAM, WXLPARAM)
{
    if (ServiceModeAskedListener())
        wxTheApp->CallAfter(ServiceModeAskedListener());
    return true;
}

// Restored if minimised; a dialog the first window shows comes forward with it.
// Windows lets this process set the foreground: the technician just started it.
void BringFirstWindowForward(bool serviceModeAsked)
{
    HWND window = nullptr;
    EnumWindows(RememberMarrowbyWindow, reinterpret_cast<LPARAM>(&window));
    // Still starting: its window comes forward by itself when it opens (and,
    // not yet listening, cannot be told of service mode).
    if (window == nullptr)
        return;
    if (IsIconic(window))
        ShowWindow(window, SW_RESTORE);
    SetForegroundWindow(GetLastActivePopup(window));
    // Posted, not sent: this start ends without waiting for the first window.
    if (serviceModeAsked && ServiceModeAskedMessage() != 0)
        PostMessageW(window, ServiceModeAskedMessage(), 0, 0);
}
} // namespace

bool MarkRunningAsTheOnlyWindow(bool serviceModeAsked)
{
    // The handles stay open for as long as the program runs; Windows closes
    // them, and with the last one the mark goes.
    CreateMutexW(nullptr, FALSE, MachineMark);
    // Another user's Marrowby already holding the machine's mark keeps this
    // one from opening it; this session's mark still counts for the installer.
    const HANDLE sessionMark = CreateMutexW(nullptr, FALSE, SessionMark);
    if (sessionMark != nullptr && GetLastError() == ERROR_ALREADY_EXISTS)
    {
        BringFirstWindowForward(serviceModeAsked);
        return false;
    }
    return true;
}

void ListenForServiceModeAskedByLaterStarts(std::function<void()> tell)
{
    static bool listening = false;
    ServiceModeAskedListener() = std::move(tell);
    if (!listening && ServiceModeAskedMessage() != 0)
        listening = wxWindow::MSWRegisterMessageHandler(static_cast<int>(ServiceModeAskedMessage()),
                                                        HearServiceModeAsked);
}
