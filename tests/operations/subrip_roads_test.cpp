// A SubRip source on every road of the window: adjust to each format, split
// at each cut mark, frame rate change, delay expander and filter. Each case
// runs on the source with CR LF, with LF alone and with a byte-order mark;
// every SubRip target is read back by ffmpeg as well.
#include <gtest/gtest.h>

#include "operations/operation_run.h"
#include "support/adjust_job.h"
#include "support/ffmpeg_read.h"

namespace tivoran::testing {
namespace {

// Prefixed to the source and expected in front of every target in the "BOM" variant; the other two
// variants use an empty prefix.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Three SubRip subtitles whose millisecond parts are not whole centiseconds (234, 007, 345, 999),
// so the SubViewer and MicroDVD targets show the cut to centiseconds. Counted from 1, entry 6 is
// the number "2" and entry 10 the number "3", where the split tests insert their marks.
const std::initializer_list<std::string_view> kSource = {"1",
                                                         "00:00:01,234 --> 00:00:02,500",
                                                         "Hello",
                                                         "World",
                                                         "",
                                                         "2",
                                                         "00:00:03,000 --> 00:00:04,007",
                                                         "<i>Second</i>",
                                                         "",
                                                         "3",
                                                         "00:01:02,345 --> 00:01:04,999",
                                                         "- Third, two  blanks",
                                                         ""};

// How a source is written: a name for failure messages, a prefix put before the first line, and
// the end put after every line.
struct Variant {
  const char* name;
  std::string_view bom;
  const char* lineEnd;
};
// CR LF and LF alone exercise both line ends on reading; the BOM case keeps CR LF so only the
// prefix differs.
const Variant kVariants[] = {{"CR LF", "", "\r\n"}, {"LF", "", "\n"}, {"BOM", kBom, "\r\n"}};

// The source with a line inserted before the given line of kSource (0: none).
std::string Source(const Variant& v, int at = 0, std::string_view mark = {}, int at2 = 0,
                   std::string_view mark2 = {}) {
  std::string text(v.bom);
  // Entries are counted from 1, so an insertion position of 0 never matches and inserts nothing;
  // when at and at2 are equal, mark comes before mark2.
  int i = 0;
  for (std::string_view line : kSource) {
    ++i;
    if (i == at) text.append(mark).append(v.lineEnd);
    if (i == at2) text.append(mark2).append(v.lineEnd);
    // Every line, the final empty one included, gets the line end, so the source ends with an
    // empty line followed by a line end.
    text.append(line).append(v.lineEnd);
  }
  return text;
}

// A target as written: the BOM of the source, CR LF lines, no line end after
// the last.
std::string Target(const Variant& v, std::initializer_list<std::string_view> lines) {
  // Targets always use CR LF, even for the LF source; only the prefix follows the variant.
  return std::string(v.bom) + TargetText(lines);
}

// Every call writes to the same "readback.srt" in the job's directory, replacing the previous one,
// then compares the events ffmpeg parses with the expected list.
void ExpectFfmpegReads(const TempDir& dir, const std::string& bytes,
                       const std::vector<Subtitle>& events, const std::string& what) {
  EXPECT_EQ(ReadByFfmpeg(dir.Write("readback.srt", bytes)), events) << what;
}

// A reference of 5 seconds moves the first start from 1234 to 5000 ms, an offset of 3766 added to
// every time; ffmpeg reports the two text lines of a subtitle joined by "\n".
const std::vector<Subtitle> kShifted = {{5000, 6266, "Hello\nWorld"},
                                        {6766, 7773, "<i>Second</i>"},
                                        {66111, 68765, "- Third, two  blanks"}};

TEST(SubRipRoads, AdjustWritesEachFormat) {
  for (const Variant& v : kVariants) {
    // For SV2 the times are first cut to centiseconds (1.23, 2.50, 3.00, 4.00, 62.34, 64.99) and
    // then shifted by 3.77 s, hence 06.27 and 01:08.76; the MicroDVD frames match those
    // centisecond times at 25 frames a second, rounded down, so 6.27 s gives 156.
    struct Case {
      const char* name;
      bool mdvd, srt;
      std::string target;
    } cases[] = {
        {"SV2", false, false,
         std::string(v.bom) + kSvHeader +
             TargetText({"00:00:05.00,00:00:06.27", "Hello[br]World", "", "00:00:06.77,00:00:07.77",
                         "<i>Second</i>", "", "00:01:06.11,00:01:08.76", "- Third, two  blanks"})},
        {"mDVDP", true, false,
         Target(v, {"{125}{156}Hello|World", "{169}{194}<i>Second</i>",
                    "{1652}{1719}- Third, two  blanks"})},
        // Milliseconds throughout: shifted by 3.766 seconds.
        {"SRT", false, true,
         Target(v, {"1", "00:00:05,000 --> 00:00:06,266", "Hello", "World", "", "2",
                    "00:00:06,766 --> 00:00:07,773", "<i>Second</i>", "", "3",
                    "00:01:06,111 --> 00:01:08,765", "- Third, two  blanks"})},
    };
    for (const Case& c : cases) {
      const std::string what = std::string(v.name) + " to " + c.name;
      AdjustRunner runner;
      AdjustJob job{.source = Source(v), .mdvd = c.mdvd, .srt = c.srt, .sec = "5"};
      AdjustOutcome out = runner.Run(job);
      EXPECT_EQ(out.target1, c.target) << what;
      EXPECT_EQ(runner.ui.boxes, std::vector{InfoBox("Job finished :) ")}) << what;
      // Only SubRip targets are read back; ffmpeg is not asked about the other two formats.
      if (c.srt) ExpectFfmpegReads(runner.dir, out.target1, kShifted, what);
    }
  }
}

// SubViewer and MicroDVD sources shift in centiseconds; their "[br]" and
// '|' breaks become SubRip text lines.
TEST(SubRipRoads, SubViewerAndMicroDvdSourcesAdjustToSubRip) {
  // Both sources carry the same times (frame 30 at 25 frames a second is 1.20 s, frame 1558 is
  // 62.32 s), so one expected target serves both. 1.20 becomes 5.00 and 3.80 s is added to the
  // rest, giving 06,280 and 01:08,760. The space after "[br]" does not reach the second text line.
  struct Case {
    const char* name;
    std::string source;
  } cases[] = {
      {"SubViewer", CrLf({"00:00:01.20,00:00:02.48", "Hello[br] World", "",
                          "00:01:02.32,00:01:04.96", "Third"})},
      {"MicroDVD", CrLf({"{30}{62}Hello|World", "{1558}{1624}Third"})},
  };
  for (const Case& c : cases) {
    AdjustRunner runner;
    AdjustOutcome out = runner.Run({.source = c.source, .srt = true, .sec = "5"});
    EXPECT_EQ(out.target1, TargetText({"1", "00:00:05,000 --> 00:00:06,280", "Hello", "World", "",
                                       "2", "00:01:06,120 --> 00:01:08,760", "Third"}))
        << c.name;
    EXPECT_EQ(runner.ui.boxes, std::vector{InfoBox("Job finished :) ")}) << c.name;
    ExpectFfmpegReads(runner.dir, out.target1,
                      {{5000, 6280, "Hello\nWorld"}, {66120, 68760, "Third"}}, c.name);
  }
}

TEST(SubRipRoads, SplitAtEachCutMark) {
  const RecordedBox reminder =
      InfoBox("Job done.\r\n** Do not forget to remove [CUT] line(s) in source file ! **");
  for (const Variant& v : kVariants) {
    // Part 1 is the same for every case: each mark that ends part 1 goes before subtitle 3, and
    // the [CUTB] overlap, subtitle 2, is already part of it with its times unchanged.
    const std::string part1 = Target(v, {"1", "00:00:01,234 --> 00:00:02,500", "Hello", "World", "",
                                         "2", "00:00:03,000 --> 00:00:04,007", "<i>Second</i>"});
    // In "[CUT]" target 2 starts at 5000 and keeps the subtitle's 2654 ms length; with [CUTB]
    // before subtitle 2 the offset is 5000 - 3000 = 2000, so the third subtitle lands at 64345. In
    // SV2 the centiseconds 62.34 and 64.99 give 05.00 and 07.65. events2 stays empty where nothing
    // is read back.
    struct Case {
      const char* name;
      std::string source;
      bool srt;
      std::string target1, target2;
      std::vector<Subtitle> events2;
    } cases[] = {
        {"[CUT]",
         Source(v, 10, "[CUT]"),
         true,
         part1,
         Target(v, {"1", "00:00:05,000 --> 00:00:07,654", "- Third, two  blanks"}),
         {{5000, 7654, "- Third, two  blanks"}}},
        // The overlap goes to both targets; target 2 is numbered from 1.
        {"[CUTB]..[CUTE]",
         Source(v, 6, "[CUTB]", 10, "[CUTE]"),
         true,
         part1,
         Target(v, {"1", "00:00:05,000 --> 00:00:06,007", "<i>Second</i>", "", "2",
                    "00:01:04,345 --> 00:01:06,999", "- Third, two  blanks"}),
         {{5000, 6007, "<i>Second</i>"}, {64345, 66999, "- Third, two  blanks"}}},
        {"[CUT] to SV2",
         Source(v, 10, "[CUT]"),
         false,
         std::string(v.bom) + kSvHeader +
             TargetText({"00:00:01.23,00:00:02.50", "Hello[br]World", "", "00:00:03.00,00:00:04.00",
                         "<i>Second</i>"}),
         std::string(v.bom) + kSvHeader +
             TargetText({"00:00:05.00,00:00:07.65", "- Third, two  blanks"}),
         {}},
    };
    for (const Case& c : cases) {
      const std::string what = std::string(v.name) + " " + c.name;
      AdjustRunner runner;
      AdjustJob job{.source = c.source, .srt = c.srt, .split = true, .sec = "5"};
      AdjustOutcome out = runner.Run(job);
      EXPECT_EQ(out.target1, c.target1) << what;
      EXPECT_EQ(out.target2, c.target2) << what;
      EXPECT_EQ(runner.ui.boxes, std::vector{reminder}) << what;
      // Target 1 of each SubRip case keeps the source times, so its readback lists the original
      // milliseconds.
      if (c.srt) {
        ExpectFfmpegReads(runner.dir, out.target1,
                          {{1234, 2500, "Hello\nWorld"}, {3000, 4007, "<i>Second</i>"}}, what);
        ExpectFfmpegReads(runner.dir, out.target2, c.events2, what);
      }
    }
  }
}

// The three subtitles with new times, as the frame rate change and the delay
// expander write them.
std::string Retimed(const Variant& v, std::string_view t1, std::string_view t2,
                    std::string_view t3) {
  // Numbers, texts and the empty lines between subtitles are as in kSource; only the three time
  // lines vary.
  return Target(v, {"1", t1, "Hello", "World", "", "2", t2, "<i>Second</i>", "", "3", t3,
                    "- Third, two  blanks"});
}

// Pairs the i-th time pair with the i-th text of kSource, in order.
std::vector<Subtitle> Events(std::vector<std::pair<long long, long long>> times) {
  const char* texts[] = {"Hello\nWorld", "<i>Second</i>", "- Third, two  blanks"};
  std::vector<Subtitle> events;
  for (std::size_t i = 0; i < times.size(); ++i) {
    events.push_back({times[i].first, times[i].second, texts[i]});
  }
  return events;
}

TEST(SubRipRoads, FrameRateChangeAndDelayExpanderKeepMilliseconds) {
  // Each time doubled: 1234 becomes 2468 and 64999 becomes 129998.
  const auto doubled = Events({{2468, 5000}, {6000, 8014}, {124690, 129998}});
  // In the ratio case each time is multiplied by 25 / 23.976 and rounded down: 1234 gives 1286.7,
  // written 1286, and 62345 gives 65007.
  struct Case {
    const char* name;
    std::function<void(Controls&, MainWindowLogic&)> set;
    std::vector<Subtitle> events;
  } cases[] = {
      {"ratio 25 / 23.976",
       [](Controls& c, MainWindowLogic&) { c.SourceRateBox.SetText("23.976"); },
       Events({{1286, 2606}, {3128, 4178}, {65007, 67775}})},
      {"coefficient 2",
       [](Controls& c, MainWindowLogic& f) {
         // The option's checkbox is set and its click handler called before the coefficient is
         // typed, as a user's click would.
         c.UseCheck.Checked = true;
         f.UseClicked();
         c.CoefficientEdit.SetText("2");
       },
       doubled},
      // The last subtitle starts at 00:01:02.34 (its milliseconds cut).
      {"last time 00:02:04.68",
       [](Controls& c, MainWindowLogic& f) {
         // The last start cut to centiseconds is 62.34 s and the requested last time 124.68 s is
         // twice that, so this case expects the same doubled times as coefficient 2.
         c.UseCheck.Checked = true;
         f.UseClicked();
         c.UseBox.SetText("last ref. time");
         c.CoefficientEdit.SetText("00:02:04.68");
       },
       doubled},
      // An unchanged time comes back identical.
      {"coefficient 1",
       [](Controls& c, MainWindowLogic& f) {
         c.UseCheck.Checked = true;
         f.UseClicked();
         c.CoefficientEdit.SetText("1");
       },
       Events({{1234, 2500}, {3000, 4007}, {62345, 64999}})},
  };
  // Formats milliseconds as a SubRip time, e.g. 65007 as "00:01:05,007".
  auto srtTime = [](long long ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld,%03lld", ms / 3600000, ms / 60000 % 60,
                  ms / 1000 % 60, ms % 1000);
    return std::string(text);
  };
  auto line = [&](const Subtitle& e) { return srtTime(e.startMs) + " --> " + srtTime(e.endMs); };
  for (const Variant& v : kVariants) {
    for (const Case& c : cases) {
      const std::string what = std::string(v.name) + " " + c.name;
      // Each case gets a fresh window job with the frame rate option selected; the target rate is
      // 25 throughout, and only the ratio case changes the source rate.
      WindowJob w(&Controls::FrameRateOption, &MainWindowLogic::FrameRateClicked);
      w.form.controls().TargetRateBox.SetText("25");
      w.Source(Source(v));
      c.set(w.form.controls(), w.form);
      w.form.GoClicked();
      const std::string out = ReadFile(w.target());
      EXPECT_EQ(out, Retimed(v, line(c.events[0]), line(c.events[1]), line(c.events[2]))) << what;
      // These window operations end with "Job done." rather than the adjust job's "Job finished :)
      // ".
      EXPECT_EQ(w.ui.boxes, std::vector{InfoBox("Job done.")}) << what;
      ExpectFfmpegReads(w.dir, out, c.events, what);
    }
    // The delay expander: 1 second more, up to a quarter second before the
    // next subtitle; the last one may take the whole second.
    WindowJob w(&Controls::ExpandDelaysOption, &MainWindowLogic::ExpandDelaysClicked);
    w.form.controls().DelayEdit.SetText("1");
    w.Source(Source(v));
    w.form.GoClicked();
    const std::string out = ReadFile(w.target());
    // Subtitle 1 would end at 3500 but subtitle 2 starts at 3000, so it stops at 2750; subtitle 2
    // ends at 5007, well before 62345; subtitle 3, the last, gets the full 65999.
    EXPECT_EQ(out, Retimed(v, "00:00:01,234 --> 00:00:02,750", "00:00:03,000 --> 00:00:05,007",
                           "00:01:02,345 --> 00:01:05,999"))
        << v.name;
    ExpectFfmpegReads(w.dir, out, Events({{1234, 2750}, {3000, 5007}, {62345, 65999}}), v.name);
  }
}

TEST(SubRipRoads, FilterDropsAnEmptiedSubtitleWithItsNumberAndTimeLine) {
  for (const Variant& v : kVariants) {
    WindowJob w(&Controls::FilterOption, &MainWindowLogic::FilterClicked);
    std::string source = Source(v);
    // 13 is the length of "<i>Second</i>"; "[MUSIC]" takes its place as the whole text of subtitle
    // 2.
    source.replace(source.find("<i>Second</i>"), 13, "[MUSIC]");
    w.Source(source);
    // Queues No as the answer to the question the run asks.
    w.ui.answers = {Answer::No};
    w.form.GoClicked();
    // The filter tidies the blanks of the text it keeps.
    const std::string out = ReadFile(w.target());
    // Subtitle 2 is gone with its number and time line, and subtitle 3 is renumbered 2.
    EXPECT_EQ(out, Target(v, {"1", "00:00:01,234 --> 00:00:02,500", "Hello", "World", "", "2",
                              "00:01:02,345 --> 00:01:04,999", "- Third, two blanks"}))
        << v.name;
    ExpectFfmpegReads(
        w.dir, out, {{1234, 2500, "Hello\nWorld"}, {62345, 64999, "- Third, two blanks"}}, v.name);
  }
}

}  // namespace
}  // namespace tivoran::testing
