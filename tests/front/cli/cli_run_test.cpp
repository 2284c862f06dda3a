// The built program run end to end on small files, with no display and no
// usable window platform.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"

extern char** environ;

namespace tivoran {
namespace {

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the program with no terminal on standard input, no DISPLAY and a
// window platform that does not exist.
Outcome Tivoran(const std::vector<std::string>& args) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    if (v.rfind("DISPLAY=", 0) == 0 || v.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
        v.rfind("QT_QPA_PLATFORM=", 0) == 0)
      continue;
    env.push_back(v);
  }
  env.push_back("QT_QPA_PLATFORM=no-such-platform");
  std::vector<char*> envp, argv;
  for (auto& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::string binary = TIVORAN_BINARY;
  std::vector<std::string> all = {binary};
  all.insert(all.end(), args.begin(), args.end());
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);

  int outPipe[2], errPipe[2];
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    int devnull = open("/dev/null", O_RDONLY);
    dup2(devnull, 0);
    dup2(outPipe[1], 1);
    dup2(errPipe[1], 2);
    close(outPipe[0]);
    close(errPipe[0]);
    execve(binary.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  close(outPipe[1]);
  close(errPipe[1]);
  Outcome run;
  pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&run.out, &run.err};
  int open = 2;
  char buf[4096];
  while (open > 0 && poll(fds, 2, 60000) > 0) {
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        sinks[i]->append(buf, static_cast<size_t>(n));
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

// The parts of the program that a run needs may not be built yet.
bool NotBuilt(const Outcome& run) {
  return run.err.find("is not available in this build") != std::string::npos;
}

TEST(CommandLine, UsageHelpAndVersion) {
  struct {
    std::vector<std::string> args;
    int status;
    const char* out;
    const char* err;
  } cases[] = {
      {{"--version"}, 0, "Tivoran 1.56", ""},
      {{"--help"}, 0, "compare", ""},
      {{"adjust", "--help"}, 0, "--ref", ""},
      {{"times", "--help"}, 0, "SOURCE", ""},
      {{"bogus"}, 2, "", ""},
      {{"adjust", "a.sub"}, 2, "", "TARGET"},
      {{"adjust", "a.sub", "b.sub", "--ref", "0:0:1.234"}, 2, "", "--ref"},
      {{"adjust", "a.sub", "b.sub", "--ref", "12:30"}, 2, "", "--ref"},
      {{"adjust", "a.sub", "b.sub", "--part2", "p2.avi"}, 2, "", "--auto"},
      {{"convert", "a.sub", "b.sub"}, 2, "", "--to"},
      {{"adjust", "a.sub", "b.sub", "--to", "ssa"}, 2, "", "--to"},
      {{"adjust", "a.sub", "b.sub", "--to", "subrip", "--mdvd"}, 2, "", "--mdvd"},
      {{"framerate", "a", "b", "--coef", "1", "--last-time", "00:00:01.00"}, 2, "", ""},
      {{"filter", "a", "b", "-y", "-n"}, 2, "", ""},
  };
  for (auto& k : cases) {
    Outcome run = Tivoran(k.args);
    std::string name = k.args[0] + (k.args.size() > 1 ? " " + k.args[1] : "");
    EXPECT_EQ(run.status, k.status) << name << "\n" << run.err;
    EXPECT_NE((run.out + run.err).find(k.out), std::string::npos) << name;
    EXPECT_NE(run.err.find(k.err), std::string::npos) << name;
  }
}

TEST(CommandLine, TimesOfAMissingSourceAreUnknown) {
  testing::TempDir dir;
  Outcome run = Tivoran({"times", dir.File("missing.sub")});
  if (NotBuilt(run)) GTEST_SKIP() << "the reference time detection is not built yet";
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "error: Cannot find source file !\n");
  EXPECT_EQ(run.out, "first reference time: <unknown>\nlast reference time: <unknown>\n");
}

TEST(CommandLine, TimesOfASource) {
  Outcome run = Tivoran({"times", testing::Fixture("cli/small.sub")});
  if (NotBuilt(run)) GTEST_SKIP() << "the reference time detection is not built yet";
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, "first reference time: 00:00:01.00\nlast reference time: 00:00:03.00\n");
}

