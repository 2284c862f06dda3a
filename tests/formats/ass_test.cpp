// SSA and ASS scripts: reading dialogue lines by the events' format, telling
// the two kinds apart, rewriting a line in place, and the markup both ways.
#include "formats/ass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/format_table.h"
#include "support/ffmpeg_read.h"
#include "support/files.h"

namespace tivoran {
namespace {

using testing::CrLf;
using testing::ReadByFfmpeg;
using testing::Subtitle;
using testing::TempDir;

// Both modules are built once and shared by every test below. They read the same event syntax but
// claim different kinds of script when probing.
const FormatModule kAss = AssModule();
const FormatModule kSsa = SsaModule();

// One cue flattened for comparison: its times in milliseconds, the text as the reader leaves it,
// and its source bytes. The defaulted == lets EXPECT_EQ compare whole vectors of them.
struct Read {
  long long start, end;
  std::string text;
  std::string bytes;  // the cue's range of the source
  bool operator==(const Read&) const = default;
};

// Prints a Read so that a failed comparison shows the times, the quoted text and the bracketed
// source bytes.
std::ostream& operator<<(std::ostream& os, const Read& r) {
  return os << r.start << "-" << r.end << " \"" << r.text << "\" [" << r.bytes << "]";
}

// Cuts each cue's bytes out of the text as the span from c.from of length c.to - c.from. substr
// throws std::out_of_range if from lies past the end.
std::vector<Read> Cues(const CueRead& read, std::string_view text) {
  std::vector<Read> out;
  for (const Cue& c : read.cues) {
    out.push_back({c.startMs, c.endMs, c.text, std::string(text.substr(c.from, c.to - c.from))});
  }
  return out;
}

// Line ends of every kind, a comment, commas in the text, a field order of
// the script's own and a last line without its end.
TEST(AssRead, FieldsFollowTheFormatLine) {
  // The line ends are mixed: CR LF, a bare LF after the first [Events], and a lone CR ending the
  // indented line. The second [Events] section brings its own Format line, Start, End, Style,
  // Text. Text is the last field in that order, so "late, with commas" keeps its comma.
  const std::string text =
      "[Script Info]\r\nScriptType: v4.00+\r\n\r\n[V4+ Styles]\r\n"
      "Format: Name, Fontname\r\nStyle: Default,Arial\r\n\r\n[Events]\n"
      "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
      "Dialogue: 0,0:00:01.00,0:00:02.50,Default,,0,0,0,,Hello, world\\Nsecond\\nthird\r\n"
      "Comment: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,not shown\r\n"
      "  Dialogue: 1,1:02:03.45,1:02:04.5,Default,Kim,0,0,0,,{\\i1}A{\\i0} {\\pos(1,2)}b\r"
      "[Events]\r\n"
      "Format: Start, End, Style, Text\r\n"
      "Dialogue: 10:00:00.00,10:00:01.00,Top,late, with commas";
  const CueRead read = kAss.read(text);
  // The streamed message is evaluated only when the check fails, so front() is reached only when
  // notes is not empty.
  EXPECT_TRUE(read.notes.empty()) << read.notes.front();
  // Both \N and \n become newlines, while override blocks stay verbatim and the Comment line gives
  // no cue. 1:02:03.45 is (3600+120+3)*1000+450 = 3723450 ms, and the one digit in 1:02:04.5 is
  // tenths, giving 3724500. Each cue's bytes keep its leading blanks and its own line end.
  EXPECT_EQ(
      Cues(read, text),
      (std::vector<Read>{{1000, 2500, "Hello, world\nsecond\nthird",
                          "Dialogue: 0,0:00:01.00,0:00:02.50,Default,,0,0,0,,Hello, "
                          "world\\Nsecond\\nthird\r\n"},
                         {3723450, 3724500, "{\\i1}A{\\i0} {\\pos(1,2)}b",
                          "  Dialogue: 1,1:02:03.45,1:02:04.5,Default,Kim,0,0,0,,{\\i1}A{\\i0} "
                          "{\\pos(1,2)}b\r"},
                         {36000000, 36001000, "late, with commas",
                          "Dialogue: 10:00:00.00,10:00:01.00,Top,late, with commas"}}));
}

// An SSA script's "Marked=" field, times before the film's start and a cue
// that ends before it starts are read as they stand.
TEST(AssRead, SsaTimesAsTheyStand) {
  const std::string text =
      CrLf({"[Script Info]", "ScriptType: v4.00", "[Events]",
            "Format: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text",
            "Dialogue: Marked=0,-0:00:06.84,-0:00:02.85,Default,,0000,0000,0000,,Before",
            "Dialogue: Marked=0,0:00:05.00,0:00:04.00,Default,,0000,0000,0000,,Backwards"});
  // The Marked= field does not disturb the field layout. -0:00:06.84 reads as -6840 ms, and a cue
  // whose end of 4000 precedes its start of 5000 is kept unchanged.
  const CueRead read = kSsa.read(text);
  ASSERT_EQ(read.cues.size(), 2u);
  EXPECT_EQ(read.cues[0].startMs, -6840);
  EXPECT_EQ(read.cues[0].endMs, -2850);
  EXPECT_EQ(read.cues[1].startMs, 5000);
  EXPECT_EQ(read.cues[1].endMs, 4000);
}

// A line that cannot be read is left out and named; the rest is read.
TEST(AssRead, BrokenInputIsNotedNeverFatal) {
  const std::string head =
      "[Events]\r\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, "
      "Text\r\n";
  // Appended after each broken line, it shows that reading goes on past the fault.
  const std::string good = "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Good\r\n";
  struct Case {
    std::string text;
    std::size_t cues;
    std::vector<std::string> notes;
  } cases[] = {
      {"", 0, {}},
      {"[Script Info]\r\n[Eve", 0, {}},
      {head + "Dialogue: 0,0:0x:01.00,0:00:02.00,Default,,0,0,0,,Bad\r\n" + good,
       1,
       {"line 3: the time '0:0x:01.00' cannot be read"}},
      {head + "Dialogue: 0,0:00:01.00,0:00:02.00:,Default,,0,0,0,,Bad\r\n" + good,
       1,
       {"line 3: the time '0:00:02.00:' cannot be read"}},
      {head + "Dialogue: 0,0:00:01.00,0:00:02.00,Default\r\n" + good,
       1,
       {"line 3: the dialogue line has 4 of the 10 fields of the events' format"}},
      {head + good + "Dialogue: 0,0:00:03.0",
       1,
       {"line 4: the dialogue line has 2 of the 10 fields of the events' format"}},
      {head + good + "Dialogue:",
       1,
       {"line 4: the dialogue line has 1 of the 10 fields of the events' format"}},
      {head + good + "Dialogue: 0,0:00:03.00,0:00:04.",
       1,
       {"line 4: the dialogue line has 3 of the 10 fields of the events' format"}},
      {"[Events]\r\nFormat: Layer, Begin, End, Text\r\n" + good,
       1,
       {"line 2: the events' format line names no Start, End or Text field; the usual order is "
        "read"}},
      {head + "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,{\\i1 open block\\N" + "\x1a" +
           good,
       1,
       {}},
  };
  // Each case expects both the cue count and the exact list of notes. The fields are counted by
  // commas, so a bare "Dialogue:" counts as one field. The last case has no line end after the
  // Ctrl-Z, so it forms a single line and yields one cue with no note.
  for (const Case& c : cases) {
    const CueRead read = kAss.read(c.text);
    EXPECT_EQ(read.cues.size(), c.cues) << c.text;
    EXPECT_EQ(read.notes, c.notes) << c.text;
  }
}

// A probe of -1 means the module does not claim the text. A ScriptType of v4.00+ or a [V4+ Styles]
// section marks ASS. v4.00, or a [V4 Styles] section with no type, marks SSA.
TEST(AssProbe, ClaimsItsOwnKindOnly) {
  struct Case {
    std::string text;
    int ass, ssa;
  } cases[] = {
      {CrLf({"", "; saved", "[Script Info]", "ScriptType: v4.00+"}), 1, -1},
      {CrLf({"[Script Info]", "ScriptType: v4.00"}), -1, 0},
      {CrLf({"[Script Info]", "Title: no type", "", "[V4 Styles]"}), -1, 0},
      {CrLf({"[V4+ Styles]", "Style: Default"}), 0, -1},
      // A bare event line tells the kind by its first field.
      {CrLf({"Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Hi"}), 0, -1},
      {CrLf({"Dialogue: Marked=0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Hi"}), -1, 0},
      // Other formats, and text that only names a dialogue.
      {CrLf({"1", "00:00:01,000 --> 00:00:02,000", "Hi"}), -1, -1},
      {CrLf({"{10}{20}Dialogue: Hi"}), -1, -1},
      {CrLf({"[INFORMATION]", "00:00:01.00,00:00:04.00", "Hi"}), -1, -1},
      {CrLf({"WEBVTT", "", "00:00:01.000 --> 00:00:02.000", "Hi"}), -1, -1},
      {CrLf({"0:00:01.000,0:00:02.000", "Hi"}), -1, -1},
      {CrLf({"[10][20]Hi"}), -1, -1},
      {CrLf({"00:00:01:Hi"}), -1, -1},
      {CrLf({"Dialogue: a talk between two"}), -1, -1},
  };
  // Each text goes to both modules, and at most one of them claims it in every case.
  for (const Case& c : cases) {
    EXPECT_EQ(kAss.probe(c.text), c.ass) << c.text;
    EXPECT_EQ(kSsa.probe(c.text), c.ssa) << c.text;
  }
  // A SubRip subtitle whose text looks like an event line stays SubRip.
  EXPECT_EQ(CueFormatOf(CrLf({"1", "00:00:01,000 --> 00:00:02,000",
                              "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Hi"}),
                        "a.srt"),
            nullptr);
  // An empty text shows nothing, so the choice falls to the .ssa extension.
  const FormatModule* byExtension = CueFormatOf("", "film.ssa");
  ASSERT_NE(byExtension, nullptr);
  EXPECT_EQ(byExtension->format, SubtitleFormat::Ssa);
}

// rewriteCue appends to out, so the "before|" prefix must survive unchanged. 61239 ms is written
// as 0:01:01.23: the milliseconds are cut to centiseconds, not rounded. A null text keeps the old
// text. A Cue{} carries no field layout of the script's own, so a line with a reordered Format
// gets its times replaced but its text left as it was.
TEST(AssRewrite, OnlyTheTimesAndTextChange) {
  // The newline is written as \N. The comma stays inside the text because Text is the last field.
  const std::string newText = "One\nTwo, three";
  struct Case {
    std::string cue;
    long long start, end;
    const std::string* text;
    std::string expected;
  } cases[] = {
      {"Dialogue: 0,0:00:01.00,0:00:02.00,Default,Kim,0,0,0,Fx,{\\an8}Hi\\Nthere\r\n", 61239,
       3600000, nullptr,
       "Dialogue: 0,0:01:01.23,1:00:00.00,Default,Kim,0,0,0,Fx,{\\an8}Hi\\Nthere\r\n"},
      // The hours keep their width; blanks around the fields stay; a line
      // end of any kind is written CR LF.
      {"  Dialogue: Marked=0, 00:00:01.00 ,00:00:02.00,*Default,1,0000,0000,0000,,Hi\n", 5,
       36000000, &newText,
       "  Dialogue: Marked=0, 00:00:00.00 ,10:00:00.00,*Default,1,0000,0000,0000,,One\\NTwo, "
       "three\r\n"},
      {"Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Hi", 1000, 2000, &newText,
       "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,One\\NTwo, three\r\n"},
      // A field order of the script's own: its text is not found, so it
      // stays as it was.
      {"Dialogue: 0:00:01.00,0:00:02.00,S1,{\\pos(60,100)}Hi\r\n", 2000, 3000, &newText,
       "Dialogue: 0:00:02.00,0:00:03.00,S1,{\\pos(60,100)}Hi\r\n"},
  };
  for (const Case& c : cases) {
    std::string out = "before|";
    kAss.rewriteCue(out, c.cue, Cue{}, c.start, c.end, c.text);
    EXPECT_EQ(out, "before|" + c.expected);
  }
}

TEST(AssMarkup, ToNeutral) {
  const std::pair<const char*, const char*> cases[] = {
      {"{\\i1}In{\\i0} out", "<i>In</i> out"},
      {"{\\b1}bold{\\b0} {\\b700}heavy{\\b400} {\\u1}under",
       "<b>bold</b> <b>heavy</b> <u>under</u>"},
      {"{\\i1\\pos(10,20)}Left open\nline", "{\\pos(10,20)}<i>Left open\nline</i>"},
      {"{\\i1}{\\b1}a{\\r}b", "<i><b>a</b></i>{\\r}b"},
      {"{\\an8\\blur2\\bord3\\be1\\iclip(0,0,5,5)}x",
       "{\\an8\\blur2\\bord3\\be1\\iclip(0,0,5,5)}x"},
      {"{\\t(0,500,\\i1\\fs20)}x", "{\\t(0,500,\\i1\\fs20)}x"},
      {"{a note}Shown{note\\i1}!", "Shown<i>!</i>"},
      {"a\\hb\\Nc\\nd", "a b\nc\nd"},
      {"{unclosed \\N text", "{unclosed \n text"},
      {"{\\p1\\pos(5,5)}m 0 0 l 9 0 9 9{\\p0}Sign", "{\\p1\\pos(5,5)}{\\p0}Sign"},
  };
  for (const auto& [ass, neutral] : cases) EXPECT_EQ(kAss.toNeutral(ass), neutral) << ass;
}

// The writers' texts read back to the neutral text they were written from,
// the times cut to centiseconds.
TEST(AssWrite, ReadsBackThroughTheReader) {
  // The milliseconds are cut to centiseconds: 2509 reads back as 2500 and 3723456 as 3723450. An
  // uppercase <B> comes back as <b>.
  const std::vector<Cue> cues = {{1000, 2509, "<i>Hello</i>, world\nsecond <B>line</B>", 0, 0},
                                 {3723456, 3724999, "{\\pos(10,20)}<u>Placed</u>", 0, 0},
                                 {36000000, 36001000, "Ten hours", 0, 0}};
  const std::vector<Read> expected = {{1000, 2500, "<i>Hello</i>, world\nsecond <b>line</b>", ""},
                                      {3723450, 3724990, "{\\pos(10,20)}<u>Placed</u>", ""},
                                      {36000000, 36001000, "Ten hours", ""}};
  // Each module writes a header and then cues numbered from 1. It must claim its own output with
  // probe 0 and read it back with no notes.
  for (const FormatModule* m : {&kAss, &kSsa}) {
    std::string text;
    m->writeHeader(text, {});
    for (std::size_t i = 0; i < cues.size(); ++i) m->writeCue(text, cues[i], int(i) + 1, {});
    EXPECT_EQ(m->probe(text), 0) << m->name;
    const CueRead read = m->read(text);
    EXPECT_TRUE(read.notes.empty()) << m->name;
    std::vector<Read> back;
    for (const Cue& c : read.cues) back.push_back({c.startMs, c.endMs, m->toNeutral(c.text), ""});
    EXPECT_EQ(back, expected) << m->name;
  }
  // The SSA line puts Marked=0 first, writes the style as *Default, puts the cue number in the
  // Name field and uses four-digit margins.
  std::string ssa;
  kSsa.writeCue(ssa, cues[0], 7, {});
  EXPECT_EQ(
      ssa,
      "Dialogue: Marked=0,0:00:01.00,0:00:02.50,*Default,7,0000,0000,0000,,{\\i1}Hello{\\i0}, "
      "world\\Nsecond {\\b1}line{\\b0}\r\n");
}

// ffmpeg drops the {\pos} block but keeps italics and bold as <i> and <b>. The times are already
// whole centiseconds, so they compare exactly.
TEST(AssWrite, FfmpegReadsTheTarget) {
  const std::vector<Cue> cues = {{1000, 2500, "<i>Hello</i>, world\nsecond", 0, 0},
                                 {61230, 62000, "{\\pos(10,20)}Placed", 0, 0},
                                 {3723450, 3724990, "<b>Bold</b>", 0, 0}};
  std::string text;
  kAss.writeHeader(text, {});
  for (std::size_t i = 0; i < cues.size(); ++i) kAss.writeCue(text, cues[i], int(i) + 1, {});
  TempDir dir;
  EXPECT_EQ(ReadByFfmpeg(dir.Write("t.ass", text)),
            (std::vector<Subtitle>{{1000, 2500, "<i>Hello</i>, world\nsecond"},
                                   {61230, 62000, "Placed"},
                                   {3723450, 3724990, "<b>Bold</b>"}}));
}

}  // namespace
}  // namespace tivoran
