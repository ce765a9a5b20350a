#include "journal/JournalSource.h"

void JournalSource::DeviceConnected()
{
    m_read = false;
    m_requested = false;
}

void JournalSource::DeviceJournalRequested()
{
    m_file.clear();
    m_requested = true;
}

void JournalSource::DeviceJournalRead(DeviceType model)
{
    m_model = model;
    m_read = true;
    m_requested = false;
}

void JournalSource::FileOpened(const wxString& path)
{
    m_file = path;
    m_requested = false;
}
