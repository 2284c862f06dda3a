// Hostile sources and unwritable targets through the whole window: every one
// ends in a clear box, nothing crashes, and the source is never changed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "formats/format_table.h"
#include "support/files.h"
#include "support/scripted_ui.h"
#include "window/main_window_logic.h"

namespace tivoran {
namespace {

using testing::CrLf;
using testing::ErrorBox;
using testing::InfoBox;
using testing::ReadFile;
using testing::RecordedBox;
using testing::ScriptedUi;
using testing::TempDir;

namespace fs = std::filesystem;

// A SubViewer source with a header, a [br] break inside a text and a [CUT] mark; it must keep its
// bytes through every job.
const std::string kSv = CrLf(
    {"[SUBTITLE]", "[COLF]&HFFFFFF,[STYLE]no,[SIZE]18,[FONT]Arial", "00:00:01.00,00:00:02.00",
     "Hello[br]there", "", "00:00:03.00,00:00:04.00", "[CUT]", "00:00:05.00,00:00:06.00", "Bye"});
// MicroDVD frames in braces, with | splitting the text of the first subtitle.
const std::string kMdvd = CrLf({"{25}{50}Hello|there", "{75}{100}Bye"});
const std::string kSrt = CrLf({"1", "00:00:01,000 --> 00:00:02,000", "Hello", "", "2",
                               "00:00:03,000 --> 00:00:04,000", "Bye"});

// Permissions do not stop the superuser, so the unreadable and read-only
// cases can only be shown by another user.
bool PermissionsApply() { return ::geteuid() != 0; }

// The delay expander is the job: it copies every line it reads.
struct DelayJob {
  ScriptedUi ui;
  // Members are initialised in declaration order, so ui must be declared before form, which takes
  // it by reference.
  MainWindowLogic form{ui};

  // Selecting the option and firing its click handler leaves the delay expander chosen before any
  // path is set.
  DelayJob() {
    Controls& c = form.controls();
    c.SelectOption(c.ExpandDelaysOption);
    form.ExpandDelaysClicked();
  }
  // Names the source (its inspection runs) and the target; gives the boxes
  // the inspection showed.
  std::vector<RecordedBox> Choose(const std::string& source, const std::string& target) {
    form.controls().TargetPathEdit.SetText(target);
    form.controls().SourcePathEdit.SetText(source);
    // A moved-from vector is valid but unspecified, so it is cleared to be sure later checks see
    // only the boxes that come after.
    std::vector<RecordedBox> shown = std::move(ui.boxes);
    ui.boxes.clear();
    return shown;
  }
};

TEST(BadInputs, Sources) {
  TempDir dir;
  // A short AVI-like header followed by generated bytes.
  std::string binary =
      "RIFF\x10\x00\x00\x00"
      "AVI LIST";
  // A fixed formula, so every run sees the same bytes; the mask keeps each value within a byte.
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7919 + i / 13) & 0xFF);

