// Any bytes as a source file, run through the main window by a user who
// answers every question from the input: the first bytes choose the option
// and the window's settings, the rest is the source. Whatever happens must
// end in boxes, never in a crash, a hang or undefined behaviour, and no job
// may change its source.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "window/main_window_logic.h"

namespace {

using namespace tivoran;

// Reads the settings bytes; past the end every byte is 0.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  // Past the end every read gives 0, so a short input picks the first entry of each table.
  std::uint8_t Next() { return pos_ < size_ ? data_[pos_++] : 0; }
  template <std::size_t N>
  const char* Pick(const char* const (&table)[N]) {
    // For example byte 200 with the 13 rates gives 200 % 13 = 5, the entry "50".
    return table[Next() % N];
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// The tables mix usual values with empty, negative, huge and malformed text.
const char* const kRates[] = {"25.000", "23.976", "29.970", "30", "5",     "50",    "4.99",
                              "0",      "-25",    "abc",    "",   "1e308", "25,000"};
const char* const kFields[] = {"0", "00", "1", "59", "99", "4", "5", "007", "", "x", "-1", "60"};
const char* const kCoefs[] = {"1",           "0",           "-1",          "1.5",
                              "1e9",         "00:01:00.00", "99:99:99.99", "abc",
                              "00:00:00.00", "23:59:59.99", "1:30:00.00",  ""};
const char* const kDelays[] = {"0", "1", "2.5", "-3", "1e9", "x", "", "0.01"};
const char* const kInputs[] = {"00:00:01.00,00:00:02.00", "", "x", "99:99:99.99,99:99:99.99",
                               "00:00:00.00,00:00:00.00"};

// The user: every answer comes from the input, and after a fixed number of
// questions every further one is declined, so no dialogue can go on forever.
class FuzzUi : public Ui {
 public:
  FuzzUi(std::uint32_t answers, int stopAfter) : answers_(answers), stopAfter_(stopAfter) {}
  MainWindowLogic* form = nullptr;

  Answer Box(BoxKind, Buttons buttons, const std::string&, const std::string&) override {
    if (buttons == Buttons::Ok) return Answer::Ok;
    // Question k (1 to 32) takes bit k % 32 of answers_, so the 32nd uses bit 0; from the 33rd on,
    // every Yes/No or OK/Cancel question is declined.
    const bool yes = ++asked_ <= 32 && (answers_ >> (asked_ % 32) & 1u);
    if (buttons == Buttons::YesNo) return yes ? Answer::Yes : Answer::No;
    // Any other button set answers Ok for yes and Cancel otherwise.
    return yes ? Answer::Ok : Answer::Cancel;
  }
  std::string InputBox(const std::string&, const std::string&,
                       const std::string& defaultText) override {
    // Input boxes share the question count with Box, so after 32 questions of either kind the
    // default text is returned.
    if (++asked_ > 32) return defaultText;
    // For example answers_ = 0xA0 at the third question gives 0xA0 >> 3 = 20, and 20 % 5 = 0, the
    // first input.
    return kInputs[(answers_ >> (asked_ % 29)) % std::size(kInputs)];
  }
  std::optional<std::string> OpenDialog(const FileDialogSpec&) override { return std::nullopt; }
  std::optional<std::string> SaveDialog(const FileDialogSpec&) override { return std::nullopt; }
  void ProcessMessages() override {
    // StopClicked is pressed once, on the stopAfter-th call; 0 never stops, and nothing happens
    // before form is set.
    if (stopAfter_ > 0 && --stopAfter_ == 0 && form) form->StopClicked();
  }
  void Pause(int) override {}
  void OpenInEditor(const std::string&) override {}

 private:
  std::uint32_t answers_;
  int stopAfter_;
  int asked_ = 0;
};

const std::string& Folder() {
  // One temporary folder per process, made on the first call; a failing mkdtemp aborts.
  static const std::string folder = [] {
    char name[] = "/tmp/tivoran-fuzz-XXXXXX";
    if (!::mkdtemp(name)) std::abort();
    return std::string(name);
  }();
  return folder;
}

void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "window fuzz: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kSettings = 16;
  // The first 16 bytes are settings and the rest is the source; with fewer than 16 bytes all are
  // settings and the source is empty.
  Bytes settings(data, size < kSettings ? size : kSettings);
  const std::string_view text(
      reinterpret_cast<const char*>(data) + (size < kSettings ? size : kSettings),
      size < kSettings ? 0 : size - kSettings);

  const std::string& dir = Folder();
  const std::string source = dir + "/source.sub";
  const std::string target1 = dir + "/target1.sub";
  const std::string target2 = dir + "/target2.sub";
  std::error_code ignored;
  // Files left by the previous input are removed, errors ignored, so only the new source is there.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ignored)) {
    std::filesystem::remove(entry.path(), ignored);
  }
  WriteWholeFile(source, text);

