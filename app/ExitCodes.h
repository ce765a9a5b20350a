#pragma once

// The program's exit codes, which scripts go by; --help, README.md and the
// manual page list them. Constants of a class of their own, as DeviceTypes,
// so that the settings transfer names them as its own.
struct ExitCodes
{
    enum : int
    {
        // Done; also --help and --version, whatever else the command line holds.
        ExitDone = 0,
        // The device was not found, was in use, did not report or did not take the file.
        ExitDeviceFailed = 1,
        // A command line the tool cannot read: nothing was looked for.
        ExitUsage = 2,
        // The file cannot be read or written, or its contents are refused: nothing was sent.
        ExitFileRefused = 3
    };
};
