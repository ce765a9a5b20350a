#include "link/ResponseKeys.h"

namespace
{
const ResponseKey kKeys[] = {
    {"ID", RespID}, {"SO", RespSO}, {"RO", RespRO}, {"SD", RespSD}, {"RD", RespRD},
    {"SE", RespSE}, {"RE", RespRE}, {"RI", RespRI}, {"RJ", RespRJ}, {"RB", RespRB},
    {"SB", RespSB}, {"SC", RespSC}, {"RC", RespRC}, {"SQ", RespSQ}, {"SS", RespSS},
    {"RT", RespRT}, {"ST", RespST},
    {"R0", 6082}, {"S0", 6083}, {"R1", 6084}, {"S1", 6085}, {"R2", 6086}, {"S2", 6087},
    {"R3", 6088}, {"S3", 6089}, {"R4", 6090}, {"S4", 6091}, {"R5", 6092}, {"S5", 6093},
    {"R6", 6094}, {"S6", 6095}, {"R7", 6096}, {"S7", 6097}, {"R8", 6098}, {"S8", 6099},
    {"R9", 6100}, {"S9", 6101},
    {"RF", RespRF}, {"RG", RespRG}, {"SG", RespSG}, {"HS", RespHS}, {"HK", RespHK},
    {"RZ", RespRZ}, {"SZ", RespSZ}, {"RY", RespRY}, {"SY", RespSY}, {"JC", RespJC},
    {"JT", RespJT}, {"SM", RespSM}, {"RM", RespRM}, {"FW", RespFW}, {"FR", RespFR},
};
} // namespace

const ResponseKey* ResponseKeys(size_t& count)
{
    count = sizeof kKeys / sizeof kKeys[0];
    return kKeys;
}
