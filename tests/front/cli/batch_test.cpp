// Many sources in one run (--out-dir), and "-" for standard input and
// output, run end to end through the built program.
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "support/files.h"
#include "support/program_run.h"

namespace tivoran {
namespace {

namespace fs = std::filesystem;
using testing::Outcome;
using testing::ReadFile;
using testing::TempDir;
using testing::Tivoran;

// Every file of a folder by name, with its bytes.
std::map<std::string, std::string> Files(const std::string& folder) {
  // Each entry is keyed by its file name alone, so iterating the map gives the names in sorted
  // order. The listing does not go into subfolders.
  std::map<std::string, std::string> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    found[entry.path().filename().string()] = ReadFile(entry.path().string());
  }
  return found;
}

// Two cues, where n goes into the first cue's text so that each target can be traced back to its
// own source.
std::string SubRip(int n) {
  return "1\r\n00:00:01,000 --> 00:00:02,000\r\nSubRip " + std::to_string(n) + "\r\n\r\n" +
         "2\r\n00:00:03,000 --> 00:00:04,500\r\nSecond\r\n\r\n";
}
std::string SubViewer(int n) {
  return "00:00:01.00,00:00:02.00\r\nSubViewer " + std::to_string(n) +
         "\r\n\r\n00:00:03.00,00:00:04.50\r\nSecond\r\n";
}
std::string MicroDvd(int n) {
  return "{25}{50}MicroDVD " + std::to_string(n) + "\r\n{75}{112}Second\r\n";
}

// TMPDIR for the programs started while it lives.
struct TemporaryFolderSet {
  // This overwrites any TMPDIR already set, and the destructor removes the variable. So it reaches
  // only the programs started while the object lives in its scope.
  explicit TemporaryFolderSet(const std::string& folder) { ::setenv("TMPDIR", folder.c_str(), 1); }
  ~TemporaryFolderSet() { ::unsetenv("TMPDIR"); }
};

TEST(Batch, ManySourcesOneBrokenAndExistingTargetsKept) {
  TempDir dir;
  // The five fixed arguments come first, so the sources start at index 5.
  std::vector<std::string> args = {"convert", "--to", "ssa", "--out-dir", dir.File("out")};
  std::vector<std::string> expected;
  // Seven rounds give 7 SubRip sources, 6 SubViewer sources (none for i == 6) and 6 MicroDVD
  // sources, 19 in all. The `continue` at i == 3 skips only that round's MicroDVD file.
  for (int i = 0; i < 7; ++i) {
    args.push_back(dir.Write("srt" + std::to_string(i) + ".srt", SubRip(i)));
    expected.push_back("srt" + std::to_string(i) + ".ssa");
    if (i != 6) {
      args.push_back(dir.Write("sv" + std::to_string(i) + ".sub", SubViewer(i)));
      expected.push_back("sv" + std::to_string(i) + ".ssa");
    }
    if (i == 3) continue;
    args.push_back(dir.Write("mdvd" + std::to_string(i) + ".txt", MicroDvd(i)));
    expected.push_back("mdvd" + std::to_string(i) + ".ssa");
  }
  const std::string broken = dir.Write("broken.srt", "no subtitle here\r\n");
  // From index 5 the order is srt0, sv0, mdvd0, srt1, sv1, so index 9 puts the broken file just
  // before sv1.sub. That is why the broken source's box is expected to be followed directly by the
  // sv1.sub box.
  args.insert(args.begin() + 9, broken);
  // 5 options, 19 good sources and 1 broken one.
  ASSERT_EQ(args.size(), 25u);

  const Outcome first = Tivoran(args);
  // One failed job is enough to end the whole run with status 1, although the other 19 targets are
  // written.
  EXPECT_EQ(first.status, 1);
  EXPECT_EQ(first.out, "");
  // Each job's boxes, named, then the summary.
  EXPECT_TRUE(first.err.ends_with("19 done, 0 refused, 1 failed\nfailed: " + broken +
                                  ": No subtitle was found in " + broken +
                                  ". No target was written.\n"))
      << first.err;
  EXPECT_NE(first.err.find("file: " + broken + " -> " + dir.File("out/broken.ssa") +
                           "\nerror: No subtitle was found in " + broken +
                           ".\nNo target was written.\nfile: " + dir.File("sv1.sub") + " -> "),
            std::string::npos)
      << first.err;
  // The folder is listed after the run, so a target for broken.srt or a leftover temporary would
  // show up as an extra name.
  const std::map<std::string, std::string> written = Files(dir.File("out"));
  std::vector<std::string> names;
  for (const auto& [name, bytes] : written) {
    names.push_back(name);
    EXPECT_NE(bytes.find("Dialogue: "), std::string::npos) << name;
  }
  // expected was built in argument order; sorting it matches the name order that Files gives.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);  // no target for the broken source, no temporary left
  EXPECT_NE(written.at("mdvd0.ssa").find("MicroDVD 0"), std::string::npos);

  // Without -y every existing target is refused by name and keeps its bytes.
  const std::string mine = dir.Write("out/sv2.ssa", "my own edit");
  // The same arguments again, now with every target already present. sv2.ssa holds other bytes, so
  // a replacement of it would be seen.
  const Outcome again = Tivoran(args);
  EXPECT_EQ(again.status, 1);
  EXPECT_NE(again.err.find("0 done, 19 refused, 1 failed\n"), std::string::npos) << again.err;
  EXPECT_NE(again.err.find("refused: " + dir.File("sv2.sub") + ": " + mine +
                           " already exists; -y replaces it\n"),
            std::string::npos)
      << again.err;
  // Every target but sv2.ssa must still hold the bytes of the first run.
  std::map<std::string, std::string> kept = written;
  kept["sv2.ssa"] = "my own edit";
  EXPECT_EQ(Files(dir.File("out")), kept);

  // With -y they are replaced; two jobs at once write and tell what one at a
  // time wrote and told.
  args.insert(args.end(), {"-y", "-j", "1"});
  // -j 1 is appended last so that args.back() can later be switched to a count of 2 with nothing
  // else changed.
  const Outcome oneByOne = Tivoran(args);
  EXPECT_EQ(oneByOne.status, 1);
  // Replacing with -y brings back exactly the first run's targets, sv2.ssa included.
  EXPECT_EQ(Files(dir.File("out")), written);
  args.back() = "2";
  const Outcome replaced = Tivoran(args);
  EXPECT_EQ(replaced.status, 1);
  // The whole of standard error, boxes and summary, must match byte for byte between one job at a
  // time and two.
  EXPECT_EQ(replaced.err, oneByOne.err);
  EXPECT_EQ(Files(dir.File("out")), written);
}

TEST(Batch, AllDoneIsStatusZeroWithTargetsNamedByFormat) {
  TempDir dir;
  const std::string srt = dir.Write("a.srt", SubRip(1));
  const std::string sub = dir.Write("b.sub", SubViewer(2));
  const std::string bare = dir.Write("c", SubRip(3));
  // Each case runs the same three sources, and names lists the expected targets in the sorted
  // order that Files gives them. The extension follows the written format for adjust, while expand
  // keeps each source's own name, the bare c included.
  struct {
    std::vector<std::string> command;
    std::vector<std::string> names;
  } cases[] = {
      {{"adjust", "--by", "+0:00:01", "--to", "subrip"}, {"a.srt", "b.srt", "c.srt"}},
      {{"adjust", "--by", "+0:00:01", "--mdvd"}, {"a.sub", "b.sub", "c.sub"}},
      {{"expand", "--delay", "1"}, {"a.srt", "b.sub", "c"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.command[0] + " " + k.command.back());
    // A fresh output folder for each case keeps one case's targets out of the next case's listing.
    TempDir out;
    std::vector<std::string> args = k.command;
    args.insert(args.end(), {"--out-dir", out.path(), srt, sub, bare});
    const Outcome run = Tivoran(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.ends_with("\n3 done, 0 refused, 0 failed\n")) << run.err;
    // The source without an extension still gets its target under --out-dir.
    EXPECT_NE(run.err.find("file: " + bare + " -> " + out.File("c")), std::string::npos);
    std::vector<std::string> names;
    for (const auto& [name, bytes] : Files(out.path())) names.push_back(name);
    EXPECT_EQ(names, k.names);
  }
}

// Jobs side by side tell their boxes whole and named, in the order of their
// sources, as one job at a time does: here the long first job ends last.
TEST(Batch, EveryJobsBoxesAreToldWholeInTheOrderOfTheSources) {
  TempDir dir;
  std::string big;
  // 20000 copies of the two cues make the first source far larger, so with -j 2 the second job
  // finishes first.
  for (int i = 0; i < 20000; ++i) big += SubRip(i);
  const std::string first = dir.Write("first.srt", big);
  const std::string second =
      dir.Write("second.srt", SubRip(1) + "3\r\n00:00:09,000 --> 00:00:08,000\r\nBack\r\n\r\n");
  // The expected text is the same for both job counts except for the output folder: boxes come in
  // source order whichever job ends first.
  auto told = [&](const std::string& out) {
    return "file: " + first + " -> " + out + "/first.sub" +
           "\ninfo: Checking SubRip file integrity\ninfo: Job done.\n\n"
           "file: " +
           second + " -> " + out + "/second.sub" +
           "\ninfo: Checking SubRip file integrity\ninfo: Job done.\n"
           "1 subtitle ends before it starts: line 10.\n\n"
           "2 done, 0 refused, 0 failed\n";
  };
  for (const char* jobs : {"1", "2"}) {
    const std::string out = dir.File(std::string("out") + jobs);
    const Outcome run = Tivoran({"convert", "--to", "microdvd", "--fps", "25", "-j", jobs,
                                 "--out-dir", out, first, second});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, told(out)) << "-j " << jobs;
  }
}

TEST(Batch, NamesThatMeetAreRefusedBeforeAnythingRuns) {
  TempDir dir;
  const std::string a = dir.Write("a.sub", SubViewer(1));
  fs::create_directory(dir.File("more"));
  const std::string otherA = dir.Write("more/a.srt", SubRip(2));
  const std::string b = dir.Write("b.srt", SubRip(3));
  // The link points back at dir itself, so dir/link/b.srt is the same file as b.srt.
  fs::create_directory_symlink(dir.path(), dir.File("link"));
  struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"convert", "--to", "ssa", "--out-dir", dir.File("out"), a, b, otherA},
       " would both be written to "},
      {{"convert", "--to", "ssa", "--out-dir", dir.File("out"), a, a},
       " would both be written to "},
      // Its own source, even with -y, and through a link.
      {{"filter", "--out-dir", dir.path(), b, "-y"}, ", is the source "},
      {{"filter", "--out-dir", dir.File("link"), b}, ", is the source "},
  };
  // Every case must stop before any job runs, with status 1, the reason, and the closing line that
  // nothing was done.
  for (const auto& k : cases) {
    const Outcome run = Tivoran(k.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(k.says), std::string::npos) << run.err;
    EXPECT_TRUE(run.err.ends_with("error: nothing was done\n")) << run.err;
  }
  // No case may have created the output folder, and the filter cases must not have touched b.srt.
  EXPECT_FALSE(fs::exists(dir.File("out")));
  EXPECT_EQ(ReadFile(b), SubRip(3));
}

