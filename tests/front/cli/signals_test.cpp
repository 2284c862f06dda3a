// The built program stopped from outside while it writes a target: by a
// signal (Ctrl-C, `timeout`, a closed terminal) or by the file size limit.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/files.h"

namespace tivoran {
namespace {

using testing::ReadFile;
using testing::TempDir;

// The program started with no terminal; standard error goes to a pipe that
// is read only when asked, so that a job with much to say waits there.
struct Started {
  pid_t pid = -1;
  int err = -1;

  Started(const std::vector<std::string>& args, rlim_t fileSizeLimit = RLIM_INFINITY) {
    std::vector<std::string> all = {TIVORAN_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return;
    pid = ::fork();
    if (pid == 0) {
      const int devnull = ::open("/dev/null", O_RDWR);
      ::dup2(devnull, 0);
      ::dup2(devnull, 1);
      ::dup2(pipeFds[1], 2);
      ::close(pipeFds[0]);
      const rlimit limit{fileSizeLimit, fileSizeLimit};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(pipeFds[1]);
    err = pipeFds[0];
  }
  ~Started() {
    if (err >= 0) ::close(err);
  }

  // Reads standard error to its end and waits for the program.
  std::string Finish(int& status) {
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = ::read(err, buf, sizeof buf)) > 0;) text.append(buf, n);
    ::waitpid(pid, &status, 0);
    return text;
  }
};

bool IsTemporary(const std::string& name) { return name.rfind(".out.sub.", 0) == 0; }

std::vector<std::string> Temporaries(const TempDir& dir) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    if (IsTemporary(name)) found.push_back(name);
  }
  return found;
}

// Enough SubViewer subtitles that the target is written as the job goes,
// then lines whose correction is asked for and refused, one box each: more
// than a pipe holds, so the job waits with its temporary open.
std::string LongSourceWithQuestions() {
  std::string text;
  for (int i = 0; i < 10000; ++i) {
    text += "00:00:01.00,00:00:02.00\r\nSubtitle " + std::to_string(i) + " of a long film\r\n";
  }
  for (int i = 0; i < 5000; ++i) text += "00:01:05,00,00:01:06.00\r\nBad\r\n";
  return text;
}

TEST(Signals, EndTheJobWithoutATemporaryAndLeaveTheTarget) {
  TempDir dir;
  const std::string source = dir.Write("source.sub", LongSourceWithQuestions());
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(::strsignal(signal));
    const std::string target = dir.Write("out.sub", "old bytes");
    Started run({"adjust", source, target, "--ref", "0:00:05", "-y"});
    ASSERT_GT(run.pid, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (Temporaries(dir).empty() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_FALSE(Temporaries(dir).empty()) << "the job never opened its temporary";
    ::kill(run.pid, signal);
    int status = 0;
    run.Finish(status);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;  // so the shell sees 128 + signal
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_EQ(Temporaries(dir), std::vector<std::string>{});
    EXPECT_EQ(ReadFile(target), "old bytes");
  }
}

// Beyond `ulimit -f` the write fails with a message naming the target,
// instead of the signal ending the program with no word.
TEST(Signals, FileSizeLimitIsAFailedWrite) {
  TempDir dir;
  std::string text;
  for (int i = 0; i < 20000; ++i) {
    text += "{" + std::to_string(i * 10) + "}{" + std::to_string(i * 10 + 5) + "}Line\r\n";
  }
  const std::string source = dir.Write("source.sub", text);
  const std::string target = dir.Write("out.sub", "old bytes");
  Started run({"convert", source, target, "--to", "subrip", "-y"}, 64 * 1024);
  int status = 0;
  const std::string err = run.Finish(status);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(err.find("error: I/O error: cannot write \"" + target + "\": File too large"),
            std::string::npos)
      << err;
  EXPECT_EQ(Temporaries(dir), std::vector<std::string>{});
  EXPECT_EQ(ReadFile(target), "old bytes");
}

}  // namespace
}  // namespace tivoran