  // selection gives the boxes expected when the source is chosen, and job those expected at GO.
  // Both take the path because the messages quote it.
  struct Case {
    const char* what;
    std::function<std::string()> make;  // writes the source, gives its path
    std::vector<Answer> answers;        // for questions of the inspection
    std::function<std::vector<RecordedBox>(const std::string&)> selection;
    std::function<std::vector<RecordedBox>(const std::string&)> job;
    bool targetWritten;
  };
  const auto none = [](const std::string&) { return std::vector<RecordedBox>{}; };
  const auto done = [](const std::string&) { return std::vector{InfoBox("Job done.")}; };
  // 257 MiB matches the size given to the huge source below, one MiB over the limit.
  const auto tooLarge = [](const std::string& path) {
    return std::vector{ErrorBox("\"" + path +
                                "\" is too large to be a subtitle file (257 MiB; the limit is "
                                "256 MiB)")};
  };
  const auto noSubtitle = [](const std::string& path) {
    return std::vector{
        ErrorBox("No subtitle was found in " + path + ".\r\nNo target was written.")};
  };
  std::vector<Case> cases = {
      {"a folder",
       [&] {
         // The folder carries a subtitle extension, so the name alone does not reveal it.
         fs::create_directory(dir.File("folder.sub"));
         return dir.File("folder.sub");
       },
       {},
       none,
       [](const std::string& path) {
         return std::vector{ErrorBox("\"" + path + "\" is a folder, not a subtitle file")};
       },
       false},
      {"an empty file", [&] { return dir.Write("empty.sub", ""); }, {}, none, noSubtitle, false},
      {"binary bytes (a video chosen by mistake)",
       [&] { return dir.Write("video.avi", binary); },
       {},
       none,
       [](const std::string&) {
         return std::vector{
             ErrorBox("Unknown source file !\r\nThe source is binary data, not text.\r\nTivoran "
                      "reads " +
                      std::string(ReadFormatNames()) + " files.")};
       },
       false},
      {"NUL and other control bytes",
       [&] {
         // The literal is split so that the \0 cannot absorb the following digits as an octal
         // escape. The length of 36 is given because the constructor would otherwise stop at the
         // first NUL: 13 bytes come from the first piece and 23 from the second.
         return dir.Write("nul.sub", std::string("00:00:01.00,\0"
                                                 "00:00:02.00\r\n\0\0\r\nHi\0!\r\n",
                                                 36));
       },
       {},
       none,
       done,
       true},
      // Far longer than a read buffer and than any subtitle line.
      {"one line of 4 MB",
       [&] { return dir.Write("long.sub", std::string(4 << 20, 'a')); },
       {},
       none,
       noSubtitle,
       false},
      {"larger than the size limit",
       [&] {
         std::string path = dir.Write("huge.sub", "");
         // 257ULL << 20 is 269,484,032 bytes, filled with zeros by the resize.
         fs::resize_file(path, 257ULL << 20);  // sparse: costs no disk
         return path;
       },
       {},
       none,  // told once, at GO
       tooLarge,
       false},
  };
  // These cases are only added when not running as the superuser.
  if (PermissionsApply()) {
    cases.push_back({"unreadable",
                     [&] {
                       std::string path = dir.Write("locked.sub", kSv);
                       ::chmod(path.c_str(), 0);
                       return path;
                     },
                     {},
                     none,
                     [](const std::string& path) {
                       return std::vector{
                           ErrorBox("I/O error: cannot open \"" + path + "\": Permission denied")};
                     },
                     false});
  }

  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const std::string source = k.make();
    const std::string target = dir.File("target.sub");
    // The target is removed first, so that fs::exists after GO reflects this case alone.
    fs::remove(target);
    const bool isFile = fs::is_regular_file(source);
    // A folder counts as size 0 and gets no content snapshot.
    const auto size = isFile ? fs::file_size(source) : 0;
    // 1u << 28 is 268,435,456 bytes (256 MiB). The 257 MiB source is above it, so only its size is
    // compared and it is never read into memory.
    const std::string before = isFile && size < (1u << 28) ? ReadFile(source) : std::string();

    DelayJob run;
    run.ui.answers.assign(k.answers.begin(), k.answers.end());
    // The answers are queued before Choose because the inspection runs when the source is set.
    EXPECT_EQ(run.Choose(source, target), k.selection(source));
    run.form.GoClicked();
    EXPECT_EQ(run.ui.boxes, k.job(source));
    EXPECT_EQ(fs::exists(target), k.targetWritten);
    // The button is enabled again whatever way the job ended.
    EXPECT_TRUE(run.form.controls().FindFirstTimeButton.Enabled);
    if (isFile) {
      EXPECT_EQ(fs::file_size(source), size);
      if (size < (1u << 28)) {
        EXPECT_TRUE(ReadFile(source) == before);
      }
    }
    if (k.targetWritten) {
      const std::string out = ReadFile(target);
      // Since every line read is copied, the target may exceed the source by at most two bytes.
      EXPECT_LE(out.size(), before.size() + 2);
    }
    fs::remove(source);
  }
}

