#pragma once

#include "link/Com.h"
#include "monitor/DeviceSettings.h"

// Without a window, a file's settings go out through the link's own requests,
// in the order and chains the window's editors use: the sequence value by
// value and the delays one after the other, each sent on the device's answer
// to the one before.

// The first request of a save, with the file's values; false when it was not written.
bool SendFirstOfSave(Com& com, RequestKind save, const DeviceSettings& file);
// The next request of a chain, if this answer (by its event id) asks for one.
void ContinueChain(Com& com, int responseId, const DeviceSettings& file);
