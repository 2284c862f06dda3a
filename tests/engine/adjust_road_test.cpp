#include <gtest/gtest.h>

#include "support/adjust_job.h"

namespace tivoran::testing {
namespace {

const std::string kTwoSubs = CrLf({"00:01:00.00,00:01:01.00", "A", "00:01:02.00,00:01:03.00", "B"});
const std::string kMalformed = "00:01:05,00,00:01:06.00";
const std::string kNoCut = "[CUT] line not found !\r\nNo target was written.";

// The end message of an adjust job: the first row whose condition holds.
TEST(AdjustRoad, EndMessageTable) {
  struct Case {
    const char* row;
    std::string source;
    bool split;
    int stopAfterLine;
    bool cutLinesAdded;  // as if the automatic cut placement had inserted the marks
    std::vector<Answer> answers;
    std::vector<RecordedBox> expected;  // after the correction question, if any
  } cases[] = {
      {"1 user break", kTwoSubs, false, 2, false, {}, {InfoBox("User break ! ")}},
      {"1 before 2",
       kMalformed + "\r\nA\r\n",
       false,
       1,
       false,
       {Answer::No},
       {InfoBox("User break ! ")}},
      // The summary replaces rows 4 to 8.
      {"2 summary",
       kTwoSubs + kMalformed + "\r\nC\r\n[CUT]\r\n",
       true,
       0,
       false,
       {Answer::No},
       {InfoBox("@summary")}},
      // Refused before anything is written, whatever else was met.
      {"3 no cut line", kTwoSubs, true, 0, false, {}, {ErrorBox(kNoCut)}},
      {"3 before 2",
       kTwoSubs + kMalformed + "\r\nC\r\n",
       true,
       0,
       false,
       {Answer::No},
       {ErrorBox(kNoCut)}},
      {"4 cut lines placed", kTwoSubs, true, 0, true, {}, {InfoBox("Job finished :) ")}},
      {"5 cut lines typed",
       "[CUT]\r\n" + kTwoSubs,
       true,
       0,
       false,
       {},
       {InfoBox("Job done.\r\n** Do not forget to remove [CUT] line(s) in source file ! **")}},
      {"6 nothing after the cut", kTwoSubs + "[CUT]\r\n", true, 0, false, {}, {}},
      {"7 shifted", kTwoSubs, false, 0, false, {}, {InfoBox("Job finished :) ")}},
      {"8 no time line", "just text\r\n", false, 0, false, {}, {ErrorBox("@nosubtitle")}},
  };
  for (const auto& c : cases) {
    AdjustRunner run;
    run.ui.answers.assign(c.answers.begin(), c.answers.end());
    AdjustJob job{.source = c.source, .split = c.split, .stopAfterLine = c.stopAfterLine};
    if (c.cutLinesAdded) job.cutMarks = CutMarks{1, 1};
    run.Run(job);
    std::vector<RecordedBox> boxes = run.ui.boxes;
    if (!c.answers.empty() && !boxes.empty()) boxes.erase(boxes.begin());  // the question
    std::vector<RecordedBox> expected = c.expected;
    for (auto& box : expected) {
      if (box.text == "@summary") {
        box.text = "Tivoran encountered probable errors in " + run.sourcePath +
                   " on line :\r\n5 -> " + kMalformed + "\r\n\r\n";
      } else if (box.text == "@nosubtitle") {
        box.text = "No subtitle was found in " + run.sourcePath + ".\r\nNo target was written.";
      }
    }
    EXPECT_EQ(boxes, expected) << c.row;
  }
}

// The source's own header: a "[COLF]" line among the first 30 lines. With
// "Adjust (mDVDP)" reading starts after it; with "Adjust (SV2)" no header is
// added. Later than that it is an ordinary line.
TEST(AdjustRoad, HeaderSearch) {
  std::string lines29;
  for (int i = 1; i <= 29; ++i) lines29 += "x" + std::to_string(i) + "\r\n";
  const std::string colf = "[COLF]&HFFFFFF\r\n";
  const std::string sub = CrLf({"00:01:00.00,00:01:01.00", "A"});
  const std::string shifted = "00:00:00.00,00:00:01.00\r\nA";
  struct Case {
    const char* name;
    std::string source;
    bool mdvd;
    std::string expected;
  } cases[] = {
      {"30th line, mDVDP", lines29 + colf + sub, true, "{0}{25}A"},
      {"30th line, SV2", lines29 + colf + sub, false, lines29 + colf + shifted},
      {"31st line, mDVDP", "x0\r\n" + lines29 + colf + sub, true,
       "x0\r\n" + lines29 + colf + "{0}{25}A"},
      {"31st line, SV2", "x0\r\n" + lines29 + colf + sub, false,
       kSvHeader + "x0\r\n" + lines29 + colf + shifted},
      {"short source without it, SV2", sub, false, kSvHeader + shifted},
  };
  for (const auto& c : cases) {
    AdjustRunner run;
    AdjustOutcome out = run.Run({.source = c.source, .mdvd = c.mdvd});
    EXPECT_EQ(out.target1, c.expected) << c.name;
  }
}

// A second job on the same window starts from the same state: the shift is
// found again from its own first subtitle.
TEST(AdjustRoad, SecondJobStartsAfresh) {
  AdjustRunner run;
  AdjustOutcome first = run.Run({.source = kTwoSubs, .sec = "5"});
  AdjustOutcome second = run.Run({.source = kTwoSubs, .sec = "5"});
  EXPECT_EQ(first.target1, second.target1);
  EXPECT_EQ(second.target1, kSvHeader + CrLf({"00:00:05.00,00:00:06.00", "A", ""}) +
                                "00:00:07.00,00:00:08.00\r\nB");
}

}  // namespace
}  // namespace tivoran::testing
