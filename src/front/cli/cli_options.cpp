/*
 * Builds the CLI11 parser for every subcommand and binds each option directly into one CliOptions.
 * It then checks what CLI11 rules cannot express: the --ref, --by and join --offset time texts,
 * and that sync and join were each given one way to work. The remaining file-name checks are
 * handed to the batch code. The validators kNotEmpty and kConvertFormat reject empty values and
 * normalise format words during the parse. Exit codes follow one rule: help and version give 0,
 * every usage error gives 2, and no value means the options are to be run.
 */
#include "front/cli/cli_options.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <utility>

#include "formats/format_table.h"
#include "front/cli/batch.h"
#include "operations/point_map.h"
#include "version.h"

namespace tivoran {

// Works on a copy of the text. An optional leading sign is split off, then exactly two colons must
// remain, so "1:2" and "1:2:3:4" give nothing. Fields keep the typed text and are not checked as
// digits here. Example: "-0:01:05.5" gives sign "-", hour "0", min "01", sec "05" and hundredths
// "50".
std::optional<RefFields> ParseRefTime(const std::string& text) {
  RefFields f;
  std::string rest = text;
  if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
    f.sign = rest.substr(0, 1);
    rest.erase(0, 1);
  }
  std::size_t c1 = rest.find(':');
  if (c1 == std::string::npos) return std::nullopt;
  std::size_t c2 = rest.find(':', c1 + 1);
  // A third colon gives the text another shape, so it is refused rather than read as part of the
  // seconds.
  if (c2 == std::string::npos || rest.find(':', c2 + 1) != std::string::npos) return std::nullopt;
  f.hour = rest.substr(0, c1);
  f.min = rest.substr(c1 + 1, c2 - c1 - 1);
  std::string secs = rest.substr(c2 + 1);
  std::string fraction;
  // A trailing dot with no digits, as in "1:2:3.", leaves the fraction empty and counts as no
  // fraction.
  if (std::size_t dot = secs.find('.'); dot != std::string::npos) {
    fraction = secs.substr(dot + 1);
    secs.erase(dot);
  }
  f.sec = secs;
  // The fraction is read as a decimal fraction of a second.
  if (fraction.empty()) {
    f.hundredths = "0";
  } else if (fraction.size() == 1) {
    f.hundredths = fraction + "0";
  } else if (fraction.size() == 2) {
    f.hundredths = fraction;
  } else {
    // Three or more fraction digits are refused rather than rounded.
    return std::nullopt;
  }
  return f;
}

// Gives the first word of the format that FormatNamed finds, so every accepted spelling of one
// format comes out as the same canonical name.
std::optional<std::string> ConvertFormat(std::string_view word) {
  if (const FormatModule* format = FormatNamed(word)) return std::string(format->words.front());
  return std::nullopt;
}