TEST(CommandLine, AdjustToTheSameReferenceKeepsTheFile) {
  testing::TempDir dir;
  std::string source = testing::Fixture("cli/small.sub");
  std::string target = dir.File("out.sub");
  Outcome run = Tivoran({"adjust", source, target, "--ref", "0:00:01"});
  if (NotBuilt(run)) GTEST_SKIP() << "the job validation or the time shift is not built yet";
  EXPECT_EQ(run.err, "info: Job finished :) \n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  std::string expected = testing::ReadFile(source);
  // No line end follows the last line.
  expected.erase(expected.size() - 2);
  EXPECT_EQ(testing::ReadFile(target), expected);
}

// --to picks the adjust option; --mdvd is --to microdvd.
TEST(CommandLine, AdjustWritesTheFormatAskedFor) {
  testing::TempDir dir;
  std::string source = dir.Write("in.srt", "1\r\n00:00:01,234 --> 00:00:02,500\r\nHi\r\n");
  struct {
    std::vector<std::string> args;
    const char* target;
  } cases[] = {
      {{}, "00:00:02.00,00:00:03.27\r\nHi"},
      {{"--to", "microdvd"}, "{50}{81}Hi"},
      {{"--mdvd"}, "{50}{81}Hi"},
      {{"--to", "subrip"}, "1\r\n00:00:02,000 --> 00:00:03,266\r\nHi"},
  };
  for (auto& k : cases) {
    std::vector<std::string> args = {"adjust", source, dir.File("out"), "--ref", "0:00:02", "-y"};
    args.insert(args.end(), k.args.begin(), k.args.end());
    Outcome run = Tivoran(args);
    EXPECT_EQ(run.status, 0) << run.err;
    std::string out = testing::ReadFile(dir.File("out"));
    // The SubViewer target starts with its header.
    EXPECT_EQ(
        out.substr(out.size() < std::strlen(k.target) ? 0 : out.size() - std::strlen(k.target)),
        k.target);
  }
}

TEST(CommandLine, AnExistingTargetNotConfirmedRefusesTheJob) {
  testing::TempDir dir;
  std::string target = dir.Write("out.sub", "keep me");
  Outcome run = Tivoran({"adjust", testing::Fixture("cli/small.sub"), target, "-n"});
  if (NotBuilt(run)) GTEST_SKIP() << "the job validation is not built yet";
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("question: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("\n-> No\n"), std::string::npos) << run.err;
  EXPECT_EQ(testing::ReadFile(target), "keep me");
}

TEST(CommandLine, AFailureBoxEndsWithStatusOne) {
  testing::TempDir dir;
  // No such video: whatever part of the program reads it, an error box is
  // shown and the status is 1.
  Outcome run = Tivoran({"avi", dir.File("none.avi")});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err.rfind("error: ", 0), 0u) << run.err;
}

// Hostile sources and targets: an error on standard error, status 1, and the
// source as it was.
TEST(CommandLine, BadInputsEndInAnErrorAndLeaveTheSource) {
  testing::TempDir dir;
  const std::string before = testing::ReadFile(testing::Fixture("cli/small.sub"));
  const std::string source = dir.Write("small.sub", before);
  const std::string folder = dir.File("folder.sub");
  std::filesystem::create_directory(folder);
  const std::string huge = dir.Write("huge.sub", "");
  std::filesystem::resize_file(huge, 257ULL << 20);  // sparse: costs no disk
  struct {
    const char* what;
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {"a folder as source",
       {"convert", folder, dir.File("a.srt"), "--to", "subrip"},
       "error: Source file does not exist\n"},
      {"a source over the size limit",
       {"convert", huge, dir.File("b.srt"), "--to", "subrip"},
       "is too large to be a subtitle file"},
      {"a target on a full disk",
       {"expand", source, "/dev/full", "-y"},
       "error: I/O error: cannot write \"/dev/full\": No space left on device"},
      {"a target in a missing folder",
       {"expand", source, dir.File("missing/c.sub")},
       "error: File name error !"},
      {"the source as target",
       {"expand", source, source, "-y"},
       "error: Source and Target files must be different !"},
  };
  for (auto& k : cases) {
    Outcome run = Tivoran(k.args);
    EXPECT_EQ(run.status, 1) << k.what << "\n" << run.err;
    EXPECT_NE(run.err.find(k.err), std::string::npos) << k.what << "\n" << run.err;
    EXPECT_EQ(testing::ReadFile(source), before) << k.what;
  }
}

}  // namespace
}  // namespace tivoran
