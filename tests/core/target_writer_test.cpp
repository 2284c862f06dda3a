#include "core/target_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/lines.h"
#include "core/text_encoding.h"
#include "engine/run_job.h"
#include "formats/subviewer.h"
#include "platform/failure.h"
#include "support/engine_run.h"
#include "support/files.h"
#include "support/scripted_ui.h"

namespace tivoran {
namespace {

using testing::CrLf;
using testing::EngineRun;
using testing::ErrorBox;
using testing::ReadFile;
using testing::ScriptedUi;
using testing::TempDir;

struct Writer : ::testing::Test {
  ScriptedUi ui;
  EngineRun cx{ui};
  TempDir dir;
  std::string t1 = dir.File("t1.sub");
  std::string t2 = dir.File("t2.sub");
  Writer() {
    cx.state.out.path = t1;
    cx.state.out.secondPath = t2;
  }
  void Out(std::initializer_list<std::string_view> entries) {
    for (auto e : entries) SaveLine(cx.state, e);
  }
  void Split(bool sv) {
    cx.job.operation = Operation::Shift;
    cx.job.shiftTo = sv ? SubtitleFormat::SubViewer : SubtitleFormat::MicroDvd;
    cx.job.split = true;
    // What the job's run sets before a SubViewer split is written.
    cx.state.out.secondHeader = sv ? SubViewerHeader() : std::string();
  }
};

TEST_F(Writer, SingleRoadDropsTextlessTailAndTheLastLineEnd) {
  Out({"00:00:01.00,00:00:02.00\r\nHello\r\n\r\n", "{1}{2}\r\n", "\r\n", "- .\r\n"});
  CommitTargets(cx);
  EXPECT_EQ(ReadFile(t1), "00:00:01.00,00:00:02.00\r\nHello");
  EXPECT_EQ(cx.state.out.count, 1);
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(Writer, EmptyOutputCreatesAnEmptyTarget) {
  CommitTargets(cx);
  EXPECT_TRUE(std::filesystem::exists(t1));
  EXPECT_EQ(ReadFile(t1), "");
}

TEST_F(Writer, SplitWithoutCutWritesEverythingToTarget2WithTheHeader) {
  Split(true);
  Out({"a\r\n", "b\r\n"});
  CommitTargets(cx);
  EXPECT_EQ(ReadFile(t1), "");
  EXPECT_EQ(ReadFile(t2), SubViewerHeader() + "a\r\nb");
}

TEST_F(Writer, SplitRoadComposesBothTargets) {
  Split(false);  // MicroDVD: no header in target 2
  Out({"{1}{2}one\r\n", "{3}{4}two\r\n", "{5}{6}\r\n"});
  cx.state.out.cutIndex = 3;  // the text-less entry at the cut moves to target 2
  Out({"{7}{8}three\r\n", "{9}{9}\r\n"});
  cx.state.inOverlap = true;
  SaveTempLine(cx.state, "{0}{1}overlap\r\n");
  SaveTempLine(cx.state, "\r\n");
  CommitTargets(cx);
  EXPECT_EQ(ReadFile(t1), "{1}{2}one\r\n{3}{4}two");
  EXPECT_EQ(ReadFile(t2), "{0}{1}overlap\r\n{5}{6}\r\n{7}{8}three");
}

TEST_F(Writer, SetAsideLinesEndTarget2WithoutALineEnd) {
  Split(true);
  Out({"a\r\n"});
  cx.state.out.cutIndex = 1;
  cx.state.inOverlap = true;
  SaveTempLine(cx.state, "b\r\n\r\n");
  CommitTargets(cx);
  EXPECT_EQ(ReadFile(t1), "a");
  EXPECT_EQ(ReadFile(t2), SubViewerHeader() + "b");
}

TEST_F(Writer, AHeaderOnlyTarget2KeepsTheHeaderLineEnd) {
  Split(true);
  Out({"a\r\n"});
  cx.state.out.cutIndex = 1;
  CommitTargets(cx);
  EXPECT_EQ(ReadFile(t2), SubViewerHeader());
}

TEST_F(Writer, SplitBoxIgnoredForOtherOptions) {
  cx.job.split = true;
  cx.job.operation = Operation::Convert;
  Out({"a\r\n"});
  CommitTargets(cx);
  EXPECT_EQ(ReadFile(t1), "a");
  EXPECT_FALSE(std::filesystem::exists(t2));
}

TEST_F(Writer, ByteOrderMarkOfTheSourceStartsEveryTarget) {
  Split(true);
  cx.state.source.bom = true;
  Out({"a\r\n", "b\r\n"});
  cx.state.out.cutIndex = 1;
  CommitTargets(cx);
  EXPECT_EQ(ReadFile(t1),
            "\xEF\xBB\xBF"
            "a");
  EXPECT_EQ(ReadFile(t2), "\xEF\xBB\xBF" + SubViewerHeader() + "b");
}

// A wide target's entries are encoded together where they lie back to
// back: an entry that ends inside a character, or in bytes that are no
// text, must still be encoded as it stands, not with the next one's bytes.
TEST_F(Writer, AWideTargetHasTheBytesOfItsEntriesEncodedOneByOne) {
  cx.state.source.encoding = TextEncoding::Utf16Le;
  // Entries that end inside a character, with one of two or three bytes,
  // with one after bytes that are no text, and that begin with such bytes.
  const std::string entries[] = {"1\r\n",         "x\xC3",        "\xA9y\r\n",   "\xE2\x82",
                                 "\xACz\r\n",     "d\xC3\xA9j\xC3\xA0", "\x80\xA9 a",   "\xE2\x82\xC3\xA9",
                                 "\xA9\xE2\x80\x94", "\xBF\xF0\x9F",   "", "\x98\x80", "last"};
  std::string expected;
  for (const std::string& entry : entries) {
    SaveLine(cx.state, entry);
    expected += EncodeFromUtf8(entry, TextEncoding::Utf16Le);
  }
  CommitTargets(cx);
  EXPECT_EQ(ReadFile(t1), expected);
}

// A target that cannot be written ends the job before either target is
// replaced: an existing target 2 keeps its bytes.
TEST_F(Writer, TargetThatCannotBeCreatedChangesNoTarget) {
  Split(true);
  Out({"a\r\n"});
  dir.Write("t2.sub", "old 2");
  cx.state.out.path = dir.File("missing/t1.sub");
  try {
    CommitTargets(cx);
    ADD_FAILURE() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(std::string(failure.what()), "File name error !\r\nI/O error: cannot create \"" +
                                               cx.state.out.path + "\": No such file or directory");
  }
  EXPECT_EQ(ReadFile(t2), "old 2");

  cx.job.split = false;
  cx.state.out.path = dir.path();  // a folder
  EXPECT_THROW(CommitTargets(cx), Failure);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// A job with one target writes it as it goes: what reaches the disk is what
// the target would hold had it been written whole at the end, started by
// the byte-order mark and the rate line.
TEST_F(Writer, AStreamedTargetHasTheBytesOfOneWrittenWhole) {
  std::vector<std::string> entries;
  for (int i = 0; i < 30000; ++i) {
    entries.push_back("{" + std::to_string(i) + "}{" + std::to_string(i + 1) + "}Subtitle " +
                      std::to_string(i) + "\r\n");
    if (i % 1000 == 0) entries.push_back("\r\n");  // no text: held until text follows
  }
  entries.push_back("{1}{2}\r\n");  // a tail without text is dropped
  entries.push_back("\r\n");
  auto write = [&](bool stream, const std::string& path) {
    ScriptedUi quiet;
    EngineRun job(quiet);
    job.state.out.path = path;
    job.state.source.bom = true;
    if (stream) StreamTarget(job.state, "{1}{1}25\r\n");
    for (const std::string& e : entries) SaveLine(job.state, e);
    const bool early = job.state.out.written > 0;
    EXPECT_FALSE(std::filesystem::exists(path));  // only its temporary so far
    CommitTargets(job);
    return early;
  };
  EXPECT_FALSE(write(false, t1));
  EXPECT_TRUE(write(true, t2));
  const std::string whole = ReadFile(t1);
  EXPECT_EQ(whole.substr(whole.size() - 14), "Subtitle 29999");  // no line end, no tail
  EXPECT_EQ(ReadFile(t2), "\xEF\xBB\xBF{1}{1}25\r\n" + whole.substr(3));
}

// A split writes target 1 as it goes, up to its cut: both targets get the
// bytes they would have had written whole, target 1 started by the rate
// line, and nothing after the cut reaches target 1.
TEST_F(Writer, AStreamedSplitHasTheBytesOfOneWrittenWhole) {
  auto entry = [](int i) {
    return "{" + std::to_string(i) + "}{" + std::to_string(i + 1) + "}Subtitle " +
           std::to_string(i) + "\r\n";
  };
  auto write = [&](bool stream, const std::string& path1, const std::string& path2) {
    ScriptedUi quiet;
    EngineRun job(quiet);
    job.job.operation = Operation::Shift;
    job.job.shiftTo = SubtitleFormat::MicroDvd;
    job.job.split = true;
    job.state.out.path = path1;
    job.state.out.secondPath = path2;
    job.state.source.bom = true;
    if (stream) StreamTarget(job.state, "{1}{1}25\r\n", true);
    for (int i = 0; i < 20000; ++i) SaveLine(job.state, entry(i));
    SaveLine(job.state, "\r\n");  // no text at the cut: moves to target 2
    job.state.cutMet = true;
    job.state.out.cutIndex = job.state.out.count;
    job.state.inOverlap = true;
    SaveTempLine(job.state, "{0}{1}overlap\r\n");
    for (int i = 20000; i < 40000; ++i) SaveLine(job.state, entry(i));
    const bool early = job.state.out.written > 0;
    CommitTargets(job);
    return early;
  };
  const std::string w1 = dir.File("w1.sub");
  const std::string w2 = dir.File("w2.sub");
  EXPECT_FALSE(write(false, w1, w2));
  EXPECT_TRUE(write(true, t1, t2));
  const std::string whole1 = ReadFile(w1);
  EXPECT_EQ(whole1.substr(whole1.size() - 14), "Subtitle 19999");
  EXPECT_EQ(ReadFile(t1), "\xEF\xBB\xBF{1}{1}25\r\n" + whole1.substr(3));
  const std::string whole2 = ReadFile(w2);
  EXPECT_TRUE(whole2.starts_with("\xEF\xBB\xBF{0}{1}overlap\r\n\r\n{20000}"));
  EXPECT_EQ(ReadFile(t2), whole2);
}

}  // namespace
}  // namespace tivoran
