#include "app/ProgramArguments.h"

#include <wx/init.h>
#include <wx/string.h>
#include <windows.h>
#include <shellapi.h>

ProgramArguments::ProgramArguments(int argc, char** argv) : m_count(argc), m_argv(argv)
{
    int count = 0;
    if (LPWSTR* typed = CommandLineToArgvW(GetCommandLineW(), &count))
    {
        m_texts.assign(typed, typed + count);
        m_count = count;
        LocalFree(typed);
    }
    else
        for (int i = 0; i < argc; ++i)
            m_texts.push_back(wxString(argv[i]).ToStdWstring());
    for (std::wstring& text : m_texts)
        m_values.push_back(text.data());
    m_values.push_back(nullptr);
}

int ProgramArguments::RunToolkit()
{
    return wxEntry(m_count, m_values.data());
}
