#include "operations/conversion.h"

#include <gtest/gtest.h>

#include "operations/operation_run.h"

namespace tivoran {
namespace {

using testing::CrLf;
using testing::ErrorBox;
using testing::InfoBox;
using testing::OperationRun;
using testing::Question;

std::string SvHeader() {
  JobState job;
  BuildHeaders(job);
  return job.SvHeader;
}
std::string SsaHeader() {
  JobState job;
  BuildHeaders(job);
  return job.SsaHeader;
}
std::string Dialogue(std::string_view times, int number, std::string_view text) {
  return "Dialogue: Marked=0," + std::string(times) + ",*Default," + std::to_string(number) +
         ",0000,0000,0000,," + std::string(text);
}

// A SubViewer source with its own header, a subtitle of two lines, a time
// line whose end is 0 (its text is dropped) and a last subtitle.
const std::string kSubViewer =
    CrLf({"[INFORMATION]", "[COLF]&HFFFFFF,[STYLE]no,[SIZE]18,[FONT]Arial",
          "00:00:01.00,00:00:02.50", "Hello[br]World", "", "00:00:05.00,00:00:00.00", "Dropped", "",
          "00:01:02.34,00:01:04.99", "Second"});

// A MicroDVD source: a line without frames, a subtitle of two lines, one
// without text (dropped), an empty end frame that takes the next start
// (the line without a brace on the way is passed over), and a last line
// that the end-frame look-ahead reads.
const std::string kMicroDvd = CrLf({"Plain line", "{25}{50}Hello|World", "{75}{100}",
                                    "{125}{}Open end", "no brace here", "{150}{200}Second"});

// A SubRip source whose second subtitle has no text: it is dropped and the
// numbering of the output goes on without a gap.
const std::string kSubRip =
    CrLf({"1", "00:00:01,000 --> 00:00:02,500", "Hello", "World", "", "2",
          "00:00:03,000 --> 00:00:04,000", "", "3", "00:01:02,345 --> 00:01:04,999", "Third"});

// Conv_m2s finds the source format in the file that Edit1 names.
void NameSource(OperationRun& run) { run.cx.controls.Edit1.SetText(run.dir.File("source.sub")); }

std::string Convert(OperationRun& run, std::string_view source, const char* convto) {
  NameSource(run);
  run.cx.controls.convto.SetText(convto);
  return run.Run(source, Conv_m2s);
}

struct PairCase {
  const char* name;
  const std::string* source;
  const char* convto;
  std::string expected;
};

class ConversionPairs : public ::testing::TestWithParam<PairCase> {};

TEST_P(ConversionPairs, WritesTheTargetByteForByte) {
  const PairCase& c = GetParam();
  OperationRun run;
  EXPECT_EQ(Convert(run, *c.source, c.convto), c.expected);
  ASSERT_FALSE(run.ui.boxes.empty());
  EXPECT_EQ(run.ui.boxes.back(), InfoBox("Job done.\r\n"));
}

INSTANTIATE_TEST_SUITE_P(
    AllPairs, ConversionPairs,
    ::testing::Values(
        PairCase{"SubViewerToSubRip", &kSubViewer, "SubRip",
                 CrLf({"1", "00:00:01,000 --> 00:00:02,500", "Hello", "World", "", "2",
                       "00:01:02,340 --> 00:01:04,990"}) +
                     "Second"},
        PairCase{"SubViewerToMicroDvd", &kSubViewer, "MicroDVDPlayer",
                 CrLf({"{25}{62}Hello|World"}) + "{1558}{1624}Second"},
        PairCase{"SubViewerToSsa", &kSubViewer, "SSA-substation alpha",
                 SsaHeader() + Dialogue("0:00:01.00,0:00:02.50", 1, "Hello World\r\n") +
                     Dialogue("0:01:02.34,0:01:04.99", 2, "Second")},
        PairCase{"MicroDvdToSubRip", &kMicroDvd, "SubRip",
                 CrLf({"1", "00:00:00,000 --> 00:00:00,000", "Plain line", "", "2",
                       "00:00:01,000 --> 00:00:02,000", "Hello", "World", "", "3",
                       "00:00:05,000 --> 00:00:06,000", "Open end", "", "4",
                       "00:00:06,000 --> 00:00:08,000"}) +
                     "Second"},
        PairCase{"MicroDvdToSubViewer", &kMicroDvd, "SubViewer 2.0",
                 SvHeader() +
                     CrLf({"00:00:00.00,00:00:00.00", "Plain line", "", "00:00:01.00,00:00:02.00",
                           "Hello[br]World", "", "00:00:05.00,00:00:06.00", "Open end", "",
                           "00:00:06.00,00:00:08.00"}) +
                     "Second"},
        PairCase{"MicroDvdToSsa", &kMicroDvd, "SSA-substation alpha",
                 SsaHeader() + Dialogue("0:00:00.00,0:00:00.00", 1, "Plain line\r\n") +
                     Dialogue("0:00:01.00,0:00:02.00", 2, "Hello World\r\n") +
                     Dialogue("0:00:05.00,0:00:06.00", 3, "Open end\r\n") +
                     Dialogue("0:00:06.00,0:00:08.00", 4, "Second")},
        PairCase{
            "SubRipToSubViewer", &kSubRip, "SubViewer 2.0",
            SvHeader() +
                CrLf({"00:00:01.00,00:00:02.50", "Hello[br]World", "", "00:01:02.34,00:01:04.99"}) +
                "Third"},
        PairCase{"SubRipToMicroDvd", &kSubRip, "MicroDVDPlayer",
                 CrLf({"{25}{62}Hello|World"}) + "{1558}{1624}Third"},
        PairCase{"SubRipToSsa", &kSubRip, "SSA-substation alpha",
                 SsaHeader() + Dialogue("0:00:01.00,0:00:02.50", 1, "Hello World\r\n") +
                     Dialogue("0:01:02.34,0:01:04.99", 2, "Third")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Conversion, TargetLetterFollowsTheConvtoText) {
  struct Case {
    const char* text;
    char letter;
  } cases[] = {{"SubViewer 2.0", 'S'},
               {"MicroDVDPlayer", 'M'},
               {"SubRip", 'R'},
               {"SSA-substation alpha", 'A'},
               {"DVD 2", 'S'},
               {"microdvd", 'R'},
               {"", 'R'}};
  for (const auto& c : cases) EXPECT_EQ(TargetLetter(c.text), c.letter) << c.text;
}

TEST(Conversion, RefusesTheSameFormatAndAnUnknownSource) {
  struct Case {
    std::string source;
    const char* convto;
    std::vector<testing::RecordedBox> boxes;
  } cases[] = {
      {kSubViewer, "SubViewer 2.0", {ErrorBox("Source and destination have the same format !")}},
      {kMicroDvd, "MicroDVDPlayer", {ErrorBox("Source and destination have the same format !")}},
      {kSubRip,
       "SubRip",
       {InfoBox("Checking SubRip file intergrity"),
        ErrorBox("Source and destination have the same format !")}},
      {CrLf({"just", "some text"}), "SubRip", {ErrorBox("Unknown source file !")}},
  };
  for (const auto& c : cases) {
    OperationRun run;
    EXPECT_EQ(Convert(run, c.source, c.convto), "") << c.convto;
    EXPECT_EQ(run.cx.job.OutCount, 0);
    EXPECT_EQ(run.ui.boxes, c.boxes) << c.convto;
  }
}

TEST(Conversion, EdgesOfTheReadSteps) {
  struct Case {
    const char* name;
    std::string source;
    const char* convto;
    std::string expected;
    bool jobDone;
  } cases[] = {
      // An empty end frame on the last line: shown for three seconds.
      {"open end at the last line", CrLf({"{30}{}Last"}), "SubRip",
       CrLf({"1", "00:00:01,000 --> 00:00:04,000"}) + "Last", true},
      // Frames at the source rate, times to frames at the target rate.
      {"rates", CrLf({"{30}{60}A"}), "SubViewer 2.0",
       SvHeader() + CrLf({"00:00:01.00,00:00:02.00"}) + "A", true},
      // A zero end drops its text, unless an earlier time line still waits.
      {"zero end after a waiting time line",
       CrLf({"1", "00:00:01,000 --> 00:00:02,000", "2", "00:00:03,000 --> 00:00:00,000",
             "Late text"}),
       "SubViewer 2.0", SvHeader() + CrLf({"00:00:01.00,00:00:02.00"}) + "Late text", true},
      // A text line without text after the first ends the gathering and
      // is dropped; in first place it stays.
      {"text-less text lines",
       CrLf({"1", "00:00:01,000 --> 00:00:02,000", "Hi", "...", "Gone", "2",
             "00:00:03,000 --> 00:00:04,000", "...", "Yes"}),
       "SubViewer 2.0",
       SvHeader() + CrLf({"00:00:01.00,00:00:02.00", "Hi", "", "00:00:03.00,00:00:04.00"}) +
           "...[br]Yes",
       true},
      // SubViewer source without any "[COLF]": only the header is written.
      {"no header end", CrLf({"00:00:01.00,00:00:02.00", "Hi"}), "SSA-substation alpha",
       SsaHeader().substr(0, SsaHeader().size() - 2), false},
  };
  for (const auto& c : cases) {
    OperationRun run;
    run.cx.job.SourceFps = 30.0;
    EXPECT_EQ(Convert(run, c.source, c.convto), c.expected) << c.name;
    bool done = !run.ui.boxes.empty() && run.ui.boxes.back() == InfoBox("Job done.\r\n");
    EXPECT_EQ(done, c.jobDone) << c.name;
  }
}

TEST(Conversion, StopEndsTheRunWithUserBreak) {
  OperationRun run;
  int reads = 0;
  run.ui.onProcessMessages = [&] {
    if (++reads == 4) run.cx.job.UserBreak = true;
  };
  // The header skip reads two lines; the pass under way stores its entry.
  EXPECT_EQ(Convert(run, kSubViewer, "SubRip"),
            "1\r\n00:00:01,000 --> 00:00:02,500\r\nHello\r\nWorld");
  EXPECT_EQ(run.ui.boxes.back(), InfoBox("User break ! "));
}

// SubRip numbering check.

const std::string kGap =
    CrLf({"1", "00:00:01,000 --> 00:00:02,000", "One", "2", "00:00:03,000 --> 00:00:04,000", "Two",
          "4", "00:00:05,000 --> 00:00:06,000", "Four"});

testing::RecordedBox GapReport(std::string_view number) {
  return Question(
      BoxKind::Error, Buttons::OkCancel,
      "Error in SubRip numbers\r\n" + std::string(number) + " not found\r\n please check");
}

TEST(SubRipNumbering, AGapIsReportedAndOkStopsTheConversion) {
  OperationRun run;
  run.ui.answers = {Answer::Ok};
  EXPECT_EQ(Convert(run, kGap, "SubViewer 2.0"), SvHeader().substr(0, SvHeader().size() - 2));
  EXPECT_EQ(run.ui.boxes,
            (std::vector<testing::RecordedBox>{InfoBox("Checking SubRip file intergrity"),
                                               GapReport("3"), InfoBox("User break ! ")}));
}

TEST(SubRipNumbering, CancelGoesOnAndTheBlockAfterTheGapIsGatheredAsText) {
  OperationRun run;
  run.ui.answers = {Answer::Cancel};
  EXPECT_EQ(Convert(run, kGap, "MicroDVDPlayer"),
            "{25}{50}One\r\n{75}{100}Two|4|00:00:05,000 --> 00:00:06,000|Four");
  EXPECT_EQ(run.ui.boxes[1], GapReport("3"));
}

TEST(SubRipNumbering, SoundFilesPassWhateverTheirTextLines) {
  struct Case {
    const char* name;
    std::string source;
  } cases[] = {
      {"five text lines", CrLf({"1", "00:00:01,000 --> 00:00:02,000", "a", "b", "c", "d", "e", "",
                                "2", "00:00:03,000 --> 00:00:04,000", "f"})},
      {"a time line first",
       CrLf({"00:00:01,000 --> 00:00:02,000", "a", "2", "00:00:03,000 --> 00:00:04,000", "b"})},
      {"text-less subtitle",
       CrLf({"1", "00:00:01,000 --> 00:00:02,000", "2", "00:00:03,000 --> 00:00:04,000", "b"})},
  };
  for (const auto& c : cases) {
    OperationRun run;
    run.Load(c.source);
    run.cx.controls.cpl.SetText("7");
    EXPECT_TRUE(CheckSubRipNb(run.cx)) << c.name;
    EXPECT_EQ(run.ui.boxes,
              (std::vector<testing::RecordedBox>{InfoBox("Checking SubRip file intergrity")}))
        << c.name;
    EXPECT_EQ(run.cx.job.ReadCursor, 0);
    EXPECT_EQ(run.cx.controls.PB.Position, 0);
    EXPECT_EQ(run.cx.controls.cpl.Text(), "0");
  }
}

TEST(SubRipNumbering, AWrongFirstNumberIsReported) {
  OperationRun run;
  run.Load(CrLf({"0", "00:00:01,000 --> 00:00:02,000", "a"}));
  run.ui.answers = {Answer::Cancel};
  EXPECT_TRUE(CheckSubRipNb(run.cx));
  EXPECT_EQ(run.ui.boxes.back(), GapReport("1"));
}

TEST(SubRipNumbering, StopDuringTheCheckEndsOnlyTheCheck) {
  OperationRun run;
  int reads = 0;
  run.ui.onProcessMessages = [&] {
    if (++reads == 2) run.cx.job.UserBreak = true;
  };
  EXPECT_EQ(Convert(run, kSubRip, "MicroDVDPlayer"),
            CrLf({"{25}{62}Hello|World"}) + "{1558}{1624}Third");
  EXPECT_EQ(run.ui.boxes.back(), InfoBox("Job done.\r\n"));
}

}  // namespace
}  // namespace tivoran
