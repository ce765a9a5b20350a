#include "app/ConsoleOutput.h"

#include <cstdio>
#include <string>
#include <windows.h>

namespace
{
// Read from the program's own header: marrowby.exe is built as a window
// program, marrowby-cli.exe as a console program, from the same sources.
bool IsWindowProgram()
{
    const auto* image = reinterpret_cast<const BYTE*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(image + dos->e_lfanew);
    return nt->OptionalHeader.Subsystem == IMAGE_SUBSYSTEM_WINDOWS_GUI;
}

struct KeptOutput
{
    wxString text;
    bool holdsError = false;
};

KeptOutput& Kept()
{
    static KeptOutput kept;
    return kept;
}

// A file or pipe gets the bytes cmd and PowerShell decode it by: the
// console's output code page, or the ANSI one where there is no console.
std::string InOutputCodePage(const std::wstring& wide)
{
    UINT codePage = GetConsoleOutputCP();
    if (codePage == 0)
        codePage = GetACP();
    const int length = static_cast<int>(wide.size());
    const int size = WideCharToMultiByte(codePage, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(codePage, 0, wide.data(), length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}
} // namespace

void WriteOutput(OutputStream stream, const wxString& text)
{
    if (text.empty())
        return;
    if (IsWindowProgram())
    {
        Kept().text += text;
        Kept().holdsError |= stream == OutputStream::Error;
        return;
    }
    FILE* const file = stream == OutputStream::Error ? stderr : stdout;
    // What the C library still holds was written before.
    std::fflush(file);
    const HANDLE handle = GetStdHandle(stream == OutputStream::Error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    const std::wstring wide = text.ToStdWstring();
    DWORD mode = 0;
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode))
    {
        // A console window shows wide characters as they are, whatever its code page.
        DWORD written = 0;
        WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    // Through the C library's text mode, so that a file gets Windows' line ends.
    const std::string bytes = InOutputCodePage(wide);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fflush(file);
}

void ShowKeptOutput()
{
    const KeptOutput& kept = Kept();
    if (kept.text.empty())
        return;
    MessageBoxW(nullptr, kept.text.wc_str(), L"Marrowby",
                MB_OK | (kept.holdsError ? MB_ICONERROR : MB_ICONINFORMATION));
}
