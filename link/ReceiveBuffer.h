#pragma once

#include "link/LineCutter.h"

#include <cstddef>
#include <wx/string.h>

// The text received from the device and not yet handed on, cut into lines one
// at a time. A line can be long (the whole journal comes as one) and arrive in
// hundreds of reads, so the search for a line end runs only when a line feed
// has arrived since the last search found none. And the text cannot grow
// without bound on bytes that never end a line: beyond `limit` characters the
// oldest complete lines go first (the device writes faster than lines are
// handed on), and a line that alone is longer goes whole, what has arrived of
// it at once and the rest up to its line end as it comes.
class ReceiveBuffer
{
public:
    // Far longer than the longest line a device sends: the journal answer,
    // some 15 characters an entry, fits 70 000 entries.
    static constexpr std::size_t kDefaultLimit = std::size_t{1} << 20;

    explicit ReceiveBuffer(std::size_t limit = kDefaultLimit) : m_limit(limit) {}

    void Append(const wxString& received);
    // CutLine of the text held: the next complete line, if there is one.
    bool CutLine(ReceivedLine& line);
    bool HasCompleteLine() const;
    void Clear();
    const wxString& Text() const { return m_text; }

private:
    void SkipRestOfLongLine();
    void KeepWithinLimit();

    wxString m_text;
    std::size_t m_limit;
    bool m_lineEndMayWait = false;
    bool m_skippingLongLine = false;
};
