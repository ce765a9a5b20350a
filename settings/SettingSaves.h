#pragma once

#include "device/DeviceLine.h"
#include "device/DeviceSettings.h"
#include "link/Com.h"
#include "link/ConfigWord.h"
#include "link/RequestKind.h"

#include <array>
#include <functional>
#include <vector>

// The one way a setting is written to the device, for the Settings page's
// editors, the window's "Load settings..." and the command line alike: which
// requests a save sends, in which order, what each acknowledgement continues,
// and which inputs the building model's operating mode forces on.

// What a save sends, by setting, in the device's units. It is asked when each
// request goes out, so that a chain sends what its source holds at that moment.
using SaveValues = std::function<long long(SettingId setting)>;

// The values of a settings record, copied; a setting it lacks goes out as 0.
SaveValues ValuesOf(const DeviceSettings& settings);

// The configuration word a save sends for these values: the word's settings,
// with the inputs the operating mode needs enabled on the building model.
long long WordToSend(DeviceType model, const SaveValues& values);

// A file's settings as the device keeps them once they are loaded: the
// configuration word as WordToSend sends it.
DeviceSettings AsSaved(const DeviceSettings& file);

class SettingSaves : public LineTaker
{
public:
    explicit SettingSaves(Com& com);

    // The editors' values: they answer an acknowledgement whose chain was not
    // started here, as the device's acknowledgement continues the editors' chain.
    void ServeEditors(SaveValues editorValues);

    // Sends the save's first request (all of it where it is one request); a
    // chain goes on with the same values. False when nothing was written.
    bool Start(RequestKind save, SaveValues values);
    // The acknowledgements of the chains (S0..S8, SZ, SY): each sends the next
    // value; the last one ends the chain.
    void TakeLine(const DeviceLine& line) override;
    // Their keys, which a session routes here.
    static std::vector<int> AcknowledgementKeys();
    // The device went away: a chain started for it ends with it.
    void ForgetChains();
    // Told of each chain's end (the delays' SY, the sequence's S8).
    void OnChainEnd(std::function<void(RequestKind save)> listener) { m_onChainEnd = std::move(listener); }

private:
    // Where the chain's next value comes from.
    SaveValues& SourceOf(RequestKind chain);
    void EndChain(RequestKind chain);

    Com& m_com;
    SaveValues m_editorValues;
    SaveValues m_sequenceSource;
    SaveValues m_delaySource;
    std::function<void(RequestKind)> m_onChainEnd;
};
