#include "link/ReceiveBuffer.h"

namespace
{
const wxString kLineEnd = "\r\n";

// A CR at the very end may be the first half of a line end still on its way.
void KeepOnlyATrailingCarriageReturn(wxString& text)
{
    text = text.EndsWith("\r") ? "\r" : "";
}
} // namespace

void ReceiveBuffer::Append(const wxString& received)
{
    m_text += received;
    if (received.find('\n') != wxString::npos)
        m_lineEndMayWait = true;
    if (m_skippingLongLine)
        SkipRestOfLongLine();
    if (m_text.length() > m_limit)
        KeepWithinLimit();
}

bool ReceiveBuffer::CutLine(ReceivedLine& line)
{
    if (!m_lineEndMayWait)
        return false;
    if (::CutLine(m_text, line))
        return true;
    m_lineEndMayWait = false;
    return false;
}

bool ReceiveBuffer::HasCompleteLine() const
{
    return m_lineEndMayWait && ::HasCompleteLine(m_text);
}

void ReceiveBuffer::Clear()
{
    m_text.clear();
    m_lineEndMayWait = false;
    m_skippingLongLine = false;
}

void ReceiveBuffer::SkipRestOfLongLine()
{
    const size_t end = m_text.find(kLineEnd);
    if (end == wxString::npos)
    {
        KeepOnlyATrailingCarriageReturn(m_text);
        return;
    }
    // The line end stays and goes as the white space before the next line.
    m_text.erase(0, end);
    m_skippingLongLine = false;
}

void ReceiveBuffer::KeepWithinLimit()
{
    ReceivedLine dropped;
    while (m_text.length() > m_limit && CutLine(dropped))
    {
    }
    if (m_text.length() <= m_limit)
        return;
    KeepOnlyATrailingCarriageReturn(m_text);
    m_skippingLongLine = true;
}
