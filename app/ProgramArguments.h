#pragma once

#include <string>
#include <vector>
#include <wx/chartype.h>

// The program's arguments as wide characters, for the choice made before the
// toolkit starts, and the toolkit started on them. Windows hands main its
// arguments in the ANSI code page, which on a German Windows has no "Ł":
// there they are read again from the command line as typed.
class ProgramArguments
{
public:
    ProgramArguments(int argc, char** argv);
    int Count() const { return m_count; }
    wxChar** Values() { return m_values.data(); }
    // Runs the toolkit (wxEntry) on the arguments; its result.
    int RunToolkit();

private:
    int m_count;
    char** m_argv;
    std::vector<std::wstring> m_texts;
    std::vector<wxChar*> m_values; // into m_texts, then a null
};
