#include "link/RequestText.h"

namespace RequestText
{
wxString EnableTB(bool on)
{
    return on ? "ST1" : "ST0";
}

wxString Squawking(bool on)
{
    return on ? "SQ1" : "SQ0";
}

std::optional<wxString> Output(unsigned char output)
{
    static const char* const texts[] = {"SO0", "SO1", "SO2", "SO4", "SO8"};
    if (output >= sizeof texts / sizeof texts[0])
        return std::nullopt;
    return wxString(texts[output]);
}

wxString Mode(char mode)
{
    return wxString::Format("SM%02x", static_cast<unsigned>(static_cast<int>(mode)));
}

wxString Delay(short delay)
{
    return wxString::Format("SZ%d", static_cast<int>(delay));
}

wxString FogDelay(short delay)
{
    return wxString::Format("SY%d", static_cast<int>(delay));
}

wxString Sequence(int index, long value)
{
    return wxString::Format("S%d%04lx", index, static_cast<unsigned long>(value) & 0xffffUL);
}

wxString FluidThreshold(unsigned char threshold)
{
    return wxString::Format("SG%d", static_cast<int>(threshold));
}

wxString HemSetpoint(long setpoint)
{
    return wxString::Format("HS%ld", setpoint);
}

wxString BatteryInterval(::BatteryInterval kind, unsigned char hour, unsigned char weekday,
                         unsigned char day)
{
    return wxString::Format("SB%02x%02x%02x%02x", static_cast<unsigned>(kind) & 0xffU,
                            static_cast<unsigned>(hour), static_cast<unsigned>(weekday),
                            static_cast<unsigned>(day));
}

wxString DateTime(DeviceType model, const wxDateTime& when)
{
    wxDateTime::Tm local = when.GetTm(wxDateTime::Local);
    wxString text = wxString::Format("SD%02d%02d%02d%02d%02d%02d", local.mday, local.mon + 1,
                                     local.year - 2000, local.hour, local.min, local.sec);
    if (model == DeviceTypes::DeviceStornavelquin)
        text += wxString::Format("%02d", static_cast<int>(local.GetWeekDay()));
    return text;
}

wxString Configuration(DeviceType model, const ConfFlags& flags)
{
    return Configuration(EncodeConfigWord(model, flags));
}

wxString Configuration(long word)
{
    return wxString::Format("SC%d", static_cast<int>(word));
}
} // namespace RequestText
