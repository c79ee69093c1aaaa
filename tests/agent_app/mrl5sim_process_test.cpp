// mrl5sim as a separate process on the machine's clock: it takes a logger
// configuration from its drive, records, and answers a stop.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/agent_app/logger_fixture.h"

namespace apptest {
namespace {

bool within(double seconds, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

class Mrl5simProcess {
public:
    explicit Mrl5simProcess(const std::string& drive) {
        int out[2];
        if (::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], 1);
            ::close(out[0]);
            ::close(out[1]);
            std::string path = MRL5SIM_PATH, folder = drive;
            char* argv[] = {path.data(), folder.data(), nullptr};
            ::execv(MRL5SIM_PATH, argv);
            ::_exit(127);
        }
        ::close(out[1]);
        stdout_ = out[0];
    }
    ~Mrl5simProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        if (stdout_ >= 0) ::close(stdout_);
    }
    // The line it prints once it watches its drive; empty when none came within 10 s.
    std::string firstLine() {
        std::string line;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            pollfd p{stdout_, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            char c = 0;
            if (::read(stdout_, &c, 1) != 1) break;
            if (c == '\n') return line;
            line += c;
        }
        return line;
    }
    Mrl5simProcess(const Mrl5simProcess&) = delete;
    Mrl5simProcess& operator=(const Mrl5simProcess&) = delete;

private:
    pid_t pid_ = -1;
    int stdout_ = -1;
};

TEST(Mrl5simProcessTest, RecordsTheConfiguredProjectAndAnswersItsStop) {
    kdtest::TempFolder folder;
    const std::string drive = folder.file("drive");
    ASSERT_EQ(fileio::MakeDir(drive), 0);
    Mrl5simProcess logger(drive);
    ASSERT_EQ(logger.firstLine(), "mrl5 " + drive);
    const std::string base = drive + "/site";
    writeProject(base, 0, false);
    folder.write("drive/logconf.cfg", std::string("1\n\n/home/operator/site\n0\n"));
    EXPECT_TRUE(within(20, [&] { return statusOf(base) == 1; }));
    long long size = 0;
    EXPECT_TRUE(within(20, [&] {
        return fileio::FileExists(kd::numberedFile(base, 0, kd::kIntervalExt), &size) && size > 0;
    }));
    ASSERT_EQ(kd::updateHeaderCounter(kd::headerFile(base), kd::HeaderCounter::RunningStatus, 0), 0);
    EXPECT_TRUE(within(20, [&] { return fileio::FileExists(kd::stopAcknowledgeFile(base)); }));
    EXPECT_EQ(statusOf(base), 0);
}

}  // namespace
}  // namespace apptest