TEST(Batch, UsageErrors) {
  TempDir dir;
  const std::string a = dir.Write("a.sub", SubViewer(1));
  const std::string b = dir.Write("b.sub", SubViewer(2));
  const std::string out = dir.File("out");
  struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      // A TARGET named as before is no source.
      {{"convert", "--to", "srt", "--out-dir", out, a, dir.File("a.srt")}, "is no existing file"},
      {{"adjust", "--out-dir", out, a, "--auto", dir.File("part1.avi")}, "--auto"},
      {{"convert", "--to", "srt", "--out-dir", out, "-"}, "standard input"},
      {{"convert", "--to", "srt", a, b, dir.File("c.srt")}, "--out-dir"},
      {{"convert", "--to", "srt", "-j", "2", a, dir.File("a.srt")}, "--out-dir"},
      {{"convert", "--to", "srt", "--out-dir", out, "-j", "0", a}, "--jobs"},
      {{"convert", "--to", "srt", "--out-dir", "", a}, "--out-dir"},
      {{"adjust", a, "-", "-"}, "standard output"},
      {{"convert", "--to", "srt", a}, "TARGET is required"},
  };
  // Each usage error must end with status 2 and name the offending option or argument in standard
  // error.
  for (const auto& k : cases) {
    const Outcome run = Tivoran(k.args);
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find(k.says), std::string::npos) << run.err;
  }
  // No usage error may create the output folder.
  EXPECT_FALSE(fs::exists(out));
}

