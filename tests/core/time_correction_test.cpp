/*
 * Drives AskTimeCorrection through a scripted UI, where queued button answers and input-box
 * replies stand in for the user. Each case checks the rewritten line, the classification left in
 * kind, the boxes shown, the correction summary and the input prompts. The input throughout is one
 * malformed SubViewer time line. A second test calls it twice on the same run to show how the
 * question changes once the summary holds an entry.
 */
#include "core/time_correction.h"

#include <gtest/gtest.h>

#include "support/engine_run.h"
#include "support/files.h"
#include "support/scripted_ui.h"

namespace tivoran::testing {
namespace {

// The separator after the first seconds is a comma where the valid form has a period, as in
// "00:01:02.00"; the CRLF ending is kept.
const std::string kBad = "00:01:02,00,00:01:03.00\r\n";
// The long question quotes the line with its CRLF, then announces the closing summary before
// asking.
const std::string kLong = kBad +
                          " looks like an incorrect SubViewer time information.\r\n\r\n"
                          "Tivoran will show a summary of all errors at the end.\r\n"
                          "Do you want to enter a correct value ?";
// The short question leaves out the sentence about the summary.
const std::string kShort =
    kBad +
    " looks like an incorrect SubViewer time information.\r\nDo you want to enter a "
    "correct value ?";

// The four outcomes; the caller's line is passed as both the malformed and
// the result line, as the callers do.
TEST(TimeCorrection, Outcomes) {
  const RecordedBox retry =
      Question(BoxKind::Error, Buttons::OkCancel, "Still incorrect !\r\nRetry ?");
  // Answers and inputs are consumed in order. For example, "malformed attempt, Cancel" goes Yes,
  // then the input with a leading space is still malformed, so one retry box appears and Cancel
  // keeps kBad with kind Malformed.
  struct Case {
    const char* name;
    std::vector<Answer> answers;
    std::vector<std::optional<std::string>> inputs;
    std::string line;
    SvTimeLine kind;
    int retries;
  } cases[] = {
      {"No", {Answer::No}, {}, kBad, SvTimeLine::Malformed, 0},
      {"corrected",
       {Answer::Yes},
       {"00:01:02.00,00:01:03.00"},
       "00:01:02.00,00:01:03.00\r\n",
       SvTimeLine::Valid,
       0},
      {"malformed attempt, Cancel",
       {Answer::Yes, Answer::Cancel},
       {" 00:01:02.00,00:01:03.00"},
       kBad,
       SvTimeLine::Malformed,
       1},
      {"empty attempt, Cancel", {Answer::Yes, Answer::Cancel}, {""}, kBad, SvTimeLine::None, 1},
      {"retry, cancelled input, Cancel",
       {Answer::Yes, Answer::Ok, Answer::Cancel},
       {"", std::nullopt},
       kBad,
       SvTimeLine::Malformed,
       2},
  };
  for (const auto& c : cases) {
    ScriptedUi ui;
    EngineRun cx(ui);
    ui.answers.assign(c.answers.begin(), c.answers.end());
    ui.inputs.assign(c.inputs.begin(), c.inputs.end());
    // The line is reset for each case because the same string is passed as both the malformed line
    // and the result.
    cx.state.currentLine = kBad;
    SvTimeLine kind = SvTimeLine::None;
    AskTimeCorrection(cx, "12", cx.state.currentLine, cx.state.currentLine, kind);
    EXPECT_EQ(cx.state.currentLine, c.line) << c.name;
    EXPECT_EQ(kind, c.kind) << c.name;
    // One long question, then one retry box for each rejected attempt.
    std::vector<RecordedBox> expected{Question(BoxKind::Error, Buttons::YesNo, kLong)};
    expected.insert(expected.end(), c.retries, retry);
    EXPECT_EQ(ui.boxes, expected) << c.name;
    // The summary quotes the line as it stood; the input box always offers it.
    EXPECT_EQ(cx.state.correctionSummary, "12 -> " + kBad) << c.name;
    // One prompt per scripted input, each offering the malformed line without its CRLF as the
    // default.
    EXPECT_EQ(ui.inputPrompts,
              std::vector<std::string>(
                  c.inputs.size(), "Correction|Please enter a new value|00:01:02,00,00:01:03.00"))
        << c.name;
  }
}

// The long question only for the first malformed line since the summary was
// emptied; entries follow each other without separator.
TEST(TimeCorrection, SecondLineGetsTheShortQuestion) {
  ScriptedUi ui;
  EngineRun cx(ui);
  ui.answers = {Answer::No, Answer::No};
  std::string line = kBad;
  SvTimeLine kind = SvTimeLine::None;
  AskTimeCorrection(cx, "3", line, line, kind);
  AskTimeCorrection(cx, "7", line, line, kind);
  EXPECT_EQ(ui.boxes, (std::vector{Question(BoxKind::Error, Buttons::YesNo, kLong),
                                   Question(BoxKind::Error, Buttons::YesNo, kShort)}));
  EXPECT_EQ(cx.state.correctionSummary, "3 -> " + kBad + "7 -> " + kBad);
}

}  // namespace
}  // namespace tivoran::testing
