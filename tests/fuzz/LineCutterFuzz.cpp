// The line cutter fed as the link feeds it: received text arrives in reads of
// any size, and after each read every complete line is cut.
//
// Input: a byte n, then n read sizes (a byte b reads b + 1 bytes; used in
// turn), then the received bytes. n = 0 hands the whole text over in one read.
#include "link/LineCutter.h"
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

bool SameLines(const std::vector<ReceivedLine>& a, const std::vector<ReceivedLine>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].key != b[i].key || a[i].value != b[i].value)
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
    }

    // However the reads split the text, the same lines come out of it.
    wxString whole = ReceivedText(received);
    std::vector<ReceivedLine> linesAtOnce;
    if (!whole.empty())
        CutAll(whole, linesAtOnce);
    FUZZ_CHECK(SameLines(lines, linesAtOnce));
    FUZZ_CHECK(whole == buffer);
    return 0;
}
