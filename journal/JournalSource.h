#pragma once

#include "link/bridge/DeviceType.h"

#include <wx/string.h>

// Where the Journal page's list comes from, the device or a saved file, and
// so whether a journal the device sends is shown and whether the empty list
// must say how to read it. Fed by what happens; asked by the window.
class JournalSource
{
public:
    // A device identified itself after none was connected.
    void DeviceConnected();
    // The device was asked for its journal ("reload", "clear temporary entries").
    void DeviceJournalRequested();
    // The journal of a device of this model arrived and is listed.
    void DeviceJournalRead(DeviceType model);
    void FileOpened(const wxString& path);

    // A journal the device sends while a file is shown is not the one the
    // technician is looking at: it is dropped, not mixed into the file's.
    bool ShowsDeviceJournal() const { return m_file.empty(); }
    // Nothing was read since the device connected (or the window opened), and
    // nothing is on its way.
    bool Unread() const { return ShowsDeviceJournal() && !m_read && !m_requested; }
    // The device was asked for its journal and has not sent it yet.
    bool Awaited() const { return m_requested; }
    // The file shown, empty for the device's journal.
    const wxString& File() const { return m_file; }
    // The model whose journal is listed; none while a file is shown or
    // nothing was read.
    DeviceType Model() const { return ShowsDeviceJournal() && m_read ? m_model : DeviceTypes::DeviceNone; }

private:
    wxString m_file;
    bool m_read = false;
    bool m_requested = false;
    DeviceType m_model = DeviceTypes::DeviceNone;
};
