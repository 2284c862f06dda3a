#include "operations/split.h"

#include <gtest/gtest.h>

#include "support/adjust_job.h"

namespace tivoran::testing {
namespace {

const RecordedBox kReminder =
    InfoBox("Job done.\r\n** Do not forget to remove [CUT] line(s) in source file ! **");
const RecordedBox kNotFound = ErrorBox("[CUT] line not found !\r\nNo target was written.");

std::string Sub(const char* time, const char* text) { return CrLf({time, text, ""}); }

// A SubViewer source split for "Adjust (SV2)", reference 00:00:05.00: part 1
// keeps its times, part 2 starts at the reference time; marks are written
// to neither target.
TEST(Split, SubViewerAtCutMarks) {
  const std::string a = CrLf({"00:01:00.00,00:01:01.00", "A"});
  const std::string b = CrLf({"00:01:02.00,00:01:03.00", "B"});
  const std::string c = CrLf({"00:01:04.00,00:01:05.00", "C"});
  const std::string d = CrLf({"00:01:06.00,00:01:07.00", "D"});
  const std::string e = CrLf({"00:01:10.00,00:01:11.00", "E"});
  struct Case {
    const char* name;
    std::string source;
    std::string target1;
    std::string target2;
    std::vector<RecordedBox> boxes;
  } cases[] = {
      {"[CUT]",
       a + b + "[CUT]\r\n" + c + d,
       kSvHeader + Sub("00:01:00.00,00:01:01.00", "A") + "00:01:02.00,00:01:03.00\r\nB",
       kSvHeader + Sub("00:00:05.00,00:00:06.00", "C") + "00:00:07.00,00:00:08.00\r\nD",
       {kReminder}},
      // The overlap goes to both targets; target 2 holds the shifted subtitles
      // first, then the later lines that are no time lines.
      {"[CUTB]..[CUTE]",
       a + "[CUTB]\r\n" + b + c + d + "[CUTE]\r\nNote\r\n" + e,
       kSvHeader + Sub("00:01:00.00,00:01:01.00", "A") + Sub("00:01:02.00,00:01:03.00", "B") +
           Sub("00:01:04.00,00:01:05.00", "C") + "00:01:06.00,00:01:07.00\r\nD",
       kSvHeader + Sub("00:00:05.00,00:00:06.00", "B") + Sub("00:00:07.00,00:00:08.00", "C") +
           Sub("00:00:09.00,00:00:10.00", "D") + Sub("00:00:13.00,00:00:14.00", "E") + "Note",
       {kReminder}},
      // Other text around "[CUTB]" still opens the overlap; lines inside it
      // that are no time lines are dropped.
      {"[CUTB] inside a line",
       a + "<<[CUTB]>>\r\n" + b + "dropped\r\n[CUT]\r\n" + c,
       kSvHeader + Sub("00:01:00.00,00:01:01.00", "A") + "00:01:02.00,00:01:03.00\r\nB",
       kSvHeader + Sub("00:00:05.00,00:00:06.00", "B") + "00:00:07.00,00:00:08.00\r\nC",
       {kReminder}},
      // Without an end mark there is no part 2: the job is refused and
      // neither target is written.
      {"no mark", a + b, "", "", {kNotFound}},
      {"mark typed otherwise", a + "[cut]\r\n[CUT] \r\n" + b, "", "", {kNotFound}},
      // A header of the source's own is copied to target 1; target 2 gets the
      // header block.
      {"own header",
       CrLf({"[INFORMATION]", "", "[COLF]&HFFFFFF"}) + a + "[CUT]\r\n" + c,
       CrLf({"[INFORMATION]", "[COLF]&HFFFFFF"}) + "00:01:00.00,00:01:01.00\r\nA",
       kSvHeader + "00:00:05.00,00:00:06.00\r\nC",
       {kReminder}},
      // Nothing left to shift: no end message.
      {"mark as last line",
       a + b + "[CUT]\r\n",
       kSvHeader + Sub("00:01:00.00,00:01:01.00", "A") + "00:01:02.00,00:01:03.00\r\nB",
       kSvHeader,
       {}},
      // A mark right after a time line is that subtitle's text; only the
      // first end mark counts, a later one is an ordinary line.
      {"mark as text, two marks",
       a + "00:01:02.00,00:01:03.00\r\n[CUT]\r\n[CUTE]\r\n" + c + "[CUT]\r\n" + d,
       kSvHeader + Sub("00:01:00.00,00:01:01.00", "A") + "00:01:02.00,00:01:03.00\r\n[CUT]",
       kSvHeader + Sub("00:00:05.00,00:00:06.00", "C") + "[CUT]\r\n" +
           "00:00:07.00,00:00:08.00\r\nD",
       {kReminder}},
  };
  for (const auto& c : cases) {
    AdjustRunner run;
    AdjustOutcome out = run.Run({.source = c.source, .split = true, .sec = "5"});
    const bool refused = c.boxes == std::vector{kNotFound};
    EXPECT_EQ(out.target1Written, !refused) << c.name;
    EXPECT_EQ(out.target2Written, !refused) << c.name;
    EXPECT_EQ(out.target1, c.target1) << c.name;
    EXPECT_EQ(out.target2, c.target2) << c.name;
    EXPECT_EQ(run.ui.boxes, c.boxes) << c.name;
    EXPECT_EQ(run.form.controls().CutFoundLabel.Enabled, !refused) << c.name;
  }
}

// "Adjust (mDVDP)" of a MicroDVD source: part 1 is re-framed at the target
// rate with its times unchanged (at 23.976 the two roundings down lose a
// frame), no header goes to target 2, the overlap is shifted into it.
TEST(Split, MicroDvdWithOverlap) {
  const std::string source = CrLf({"{3}{48}A", "[CUTB]", "{100}{150}B", "[CUTE]", "{200}{250}C"});
  struct Case {
    const char* fps;
    const char* targetFps;
    std::string target1;
    std::string target2;
  } cases[] = {
      {"25.000", "25.000", "{3}{48}A\r\n{100}{150}B", "{0}{50}B\r\n{100}{150}C"},
      {"23.976", "23.976", "{2}{47}A\r\n{99}{149}B", "{0}{49}B\r\n{99}{149}C"},
      {"25.000", "30.000", "{3}{57}A\r\n{120}{180}B", "{0}{60}B\r\n{120}{180}C"},
  };
  for (const auto& c : cases) {
    AdjustRunner run;
    AdjustOutcome out = run.Run(
        {.source = source, .mdvd = true, .split = true, .fps = c.fps, .targetFps = c.targetFps});
    EXPECT_EQ(out.target1, c.target1) << c.fps << " " << c.targetFps;
    EXPECT_EQ(out.target2, c.target2) << c.fps << " " << c.targetFps;
    EXPECT_EQ(run.ui.boxes, std::vector{kReminder});
  }
}

// A MicroDVD source to "Adjust (SV2)": part 1 gets time lines at the source
// rate, and a line without visible text is left out.
TEST(Split, MicroDvdToSubViewer) {
  AdjustRunner run;
  AdjustOutcome out =
      run.Run({.source = CrLf({"{25}{50}A|a", "{60}{70} ", "[CUT]", "{100}{}B"}), .split = true});
  EXPECT_EQ(out.target1, kSvHeader + "00:00:01.00,00:00:02.00\r\nA[br]a");
  EXPECT_EQ(out.target2, kSvHeader + "00:00:00.00,00:00:00.00\r\nB");
}

// Stop during the copy: the subtitle being read is still stored, nothing is
// shifted, both targets are written with what was copied.
TEST(Split, StopDuringCopy) {
  AdjustRunner run;
  AdjustOutcome out =
      run.Run({.source = CrLf({"00:01:00.00,00:01:01.00", "A", "00:01:02.00,00:01:03.00", "B",
                               "[CUT]", "00:01:04.00,00:01:05.00", "C"}),
               .split = true,
               .stopAfterLine = 1});
  EXPECT_EQ(out.target1, "");
  EXPECT_EQ(out.target2, kSvHeader + kSvHeader + "00:01:00.00,00:01:01.00\r\nA");
  EXPECT_EQ(run.ui.boxes, std::vector{InfoBox("User break ! ")});
  EXPECT_FALSE(run.form.state().shiftDone);
}

}  // namespace
}  // namespace tivoran::testing
