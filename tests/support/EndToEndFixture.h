#pragma once

// The tool and the device simulator on a pseudo-terminal, reached like a real
// device through MARROWBY_PORTS: no fake anywhere between them. The Windows
// build runs under Wine, where the Linux simulator's pseudo-terminal is a COM
// port (setup/windows.sh links it and names it in MARROWBY_WINE_E2E_COM, and
// the folder behind it in MARROWBY_WINE_E2E_DIR). With
// MARROWBY_WINE_E2E_BRIDGE=library the device is reached through the library
// bridge instead: a stand-in FTD2XX.dll beside the program carries it over
// that COM port.
//
// The simulator ends with the test program, however that ends, and a wait
// fails at once, naming the program, when another program besides the test
// program has the simulator's port open: that program would read what the
// device sends, and the test would otherwise fail at its deadline without
// saying why.
#include "tests/support/FrameAccess.h"
#include "tests/support/GuiFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <wx/file.h>
#include <string>
#include <vector>

class EndToEndFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts marrowby-devsim for this model on the test's own port, logging
    // the requests it receives; `extra` arguments go after the fixture's own,
    // so they win (a shorter --unplug-pause-ms, say).
    void StartSimulator(const char* model, const std::vector<const char*>& extra = {});
    void StopSimulator();
    // The cable pulled: the simulator's port vanishes and comes back after
    // its unplug pause.
    void PullCable();
    bool PortPresent() const;
    // A path in the test's folder as the simulator names it (under Wine a
    // Linux path, not the Windows one).
    std::string ForSimulator(const std::string& path) const;

    // Runs the real event loop (timers included) until the condition holds.
    // Fails the test at once, and returns false, when another program opens
    // the simulator's port meanwhile.
    bool WaitFor(const std::function<bool()>& condition, int milliseconds);
    // Every request line the simulator received so far, one per line.
    std::string Requests() const;
    // What the simulator printed so far (withheld answers, cable pulls...).
    std::string SimulatorOutput() const;

    void OpenWindow(bool serviceMode = false);
    void CloseWindow();
    // The window's supervision tick at once, as its 1 s timer would run it.
    void FireSupervisionTick();

    // A firmware file whose header names its length, the bytes after it all
    // different, the last few zero (only the header tells them from the fill).
    static std::string FirmwareImage(std::size_t size);
    // Where the simulator started with --firmware-image ReceivedImagePath()
    // writes the image it rebuilt, and what it wrote there.
    std::string ReceivedImagePath() const;
    std::string ReceivedImage() const;
    // Chooses the image as a file on the Service page, presses "start" and
    // runs the event loop until the update has finished.
    bool UpdateFirmware(const std::string& image, int milliseconds);
    // Whether the device, restarted after the closing request, is asked who it
    // is and answers within the time.
    bool RestartedDeviceIdentified(int milliseconds);

    frmOptionsTestAccess::View View() { return frmOptionsTestAccess::Of(*m_frame); }

    // The test's own folder, where the simulator's port, log and files lie.
    static wxString MakeFolder();
    // The programs other than this one and the simulator that have the
    // simulator's port open, or nothing.
    std::string OtherProgramsOnThePort() const;
    // What a test that meets such programs says, or nothing.
    std::string PortTakenByAnotherProgram() const;

    DialogRecorder m_dialogs;
    frmOptions* m_frame = nullptr;
    bool m_simulatorRunning = false;
    // How many times longer a wait may take: the stand-in library carries
    // each call over Wine's COM port by a thread of its own, several times
    // slower than the COM-port bridge on a loaded machine.
    int m_patience = 1;
    int m_simulator = 0; // its process id (Linux)
#ifdef _WIN32
    // Held open while the test runs: the simulator's shell, which Wine
    // detaches from this program, ends the simulator once nobody holds it.
    wxFile m_testProgramMark;
#endif
    wxString m_dir;
    std::string m_port, m_log, m_simulatorOutput;
};
