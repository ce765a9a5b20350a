#pragma once

#include <wx/string.h>

#include <cstdint>

// The firmware gauge for a file of any size: the toolkit's gauge holds an int
// and must never be given a value above its range.
struct FirmwareGaugeScale
{
    int range = 1;
    std::uint64_t fileSize = 1;

    static FirmwareGaugeScale For(std::uint64_t fileSize);
    // Reaches `range` exactly when the whole file has been sent.
    int ValueFor(std::uint64_t bytesSent) const;
};

// The line beside the gauge while an update runs: bytes acknowledged of the
// file, the rate so far, the time left at that rate and the repeats.
wxString FirmwareProgressText(std::uint64_t sent, std::uint64_t total, double elapsedSeconds,
                              unsigned repeats);
// After the device answered the closing request.
wxString FirmwareFinishedText(std::uint64_t total, unsigned repeats);
wxString FirmwareCancelledText(std::uint64_t sent, std::uint64_t total);
// When the device identifies itself again after the update; `version` is
// the firmware version it now reports, empty when its identification names
// none (the identification is shown instead).
wxString FirmwareBackText(const wxString& version, const wxString& identification);

// When the restarted device still reports `version`, the one it ran before
// the update.
wxString FirmwareStillOldText(const wxString& version);

// While the device, asked after the usual restart time, still reports the
// version it ran before: it may still be storing its new firmware.
wxString FirmwareStillRestartingText(const wxString& version);

// When the device has not identified itself within the longest restart time.
wxString FirmwareNotBackText();

// After an update stopped part way: the device holds part of an image and
// waits for a whole one.
wxString FirmwareIncompleteAdvice();

// While the link is lost in the middle of an update.
wxString FirmwarePausedText(std::uint64_t sent, std::uint64_t total);
// When the update stopped by itself: the device refused the packet at
// `address` time after time, or a device of `otherModel` came back in place
// of one of `model`.
wxString FirmwareKeepsRefusingText(unsigned address, unsigned refusals);
wxString FirmwareOtherModelText(const wxString& model, const wxString& otherModel);
