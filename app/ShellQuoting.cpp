#include "app/ShellQuoting.h"

namespace
{
// Characters every shell of its kind reads as themselves anywhere in a word;
// ASCII only, as some shells take certain others for their own (PowerShell
// its typographic quotes and dashes). A drive's colon, a backslash and a dot
// are plain to cmd and PowerShell; `@ % + = ,` are plain to a POSIX shell,
// not to them.
bool Plain(wxUniChar ch, Shell shell)
{
    if (!ch.IsAscii())
        return false;
    const char c = static_cast<char>(ch);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    const wxString plain = shell == Shell::Posix ? "@%+=:,./_-" : ":\\./_-";
    return plain.Find(ch) != wxNOT_FOUND;
}
} // namespace

wxString QuotedForShell(const wxString& word, Shell shell)
{
    bool plain = !word.empty();
    for (const wxUniChar ch : word)
        plain = plain && Plain(ch, shell);
    if (plain)
        return word;
    if (shell == Shell::WindowsConsole)
        return "\"" + word + "\"";
    wxString quoted = word;
    quoted.Replace("'", "'\\''");
    return "'" + quoted + "'";
}
