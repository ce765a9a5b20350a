#pragma once

// The simulator binary on a pseudo-terminal, for the tests that talk to it as
// the tool does.

#include "tests/support/LeftoverProcesses.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

// The real binary on a pseudo-terminal: one simulated Stornavelquin per test,
// killed in teardown whatever happened, and with the test program should it
// end first.
class DevsimProcess : public ::testing::Test
{
protected:
    using Clock = std::chrono::steady_clock;

    void SetUp() override
    {
        char pattern[] = "/tmp/marrowby-devsim-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        m_port = m_dir + "/port";
        m_log = m_dir + "/requests.log";
    }

    void TearDown() override
    {
        if (m_pid > 0)
        {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_stdout >= 0)
            close(m_stdout);
        for (int fd : m_openPorts)
            close(fd);
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    void Start(std::vector<std::string> extraArgs = {})
    {
        std::vector<std::string> args = {MARROWBY_DEVSIM_PATH, "--model", "Stornavelquin", "--port", m_port,
                                         "--no-pacing", "--unplug-pause-ms", "300", "--log", m_log};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        int out[2];
        ASSERT_EQ(pipe(out), 0);
        const pid_t testProgram = getpid();
        m_pid = fork();
        ASSERT_GE(m_pid, 0);
        if (m_pid == 0)
        {
            EndWithParent(testProgram);
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            std::vector<char*> argv;
            for (std::string& arg : args)
                argv.push_back(arg.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        m_stdout = out[0];
    }

    // The next line the simulator prints, or "" after the timeout.
    std::string StdoutLine(std::chrono::milliseconds timeout = std::chrono::milliseconds(3000))
    {
        std::string line;
        const auto deadline = Clock::now() + timeout;
        char c;
        while (Clock::now() < deadline)
        {
            pollfd fd{m_stdout, POLLIN, 0};
            if (poll(&fd, 1, 50) <= 0)
                continue;
            if (read(m_stdout, &c, 1) != 1)
                break;
            if (c == '\n')
                return line;
            line += c;
        }
        return "";
    }

    int OpenPort()
    {
        const int fd = open(m_port.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd >= 0)
            m_openPorts.push_back(fd);
        return fd;
    }

    static void Write(int fd, const std::string& text)
    {
        ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }

    // Everything that arrives until `done` is satisfied or the timeout passes.
    static std::string ReadUntil(int fd, const std::function<bool(const std::string&)>& done,
                                 std::chrono::milliseconds timeout = std::chrono::milliseconds(3000))
    {
        std::string received;
        const auto deadline = Clock::now() + timeout;
        while (!done(received) && Clock::now() < deadline)
        {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 50) > 0 && (p.revents & POLLIN))
            {
                char buffer[1024];
                const ssize_t n = read(fd, buffer, sizeof buffer);
                if (n <= 0)
                    break;
                received.append(buffer, static_cast<std::size_t>(n));
            }
        }
        return received;
    }

    static std::function<bool(const std::string&)> Contains(const std::string& text)
    {
        return [text](const std::string& received) { return received.find(text) != std::string::npos; };
    }

    bool PortExists() const
    {
        struct stat info{};
        return lstat(m_port.c_str(), &info) == 0;
    }

    bool WaitForPort(bool exists, std::chrono::milliseconds timeout)
    {
        const auto deadline = Clock::now() + timeout;
        while (PortExists() != exists && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return PortExists() == exists;
    }

    std::string m_dir, m_port, m_log;
    pid_t m_pid = -1;
    int m_stdout = -1;
    std::vector<int> m_openPorts;
};
