// The simulator's side of the line: the bytes the tool writes, cut into
// request lines, each served by the request handler as the simulator serves
// it. The reader loses no byte and never holds a line longer than its limit;
// every answer is one line the tool can cut and has a key the tool knows.
//
// Input: a model byte, a byte n and n read sizes (a byte b reads b + 1 bytes;
// used in turn), then the bytes written.
#include "link/ResponseKeys.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tools/device/RequestHandler.h"
#include "tools/LineReader.h"

#include <set>

namespace
{
using namespace devsim;

const Model kModels[] = {Model::Pellomarix, Model::PellomarixXL, Model::Stornavelquin};
constexpr std::time_t kPcNow = 1767225600; // 2026-01-01

const std::set<std::string>& ToolKeys()
{
    static const std::set<std::string> keys = [] {
        std::set<std::string> known;
        size_t count = 0;
        const ResponseKey* table = ResponseKeys(count);
        for (size_t i = 0; i < count; ++i)
            known.insert(table[i].key);
        return known;
    }();
    return keys;
}

void CheckAnswer(const std::string& request, const std::string& answer)
{
    FUZZ_CHECK(answer.size() >= 2);
    FUZZ_CHECK(ToolKeys().count(answer.substr(0, 2)) == 1);
    // A line end inside an answer would cut it in two on the tool's side.
    FUZZ_CHECK(answer.find_first_of("\r\n") == std::string::npos);
    if (request.compare(0, 2, "FW") == 0)
        FUZZ_CHECK(answer == request.substr(0, 6) + "ok" || answer == request.substr(0, 6) + "err");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    StartToolkitOnce();
    FuzzInput input(data, size);
    DeviceState state = DeviceState::PoweredUp(kModels[input.Byte() % std::size(kModels)], "2.3", kPcNow);
    RequestHandler handler(state);
    const std::string readSizes = input.Bytes(input.Byte());
    const std::string written = input.Rest();

    LineReader reader;
    std::string rebuilt; // the lines with their CRs again, then what is left over
    std::size_t fed = 0;
    for (std::size_t read = 0; fed < written.size(); ++read)
    {
        const std::size_t count =
            readSizes.empty() ? written.size()
                              : static_cast<std::uint8_t>(readSizes[read % readSizes.size()]) + 1u;
        const std::string piece = written.substr(fed, count);
        fed += piece.size();
        for (const std::string& line : reader.Feed(piece.data(), piece.size()))
        {
            FUZZ_CHECK(line.size() <= LineReader::kMaxLine);
            FUZZ_CHECK(line.find('\r') == std::string::npos);
            rebuilt += line;
            if (line.size() < LineReader::kMaxLine)
                rebuilt += '\r';

            const std::string request = RequestText(line);
            FUZZ_CHECK(line.size() >= request.size() &&
                       line.compare(line.size() - request.size(), request.size(), request) == 0);
            for (const std::string& answer : handler.Handle(request, kPcNow))
                CheckAnswer(request, answer);
            if (request == "FR") // the simulator closes the update on it
                state.firmware.Finish();
        }
    }
    const std::string rest = reader.TakeUnterminated();
    FUZZ_CHECK(rest.size() < LineReader::kMaxLine);
    FUZZ_CHECK(rebuilt + rest == written);
    return 0;
}
