#include "app/RunningMark.h"

#include <windows.h>

#include <cwchar>
#include <iterator>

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

// Restored if minimised; a dialog the first window shows comes forward with it.
// Windows lets this process set the foreground: the technician just started it.
void BringFirstWindowForward()
{
    HWND window = nullptr;
    EnumWindows(RememberMarrowbyWindow, reinterpret_cast<LPARAM>(&window));
    // Still starting: its window comes forward by itself when it opens.
    if (window == nullptr)
        return;
    if (IsIconic(window))
        ShowWindow(window, SW_RESTORE);
    SetForegroundWindow(GetLastActivePopup(window));
}
} // namespace

bool MarkRunningAsTheOnlyWindow()
{
    // The handles stay open for as long as the program runs; Windows closes
    // them, and with the last one the mark goes.
    CreateMutexW(nullptr, FALSE, MachineMark);
    // Another user's Marrowby already holding the machine's mark keeps this
    // one from opening it; this session's mark still counts for the installer.
    const HANDLE sessionMark = CreateMutexW(nullptr, FALSE, SessionMark);
    if (sessionMark != nullptr && GetLastError() == ERROR_ALREADY_EXISTS)
    {
        BringFirstWindowForward();
        return false;
    }
    return true;
}