// The batch run on a terminal (standard input, output and error), typing
// `answer` at the first "[y/N]" prompt; gives all it wrote there.
struct TerminalRun {
  // status stays -1 if forkpty fails.
  int status = -1;
  std::string screen;
  // This is set once the prompt was seen and the answer typed.
  bool asked = false;
};
TerminalRun RunOnTerminal(const std::vector<std::string>& args, const std::string& answer) {
  // argv[0] is the built program's full path, since execv does no search of PATH.
  std::vector<std::string> all = {TIVORAN_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers point into the strings of `all`, which must live until execv; after the fork
  // the child has its own copy of them.
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  TerminalRun run;
  int terminal = -1;
  // The child gets a new pseudo-terminal as its standard input, output and error, and `terminal`
  // is the parent's end of it.
  const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, nullptr);
  if (pid == 0) {
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  // If the fork failed, the result keeps status -1 with asked false.
  if (pid < 0) return run;
  char buffer[4096];
  // The loop reads until read returns zero or fails, which ends it once the child's side is gone.
  // Everything read is kept in screen.
  for (ssize_t n; (n = ::read(terminal, buffer, sizeof buffer)) > 0;) {
    run.screen.append(buffer, static_cast<std::size_t>(n));
    // Only the first prompt is answered; any later prompt gets no input from here.
    if (!run.asked && run.screen.find("[y/N] ") != std::string::npos) {
      run.asked = true;
      const std::string typed = answer + "\n";
      // A failed write stops the reading, and the child is then only waited for.
      if (::write(terminal, typed.data(), typed.size()) < 0) break;
    }
  }
  ::close(terminal);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A death by signal is reported as 128 plus the signal number, as shells do.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

// A question within a batch: one job at a time asks at the terminal as a
// single run does; jobs side by side never ask, and it is answered No.
TEST(Batch, QuestionsAtATerminal) {
  TempDir dir;
  const std::string source = dir.Write("m.txt", MicroDvd(1));
  const std::string target = dir.File("out/m.srt");
  // --fps 10 is the rate whose question the failure message below quotes as out of normal range.
  const std::vector<std::string> args = {"convert", "--to",      "srt",           "--fps",
                                         "10",      "--out-dir", dir.File("out"), source};

  // One source and one job: the prompt appears at the terminal and is answered y.
  const TerminalRun one = RunOnTerminal(args, "y");
  EXPECT_TRUE(one.asked) << one.screen;
  EXPECT_EQ(one.status, 0) << one.screen;
  EXPECT_NE(one.screen.find("file: " + source + " -> " + target), std::string::npos);
  EXPECT_NE(one.screen.find("1 done, 0 refused, 0 failed"), std::string::npos) << one.screen;
  EXPECT_TRUE(fs::exists(target));
  // The target is removed so that its absence after the next run shows nothing was written.
  fs::remove(target);

  std::vector<std::string> side = args;
  // A second MicroDVD source and -j 2 make the jobs run side by side.
  side.insert(side.end(), {"-j", "2", dir.Write("n.txt", MicroDvd(2))});
  const TerminalRun two = RunOnTerminal(side, "y");
  // No prompt reaches the terminal. The question is answered No, m.txt's job fails, and the run
  // ends with status 1.
  EXPECT_FALSE(two.asked) << two.screen;
  EXPECT_EQ(two.status, 1);
  EXPECT_NE(two.screen.find("failed: " + source +
                            ": Source Frame rate out of normal range ! Do you want to continue ? "
                            "(answered No)"),
            std::string::npos)
      << two.screen;
  EXPECT_FALSE(fs::exists(target));
}

TEST(StandardStreams, DashReadsInputAndWritesOutputAsTheFileRoadDoes) {
  TempDir dir;
  TempDir temporaries;
  // Temporaries of every run below go to this folder, which is checked to be empty at the end.
  TemporaryFolderSet tmpdir(temporaries.path());
  const std::string source = dir.Write("in.sub", SubViewer(1));
  // The file-to-file run gives the reference bytes and messages for the runs that use "-".
  const Outcome file = Tivoran({"convert", "--to", "srt", source, dir.File("road.srt")});
  ASSERT_EQ(file.status, 0) << file.err;
  const std::string road = ReadFile(dir.File("road.srt"));
  ASSERT_NE(road, "");

  // With "-" for both source and target, standard output gets the target and standard error the
  // same boxes as the file run.
  const Outcome both = Tivoran({"convert", "--to", "srt", "-", "-"}, SubViewer(1));
  EXPECT_EQ(both.status, 0) << both.err;
  EXPECT_EQ(both.out, road);
  EXPECT_EQ(both.err, file.err);  // the boxes stay on standard error

  const Outcome out = Tivoran({"convert", "--to", "srt", source, "-"});
  EXPECT_EQ(out.status, 0) << out.err;
  EXPECT_EQ(out.out, road);

  const Outcome in = Tivoran({"convert", "--to", "srt", "-", dir.File("piped.srt")}, SubViewer(1));
  EXPECT_EQ(in.status, 0) << in.err;
  EXPECT_EQ(ReadFile(dir.File("piped.srt")), road);

  const Outcome times = Tivoran({"times", "-"}, SubViewer(1));
  EXPECT_EQ(times.out, "first reference time: 00:00:01.00\nlast reference time: 00:00:03.00\n");

  // A job that writes nothing leaves standard output empty.
  const Outcome broken = Tivoran({"convert", "--to", "srt", "-", "-"}, "no subtitle\r\n");
  EXPECT_EQ(broken.status, 1);
  EXPECT_EQ(broken.out, "");
  EXPECT_NE(broken.err.find("error: No subtitle was found in "), std::string::npos);

  // No run above, the failed one included, may leave a temporary.
  EXPECT_TRUE(fs::is_empty(temporaries.path()));
}

// A run that ends by a signal while it waits for standard input leaves no
// temporary behind, the folder of standard output's target included.
TEST(StandardStreams, SignalRemovesTheTemporaries) {
  TempDir temporaries;
  TemporaryFolderSet tmpdir(temporaries.path());
  // The test holds the write end open, so the program never sees the end of its input and keeps
  // waiting.
  int input[2];
  ASSERT_EQ(::pipe(input), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(input[0], 0);
    ::close(input[1]);
    ::execl(TIVORAN_BINARY, TIVORAN_BINARY, "convert", "--to", "srt", "-", "-", nullptr);
    ::_exit(127);
  }
  ::close(input[0]);
  // A whole source is written, yet without the end of input the run cannot finish.
  const std::string partial = SubViewer(1);
  ASSERT_EQ(::write(input[1], partial.data(), partial.size()),
            static_cast<ssize_t>(partial.size()));
  // The loop polls every 5 ms, for up to 30 s, until the program has made its two temporaries.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  auto count = [&] {
    return std::distance(fs::directory_iterator(temporaries.path()), fs::directory_iterator());
  };
  while (count() < 2 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(count(), 2) << "no input file and output folder made";
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(input[1]);
  // The program must end by SIGTERM itself rather than exit with a status, and must still have
  // removed both temporaries.
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_TRUE(fs::is_empty(temporaries.path()));
}

}  // namespace
}  // namespace tivoran
