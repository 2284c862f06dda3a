#include "operations/conversion.h"

#include <gtest/gtest.h>

#include "formats/ssa.h"
#include "formats/subviewer.h"
#include "operations/operation_run.h"

namespace tivoran {
namespace {

using testing::CrLf;
using testing::ErrorBox;
using testing::InfoBox;
using testing::OperationRun;
using testing::Question;

std::string SvHeader() { return SubViewerHeader(); }
std::string SsaHeaderText() { return SsaHeader(); }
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

// A MicroDVD source: a header line before the first subtitle (skipped), a
// subtitle of two lines, one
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

const std::string kSubRipMarkers =
    CrLf({"1", "00:00:01,000 --> 00:00:02,000", "A[b", "r]B[br]", "   ", "[br]C", "2",
          "00:00:03,000 --> 00:00:04,000", "  ", "D"});

// The conversion finds the source format in the job's source file.
void NameSource(OperationRun& run) { run.job.sourcePath = run.dir.File("source.sub"); }

std::string Convert(OperationRun& run, std::string_view source, const char* ConvertToBox) {
  NameSource(run);
  run.job.convertTo = ConversionFormat(ConvertToBox);
  return run.Run(source, ConvertFormat);
}

struct PairCase {
  const char* name;
  const std::string* source;
  const char* ConvertToBox;
  std::string expected;
};

class ConversionPairs : public ::testing::TestWithParam<PairCase> {};

TEST_P(ConversionPairs, WritesTheTargetByteForByte) {
  const PairCase& c = GetParam();
  OperationRun run;
  EXPECT_EQ(Convert(run, *c.source, c.ConvertToBox), c.expected);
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
                 SsaHeaderText() + Dialogue("0:00:01.00,0:00:02.50", 1, "Hello World\r\n") +
                     Dialogue("0:01:02.34,0:01:04.99", 2, "Second")},
        PairCase{"MicroDvdToSubRip", &kMicroDvd, "SubRip",
                 CrLf({"1", "00:00:01,000 --> 00:00:02,000", "Hello", "World", "", "2",
                       "00:00:05,000 --> 00:00:06,000", "Open end", "", "3",
                       "00:00:06,000 --> 00:00:08,000"}) +
                     "Second"},
        PairCase{"MicroDvdToSubViewer", &kMicroDvd, "SubViewer 2.0",
                 SvHeader() +
                     CrLf({"00:00:01.00,00:00:02.00", "Hello[br]World", "",
                           "00:00:05.00,00:00:06.00", "Open end", "", "00:00:06.00,00:00:08.00"}) +
                     "Second"},
        PairCase{"MicroDvdToSsa", &kMicroDvd, "SSA-substation alpha",
                 SsaHeaderText() + Dialogue("0:00:01.00,0:00:02.00", 1, "Hello World\r\n") +
                     Dialogue("0:00:05.00,0:00:06.00", 2, "Open end\r\n") +
                     Dialogue("0:00:06.00,0:00:08.00", 3, "Second")},
        PairCase{
            "SubRipToSubViewer", &kSubRip, "SubViewer 2.0",
            SvHeader() +
                CrLf({"00:00:01.00,00:00:02.50", "Hello[br]World", "", "00:01:02.34,00:01:04.99"}) +
                "Third"},
        PairCase{"SubRipToMicroDvd", &kSubRip, "MicroDVDPlayer",
                 CrLf({"{25}{62}Hello|World"}) + "{1558}{1624}Third"},
        PairCase{"SubRipToSsa", &kSubRip, "SSA-substation alpha",
                 SsaHeaderText() + Dialogue("0:00:01.00,0:00:02.50", 1, "Hello World\r\n") +
                     Dialogue("0:01:02.34,0:01:04.99", 2, "Third")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Conversion, TargetFormatFollowsTheConversionListText) {
  struct Case {
    const char* text;
    SubtitleFormat format;
  } cases[] = {{"SubViewer 2.0", SubtitleFormat::SubViewer},
               {"MicroDVDPlayer", SubtitleFormat::MicroDvd},
               {"SubRip", SubtitleFormat::SubRip},
               {"SSA-substation alpha", SubtitleFormat::Ssa},
               {"DVD 2", SubtitleFormat::SubViewer},
               {"microdvd", SubtitleFormat::SubRip},
               {"", SubtitleFormat::SubRip}};
  for (const auto& c : cases) EXPECT_EQ(ConversionFormat(c.text), c.format) << c.text;
}

TEST(Conversion, RefusesTheSameFormatAndAnUnknownSource) {
  struct Case {
    std::string source;
    const char* ConvertToBox;
    std::vector<testing::RecordedBox> boxes;
  } cases[] = {
      {kSubViewer, "SubViewer 2.0", {ErrorBox("Source and destination have the same format !")}},
      {kMicroDvd, "MicroDVDPlayer", {ErrorBox("Source and destination have the same format !")}},
      {kSubRip,
       "SubRip",
       {InfoBox("Checking SubRip file integrity"),
        ErrorBox("Source and destination have the same format !")}},
      {CrLf({"just", "some text"}), "SubRip", {ErrorBox("Unknown source file !")}},
  };
  for (const auto& c : cases) {
    OperationRun run;
    EXPECT_EQ(Convert(run, c.source, c.ConvertToBox), "") << c.ConvertToBox;
    EXPECT_EQ(run.state.out.count, 0);
    EXPECT_EQ(run.ui.boxes, c.boxes) << c.ConvertToBox;
  }
}

TEST(Conversion, EdgesOfTheReadSteps) {
  struct Case {
    const char* name;
    std::string source;
    const char* ConvertToBox;
    std::string expected;
  } cases[] = {
      // An empty end frame on the last line: shown for three seconds.
      {"open end at the last line", CrLf({"{30}{}Last"}), "SubRip",
       CrLf({"1", "00:00:01,000 --> 00:00:04,000"}) + "Last"},
      // Frames at the source rate, times to frames at the target rate.
      {"rates", CrLf({"{30}{60}A"}), "SubViewer 2.0",
       SvHeader() + CrLf({"00:00:01.00,00:00:02.00"}) + "A"},
      // A SubRip text belongs to the time line before it, even one whose
      // end is 0; a time line without text is passed over.
      {"zero end after a time line without text",
       CrLf({"1", "00:00:01,000 --> 00:00:02,000", "2", "00:00:03,000 --> 00:00:00,000",
             "Late text"}),
       "SubViewer 2.0", SvHeader() + CrLf({"00:00:03.00,00:00:00.00"}) + "Late text"},
      // Lines without letters are text like any other.
      {"text-less text lines",
       CrLf({"1", "00:00:01,000 --> 00:00:02,000", "Hi", "...", "Gone", "2",
             "00:00:03,000 --> 00:00:04,000", "...", "Yes"}),
       "SubViewer 2.0",
       SvHeader() +
           CrLf({"00:00:01.00,00:00:02.00", "Hi[br]...[br]Gone", "", "00:00:03.00,00:00:04.00"}) +
           "...[br]Yes"},
      // Every marker becomes a line break in SubRip (taking the blanks after
      // it) and a blank in SSA; SSA hours are cut to one digit below ten.
      {"markers to SubRip", CrLf({"00:00:01.00,00:00:02.00", "A[br]  B[[br][br]C"}), "SubRip",
       CrLf({"1", "00:00:01,000 --> 00:00:02,000", "A", "B[", ""}) + "C"},
      {"markers to SSA", CrLf({"10:00:01.00,10:00:02.00", "A[br]  B[[br][br]C"}),
       "SSA-substation alpha",
       SsaHeaderText() + Dialogue("10:00:01.00,10:00:02.00", 1, "A   B[  C")},
      // A SubRip text's lines are joined by the target's break, markers
      // within them turned into it too, also a marker cut across two lines
      // (none is found there); blank lines after the first are left out.
      {"markers across SubRip text lines to SSA", kSubRipMarkers, "SSA-substation alpha",
       SsaHeaderText() + Dialogue("0:00:01.00,0:00:02.00", 1, "A[b r]B   C\r\n") +
           Dialogue("0:00:03.00,0:00:04.00", 2, "   D")},
      {"markers across SubRip text lines to MicroDVD", kSubRipMarkers, "MicroDVDPlayer",
       CrLf({"{25}{50}A[b|r]B|||C"}) + "{75}{100}  |D"},
      {"markers across SubRip text lines to SubViewer", kSubRipMarkers, "SubViewer 2.0",
       SvHeader() +
           CrLf({"00:00:01.00,00:00:02.00", "A[b[br]r]B[br][br][br]C", "",
                 "00:00:03.00,00:00:04.00"}) +
           "  [br]D"},
      // A SubViewer source without a header of its own starts with its
      // first subtitle; a "[COLF]" after the first time line loses none.
      {"no header", CrLf({"00:00:01.00,00:00:02.00", "Hi"}), "SSA-substation alpha",
       SsaHeaderText() + Dialogue("0:00:01.00,0:00:02.00", 1, "Hi")},
      {"header end after the first time line",
       CrLf({"00:00:01.00,00:00:02.00", "Hi", "", "[COLF]&HFFFFFF", "00:00:03.00,00:00:04.00",
             "Yo"}),
       "SubRip",
       CrLf(
           {"1", "00:00:01,000 --> 00:00:02,000", "Hi", "", "2", "00:00:03,000 --> 00:00:04,000"}) +
           "Yo"},
  };
  for (const auto& c : cases) {
    OperationRun run;
    run.state.values.sourceFps = 30.0;
    EXPECT_EQ(Convert(run, c.source, c.ConvertToBox), c.expected) << c.name;
  }
}

TEST(Conversion, StopEndsTheRunWithUserBreak) {
  OperationRun run;
  int reads = 0;
  run.ui.onProcessMessages = [&] {
    if (++reads == 4) run.state.userStopped = true;
  };
  // The header skip reads two lines; the pass under way stores its entry.
  EXPECT_EQ(Convert(run, kSubViewer, "SubRip"),
            "1\r\n00:00:01,000 --> 00:00:02,500\r\nHello\r\nWorld");
  EXPECT_EQ(run.ui.boxes.back(), InfoBox("User break ! "));
}

// SubRip as people write it: every time line starts a subtitle, whatever
// the number before it (or none), and every line up to the next one is text.

TEST(SubRipReading, EveryTimeLineStartsASubtitle) {
  struct Case {
    const char* name;
    std::string source;
    std::string target;
  } cases[] = {
      {"numbers from 0",
       CrLf({"0", "00:00:01,000 --> 00:00:02,000", "One", "", "1", "00:00:03,000 --> 00:00:04,000",
             "Two"}),
       "{25}{50}One\r\n{75}{100}Two"},
      {"numbers with gaps",
       CrLf({"6", "00:00:01,000 --> 00:00:02,000", "One", "", "9", "00:00:03,000 --> 00:00:04,000",
             "Two"}),
       "{25}{50}One\r\n{75}{100}Two"},
      {"no numbers",
       CrLf({"00:00:01,000 --> 00:00:02,000", "One", "", "00:00:03,000 --> 00:00:04,000", "Two"}),
       "{25}{50}One\r\n{75}{100}Two"},
      {"no blank line between subtitles",
       CrLf({"1", "00:00:01,000 --> 00:00:02,000", "One", "2", "00:00:03,000 --> 00:00:04,000",
             "Two"}),
       "{25}{50}One\r\n{75}{100}Two"},
      {"short hours, dots, a short fraction (5 ms), no fraction",
       CrLf({"1", "0:00:01.5 --> 0:00:02", "One", "", "2", "00: 00: 03,000 -> 00: 00: 04,000 X1:1",
             "Two"}),
       "{25}{50}One\r\n{75}{100}Two"},
      {"a line without letters stays text",
       CrLf({"1", "00:00:01,000 --> 00:00:02,000", "<", "One", "", "2",
             "00:00:03,000 --> 00:00:04,000", "Two"}),
       "{25}{50}<|One\r\n{75}{100}Two"},
      {"a number as text",
       CrLf({"1", "00:00:01,000 --> 00:00:02,000", "1984", "", "2", "00:00:03,000 --> 00:00:04,000",
             "Two"}),
       "{25}{50}1984\r\n{75}{100}Two"},
  };
  for (const auto& c : cases) {
    OperationRun run;
    EXPECT_EQ(Convert(run, c.source, "MicroDVDPlayer"), c.target) << c.name;
    EXPECT_EQ(run.ui.boxes,
              (std::vector<testing::RecordedBox>{InfoBox("Checking SubRip file integrity"),
                                                 InfoBox("Job done.\r\n")}))
        << c.name;
  }
}

TEST(SubRipReading, TargetsAreNumberedFromOne) {
  OperationRun run;
  const std::string source = CrLf({"5", "00:00:01,000 --> 00:00:02,000", "One", "", "7",
                                   "00:00:03,000 --> 00:00:04,000", "Two"});
  EXPECT_EQ(Convert(run, source, "SSA-substation alpha"),
            SsaHeaderText() + Dialogue("0:00:01.00,0:00:02.00", 1, "One\r\n") +
                Dialogue("0:00:03.00,0:00:04.00", 2, "Two"));
}

TEST(SubRipReading, AnUnreadableTimeLineIsReported) {
  const std::string source = CrLf({"1", "00:00:01,000 --> 00:00:02,000", "One", "", "2",
                                   "00:00:03;000 --> 00:00:04,000", "Two"});
  const auto report = Question(BoxKind::Error, Buttons::OkCancel,
                               "Error in SubRip times\r\n'00:00:03;000 --> 00:00:04,000' cannot "
                               "be read\r\n please check");
  OperationRun run;
  run.ui.answers = {Answer::Ok};
  EXPECT_EQ(Convert(run, source, "SubViewer 2.0"), SvHeader().substr(0, SvHeader().size() - 2));
  EXPECT_EQ(run.ui.boxes,
            (std::vector<testing::RecordedBox>{InfoBox("Checking SubRip file integrity"), report,
                                               InfoBox("User break ! ")}));

  OperationRun goOn;
  goOn.ui.answers = {Answer::Cancel};
  goOn.Load(source);
  EXPECT_TRUE(CheckSubRipNb(goOn.jobRun));
  EXPECT_EQ(goOn.state.readCursor, 0);
  EXPECT_EQ(std::to_string(goOn.state.progress.linesRead), "0");
}

// The check reads the source only when the load met an arrow line that is
// no time line: here the last one, which Stop keeps it from reaching.
TEST(SubRipReading, StopDuringTheCheckEndsOnlyTheCheck) {
  OperationRun run;
  int reads = 0;
  run.ui.onProcessMessages = [&] {
    if (++reads == 2) run.state.userStopped = true;
  };
  // The unread time line is left out, not taken for text of the subtitle
  // before it.
  EXPECT_EQ(Convert(run, kSubRip + "\r\n00:01:05;000 --> 00:01:06,000", "MicroDVDPlayer"),
            CrLf({"{25}{62}Hello|World"}) + "{1558}{1624}Third");
  EXPECT_EQ(run.ui.boxes,
            (std::vector<testing::RecordedBox>{InfoBox("Checking SubRip file integrity"),
                                               InfoBox("Job done.\r\n")}));
}

}  // namespace
}  // namespace tivoran
