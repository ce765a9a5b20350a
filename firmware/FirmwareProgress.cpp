#include "firmware/FirmwareProgress.h"

#include <wx/intl.h>

#include <algorithm>
#include <climits>
#include <cmath>

FirmwareGaugeScale FirmwareGaugeScale::For(std::uint64_t fileSize)
{
    FirmwareGaugeScale scale;
    scale.fileSize = std::max<std::uint64_t>(fileSize, 1);
    // Files that fit count in bytes; larger ones in millionths.
    scale.range = scale.fileSize <= INT_MAX ? static_cast<int>(scale.fileSize) : 1000000;
    return scale;
}

int FirmwareGaugeScale::ValueFor(std::uint64_t bytesSent) const
{
    const std::uint64_t sent = std::min(bytesSent, fileSize);
    if (static_cast<std::uint64_t>(range) == fileSize)
        return static_cast<int>(sent);
    return static_cast<int>(static_cast<long double>(sent) * range / fileSize);
}

namespace
{
// Below this the rate says more about the first round trip than the transfer.
constexpr double kShortestMeasure = 0.5;

wxString Repeats(unsigned repeats)
{
    return wxString::Format(wxPLURAL("%u repeat", "%u repeats", repeats), repeats);
}

wxString MinutesSeconds(double seconds)
{
    const long whole = std::lround(std::max(0.0, seconds));
    return wxString::Format("%ld:%02ld", whole / 60, whole % 60);
}
} // namespace

wxString FirmwareProgressText(std::uint64_t sent, std::uint64_t total, double elapsedSeconds,
                              unsigned repeats)
{
    const wxString bytes = wxString::Format(_("%llu of %llu bytes sent"),
                                            static_cast<unsigned long long>(sent),
                                            static_cast<unsigned long long>(total));
    if (sent == 0 || elapsedSeconds < kShortestMeasure)
        return bytes + ", " + Repeats(repeats);
    const double rate = sent / elapsedSeconds;
    const double left = (total > sent ? total - sent : 0) / rate;
    return bytes + ", " + wxString::Format(_("%.0f bytes/s"), rate) + ", " +
           wxString::Format(_("%s min left"), MinutesSeconds(left)) + ", " + Repeats(repeats);
}

wxString FirmwareFinishedText(std::uint64_t total, unsigned repeats)
{
    return wxString::Format(_("All %llu bytes sent (%s). The device finishes the update and "
                              "restarts."),
                            static_cast<unsigned long long>(total), Repeats(repeats));
}

wxString FirmwareCancelledText(std::uint64_t sent, std::uint64_t total)
{
    return wxString::Format(_("Update cancelled after %llu of %llu bytes."),
                            static_cast<unsigned long long>(sent),
                            static_cast<unsigned long long>(total));
}

wxString FirmwareBackText(const wxString& version, const wxString& identification)
{
    if (version.empty())
        return wxString::Format(_("The device is back after the update and identifies itself "
                                  "as \"%s\"."),
                                identification);
    return wxString::Format(_("The device is back after the update and reports firmware "
                              "version %s."),
                            version);
}

wxString FirmwareStillOldText(const wxString& version)
{
    return wxString::Format(_("The device is back after the update but still reports firmware "
                              "version %s, the version it ran before. The update may not have "
                              "been applied: unless the file holds that same version, start the "
                              "update again."),
                            version);
}

wxString FirmwareIncompleteAdvice()
{
    return _("The device now waits for a complete update: choose the firmware file and press "
             "\"start\" to send all of it again.");
}

wxString FirmwareStillRestartingText(const wxString& version)
{
    return wxString::Format(_("The device still reports firmware version %s, the version it ran "
                              "before the update. Waiting for it to restart with the new one..."),
                            version);
}

wxString FirmwareNotBackText()
{
    return _("The device has not identified itself since the update. Check that it is connected: "
             "once it identifies itself, the firmware version it runs is shown here.");
}

wxString FirmwarePausedText(std::uint64_t sent, std::uint64_t total)
{
    return wxString::Format(_("Connection to the device lost after %llu of %llu bytes. The update "
                              "goes on once the device is connected again; \"cancel\" stops it."),
                            static_cast<unsigned long long>(sent),
                            static_cast<unsigned long long>(total));
}

wxString FirmwareKeepsRefusingText(unsigned address, unsigned refusals)
{
    return wxString::Format(_("The device refused the packet at address %04X %u times in a row: it "
                              "may have restarted. The update was stopped."),
                            address, refusals);
}

wxString FirmwareOtherModelText(const wxString& model, const wxString& otherModel)
{
    return wxString::Format(_("A %s was connected in place of the %s being updated, so the update "
                              "was stopped and nothing was sent to it. The device being updated "
                              "waits for a complete update: connect it again, choose the firmware "
                              "file and press \"start\"."),
                            otherModel, model);
}
