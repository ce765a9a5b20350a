#include "link/ResponseKeys.h"

namespace
{
const ResponseKey kKeys[] = {
    {"ID", RespID}, {"SO", RespSO}, {"RO", RespRO}, {"SD", RespSD}, {"RD", RespRD},
    {"SE", RespSE}, {"RE", RespRE}, {"RI", RespRI}, {"RJ", RespRJ}, {"RB", RespRB},
    {"SB", RespSB}, {"SC", RespSC}, {"RC", RespRC}, {"SQ", RespSQ}, {"SS", RespSS},
    {"RT", RespRT}, {"ST", RespST},
    {"R0", SequenceReportKey(0)}, {"S0", SequenceAcknowledgementKey(0)},
    {"R1", SequenceReportKey(1)}, {"S1", SequenceAcknowledgementKey(1)},
    {"R2", SequenceReportKey(2)}, {"S2", SequenceAcknowledgementKey(2)},
    {"R3", SequenceReportKey(3)}, {"S3", SequenceAcknowledgementKey(3)},
    {"R4", SequenceReportKey(4)}, {"S4", SequenceAcknowledgementKey(4)},
    {"R5", SequenceReportKey(5)}, {"S5", SequenceAcknowledgementKey(5)},
    {"R6", SequenceReportKey(6)}, {"S6", SequenceAcknowledgementKey(6)},
    {"R7", SequenceReportKey(7)}, {"S7", SequenceAcknowledgementKey(7)},
    {"R8", SequenceReportKey(8)}, {"S8", SequenceAcknowledgementKey(8)},
    {"R9", SequenceReportKey(9)}, {"S9", SequenceAcknowledgementKey(9)},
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
