// What a killed run leaves beside a target, and what messages may quote.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/files.h"
#include "support/files.h"
#include "support/scripted_ui.h"

namespace tivoran {
namespace {

using testing::ReadFile;
using testing::TempDir;

std::vector<std::string> Names(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The id of a process that has ended and been reaped.
pid_t GonePid() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

// The next job that writes a target removes the temporaries that a killed
// run left beside it; those of a live process, of another target and files
// that merely look alike stay.
TEST(TargetFile, RemovesTheTemporariesOfAKilledRun) {
  TempDir dir;
  const std::string gone = std::to_string(GonePid());
  const std::string alive = std::to_string(::getppid());
  const std::vector<std::string> stale = {".out.sub.tivoran-" + gone + "-a1B2c3",
                                          ".out.sub.tivoran-" + gone + "-old-Zz9yY8"};
  const std::vector<std::string> kept = {
      ".out.sub.tivoran-" + alive + "-a1B2c3",  // being written by a live process
      ".other.sub.tivoran-" + gone + "-a1B2c3",  // another target's
      ".out.sub.tivoran-" + gone + "-notes.txt",  // not a temporary's name
      ".out.sub.backup",
      "out.sub",
  };
  for (const auto& name : stale) dir.Write(name, "partial");
  for (const auto& name : kept) dir.Write(name, "keep");
  std::filesystem::create_directory(dir.File(".out.sub.tivoran-" + gone + "-folder"));

  WriteWholeFile(dir.File("out.sub"), "new");

  std::vector<std::string> expected = kept;
  expected.push_back(".out.sub.tivoran-" + gone + "-folder");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(dir), expected);
  EXPECT_EQ(ReadFile(dir.File("out.sub")), "new");
}

// The temporary's name tells the process writing it.
TEST(TargetFile, TemporaryNamesItsProcess) {
  TempDir dir;
  TargetFile target;
  target.Open(dir.File("out.sub"));
  const std::vector<std::string> names = Names(dir);
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].rfind(".out.sub.tivoran-" + std::to_string(::getpid()) + "-", 0), 0u)
      << names[0];
}

// A message never carries a raw control byte, whichever way it is shown.
TEST(Messages, ControlBytesAreEscaped) {
  const std::string raw = std::string("'55") + '\0' + '\0' + "\x1b[2J' tab\there\r\nnext\x7f";
  const std::string shown = "'55\\x00\\x00\\x1B[2J' tab\there\r\nnext\\x7F";
  EXPECT_EQ(Failure(raw).what(), shown);
  testing::ScriptedUi ui;
  ui.answers = {Answer::Yes};
  ShowError(ui, raw);
  AskYesNo(ui, BoxKind::Confirmation, raw);
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[0].text, shown);
  EXPECT_EQ(ui.boxes[1].text, shown);
}

}  // namespace
}  // namespace tivoran