TEST(BadInputs, ControlBytesAreDroppedLikeTheCleanText) {
  TempDir dir;
  const std::string clean = dir.Write("clean.sub", kSv);
  std::string dirty = kSv;
  // The offsets are inserted in descending order, so each lands where that offset lies in kSv.
  // Each insertion puts a NUL, a \x01 and a tab there.
  for (std::size_t at : {40u, 20u, 3u}) dirty.insert(at, std::string("\0\x01\t", 3));
  const std::string noisy = dir.Write("noisy.sub", dirty);

  std::string out[2];
  int i = 0;
  for (const std::string& source : {clean, noisy}) {
    DelayJob run;
    run.Choose(source, dir.File("out" + std::to_string(i) + ".sub"));
    run.form.GoClicked();
    EXPECT_EQ(run.ui.boxes, std::vector{InfoBox("Job done.")});
    out[i] = ReadFile(dir.File("out" + std::to_string(i) + ".sub"));
    ++i;
  }
  // This guards against two empty outputs passing the equality below.
  EXPECT_FALSE(out[0].empty());
  // Equal outputs mean all three inserted bytes, the tab included, were dropped.
  EXPECT_EQ(out[1], out[0]);
}

TEST(BadInputs, Targets) {
  TempDir dir;
  const std::string source = dir.Write("source.sub", kSv);
  fs::create_directory(dir.File("folder.sub"));

  struct Case {
    const char* what;
    std::string target;
    std::vector<Answer> answers;
    std::vector<RecordedBox> boxes;
  };
  std::vector<Case> cases = {
      {"in a missing folder",
       dir.File("missing/target.sub"),
       {},
       {ErrorBox("File name error !\r\nI/O error: cannot create \"" +
                 dir.File("missing/target.sub") + "\": No such file or directory")}},
      {"a folder",
       dir.File("folder.sub"),
       {},
       {ErrorBox("File name error !\r\nI/O error: cannot create \"" + dir.File("folder.sub") +
                 "\": Is a directory")}},
      {"a device",
       "/dev/full",
       {},
       {ErrorBox("File name error !\r\nI/O error: cannot create \"/dev/full\": it is not a "
                 "regular file")}},
      {"the source itself", source, {}, {ErrorBox("Source and Target files must be different !")}},
      {"the source under another spelling",
       dir.File("./source.sub"),
       {},
       {ErrorBox("Source and Target files must be different !")}},
  };
  if (PermissionsApply()) {
    const std::string locked = dir.Write("locked.sub", "keep");
    ::chmod(locked.c_str(), 0444);
    cases.push_back({"read-only",
                     locked,
                     {Answer::Yes},
                     {ErrorBox("File name error !\r\nI/O error: cannot write \"" + locked +
                               "\": Permission denied")}});
  }

  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    DelayJob run;
    run.Choose(source, k.target);
    // Here the answers are queued after Choose, so the inspection cannot consume them.
    run.ui.answers.assign(k.answers.begin(), k.answers.end());
    run.form.GoClicked();
    EXPECT_EQ(run.ui.boxes, k.boxes);
    EXPECT_TRUE(run.ui.answers.empty());
    EXPECT_EQ(ReadFile(source), kSv);
  }
  if (PermissionsApply()) {
    // The read-only target kept its text.
    EXPECT_EQ(ReadFile(dir.File("locked.sub")), "keep");
  }
}

TEST(BadInputs, Target2NamingTheSourceIsRefused) {
  TempDir dir;
  const std::string source = dir.Write("source.sub", kSv);
  ScriptedUi ui;
  MainWindowLogic form(ui);
  Controls& c = form.controls();
  c.SelectOption(c.ShiftToSubViewerOption);
  form.ShiftToSubViewerClicked();
  // Setting the box and then calling the handler mirrors a user's click.
  c.SplitCheck.Checked = true;
  form.SplitClicked();
  c.TargetPathEdit.SetText(dir.File("part1.sub"));
  // Only the second target names the source. The refusal comes before the first target is created.
  c.SecondTargetPathEdit.SetText(source);
  c.SourcePathEdit.SetText(source);
  form.GoClicked();
  EXPECT_EQ(ui.boxes, std::vector{ErrorBox("Source and Target files must be different !")});
  EXPECT_EQ(ReadFile(source), kSv);
  EXPECT_FALSE(fs::exists(dir.File("part1.sub")));
}

