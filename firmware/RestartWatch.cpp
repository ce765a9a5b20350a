#include "firmware/RestartWatch.h"

#include "firmware/FirmwareProgress.h"

void RestartWatch::Closed(const wxString& versionBefore)
{
    m_state = State::Restarting;
    m_versionBefore = versionBefore;
}

void RestartWatch::RestartBehind()
{
    if (m_state == State::Restarting)
        m_state = State::Restarted;
}

std::optional<RestartWatch::Ending> RestartWatch::Identified(const wxString& version,
                                                             const wxString& identification)
{
    // Before the restart the old firmware may answer: not the update's word.
    if (m_state != State::Restarted)
        return std::nullopt;
    m_state = State::Idle;
    // A file holding the version already running cannot be told apart from an
    // image the device did not take; the technician knows which it was.
    if (!version.empty() && version == m_versionBefore)
        return Ending{FirmwareStillOldText(version), true};
    return Ending{FirmwareBackText(version, identification), false};
}
