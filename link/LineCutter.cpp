#include "link/LineCutter.h"

namespace
{
const wxString kLineEnd = "\r\n";
const wxString kWhiteSpace = " \t\r\n\v\f";
} // namespace

bool CutLine(wxString& buffer, ReceivedLine& line)
{
    const size_t firstText = buffer.find_first_not_of(kWhiteSpace);
    buffer.erase(0, firstText == wxString::npos ? buffer.length() : firstText);

    if (buffer.find(kLineEnd) == wxString::npos)
        return false;

    line.key = buffer.Left(2);
    buffer.erase(0, line.key.length());

    // A one-character line gives its CR to the key; then no line end is left.
    const size_t end = buffer.find(kLineEnd);
    if (end == wxString::npos)
    {
        line.value.clear();
        buffer.clear();
        return true;
    }
    line.value = buffer.Left(end);
    line.value.Trim(true);
    buffer.erase(0, end);
    return true;
}

bool HasCompleteLine(const wxString& buffer)
{
    const size_t firstText = buffer.find_first_not_of(kWhiteSpace);
    return firstText != wxString::npos && buffer.find(kLineEnd, firstText) != wxString::npos;
}
