// A program a test starts ends with the test program, however that ends, and
// the programs that hold a port are found and named.
#include "tests/support/LeftoverProcesses.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

// Waits up to five seconds for `pid`, a child of the caller, to end; its
// wait status, or -1 when it still runs.
int EndOf(pid_t pid)
{
    int status = 0;
    for (int i = 0; i < 500; ++i)
    {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

// A test program that starts a long program and is then killed, as a test
// run cut short is: the long program ends with it. Run in a child of its own
// that takes in the orphaned program, so that its end can be seen; its exit
// code says what became of it.
int LongProgramAfterItsTestProgramIsKilled()
{
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    int started[2];
    if (pipe(started) != 0)
        return 10;
    const pid_t testProgram = fork();
    if (testProgram == 0)
    {
        const pid_t self = getpid();
        const pid_t program = fork();
        if (program == 0)
        {
            EndWithParent(self);
            execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
            _exit(127);
        }
        // Killed once the long program runs, by a signal it cannot clean up after.
        if (write(started[1], &program, sizeof program) != sizeof program)
            _exit(11);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        kill(getpid(), SIGKILL);
    }
    pid_t program = 0;
    if (read(started[0], &program, sizeof program) != sizeof program)
        return 12;
    waitpid(testProgram, nullptr, 0);
    const int status = EndOf(program);
    if (status == -1)
    {
        kill(program, SIGKILL);
        return 1; // it ran on
    }
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? 0 : 2;
}

TEST(LeftoverProcesses, AProgramEndsWithTheTestProgramThatStartedIt)
{
    const pid_t keeper = fork();
    ASSERT_GE(keeper, 0);
    if (keeper == 0)
        _exit(LongProgramAfterItsTestProgramIsKilled());
    int status = 0;
    ASSERT_EQ(waitpid(keeper, &status, 0), keeper);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: it ran on after its test program was killed";
}

TEST(LeftoverProcesses, TheProgramsHoldingAFileAreNamedThroughALinkToo)
{
    char pattern[] = "/tmp/marrowby-leftover-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path folder = pattern;
    const fs::path file = folder / "device", link = folder / "port";
    std::FILE* created = std::fopen(file.c_str(), "w");
    ASSERT_NE(created, nullptr);
    std::fclose(created);
    fs::create_symlink(file, link);
    EXPECT_EQ(ProgramsHolding(link.string(), {}), std::vector<std::string>{}) << "nobody yet";

    // This program holds it too, left out as a test leaves out itself.
    const int own = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t parent = getpid();
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0)
    {
        EndWithParent(parent);
        const int held = open(file.c_str(), O_RDONLY);
        dup2(held, 9);
        close(ready[0]);
        if (write(ready[1], "x", 1) != 1)
            _exit(126);
        execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ready[1]);
    char signal = 0;
    ASSERT_EQ(read(ready[0], &signal, 1), 1);
    close(ready[0]);
    // Until it runs sleep, the holder's command line is still this program's.
    std::vector<std::string> holders;
    for (int i = 0; i < 200; ++i)
    {
        holders = ProgramsHolding(link.string(), {parent});
        if (!holders.empty() && holders[0].find("sleep") != std::string::npos)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(holders, std::vector<std::string>{std::to_string(holder) + " (sleep 30)"});
    EXPECT_EQ(ProgramsHolding(file.string(), {parent, holder}), std::vector<std::string>{});
    EXPECT_EQ(ProgramsHolding((folder / "missing").string(), {}), std::vector<std::string>{});

    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    close(own);
    fs::remove_all(folder);
}
} // namespace
