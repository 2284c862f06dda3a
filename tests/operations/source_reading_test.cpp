// Sources as people write them, through the window and GO: encodings, the
// MicroDVD rate line, formats that are refused, and jobs that find nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/source_format.h"
#include "formats/format_table.h"
#include "operations/operation_run.h"

namespace tivoran {
namespace {

using testing::CrLf;
using testing::ErrorBox;
using testing::InfoBox;
using testing::ReadFile;
using testing::WindowJob;

// Code points (all below U+10000) in fixed units of 2 or 4 bytes.
std::string Units(std::u32string_view text, int size, bool little) {
  std::string out;
  for (char32_t c : text) {
    for (int i = 0; i < size; ++i) {
      // Each code point is written as one unit of size bytes; shift picks the byte, the low byte
      // first when little, so U+20AC in two little-endian bytes is 0xAC then 0x20.
      const int shift = 8 * (little ? i : size - 1 - i);
      out += static_cast<char>((c >> shift) & 0xFF);
    }
  }
  return out;
}

// A conversion job: the option is clicked, the source named and the target format typed; pressing
// GO is left to the test.
struct Conversion : WindowJob {
  Conversion(std::string_view source, const char* ConvertToBox)
      : WindowJob(&Controls::ConvertOption, &MainWindowLogic::ConvertClicked) {
    Source(source);
    form.controls().ConvertToBox.SetText(ConvertToBox);
  }
};

TEST(SourceReading, WideEncodingsAreReadAndWrittenBack) {
  // Each source is written in its encoding, and the target comes back in the same encoding,
  // keeping the byte-order mark when the source had one. LF line ends become CR LF, and 1 s and 2
  // s at 25 fps become frames 25 and 50.
  const std::u32string source =
      U"\uFEFF1\n00:00:01,000 --> 00:00:02,000\nCaf\u00E9 \u20AC\n\n2\n00:00:03,000 --> "
      U"00:00:04,000\nTwo\n";
  const std::u32string target = U"\uFEFF{25}{50}Caf\u00E9 \u20AC\r\n{75}{100}Two";
  struct Case {
    const char* name;
    int size;
    bool little;
    bool bom;
  } cases[] = {{"UTF-16 LE", 2, true, true},
               {"UTF-16 BE", 2, false, true},
               {"UTF-32 LE", 4, true, true},
               {"UTF-32 BE", 4, false, true},
               {"UTF-16 LE without a mark", 2, true, false}};
  for (const auto& c : cases) {
    // Dropping the first code point takes the mark out of both the source and the expected target.
    const std::u32string_view in = c.bom ? source : std::u32string_view(source).substr(1);
    const std::u32string_view out = c.bom ? target : std::u32string_view(target).substr(1);
    Conversion w(Units(in, c.size, c.little), "MicroDVDPlayer");
    w.form.GoClicked();
    EXPECT_EQ(ReadFile(w.target()), Units(out, c.size, c.little)) << c.name;
    EXPECT_EQ(w.ui.boxes.back(), InfoBox("Job done.\r\n")) << c.name;
  }
}

TEST(SourceReading, EightBitSourcesStayByteForByte) {
  // Bytes above 0x7F in a source with no wide encoding are copied unchanged, not re-encoded.
  Conversion w("1\n00:00:01,000 --> 00:00:02,000\n\xE9t\xE9\n", "MicroDVDPlayer");
  w.form.GoClicked();
  EXPECT_EQ(ReadFile(w.target()), "{25}{50}\xE9t\xE9");
}

TEST(SourceReading, MicroDvdRateLineIsAHeader) {
  // The rate line fills the source rate box and is no subtitle: the SubRip target holds only Hi,
  // with frame 24 at 23.976 being 1.001 s, written 00:00:01,000. A frame rate change rewrites the
  // line to the target rate instead.
  const std::string source = "{1}{1}23.976\n{24}{48}Hi\n";
  Conversion conversion(source, "SubRip");
  EXPECT_EQ(conversion.form.controls().SourceRateBox.Text(), "23.976");
  conversion.form.GoClicked();
  EXPECT_EQ(ReadFile(conversion.target()), "1\r\n00:00:01,000 --> 00:00:02,000\r\nHi");

  WindowJob rate(&Controls::FrameRateOption, &MainWindowLogic::FrameRateClicked);
  rate.Source(source);
  rate.form.controls().TargetRateBox.SetText("25");
  rate.form.GoClicked();
  EXPECT_EQ(ReadFile(rate.target()), "{1}{1}25\r\n{25}{50}Hi");
}

// An editor that saves in place while a job runs cuts the source short
// under it: the job goes on with the text it read, and nothing ends it.
TEST(SourceReading, ASourceCutShortDuringTheJobIsReadAsItWas) {
  // 3000 entries make the file many pages long. The hook cuts the source to 10 bytes once one line
  // has been read, yet every entry reaches the target and the job still ends with Job done.
  std::string source;
  std::string expected;
  for (int i = 0; i < 3000; ++i) {  // many pages, so that whole pages go
    const std::string n = std::to_string(i);
    source += n + "\n00:00:01,000 --> 00:00:02,000\nLine " + n + "\n\n";
    expected += "{25}{50}Line " + n + "\r\n";
  }
  // A target has no line end after its last line.
  expected.resize(expected.size() - 2);
  Conversion w(source, "MicroDVDPlayer");
  const std::string path = w.dir.File("source.sub");
  w.ui.onProcessMessages = [&] {  // once the job reads its lines
    if (w.form.controls().LinesReadLabel.Text() == "1") std::filesystem::resize_file(path, 10);
  };
  w.form.GoClicked();
  EXPECT_EQ(std::filesystem::file_size(path), 10u);
  EXPECT_EQ(ReadFile(w.target()), expected);
  EXPECT_EQ(w.ui.boxes.back(), InfoBox("Job done.\r\n"));
}

// A conversion and a filter both refuse these sources by name, with one error box listing the
// formats that are read, and no target is made.
TEST(SourceReading, FormatsNotReadAreRefusedByName) {
  struct Case {
    const char* name;
    std::string source;
  } cases[] = {
      {"HTML", CrLf({"<!DOCTYPE html>", "<html><body>00:00:01,000 --> 00:00:02,000</body>"})},
      {"binary data", std::string("\0\0\1\xBA", 4) + std::string(64, '\0') + "{1}{2}x"},
  };
  for (const auto& c : cases) {
    for (auto option : {&Controls::ConvertOption, &Controls::FilterOption}) {
      WindowJob w(option, option == &Controls::ConvertOption ? &MainWindowLogic::ConvertClicked
                                                             : &MainWindowLogic::FilterClicked);
      w.Source(c.source);
      w.form.controls().ConvertToBox.SetText("SubRip");
      w.form.GoClicked();
      EXPECT_EQ(w.ui.boxes, std::vector{ErrorBox(UnreadFormatMessage(c.name, ReadFormatNames()))})
          << c.name;
      EXPECT_FALSE(std::filesystem::exists(w.target())) << c.name;
    }
  }
  // The message joins a description of the named format with the list of formats read, its lines
  // split by CR LF.
  EXPECT_EQ(UnreadFormatMessage("HTML", "SubViewer 2.0 and SubRip"),
            "Unknown source file !\r\nThe source is an HTML page.\r\nTivoran reads SubViewer "
            "2.0 and SubRip files.");
}

TEST(SourceReading, NoSubtitleMeansNoTarget) {
  // Each case starts with an old target and answers Yes to overwriting it, yet since no subtitle
  // results the old bytes stay. The "@source" marker picks the message naming the source path; a
  // source whose only subtitle ends at 0 has a subtitle but an empty result, so it gets the other
  // message.
  const char* kNoResult = "The result holds no subtitle.\r\nNo target was written.";
  struct Case {
    const char* name;
    std::string source;
    const char* ConvertToBox;
    std::string box;  // "@source": no subtitle in the source
  } cases[] = {
      {"text only", CrLf({"just", "text"}), "SubRip", "@source"},
      {"time lines without text",
       CrLf({"1", "00:00:01,000 --> 00:00:02,000", "", "2", "00:00:03,000 --> 00:00:04,000"}),
       "MicroDVDPlayer", "@source"},
      {"a SubViewer header alone",
       CrLf({"[INFORMATION]", "[COLF]&HFFFFFF,[STYLE]no,[SIZE]18,[FONT]Arial"}), "SubRip",
       "@source"},
      {"MicroDVD lines without text", CrLf({"{1}{2}", "{3}{4}|"}), "SubRip", "@source"},
      // A subtitle whose end is 0 is not converted.
      {"only a subtitle that ends at 0",
       CrLf({"[INFORMATION]", "[COLF]&HFFFFFF", "00:00:05.00,00:00:00.00", "Dropped"}), "SubRip",
       kNoResult},
  };
  for (const auto& c : cases) {
    Conversion w(c.source, c.ConvertToBox);
    std::filesystem::path target = w.target();
    w.dir.Write("target.sub", "old bytes");
    w.ui.answers = {Answer::Yes};  // overwrite it
    w.form.GoClicked();
    const std::string box =
        c.box == "@source"
            ? "No subtitle was found in " + w.dir.File("source.sub") + ".\r\nNo target was written."
            : c.box;
    ASSERT_FALSE(w.ui.boxes.empty()) << c.name;
    EXPECT_EQ(w.ui.boxes.back(), ErrorBox(box)) << c.name;
    EXPECT_EQ(ReadFile(target), "old bytes") << c.name;
  }
}

}  // namespace
}  // namespace tivoran
