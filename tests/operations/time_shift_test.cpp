#include "operations/time_shift.h"

#include <gtest/gtest.h>

#include "support/adjust_job.h"

namespace tivoran::testing {
namespace {

const std::string kSvBody =
    CrLf({"00:01:00.00,00:01:02.50", "First[br]line", "", "00:02:00.00,00:02:03.00", "Second"});
const std::string kOwnHeader =
    CrLf({"[INFORMATION]", "[TITLE]x", "[END INFORMATION]", "", "[SUBTITLE]",
          "[COLF]&HFFFFFF,[STYLE]bd,[SIZE]18,[FONT]Arial"});

// A SubViewer source, with and without a header of its own, to both targets;
// reference 00:00:10.00, sign "+".
TEST(TimeShift, SubViewerSourceToBothTargets) {
  const std::string svShifted =
      CrLf({"00:00:10.00,00:00:12.50", "First[br]line", ""}) + "00:01:10.00,00:01:13.00\r\nSecond";
  const std::string mdvdShifted = "{250}{312}First|line\r\n{1750}{1825}Second";
  struct Case {
    const char* name;
    std::string source;
    bool mdvd;
    std::string expected;
  } cases[] = {
      {"no header to SV2", kSvBody, false, kSvHeader + svShifted},
      {"no header to mDVDP", kSvBody, true, mdvdShifted},
      // The source's header passes through as lines that are no time lines
      // (its empty line was not loaded).
      {"own header to SV2", kOwnHeader + kSvBody, false,
       CrLf({"[INFORMATION]", "[TITLE]x", "[END INFORMATION]", "[SUBTITLE]",
             "[COLF]&HFFFFFF,[STYLE]bd,[SIZE]18,[FONT]Arial"}) +
           svShifted},
      // Reading starts after the "[COLF]" line.
      {"own header to mDVDP", kOwnHeader + kSvBody, true, mdvdShifted},
  };
  for (const auto& c : cases) {
    AdjustRunner run;
    AdjustOutcome out = run.Run({.source = c.source, .mdvd = c.mdvd, .sec = "10"});
    EXPECT_EQ(out.target1, c.expected) << c.name;
    EXPECT_FALSE(out.target2Written) << c.name;
    EXPECT_EQ(run.ui.boxes, std::vector<RecordedBox>{InfoBox("Job finished :) ")}) << c.name;
  }
}

// An empty end frame is the start frame of the next line holding a '{' (the
// line between is still processed); the last line has none after it and
// ends where it starts; a line without visible text gives nothing.
const std::string kMdvdSource = CrLf({"{1250}{1300}Hello|World", "{1500}{}Next", "no braces here",
                                      "{1700}{1800}After", "{1850}{1900}  ", "{2000}{}Last"});

TEST(TimeShift, MicroDvdSourceToBothTargetsAtTwoRates) {
  struct Case {
    const char* rate;
    bool mdvd;
    std::string expected;
  } cases[] = {
      {"25.000", false,
       kSvHeader +
           CrLf({"00:00:00.00,00:00:02.00", "Hello[br]World", "", "00:00:10.00,00:00:18.00", "Next",
                 "", "no braces here", "00:00:18.00,00:00:22.00", "After", ""}) +
           "00:00:30.00,00:00:30.00\r\nLast"},
      {"25.000", true,
       CrLf({"{0}{50}Hello|World", "{250}{450}Next", "no braces here", "{450}{550}After"}) +
           "{750}{750}Last"},
      // Frames become centiseconds and back, each rounded down.
      {"23.976", false,
       kSvHeader +
           CrLf({"00:00:00.00,00:00:02.09", "Hello[br]World", "", "00:00:10.43,00:00:18.77", "Next",
                 "", "no braces here", "00:00:18.77,00:00:22.94", "After", ""}) +
           "00:00:31.28,00:00:31.28\r\nLast"},
      {"23.976", true,
       CrLf({"{0}{50}Hello|World", "{250}{450}Next", "no braces here", "{450}{550}After"}) +
           "{749}{749}Last"},
  };
  for (const auto& c : cases) {
    AdjustRunner run;
    AdjustOutcome out =
        run.Run({.source = kMdvdSource, .mdvd = c.mdvd, .fps = c.rate, .targetFps = c.rate});
    EXPECT_EQ(out.target1, c.expected) << c.rate << " mdvd=" << c.mdvd;
    EXPECT_EQ(run.ui.boxes, std::vector<RecordedBox>{InfoBox("Job finished :) ")});
  }
}

// The sign is read when the first subtitle is shifted; only "-" itself
// subtracts the reference time, and times below 0 become 0, start and end
// each on its own.
TEST(TimeShift, SignAndClamping) {
  const std::string source = CrLf({"00:01:00.00,00:01:02.50", "One", "00:01:05.00,00:01:15.00",
                                   "Two", "00:02:00.00,00:02:03.00", "Three"});
  const std::string minus =
      CrLf({"00:00:00.00,00:00:00.00", "One", "", "00:00:00.00,00:00:05.00", "Two", ""}) +
      "00:00:50.00,00:00:53.00\r\nThree";
  const std::string plus =
      CrLf({"00:00:10.00,00:00:12.50", "One", "", "00:00:15.00,00:00:25.00", "Two", ""}) +
      "00:01:10.00,00:01:13.00\r\nThree";
  struct Case {
    const char* sign;
    // Typed while the job runs, before the first shift: the job keeps the
    // sign it was started with.
    const char* signAtFirstShift;
    std::string expected;
  } cases[] = {
      {"-", nullptr, minus}, {"+", nullptr, plus}, {" -", nullptr, plus},
      {"", nullptr, plus},   {"+", "-", plus},
  };
  for (const auto& c : cases) {
    AdjustRunner run;
    AdjustJob job{.source = source, .sign = c.sign, .sec = "10"};
    if (c.signAtFirstShift) {
      std::string sign = c.signAtFirstShift;
      job.duringJob = [sign](MainWindowLogic& form) {
        if (form.controls().LinesReadLabel.Text() == "2") form.controls().SignBox.SetText(sign);
      };
    }
    AdjustOutcome out = run.Run(job);
    EXPECT_EQ(out.target1, kSvHeader + c.expected) << "'" << c.sign << "'";
  }
}

// A malformed time line: the question, the correction dialogue, and what the
// shift makes of each outcome; the summary always quotes the line as it
// stood, under the number of lines read.
TEST(TimeShift, MalformedTimeLine) {
  const std::string malformed = "00:01:05,00,00:01:06.00";
  const std::string source = CrLf({"00:01:00.00,00:01:02.50", "One", malformed, "Two"});
  const std::string head = kSvHeader + CrLf({"00:00:00.00,00:00:02.50", "One", ""});
  const RecordedBox question =
      Question(BoxKind::Error, Buttons::YesNo,
               malformed + "\r\n looks like an incorrect SubViewer time information.\r\n\r\n" +
                   "Tivoran will show a summary of all errors at the end.\r\n" +
                   "Do you want to enter a correct value ?");
  const RecordedBox retry =
      Question(BoxKind::Error, Buttons::OkCancel, "Still incorrect !\r\nRetry ?");
  const std::string prompt = "Correction|Please enter a new value|" + malformed;
  struct Case {
    const char* name;
    std::vector<Answer> answers;
    std::vector<std::optional<std::string>> inputs;
    std::string expectedTail;
    std::vector<RecordedBox> dialogue;
  } cases[] = {
      // Read at its fixed positions, which hold digits.
      {"No", {Answer::No}, {}, "00:00:05.00,00:00:06.00\r\nTwo", {question}},
      {"corrected",
       {Answer::Yes},
       {"00:01:07.00,00:01:08.00"},
       "00:00:07.00,00:00:08.00\r\nTwo",
       {question}},
      {"retried, then corrected",
       {Answer::Yes, Answer::Ok},
       {"0:01:07.00,0:01:08.00", "00:01:07.00,00:01:08.00"},
       "00:00:07.00,00:00:08.00\r\nTwo",
       {question, retry}},
      // The last attempt is no time line: the malformed line is copied as
      // such, and so is the line after it.
      {"empty attempt, Cancel",
       {Answer::Yes, Answer::Cancel},
       {""},
       malformed + "\r\nTwo",
       {question, retry}},
      // The input box cancelled gives back its default, still malformed.
      {"cancelled input, Cancel",
       {Answer::Yes, Answer::Ok, Answer::Cancel},
       {"x", std::nullopt},
       "00:00:05.00,00:00:06.00\r\nTwo",
       {question, retry, retry}},
  };
  for (const auto& c : cases) {
    AdjustRunner run;
    run.ui.answers.assign(c.answers.begin(), c.answers.end());
    run.ui.inputs.assign(c.inputs.begin(), c.inputs.end());
    AdjustOutcome out = run.Run({.source = source});
    EXPECT_EQ(out.target1, head + c.expectedTail) << c.name;
    std::vector<RecordedBox> expected = c.dialogue;
    expected.push_back(InfoBox("Tivoran encountered probable errors in " + run.sourcePath +
                               " on line :\r\n3 -> " + malformed + "\r\n\r\n"));
    EXPECT_EQ(run.ui.boxes, expected) << c.name;
    // The input box offers the malformed line on every pass.
    EXPECT_EQ(run.ui.inputPrompts, std::vector<std::string>(c.inputs.size(), prompt)) << c.name;
  }
}

// A zero source rate cannot turn frame numbers into times: the job ends with
// a box that names it and writes nothing. A SubViewer source does not need
// the rate.
TEST(TimeShift, ZeroSourceRate) {
  {
    AdjustRunner run;
    AdjustOutcome out = run.Run({.source = kMdvdSource, .fps = "0"});
    EXPECT_FALSE(out.target1Written);
    EXPECT_EQ(run.ui.boxes,
              std::vector<RecordedBox>{ErrorBox(
                  "The source frame rate is 0: the frame numbers of the MicroDVD lines cannot be "
                  "turned into times")});
  }
  {
    AdjustRunner run;
    AdjustOutcome out = run.Run({.source = kSvBody, .fps = "0"});
    EXPECT_EQ(out.target1, kSvHeader + CrLf({"00:00:00.00,00:00:02.50", "First[br]line", ""}) +
                               "00:01:00.00,00:01:03.00\r\nSecond");
  }
}

// Frame texts that are no numbers give their own box and count as 0; a time
// line as the last line has no text and gives nothing.
TEST(TimeShift, OddLines) {
  AdjustRunner run;
  AdjustOutcome out = run.Run(
      {.source = CrLf({"{50}{1x}Odd", "{100}{150}Fine", "00:00:09.00,00:00:10.00"}), .mdvd = true});
  EXPECT_EQ(out.target1, "{0}{0}Odd\r\n{50}{100}Fine");
  EXPECT_EQ(run.ui.boxes, (std::vector<RecordedBox>{ErrorBox("1x is not a numerical value !"),
                                                    InfoBox("Job finished :) ")}));
}

}  // namespace
}  // namespace tivoran::testing
