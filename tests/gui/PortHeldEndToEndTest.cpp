// An end-to-end test whose simulator's port another program holds too (a tool
// left running by an earlier test run, say) fails at once and names that
// program, instead of waiting for an answer the other program reads and
// failing at its deadline without a word why.
#include "tests/support/EndToEndFixture.h"

#include <chrono>
#include <gtest/gtest-spi.h>
#ifdef _WIN32
#include "tests/support/WineUnixShell.h"
#else
#include "tests/support/LeftoverProcesses.h"
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace
{
class PortHeldEndToEnd : public EndToEndFixture
{
protected:
    // A Linux program, as the simulator's port is a Linux pseudo-terminal.
    void HoldPortInAnotherProgram()
    {
#ifdef _WIN32
        const std::string pid = ForSimulator(m_dir.ToStdString()) + "/holder.pid";
        RunUnixShell("echo $$ >" + pid + "; exec sleep 30 <>" + ForSimulator(m_port));
        m_release = "kill $(cat " + pid + "); rm " + pid;
#else
        // The pipe closes as the holder runs sleep, whose name the failure gives.
        int running[2];
        ASSERT_EQ(pipe2(running, O_CLOEXEC), 0);
        const pid_t testProgram = getpid();
        m_holder = fork();
        if (m_holder == 0)
        {
            EndWithParent(testProgram);
            const int port = open(m_port.c_str(), O_RDWR | O_NOCTTY);
            dup2(port, STDIN_FILENO);
            execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(running[1]);
        char nothing;
        ASSERT_EQ(read(running[0], &nothing, 1), 0);
        close(running[0]);
#endif
    }

    void TearDown() override
    {
#ifdef _WIN32
        // Gone before the test's folder goes, which holds its process id.
        StopSimulator();
        if (!m_release.empty())
        {
            RunUnixShell(m_release);
            EXPECT_TRUE(WaitFor([&] { return !wxFileExists(m_dir + "/holder.pid"); }, 5000));
        }
#else
        if (m_holder > 0)
        {
            kill(m_holder, SIGKILL);
            waitpid(m_holder, nullptr, 0);
        }
#endif
        EndToEndFixture::TearDown();
    }

#ifdef _WIN32
    std::string m_release;
#else
    pid_t m_holder = 0;
#endif
};

TEST_F(PortHeldEndToEnd, AWaitFailsAtOnceNamingTheOtherProgram)
{
    StartSimulator("Pellomarix");
    HoldPortInAnotherProgram();
    const auto started = std::chrono::steady_clock::now();
    bool waited = true;
    EXPECT_NONFATAL_FAILURE(waited = WaitFor([] { return false; }, 30000), "(sleep 30");
    EXPECT_FALSE(waited);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10))
        << "at once, not at the deadline";
}
} // namespace
