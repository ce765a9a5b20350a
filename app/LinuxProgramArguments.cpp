#include "app/ProgramArguments.h"

#include <wx/init.h>
#include <wx/string.h>

ProgramArguments::ProgramArguments(int argc, char** argv) : m_count(argc), m_argv(argv)
{
    // Only for the options named before the toolkit starts: a file name in
    // no encoding the locale knows still keeps them readable.
    for (int i = 0; i < argc; ++i)
        m_texts.push_back(wxString(argv[i], wxConvWhateverWorks).ToStdWstring());
    for (std::wstring& text : m_texts)
        m_values.push_back(text.data());
    m_values.push_back(nullptr);
}

int ProgramArguments::RunToolkit()
{
    // The toolkit reads the bytes itself, in the locale GTK sets up.
    return wxEntry(m_count, m_argv);
}