namespace {

constexpr const char* kProgramHelp =
    "Tivoran times and converts text subtitle files.\n"
    "Without arguments (or with just a subtitle file) it opens the main window; with a\n"
    "subcommand it runs the same window logic without a window. Boxes are written to\n"
    "standard error. A subcommand that writes one target runs over many sources with\n"
    "--out-dir DIR; - as SOURCE or TARGET is standard input or output.";

// An empty value must not pass for the option left out, which would run
// another operation (--coef '' is not a frame rate change by the rates).
const CLI::Validator kNotEmpty(
    [](const std::string& value) {
      // CLI11 reads an empty returned string as "valid" and any other string as the error message.
      return value.empty() ? std::string("needs a value; leave the option out to go without it")
                           : std::string();
    },
    "");

// A word that names no format the program writes must not fall back to one
// (it would replace a target in a format nobody asked for).
const CLI::Validator kConvertFormat(
    [](std::string& value) {
      // The value is taken by non-const reference because this validator is used through
      // transform: on success it rewrites the option's text in place to the canonical format name.
      if (std::optional<std::string> format = ConvertFormat(value)) {
        value = *format;
        return std::string();
      }
      return "'" + value + "' is not a target format; use " + std::string(FormatWordsForUsage());
    },
    "");

// The yes and no bools are locals of ParseCli shared by every subcommand; they become o.rule only
// after the parse. Because -y excludes -n, at most one can be set.
void AddCommon(CLI::App* sub, CliOptions& o, bool& yes, bool& no) {
  sub->add_option("--fps", o.fps,
                  "Source frame rate text (default 25.000); given, it beats the rate a MicroDVD "
                  "source states in its first line {1}{1}RATE");
  sub->add_option("--target-fps", o.targetFps, "Target frame rate text (default 25.000)");
  auto* y = sub->add_flag("-y,--yes", yes, "Answer every Yes/No question Yes");
  auto* n = sub->add_flag("-n,--no", no, "Answer every Yes/No question No");
  y->excludes(n);
}

// TARGET is not required by the parser: with --out-dir it is one more
// source, and its absence is judged after the parse.
void AddSourceTarget(CLI::App* sub, CliOptions& o) {
  // SOURCE is the only required positional, so a missing TARGET reaches FileNamesUsageError rather
  // than the parser.
  sub->add_option("SOURCE", o.source, "Source subtitle file; - reads standard input")->required();
  sub->add_option("TARGET", o.target,
                  "Target file; - writes standard output (with --out-dir: one more source)");
}

// Many sources at once; declared after the positionals they follow.
void AddBatch(CLI::App* sub, CliOptions& o) {
  // CLI11 fills positionals in declaration order, so SOURCES collects only the names left after
  // SOURCE, TARGET and, for adjust, TARGET2.
  sub->add_option("SOURCES", o.moreSources, "More sources, with --out-dir");
  auto* outDir = sub->add_option("--out-dir", o.outDir,
                                 "Write one target per source into DIR (made when missing), "
                                 "named after the source with the target format's extension; "
                                 "every file named is then a source. An existing target is "
                                 "replaced only with -y")
                     ->type_name("DIR")
                     ->check(kNotEmpty);
  // -j needs --out-dir and must be positive, so "-j 0" or -j without --out-dir ends as a usage
  // error with status 2.
  sub->add_option("-j,--jobs", o.jobs, "With --out-dir: run N jobs at once (default 1)")
      ->type_name("N")
      ->needs(outDir)
      ->check(CLI::PositiveNumber);
}

}  // namespace

