#include "firmware/FirmwareFile.h"

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>

FirmwareHeader FirmwareHeader::From(const unsigned char (&bytes)[kBytes])
{
    auto little = [&](std::size_t from, std::size_t count) {
        std::uint32_t value = 0;
        for (std::size_t i = count; i-- > 0;)
            value = value << 8 | bytes[from + i];
        return value;
    };
    FirmwareHeader header;
    header.length = little(0, 4);
    header.id = static_cast<std::uint16_t>(little(4, 2));
    header.crc = little(6, 4);
    return header;
}

wxString FirmwareHeader::Text() const
{
    return wxString::Format("fw_len=0x%08x, fw_id=0x%04x, crc=0x%08x", length, id, crc);
}

FirmwareFile OpenFirmwareFile(const wxString& path)
{
    FirmwareFile result;
    if (path.empty())
    {
        result.problem = _("Please choose a firmware file first.");
        return result;
    }
    // Opening a folder succeeds on Linux; only reading it fails.
    if (wxDirExists(path))
    {
        result.problem = wxString::Format(_("\"%s\" is a folder, not a firmware file."), path);
        return result;
    }

    wxFile file;
    {
        wxLogNull quiet; // the technician gets one message, the one below
        if (!file.Open(path, wxFile::read))
        {
            const wxString reason = wxSysErrorMsgStr(wxSysErrorCode());
            result.problem = wxString::Format(
                _("The firmware file \"%s\" cannot be opened: %s"), path, reason);
            return result;
        }
    }
    const wxFileOffset size = file.Length();
    unsigned char bytes[FirmwareHeader::kBytes];
    if (size < static_cast<wxFileOffset>(FirmwareHeader::kBytes) ||
        file.Read(bytes, sizeof bytes) != static_cast<ssize_t>(sizeof bytes))
    {
        result.problem = wxString::Format(
            _("The firmware file \"%s\" is too short: %lld bytes, less than its %d-byte header."),
            path, static_cast<long long>(size < 0 ? 0 : size), int(FirmwareHeader::kBytes));
        return result;
    }
    result.header = FirmwareHeader::From(bytes);
    result.size = static_cast<std::uint64_t>(size);
    file.Seek(0);
    // The stream takes the descriptor over and closes it.
    result.stream = std::make_unique<wxFileInputStream>(file.fd());
    file.Detach();
    return result;
}

wxString HeaderLengthWarning(const wxString& path, const FirmwareFile& file)
{
    const std::uint64_t claimed = file.header.length;
    if (claimed <= file.size && 2 * claimed >= file.size)
        return wxEmptyString;
    return wxString::Format(_("The firmware file \"%s\" is %llu bytes long, but its header "
                              "claims a length of %llu bytes. It is probably not a firmware "
                              "file, or it is damaged."),
                            path, static_cast<unsigned long long>(file.size),
                            static_cast<unsigned long long>(claimed));
}
