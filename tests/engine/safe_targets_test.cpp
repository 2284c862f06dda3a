// Targets are replaced whole or not at all: a write, sync or rename that
// fails anywhere in a split job leaves both existing targets and the source
// byte for byte, and no temporary file behind.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "support/files.h"
#include "support/scripted_ui.h"
#include "window/main_window_logic.h"

namespace tivoran {
namespace {

using testing::CrLf;
using testing::ReadFile;
using testing::ScriptedUi;
using testing::TempDir;

// Fails the Nth call of one kind; the others go to the system.
struct Fault {
  static inline int writeAt = 0, fsyncAt = 0, renameAt = 0;
  static inline int writes = 0, fsyncs = 0, renames = 0;
  static long Write(int fd, const void* data, std::size_t size) {
    if (++writes == writeAt) {
      errno = ENOSPC;
      return -1;
    }
    return ::write(fd, data, size);
  }
  static int Fsync(int fd) {
    if (++fsyncs == fsyncAt) {
      errno = EIO;
      return -1;
    }
    return ::fsync(fd);
  }
  static int Rename(const char* from, const char* to) {
    if (++renames == renameAt) {
      errno = EACCES;
      return -1;
    }
    return ::rename(from, to);
  }
};

struct Injected {
  TargetSystemCalls saved = TargetCalls();
  Injected(int write, int fsync, int rename) {
    Fault::writeAt = write;
    Fault::fsyncAt = fsync;
    Fault::renameAt = rename;
    Fault::writes = Fault::fsyncs = Fault::renames = 0;
    TargetCalls() = {Fault::Write, Fault::Fsync, Fault::Rename};
  }
  ~Injected() { TargetCalls() = saved; }
};

// The window set to adjust source into target 1 as SubViewer, split into
// target 2 when one is named.
void AdjustToSubViewer(MainWindowLogic& form, const std::string& source, const std::string& t1,
                       const std::string& t2 = "") {
  Controls& c = form.controls();
  c.SelectOption(c.ShiftToSubViewerOption);
  form.ShiftToSubViewerClicked();
  if (!t2.empty()) {
    c.SplitCheck.Checked = true;
    form.SplitClicked();
    c.SecondTargetPathEdit.SetText(t2);
  }
  c.TargetPathEdit.SetText(t1);
  c.SourcePathEdit.SetText(source);
}

const std::string kSource =
    CrLf({"00:00:01.00,00:00:02.00", "One", "[CUT]", "00:00:05.00,00:00:06.00", "Two"});

TEST(SafeTargets, AFailureAnywhereLeavesEveryTargetAsItWas) {
  struct {
    const char* what;
    int write, fsync, rename;
    std::string error;
  } cases[] = {
      {"first write", 1, 0, 0, "cannot write"},
      {"second write", 2, 0, 0, "cannot write"},
      {"first sync", 0, 1, 0, "cannot write"},
      {"second sync", 0, 2, 0, "cannot write"},
      {"first rename", 0, 0, 1, "cannot replace"},
      {"second rename: the first target is put back", 0, 0, 2, "cannot replace"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    TempDir dir;
    const std::string source = dir.Write("source.sub", kSource);
    const std::string t1 = dir.Write("part1.sub", "old part 1");
    const std::string t2 = dir.Write("part2.sub", "old part 2");
    ScriptedUi ui;
    MainWindowLogic form(ui);
    AdjustToSubViewer(form, source, t1, t2);
    ui.boxes.clear();
    ui.answers = {Answer::Yes, Answer::Yes};  // replace both targets
    {
      Injected fault(k.write, k.fsync, k.rename);
      form.GoClicked();
    }
    ASSERT_EQ(ui.boxes.size(), 3u);  // two questions, then the failure alone
    EXPECT_EQ(ui.boxes[2].kind, BoxKind::Error);
    EXPECT_NE(ui.boxes[2].text.find(k.error), std::string::npos) << ui.boxes[2].text;
    EXPECT_EQ(ReadFile(t1), "old part 1");
    EXPECT_EQ(ReadFile(t2), "old part 2");
    EXPECT_EQ(ReadFile(source), kSource);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3);
  }
}

// A job with one target writes it while it runs: a failure on the way, or at
// the end, still leaves the old target and no temporary file.
TEST(SafeTargets, AStreamedTargetThatFailsLeavesTheOldOne) {
  std::string big;
  for (int i = 0; i < 20000; ++i) {
    const int s = 100 + i % 50;
    big += "00:" + std::to_string(10 + i / 3000) + ":" + std::to_string(s % 50 + 10) +
           ".00,00:59:59.00\r\nA subtitle of some length\r\n\r\n";
  }
  struct {
    const char* what;
    int write, fsync;
  } cases[] = {{"a write while the job runs", 1, 0}, {"the sync at the end", 0, 1}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    TempDir dir;
    const std::string source = dir.Write("source.sub", big);
    const std::string t1 = dir.Write("target.sub", "old target");
    ScriptedUi ui;
    MainWindowLogic form(ui);
    AdjustToSubViewer(form, source, t1);
    ui.boxes.clear();
    ui.answers = {Answer::Yes};  // replace the target
    {
      Injected fault(k.write, k.fsync, 0);
      form.GoClicked();
    }
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[1].kind, BoxKind::Error);
    EXPECT_NE(ui.boxes[1].text.find("cannot write"), std::string::npos) << ui.boxes[1].text;
    EXPECT_EQ(ReadFile(t1), "old target");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
  }
}

// The same job with nothing injected replaces both, keeping each target's
// permissions.
TEST(SafeTargets, ACommittedTargetKeepsItsPermissions) {
  TempDir dir;
  const std::string source = dir.Write("source.sub", kSource);
  const std::string t1 = dir.Write("part1.sub", "old part 1");
  namespace fs = std::filesystem;
  fs::permissions(t1, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  TargetFile target;
  target.Open(t1);
  target.Write("new");
  target.Commit();
  EXPECT_EQ(ReadFile(t1), "new");
  EXPECT_EQ(fs::status(t1).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 2);
}

}  // namespace
}  // namespace tivoran
