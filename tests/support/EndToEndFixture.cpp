#include "tests/support/EndToEndFixture.h"
#include "tests/support/LeftoverProcesses.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TechnicianActions.h"
#include "tests/support/WineUnixShell.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>
#include <wx/app.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/utils.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace
{
std::string FileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}
} // namespace

#ifdef _WIN32
namespace
{
std::string RequiredEnvironment(const char* name)
{
    wxString value;
    if (!wxGetEnv(name, &value))
        ADD_FAILURE() << name << " is not set: setup/windows.sh runs these tests";
    return value.ToStdString();
}
} // namespace

// The folder behind the COM port, emptied; Wine shows the Linux file system
// as drive Z:.
wxString EndToEndFixture::MakeFolder()
{
    const wxString folder = "Z:" + RequiredEnvironment("MARROWBY_WINE_E2E_DIR");
    if (wxFileName::DirExists(folder))
        RemoveScratchFolder(folder);
    wxMkdir(folder);
    return folder;
}

std::string EndToEndFixture::ForSimulator(const std::string& path) const
{
    return path.rfind("Z:", 0) == 0 ? path.substr(2) : path;
}

// Wine gives no handle to signal a Linux program, and detaches it from this
// one: the simulator's shell records its process id for StopSimulator and
// PullCable, ends it once this test no longer holds its mark, and names
// another program that opens its port (tests/support/simulator-for-wine.sh).
void EndToEndFixture::StartSimulator(const char* model, const std::vector<const char*>& extra)
{
    std::string command = std::string("exec sh ") + MARROWBY_SIMULATOR_FOR_WINE + " " +
                          ForSimulator(m_dir.ToStdString()) + " " + MARROWBY_DEVSIM_PATH + " --model " +
                          model + " --port " + ForSimulator(m_port) + " --log " + ForSimulator(m_log) +
                          " --unplug-pause-ms 1500";
    for (const char* argument : extra)
        command += std::string(" ") + argument;
    // Through the library bridge (a stand-in library beside the program
    // carries it over the COM port) or through the COM-port bridge. The port
    // is named before it appears: the window, ticking while the simulator
    // starts, would otherwise open it under the previous device's model.
    const std::string port = RequiredEnvironment("MARROWBY_WINE_E2E_COM");
    wxString bridge;
    if (wxGetEnv("MARROWBY_WINE_E2E_BRIDGE", &bridge) && bridge == "library")
    {
        wxSetEnv("MARROWBY_STANDIN_PORT", port);
        wxSetEnv("MARROWBY_STANDIN_DESCRIPTION", model);
        m_patience = 3;
    }
    else
        wxSetEnv("MARROWBY_PORTS", std::string(model) + "=" + port);
    RunUnixShell(command);
    m_simulatorRunning = true;
    ASSERT_TRUE(WaitFor([&] { return PortPresent(); }, 5000)) << "the simulator did not start";
    // Before the window opens it.
    const std::string taken = PortTakenByAnotherProgram();
    ASSERT_TRUE(taken.empty()) << taken;
}

void EndToEndFixture::StopSimulator()
{
    if (!m_simulatorRunning)
        return;
    const std::string pid = "$(cat " + ForSimulator(m_dir.ToStdString()) + "/simulator.pid)";
    RunUnixShell("kill " + pid + "; while kill -0 " + pid + " 2>/dev/null; do sleep 0.05; done; rm " +
                 ForSimulator(m_dir.ToStdString()) + "/simulator.pid");
    // Whoever holds the port now, it is no longer the device's.
    m_simulatorRunning = false;
    EXPECT_TRUE(WaitFor([&] { return !wxFileExists(m_dir + "/simulator.pid"); }, 5000));
}

void EndToEndFixture::PullCable()
{
    RunUnixShell("kill -USR1 $(cat " + ForSimulator(m_dir.ToStdString()) + "/simulator.pid)");
}

// Wine cannot read the attributes of a link to a pseudo-terminal, but lists
// it with its folder.
bool EndToEndFixture::PortPresent() const
{
    wxDir folder(m_dir);
    return folder.IsOpened() && folder.HasFiles("port");
}

// The simulator's shell looks, as only a Linux program can.
std::string EndToEndFixture::OtherProgramsOnThePort() const
{
    const wxString held = m_dir + "/port-held";
    if (!wxFileExists(held))
        return std::string();
    wxString others = FileText(held.ToStdString());
    others.Trim();
    others.Replace("\n", "; ");
    return others.ToStdString();
}

#else
wxString EndToEndFixture::MakeFolder()
{
    return MakeScratchFolder("e2e");
}

std::string EndToEndFixture::ForSimulator(const std::string& path) const
{
    return path;
}

