#include "app/ConsoleOutput.h"

#include <cstdio>

void WriteOutput(OutputStream stream, const wxString& text)
{
    std::fputs(text.utf8_str(), stream == OutputStream::Error ? stderr : stdout);
}

void ShowKeptOutput()
{
}
