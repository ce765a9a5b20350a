// Whole journal answers into the Journal page's list model, as the window
// imports them: cut from the received text, then decoded token by token. Any
// text: the list holds only valid entries, oldest first, and no more than the
// answer had tokens. A journal as the device simulator writes it: the list
// holds every entry the device wrote, with their moments.
//
// Input: a model byte, a byte choosing which, then the received text, or
// simulator entries of six bytes each (moment, event code).
#include "link/LineCutter.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/JournalMoments.h"
#include "tools/device/DeviceJournal.h"
#include "ui/journal/Journal.h"

#include <algorithm>
#include <vector>

namespace
{
const DeviceType kModels[] = {DeviceTypes::DevicePellomarix, DeviceTypes::DevicePellomarixXL,
                              DeviceTypes::DeviceStornavelquin};
constexpr std::time_t kFirstMoment = 946684800; // 2000-01-01 00:00:00
constexpr std::time_t kMoments = 2016000000;    // to the end of 2063

// Imports one answer; returns the number of tokens it had.
size_t ImportAnswer(Journal& journal, DeviceType model, const wxString& value)
{
    wxString text = value;
    const size_t tokens = journal.Import(text);
    while (journal.Tokenize(model))
        ;
    return tokens;
}

void CheckList(const Journal& journal)
{
    for (size_t row = 0; row < journal.Count(); ++row)
    {
        FUZZ_CHECK(journal.Item(row)->IsValid());
        if (row > 0)
            FUZZ_CHECK(!journal.Item(row)->GetEventDateTime().IsEarlierThan(
                journal.Item(row - 1)->GetEventDateTime()));
        // What the view asks for each row and column.
        for (unsigned column = 0; column < journal.GetColumnCount(); ++column)
        {
            wxVariant value;
            journal.GetValueByRow(value, static_cast<unsigned>(row), column);
            wxDataViewItemAttr attr;
            journal.GetAttrByRow(static_cast<unsigned>(row), column, attr);
        }
    }
}

void CheckReceivedText(Journal& journal, DeviceType model, const std::string& received)
{
    wxString buffer = ReceivedText(received);
    ReceivedLine line;
    while (!buffer.empty() && CutLine(buffer, line))
    {
        if (line.key != "RJ")
            continue;
        const size_t before = journal.Count();
        const size_t tokens = ImportAnswer(journal, model, line.value);
        FUZZ_CHECK(journal.Count() >= before && journal.Count() - before <= tokens);
        CheckList(journal);
    }
}

void CheckSimulatorJournal(Journal& journal, DeviceType model, FuzzInput& input)
{
    std::vector<devsim::JournalEntry> newestFirst;
    while (!input.Empty())
    {
        unsigned moment = 0, code = 0;
        for (int i = 0; i < 4; ++i)
            moment = moment << 8 | input.Byte();
        for (int i = 0; i < 2; ++i)
            code = code << 8 | input.Byte();
        newestFirst.push_back({kFirstMoment + static_cast<std::time_t>(moment % kMoments),
                               static_cast<std::uint16_t>(code)});
    }
    std::sort(newestFirst.begin(), newestFirst.end(),
              [](const auto& a, const auto& b) { return a.when > b.when; });
    const devsim::DeviceJournal device(newestFirst);

    const wxDateTime today(29, wxDateTime::Feb, 2024);
    std::vector<std::time_t> known;
    for (const devsim::JournalEntry& entry : newestFirst)
        if (JournalData(model, devsim::JournalToken(entry), today).IsValid())
            known.push_back(entry.when);
    std::reverse(known.begin(), known.end());

    ImportAnswer(journal, model, ReceivedText(device.Tokens()));
    CheckList(journal);
    FUZZ_CHECK(journal.Count() == known.size());
    for (size_t row = 0; row < journal.Count(); ++row)
        FUZZ_CHECK(SecondsOf(journal.Item(row)->GetEventDateTime()) == known[row]);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    StartToolkitOnce();
    UseJournalTimeZone();
    FuzzInput input(data, size);
    const DeviceType model = kModels[input.Byte() % std::size(kModels)];
    // The model is a reference-counted list model, as the window holds it.
    wxObjectDataPtr<Journal> journal(new Journal);
    if (input.Byte() % 2 == 0)
        CheckReceivedText(*journal, model, input.Rest());
    else
        CheckSimulatorJournal(*journal, model, input);
    return 0;
}