  const std::uint8_t option = settings.Next();
  const std::uint8_t flags = settings.Next();
  // Three bytes are shifted in, so the top 8 bits of answers stay 0 and questions 24 to 31 are
  // always declined.
  std::uint32_t answers = settings.Next();
  answers = answers << 8 | settings.Next();
  answers = answers << 8 | settings.Next();
  const bool stops = settings.Next() % 8 == 0;
  // The stop byte is read even when stopping is off, so the later picks always read the same
  // positions; stopAfter then lies in 1 to 256.
  const int stopAfter = stops ? settings.Next() + 1 : (settings.Next(), 0);

  FuzzUi ui(answers, stopAfter);
  MainWindowLogic form(ui);
  Controls& c = form.controls();

  Control* options[] = {&c.ShiftToSubViewerOption, &c.ShiftToMicroDvdOption, &c.ConvertOption,
                        &c.FrameRateOption,        &c.ExpandDelaysOption,    &c.FilterOption};
  void (MainWindowLogic::*clicks[])() = {
      &MainWindowLogic::ShiftToSubViewerClicked, &MainWindowLogic::ShiftToMicroDvdClicked,
      &MainWindowLogic::ConvertClicked,          &MainWindowLogic::FrameRateClicked,
      &MainWindowLogic::ExpandDelaysClicked,     &MainWindowLogic::FilterClicked};
  // option % 6 picks the option and option / 6 the ConvertToBox item below.
  const int chosen = option % 6;
  c.SplitCheck.Checked = flags & 1;
  form.SplitClicked();
  c.SelectOption(*options[chosen]);
  (form.*clicks[chosen])();
  c.ConvertToBox.SetText(c.ConvertToBox.Items[(option / 6) % c.ConvertToBox.Items.size()]);
  c.SourceRateBox.SetText(settings.Pick(kRates));
  c.TargetRateBox.SetText(settings.Pick(kRates));
  if (flags & 2) c.SignBox.SetText("-");
  c.HoursEdit.SetText(settings.Pick(kFields));
  c.MinutesEdit.SetText(settings.Pick(kFields));
  c.SecondsEdit.SetText(settings.Pick(kFields));
  c.HundredthsEdit.SetText(settings.Pick(kFields));
  c.TargetPathEdit.SetText(target1);
  c.SecondTargetPathEdit.SetText(target2);
  // Set before the source is named, so a stop can also land during the inspection that SetText
  // starts.
  ui.form = &form;
  c.SourcePathEdit.SetText(source);  // the source is inspected here
  c.UseCheck.Checked = flags & 4;
  form.UseClicked();
  // Bit 3 of flags chooses the first or second UseBox item; bit 4 below decides whether the first
  // time is searched.
  c.UseBox.SetText(c.UseBox.Items[(flags >> 3) & 1]);
  c.CoefficientEdit.SetText(settings.Pick(kCoefs));
  c.DelayEdit.SetText(settings.Pick(kDelays));
  if (flags & 16) form.FindFirstTimeClicked();

  form.GoClicked();

  // After GO the job must have ended, the find button must be usable again, and the source must
  // hold exactly the input text.
  Require(!form.JobRunning(), "the job did not end");
  Require(c.FindFirstTimeButton.Enabled, "FindFirstTimeButton was left disabled");
  Require(ReadWholeFile(source) == text, "the job changed its source");
  return 0;
}
