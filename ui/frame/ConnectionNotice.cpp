/*
 * Turns a snapshot of the link into the short state for the top line and the advice for the notice
 * bar. The first check that holds decides, so the order of the checks ranks the flags when several
 * are set at once. Nothing is kept between calls: a changed link shows only when the caller asks
 * again.
 */
#include "ui/frame/ConnectionNotice.h"

#include "link/bridge/BridgeDriver.h"

#include <wx/intl.h>

ConnectionNotice NoticeFor(const ConnectionState& connection)
{
    if (connection.identified)
    {
        // Only the COM-port driver keeps the timer as a setting the technician
        // changes; it names its port.
        if (!connection.latencyTimerMs || *connection.latencyTimerMs <= kQuickLatencyTimerMs ||
            connection.port.empty())
            return {};
        // The state stays empty because the identification stands in its place. The arguments fill
        // %s, %d and %s in that order, hence the port twice.
        return {wxString(),
                wxString::Format(_("The port %s holds every answer of the device for up to %d ms "
                                   "(its latency timer), so the device answers slowly and a "
                                   "firmware update takes longer. To lower it: Device Manager, "
                                   "Ports (COM & LPT), USB Serial Port (%s), Properties, Port "
                                   "Settings, Advanced, Latency Timer (msec): 1 or 2; then plug "
                                   "the device in again."),
                                 connection.port, *connection.latencyTimerMs, connection.port),
                false};
    }
    // Empty advice leaves the notice bar hidden while the answer is awaited.
    if (connection.open)
        return {_("Device found, waiting for it to identify itself..."), wxString(), false};
    // Nothing can be found without a driver, whatever else holds.
    if (connection.driverMissing)
        return {_("No driver for the USB bridge installed."),
                _("No driver for the device's USB serial bridge is installed. Install FTDI's "
                  "driver package (its virtual COM port driver), then plug the device in again."),
                true};
    // Tested before the lost link: a device that went away and is found again with its port taken
    // needs the other program closed, not its cable checked.
    if (connection.portInUse)
        return {_("The device's port is in use by another program."),
                _("A device is plugged in, but another program holds its port, perhaps a second "
                  "Marrowby. Close that program; Marrowby connects as soon as the port is free."),
                true};
    if (connection.lost)
        return {_("Connection to the device lost. Waiting for it to come back..."),
                _("The device stopped answering. Check its USB cable and its power; Marrowby "
                  "connects again as soon as it answers."),
                true};
    // No flag is set, so this is a plain hint and not a warning.
    return {_("No device connected."),
            _("Plug in a Pellomarix, PellomarixXL or Stornavelquin by USB; Marrowby finds it by "
              "itself."),
            false};
}
