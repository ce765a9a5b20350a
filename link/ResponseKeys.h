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
    RespR0 = 6082, RespS0 = 6083, // Rn is 6082 + 2n, Sn is 6083 + 2n
    RespR9 = 6100, RespS9 = 6101,
    RespRF = 6102, RespRG, RespSG, RespHS, RespHK, RespRZ, RespSZ, RespRY, RespSY, RespJC, RespJT,
    RespSM, RespRM, RespFW, RespFR,
    RespFirst = RespID,
    RespLast = RespFR
};

// All 52 keys with their ids.
const ResponseKey* ResponseKeys(size_t& count);