// Every option, on each format of source: whatever the job does or refuses,
// the source keeps its bytes.
TEST(BadInputs, NoJobChangesItsSource) {
  // radio points to the option control to select, and click to its handler. ConvertToBox is a
  // substring to look for in the converter list, or nullptr for the jobs that do not convert.
  struct Option {
    const char* name;
    Control Controls::*radio;
    void (MainWindowLogic::*click)();
    bool split;
    const char* ConvertToBox;
  };
  const std::vector<Option> options = {
      {"adjust SubViewer", &Controls::ShiftToSubViewerOption,
       &MainWindowLogic::ShiftToSubViewerClicked, false, nullptr},
      {"adjust MicroDVD", &Controls::ShiftToMicroDvdOption,
       &MainWindowLogic::ShiftToMicroDvdClicked, false, nullptr},
      {"split SubViewer", &Controls::ShiftToSubViewerOption,
       &MainWindowLogic::ShiftToSubViewerClicked, true, nullptr},
      {"split MicroDVD", &Controls::ShiftToMicroDvdOption, &MainWindowLogic::ShiftToMicroDvdClicked,
       true, nullptr},
      {"to SubViewer", &Controls::ConvertOption, &MainWindowLogic::ConvertClicked, false,
       "SubViewer 2.0"},
      {"to MicroDVD", &Controls::ConvertOption, &MainWindowLogic::ConvertClicked, false,
       "MicroDVD"},
      {"to SubRip", &Controls::ConvertOption, &MainWindowLogic::ConvertClicked, false, "SubRip"},
      {"to SSA", &Controls::ConvertOption, &MainWindowLogic::ConvertClicked, false, "SSA"},
      {"frame rate", &Controls::FrameRateOption, &MainWindowLogic::FrameRateClicked, false,
       nullptr},
      {"delay expander", &Controls::ExpandDelaysOption, &MainWindowLogic::ExpandDelaysClicked,
       false, nullptr},
      {"filter", &Controls::FilterOption, &MainWindowLogic::FilterClicked, false, nullptr},
  };
  TempDir dir;
  for (const auto& [format, text] : std::vector<std::pair<const char*, std::string>>{
           {"sub", kSv}, {"txt", kMdvd}, {"srt", kSrt}}) {
    const std::string source = dir.Write(std::string("source.") + format, text);
    for (const Option& o : options) {
      SCOPED_TRACE(std::string(o.name) + " on ." + format);
      ScriptedUi ui;
      MainWindowLogic form(ui);
      Controls& c = form.controls();
      c.SplitCheck.Checked = o.split;
      form.SplitClicked();
      // The pointer to member picks this option's control out of c.
      c.SelectOption(c.*o.radio);
      (form.*o.click)();
      if (o.ConvertToBox) {
        // Every item containing the substring is set in turn, so the last match is the one that
        // stays.
        for (const std::string& item : c.ConvertToBox.Items) {
          if (item.find(o.ConvertToBox) != std::string::npos) c.ConvertToBox.SetText(item);
        }
      }
      // The targets are removed, so each option starts with neither file present.
      fs::remove(dir.File("t1"));
      fs::remove(dir.File("t2"));
      c.TargetPathEdit.SetText(dir.File("t1"));
      c.SecondTargetPathEdit.SetText(dir.File("t2"));
      c.SourcePathEdit.SetText(source);
      // Every question is answered No: no confirmation of each detection,
      // no overwriting; input boxes keep their defaults.
      ui.answers.assign(16, Answer::No);
      ui.inputs.assign(16, std::nullopt);
      form.GoClicked();
      // Every option on every format ends with at least one box.
      EXPECT_FALSE(ui.boxes.empty());
      EXPECT_EQ(ReadFile(source), text);
    }
  }
}

}  // namespace
}  // namespace tivoran