void EndToEndFixture::StartSimulator(const char* model, const std::vector<const char*>& extra)
{
    std::vector<const char*> argv = {MARROWBY_DEVSIM_PATH, "--model", model, "--port",
                                     m_port.c_str(), "--log", m_log.c_str(),
                                     "--unplug-pause-ms", "1500"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    argv.push_back(nullptr);
    // Named before the port appears, as on Windows.
    setenv("MARROWBY_PORTS", (std::string(model) + "=" + m_port).c_str(), 1);
    const pid_t testProgram = getpid();
    m_simulator = fork();
    if (m_simulator == 0)
    {
        EndWithParent(testProgram);
        if (!freopen(m_simulatorOutput.c_str(), "w", stdout))
            _exit(126);
        execv(argv[0], const_cast<char* const*>(argv.data()));
        _exit(127);
    }
    ASSERT_GT(m_simulator, 0);
    m_simulatorRunning = true;
    ASSERT_TRUE(WaitFor([&] { return PortPresent(); }, 5000)) << "the simulator did not start";
    // Before the window opens it.
    const std::string taken = PortTakenByAnotherProgram();
    ASSERT_TRUE(taken.empty()) << taken;
}

void EndToEndFixture::StopSimulator()
{
    if (!m_simulatorRunning)
        return;
    kill(m_simulator, SIGTERM);
    waitpid(m_simulator, nullptr, 0);
    m_simulator = 0;
    m_simulatorRunning = false;
}

void EndToEndFixture::PullCable()
{
    kill(m_simulator, SIGUSR1);
}

bool EndToEndFixture::PortPresent() const
{
    struct stat info;
    return stat(m_port.c_str(), &info) == 0;
}

std::string EndToEndFixture::OtherProgramsOnThePort() const
{
    std::string others;
    for (const std::string& program : ProgramsHolding(m_port, {getpid(), m_simulator}))
        others += (others.empty() ? "" : "; ") + program;
    return others;
}
#endif

void EndToEndFixture::SetUp()
{
    m_dir = MakeFolder();
    m_port = (m_dir + "/port").ToStdString();
    m_log = (m_dir + "/requests.log").ToStdString();
    m_simulatorOutput = (m_dir + "/simulator.out").ToStdString();
#ifdef _WIN32
    // Written to, so that Wine hands this program the file's descriptor, which
    // is what the simulator's shell sees.
    ASSERT_TRUE(m_testProgramMark.Create(m_dir + "/test-program.mark", true));
    ASSERT_TRUE(m_testProgramMark.Write(wxString("the end-to-end test runs\n")));
#endif
}

void EndToEndFixture::TearDown()
{
    if (m_frame)
        CloseWindow();
    StopSimulator();
    wxUnsetEnv("MARROWBY_PORTS");
#ifdef _WIN32
    m_testProgramMark.Close();
#endif
    RemoveScratchFolder(m_dir);
}

std::string EndToEndFixture::PortTakenByAnotherProgram() const
{
    const std::string others = OtherProgramsOnThePort();
    if (others.empty())
        return others;
    return "Another program has the simulator's port " + m_port +
           " open too and reads what the device sends: " + others +
           ". Left running by an earlier test run? End it and run the tests again.";
}

bool EndToEndFixture::WaitFor(const std::function<bool()>& condition, int milliseconds)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds * m_patience);
    // Looking costs a walk through every process's descriptors: twice a second.
    auto nextLookAtPort = Clock::now();
    while (!condition())
    {
        const auto now = Clock::now();
        if (now > deadline)
            return false;
        if (m_simulatorRunning && now >= nextLookAtPort)
        {
            const std::string taken = PortTakenByAnotherProgram();
            if (!taken.empty())
            {
                ADD_FAILURE() << taken;
                return false;
            }
            nextLookAtPort = now + std::chrono::milliseconds(500);
        }
        wxTheApp->Yield(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

std::string EndToEndFixture::Requests() const
{
    return FileText(m_log);
}

std::string EndToEndFixture::SimulatorOutput() const
{
    return FileText(m_simulatorOutput);
}

void EndToEndFixture::OpenWindow(bool serviceMode)
{
    m_frame = new frmOptions(nullptr, ID_FRAME, "Marrowby v. 1.7", serviceMode, "en");
    m_frame->Show();
}

void EndToEndFixture::CloseWindow()
{
    m_frame->Destroy();
    m_frame = nullptr;
    wxTheApp->ProcessIdle();
}

void EndToEndFixture::FireSupervisionTick()
{
    wxTimerEvent tick(*View().m_comTimer);
    m_frame->ProcessWindowEvent(tick);
}

std::string EndToEndFixture::FirmwareImage(std::size_t size)
{
    std::string image(size, '\0');
    for (std::size_t i = 4; i + 3 < size; ++i)
        image[i] = static_cast<char>(i * 31 + 7);
    for (std::size_t i = 0; i < 4; ++i)
        image[i] = static_cast<char>((size >> (8 * i)) & 0xff);
    return image;
}

std::string EndToEndFixture::ReceivedImagePath() const
{
    return (m_dir + "/received.plom").ToStdString();
}

std::string EndToEndFixture::ReceivedImage() const
{
    return FileText(ReceivedImagePath());
}

bool EndToEndFixture::UpdateFirmware(const std::string& image, int milliseconds)
{
    auto v = View();
    const wxString path = m_dir + "/image.plom";
    std::ofstream(path.ToStdString(), std::ios::binary) << image;
    v.m_notebook->SetSelection(PageService);
    v.firmware.m_fpFirmware->SetPath(path);
    Click(v.firmware.m_btnFWStart);
    return WaitFor([&] { return v.firmware.m_fwTransfer.GetState() == FirmwareTransfer::State::Finished; },
                   milliseconds);
}

bool EndToEndFixture::RestartedDeviceIdentified(int milliseconds)
{
    auto v = View();
    return WaitFor([&] {
        const std::string requests = Requests();
        return requests.find("ID\n", requests.rfind("FR\n")) != std::string::npos && v.m_identified;
    }, milliseconds);
}
