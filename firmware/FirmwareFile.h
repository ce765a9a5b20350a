#pragma once

#include <wx/string.h>
#include <wx/wfstream.h>

#include <cstdint>
#include <memory>

// The first bytes of a firmware file, little-endian. The window shows them to
// the technician; the device checks the image itself. The window only checks
// that the length is plausible for the file (HeaderLengthWarning).
struct FirmwareHeader
{
    static constexpr std::size_t kBytes = 10;

    std::uint32_t length = 0; // fw_len
    std::uint16_t id = 0;     // fw_id
    std::uint32_t crc = 0;

    static FirmwareHeader From(const unsigned char (&bytes)[kBytes]);
    // "fw_len=0x..., fw_id=0x..., crc=0x...", the same in every language.
    wxString Text() const;
};

// A firmware file opened for sending, or why it cannot be sent: a missing
// name, a folder, a file that cannot be opened, or one shorter than its header.
struct FirmwareFile
{
    std::unique_ptr<wxFileInputStream> stream; // null when `problem` is set
    std::uint64_t size = 0;
    FirmwareHeader header;
    wxString problem; // for the technician, naming the file
};

FirmwareFile OpenFirmwareFile(const wxString& path);

// Empty when the header's length fits the file: no larger than the file and
// at least half of it. Otherwise a warning for the technician naming the file,
// its size and the length its header claims: the bytes of a file that is no
// firmware (a text file, say) read as a length far off the file's size.
wxString HeaderLengthWarning(const wxString& path, const FirmwareFile& file);
