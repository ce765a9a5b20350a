#pragma once

#include <wx/string.h>

// The keys the device starts its lines with, and the event ids the link gives
// them. The ids continue the window's identifier range.
struct ResponseKey
{
    const char* key;
    int id;
};

enum ResponseId
{
    RespID = 6065, RespSO, RespRO, RespSD, RespRD, RespSE, RespRE, RespRI, RespRJ, RespRB,
    RespSB, RespSC, RespRC, RespSQ, RespSS, RespRT, RespST,
    RespR0 = 6082, RespS0 = 6083, // SequenceReportKey(n), SequenceAcknowledgementKey(n)
    RespR9 = 6100, RespS9 = 6101,
    RespRF = 6102, RespRG, RespSG, RespHS, RespHK, RespRZ, RespSZ, RespRY, RespSY, RespJC, RespJT,
    RespSM, RespRM, RespFW, RespFR,
    RespFirst = RespID,
    RespLast = RespFR
};

// The interleaved sequence keys: Rn reports value n of the device's sequence
// list, Sn acknowledges a write of it (n = 0..9).
constexpr int kSequenceKeyCount = 10;
constexpr int SequenceReportKey(int n)
{
    return RespR0 + 2 * n;
}
constexpr int SequenceAcknowledgementKey(int n)
{
    return RespS0 + 2 * n;
}
// n for an Rn or Sn key; -1 for any other key.
constexpr int SequenceIndexOf(int key)
{
    return key >= RespR0 && key <= RespS9 ? (key - RespR0) / 2 : -1;
}
constexpr bool IsSequenceReport(int key)
{
    return SequenceIndexOf(key) >= 0 && (key - RespR0) % 2 == 0;
}
constexpr bool IsSequenceAcknowledgement(int key)
{
    return SequenceIndexOf(key) >= 0 && (key - RespR0) % 2 == 1;
}

// All 52 keys with their ids.
const ResponseKey* ResponseKeys(size_t& count);