// Every subcommand writes into the same CliOptions; only the chosen subcommand's options get
// values. The texts of --ref and --by go into the locals ref and by first, because they still need
// ParseRefTime.
std::optional<int> ParseCli(int argc, char** argv, CliOptions& o) {
  CLI::App app{kProgramHelp, "tivoran"};
  app.set_version_flag("--version", "Tivoran " TIVORAN_VERSION);
  // Exactly one subcommand is required, so a bare run or two subcommands produce a parse error and
  // status 2.
  app.require_subcommand(1);
  bool yes = false, no = false;
  std::string ref, by;

  auto* adjust = app.add_subcommand("adjust",
                                    "Shift all times so the first subtitle starts at "
                                    "the reference time (Adjust); TARGET2 splits");
  AddSourceTarget(adjust, o);
  adjust->add_option("TARGET2", o.target2, "Second target: split at the cut lines");
  AddBatch(adjust, o);
  auto* to =
      adjust->add_option("--to", o.adjustTo, "Target format: subviewer (default), microdvd, subrip")
          ->check(CLI::IsMember({"subviewer", "microdvd", "subrip"}));
  // --mdvd cannot be given together with --to.
  adjust->add_flag("--mdvd", o.mdvd, "Same as --to microdvd")->excludes(to);
  auto* refOpt = adjust->add_option("--ref", ref, "Reference time [+|-]H:M:S[.F]");
  auto* autoOpt =
      adjust->add_option("--auto", o.autoPart1, "Place the cut lines from the part-1 video")
          ->check(kNotEmpty);
  // --by cannot be combined with --ref or --auto; both --by and --ref end up in o.ref, and shiftBy
  // tells the two apart.
  adjust
      ->add_option("--by", by,
                   "Shift every subtitle by [+|-]H:M:S[.F] (later, or earlier with -) instead "
                   "of moving the first one to --ref")
      ->excludes(refOpt)
      ->excludes(autoOpt);
  adjust->add_option("--part2", o.autoPart2, "Part-2 video, which overlaps part 1")
      ->needs(autoOpt)
      ->check(kNotEmpty);
  AddCommon(adjust, o, yes, no);

  auto* sync = app.add_subcommand(
      "sync",
      "Synchronise: map every time by two or more points (OLD=NEW), or line the subtitles "
      "up with the speech of a film or with another subtitle file that is in time");
  AddSourceTarget(sync, o);
  AddBatch(sync, o);
  auto* point = sync->add_option("--point", o.points,
                                 "OLD=NEW: the time OLD (H:M:S[.F], or #N for the Nth subtitle "
                                 "with text) is shown at NEW; give two or more");
  auto* video =
      sync->add_option("--video", o.video, "Line the subtitles up with this film's speech")
          ->check(kNotEmpty);
  auto* reference =
      sync->add_option("--reference", o.reference, "Line the subtitles up with this subtitle file")
          ->check(kNotEmpty);
  // The three ways to sync exclude one another here; that at least one of them is given is checked
  // after the parse.
  point->excludes(video)->excludes(reference);
  video->excludes(reference);
  sync->add_option("--audio-stream", o.audioStream,
                   "Audio stream of the film to listen to, from 0 (default 0)")
      ->needs(video)
      ->check(CLI::NonNegativeNumber);
  // --split and --force apply only to matching against a film or a reference, so they are refused
  // with --point.
  sync->add_flag("--split", o.syncSplit, "Also try one break (an ad, a longer intro)")
      ->excludes(point);
  sync->add_flag("--force", o.force, "Write even when the match is no better than chance")
      ->excludes(point);
  sync->add_option("--to", o.syncTo,
                   "Target format when not the source's: " + std::string(FormatWordsForUsage()) +
                       " (any case)")
      ->transform(kConvertFormat);
  AddCommon(sync, o, yes, no);

  auto* join = app.add_subcommand(
      "join",
      "Join the subtitles of a film's two parts: part 2 follows part 1, its times moved by the "
      "length of part 1's video or by an offset");
  join->add_option("PART1", o.source, "Part-1 subtitle file")->required();
  join->add_option("PART2", o.part2, "Part-2 subtitle file")->required();
  join->add_option("TARGET", o.target, "Target file")->required();
  auto* part1Video = join->add_option("--part1-video", o.part1Video,
                                      "Part 2 moves by the length of this video of part 1 (AVI, "
                                      "MKV, MP4, ...)")
                         ->check(kNotEmpty);
  auto* offset =
      join->add_option("--offset", o.joinOffset, "Part 2 moves by H:M:S[.F]")->check(kNotEmpty);
  // The two ways of moving part 2 exclude each other; that at least one is given is checked after
  // the parse.
  part1Video->excludes(offset);
  join->add_option("--to", o.joinTo,
                   "Target format when not part 1's: srt or subrip, sub or subviewer, mdvd or "
                   "microdvd, ssa (any case)")
      ->transform(kConvertFormat);
  AddCommon(join, o, yes, no);

  auto* convert = app.add_subcommand("convert", "Convert to another format");
  AddSourceTarget(convert, o);
  AddBatch(convert, o);
  convert
      ->add_option("--to", o.convertTo,
                   "Target format: " + std::string(FormatWordsForUsage()) + " (any case)")
      ->required()
      ->transform(kConvertFormat);
  AddCommon(convert, o, yes, no);

  auto* framerate = app.add_subcommand("framerate", "Change the frame rate of all times");
  AddSourceTarget(framerate, o);
  AddBatch(framerate, o);
  auto* coef = framerate->add_option("--coef", o.coef, "Multiply all times by a coefficient")
                   ->check(kNotEmpty);
  auto* last = framerate
                   ->add_option("--last-time", o.lastTime,
                                "Rescale so the last subtitle starts at HH:MM:SS.CC")
                   ->check(kNotEmpty);
  coef->excludes(last);
  AddCommon(framerate, o, yes, no);

  auto* expand = app.add_subcommand("expand", "Lengthen the display time of every subtitle");
  AddSourceTarget(expand, o);
  AddBatch(expand, o);
  expand->add_option("--delay", o.delay, "Seconds to add (default 1.5)")->check(kNotEmpty);
  AddCommon(expand, o, yes, no);

  auto* filter = app.add_subcommand("filter", "Remove hearing-impaired texts and empty lines");
  AddSourceTarget(filter, o);
  AddBatch(filter, o);
  filter->add_flag("--confirm", o.confirm, "Confirm each detection");
  AddCommon(filter, o, yes, no);

  auto* times = app.add_subcommand("times", "Print the first and last reference times");
  times->add_option("SOURCE", o.source, "Source subtitle file; - reads standard input")->required();
  AddCommon(times, o, yes, no);

  auto* avi = app.add_subcommand("avi", "Print the frame rate, duration, frames and size");
  avi->alias("video");  // the same for any container: AVI, MKV, MP4, ...
  avi->add_option("FILE", o.source, "Video file (AVI, MKV, MP4, ...)")->required();
  AddCommon(avi, o, yes, no);

  auto* compare = app.add_subcommand("compare", "Find where part 2 begins inside part 1");
  compare->add_option("PART1", o.source, "Part-1 video file")->required();
  compare->add_option("PART2", o.target, "Part-2 video file")->required();
  AddCommon(compare, o, yes, no);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // app.exit prints the help, the version or the error and returns CLI11's code. Help and
    // version give 0; every other code is folded into 2.
    int code = app.exit(e);
    return code == 0 ? 0 : 2;
  }
  // The single required subcommand means this loop sets the fields once. fpsGiven is counted on
  // the subcommand because --fps is registered per subcommand.
  for (CLI::App* sub : app.get_subcommands()) {
    o.command = sub->get_name();
    o.fpsGiven = sub->count("--fps") > 0;
  }
  // The count check makes an explicitly empty --ref fail, since ParseRefTime("") gives nothing,
  // instead of running as if no reference was given.
  if (!ref.empty() || adjust->count("--ref") > 0) {
    o.ref = ParseRefTime(ref);
    if (!o.ref) {
      std::fprintf(stderr,
                   "--ref: '%s' is not [+|-]H:M:S[.F] (at most two fraction digits)\n"
                   "Run with --help for more information.\n",
                   ref.c_str());
      return 2;
    }
  }
  // sync needs at least one of its three ways; without one it would have nothing to map by.
  if (sync->parsed() && o.points.empty() && o.video.empty() && o.reference.empty()) {
    std::fprintf(stderr,
                 "sync: give --point OLD=NEW (two or more), --video FILM or --reference OTHER\n"
                 "Run with --help for more information.\n");
    return 2;
  }
  if (join->parsed() && o.part1Video.empty() && o.joinOffset.empty()) {
    std::fprintf(stderr,
                 "join: give --part1-video VIDEO or --offset H:M:S[.F]\n"
                 "Run with --help for more information.\n");
    return 2;
  }
  // The offset is checked with ParsePointTime, which allows up to three fraction digits, unlike
  // the two that --ref and --by allow.
  if (join->parsed() && !o.joinOffset.empty() && !ParsePointTime(o.joinOffset)) {
    std::fprintf(stderr,
                 "--offset: '%s' is not H:M:S[.F] (at most three fraction digits)\n"
                 "Run with --help for more information.\n",
                 o.joinOffset.c_str());
    return 2;
  }
  if (adjust->count("--by") > 0) {
    // --by reuses the ref fields, with shiftBy marking them as the amount every subtitle moves.
    // --by excludes --ref, so this never overwrites a parsed --ref.
    o.ref = ParseRefTime(by);
    o.shiftBy = true;
    if (!o.ref) {
      std::fprintf(stderr,
                   "--by: '%s' is not [+|-]H:M:S[.F] (at most two fraction digits)\n"
                   "Run with --help for more information.\n",
                   by.c_str());
      return 2;
    }
  }
  // Neither flag given means every Yes/No question is asked.
  o.rule = yes ? AnswerRule::Yes : no ? AnswerRule::No : AnswerRule::Ask;
  // This comes last, so a file-name error is reported only after every option above has passed.
  return FileNamesUsageError(o);
}

}  // namespace tivoran
