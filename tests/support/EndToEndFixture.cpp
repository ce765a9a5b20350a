#include "tests/support/EndToEndFixture.h"
#include "tests/support/TechnicianActions.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <wx/app.h>
#include <wx/filename.h>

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

void EndToEndFixture::SetUp()
{
    m_dir = wxFileName::CreateTempFileName("marrowby-e2e");
    wxRemoveFile(m_dir);
    wxMkdir(m_dir);
    m_port = (m_dir + "/port").ToStdString();
    m_log = (m_dir + "/requests.log").ToStdString();
    m_simulatorOutput = (m_dir + "/simulator.out").ToStdString();
}

void EndToEndFixture::TearDown()
{
    if (m_frame)
        CloseWindow();
    StopSimulator();
    unsetenv("MARROWBY_PORTS");
    wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE);
}

void EndToEndFixture::StartSimulator(const char* model, const std::vector<const char*>& extra)
{
    std::vector<const char*> argv = {MARROWBY_DEVSIM_PATH, "--model", model, "--port",
                                     m_port.c_str(), "--log", m_log.c_str(),
                                     "--unplug-pause-ms", "1500"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    argv.push_back(nullptr);
    m_simulator = fork();
    if (m_simulator == 0)
    {
        if (!freopen(m_simulatorOutput.c_str(), "w", stdout))
            _exit(126);
        execv(argv[0], const_cast<char* const*>(argv.data()));
        _exit(127);
    }
    ASSERT_GT(m_simulator, 0);
    ASSERT_TRUE(WaitFor([&] { return PortPresent(); }, 5000)) << "the simulator did not start";
    setenv("MARROWBY_PORTS", (std::string(model) + "=" + m_port).c_str(), 1);
}

void EndToEndFixture::StopSimulator()
{
    if (m_simulator <= 0)
        return;
    kill(m_simulator, SIGTERM);
    waitpid(m_simulator, nullptr, 0);
    m_simulator = 0;
}

bool EndToEndFixture::PortPresent() const
{
    struct stat info;
    return stat(m_port.c_str(), &info) == 0;
}

bool EndToEndFixture::WaitFor(const std::function<bool()>& condition, int milliseconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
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
    v.m_fpFirmware->SetPath(path);
    Click(v.m_btnFWStart);
    return WaitFor([&] { return v.m_fwTransfer.GetState() == FirmwareTransfer::State::Finished; },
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
