#include "firmware/RestartWatch.h"

#include "firmware/FirmwareProgress.h"

void RestartWatch::Closed(const wxString& versionBefore)
{
    m_state = State::Restarting;
    m_versionBefore = versionBefore;
    m_oldVersionSeen = false;
}

void RestartWatch::RestartBehind()
{
    if (m_state == State::Restarting)
        m_state = State::Asking;
}

void RestartWatch::LinkWent()
{
    if (m_state == State::Restarting || m_state == State::Asking)
        m_state = State::Reconnected;
}

std::optional<RestartWatch::Ending> RestartWatch::LongestRestartPassed()
{
    if (m_state != State::Restarting && m_state != State::Asking && m_state != State::Reconnected)
        return std::nullopt;
    m_state = State::Doubting;
    if (m_oldVersionSeen)
        return Ending{FirmwareStillOldText(m_versionBefore), true};
    return Ending{FirmwareNotBackText(), true};
}

std::optional<RestartWatch::Ending> RestartWatch::Identified(const wxString& version,
                                                             const wxString& identification)
{
    // A file holding the version already running cannot be told apart from an
    // image the device did not take; the technician knows which it was.
    const bool oldVersion = !version.empty() && version == m_versionBefore;
    switch (m_state)
    {
    case State::Idle:
    case State::Restarting: // the old firmware may answer: not the update's word
        return std::nullopt;
    case State::Asking:
        if (oldVersion)
        {
            m_oldVersionSeen = true;
            return Ending{FirmwareStillRestartingText(version), false, false};
        }
        break;
    case State::Reconnected:
        if (oldVersion)
        {
            m_state = State::Doubting;
            return Ending{FirmwareStillOldText(version), true};
        }
        break;
    case State::Doubting:
        if (oldVersion)
            return std::nullopt;
        break;
    }
    m_state = State::Idle;
    return Ending{FirmwareBackText(version, identification), false};
}
