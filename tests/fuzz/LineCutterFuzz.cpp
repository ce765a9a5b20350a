// The line cutter fed as the link feeds it: received text arrives in reads of
// any size, and after each read every complete line is cut.
//
// The link's receive buffer gets the same reads twice: with its own limit it
// must hand on exactly those lines; held to a small limit it may lose lines,
// but never holds more than the limit and never makes up a line.
//
// Input: a byte n, then n read sizes (a byte b reads b + 1 bytes; used in
// turn), then the received bytes. n = 0 hands the whole text over in one read.
#include "link/LineCutter.h"
#include "link/ReceiveBuffer.h"
#include "tests/fuzz/FuzzSupport.h"

#include <vector>

namespace
{
const wxString kWhiteSpace = " \t\r\n\v\f";

bool StartsWithWhiteSpace(const wxString& text)
{
    return !text.empty() && kWhiteSpace.Find(text[0]) != wxNOT_FOUND;
}

// Cuts every complete line, checking what each cut promises.
void CutAll(wxString& buffer, std::vector<ReceivedLine>& lines)
{
    for (;;)
    {
        const wxString before = buffer;
        ReceivedLine line;
        const bool complete = HasCompleteLine(buffer);
        const bool cut = CutLine(buffer, line);
        // The link asks first whether another line is waiting; the answer
        // must be what the cut then does.
        FUZZ_CHECK(cut == complete);
        FUZZ_CHECK(buffer.length() <= before.length());
        if (!cut)
        {
            // Only leading white space goes; the rest waits for its line end.
            FUZZ_CHECK(before.EndsWith(buffer));
            FUZZ_CHECK(!StartsWithWhiteSpace(buffer));
            FUZZ_CHECK(buffer.find("\r\n") == wxString::npos);
            return;
        }
        // The line is the front of what was there, past leading white space.
        FUZZ_CHECK(!line.key.empty() && line.key.length() <= 2);
        FUZZ_CHECK(kWhiteSpace.Find(line.key[0]) == wxNOT_FOUND);
        const wxString text = before.Mid(before.find(line.key[0]));
        FUZZ_CHECK(text.StartsWith(line.key + line.value));
        FUZZ_CHECK(line.value.find("\r\n") == wxString::npos);
        FUZZ_CHECK(text.EndsWith(buffer));
        lines.push_back(line);
    }
}

void CutAll(ReceiveBuffer& buffer, std::vector<ReceivedLine>& lines)
{
    ReceivedLine line;
    while (buffer.CutLine(line))
        lines.push_back(line);
    FUZZ_CHECK(!buffer.HasCompleteLine());
}

bool SameLine(const ReceivedLine& a, const ReceivedLine& b)
{
    return a.key == b.key && a.value == b.value;
}

// Whether every line of `part` is a line of `whole`, in the same order.
bool IsSubsequence(const std::vector<ReceivedLine>& part, const std::vector<ReceivedLine>& whole)
{
    std::size_t next = 0;
    for (const ReceivedLine& line : whole)
        if (next < part.size() && SameLine(part[next], line))
            ++next;
    return next == part.size();
}

bool SameLines(const std::vector<ReceivedLine>& a, const std::vector<ReceivedLine>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!SameLine(a[i], b[i]))
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    StartToolkitOnce();
    FuzzInput input(data, size);
    const std::string readSizes = input.Bytes(input.Byte());
    const std::string received = input.Rest();

    wxString buffer;
    std::vector<ReceivedLine> lines;
    constexpr std::size_t kSmallLimit = 24;
    ReceiveBuffer linkBuffer, smallBuffer(kSmallLimit);
    std::vector<ReceivedLine> linkLines, smallLines;
    std::size_t fed = 0;
    for (std::size_t read = 0; fed < received.size(); ++read)
    {
        const std::size_t count =
            readSizes.empty() ? received.size()
                              : static_cast<std::uint8_t>(readSizes[read % readSizes.size()]) + 1u;
        const std::string piece = received.substr(fed, count);
        fed += piece.size();
        buffer += ReceivedText(piece);
        if (!buffer.empty()) // as the link: an empty buffer is not cut
            CutAll(buffer, lines);
        FUZZ_CHECK(buffer.length() <= fed);
        linkBuffer.Append(ReceivedText(piece));
        CutAll(linkBuffer, linkLines);
        smallBuffer.Append(ReceivedText(piece));
        FUZZ_CHECK(smallBuffer.Text().length() <= kSmallLimit);
        CutAll(smallBuffer, smallLines);
    }
    FUZZ_CHECK(SameLines(linkLines, lines));
    FUZZ_CHECK(IsSubsequence(smallLines, lines));

    // However the reads split the text, the same lines come out of it.
    wxString whole = ReceivedText(received);
    std::vector<ReceivedLine> linesAtOnce;
    if (!whole.empty())
        CutAll(whole, linesAtOnce);
    FUZZ_CHECK(SameLines(lines, linesAtOnce));
    FUZZ_CHECK(whole == buffer);
    return 0;
}
