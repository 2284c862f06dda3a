#pragma once
// The side of a format that the line roads use. The line roads (shift,
// split, join, frame rate, delays, filter, conversion) read SubViewer 2.0,
// MicroDVD and SubRip sources line by line from the loaded line table, and
// write those formats and SSA entry by entry, their bytes fixed to the last
// detail. Each of these formats' modules holds its part here: the reader of
// its time lines and the writers of its entries. The roads reach them
// through the format or the kind of a time line, never by naming a format.
#include <optional>
#include <string>
#include <string_view>

#include "core/job_run.h"
#include "core/line_tests.h"
#include "core/subtitle_format.h"
#include "core/subtitle_times.h"

namespace tivoran {

// One subtitle as the copy and shift loops read it.
struct Subtitle {
  SubtitleTimes times;
  std::string timeLine;  // a SubViewer time line as read (after any correction)
  // SubRip: its text lines as read, each with CR LF. Otherwise one line with
  // "[br]" for its breaks, with CR LF.
  std::string text;
};

// How times are written: start and end in milliseconds when ms (SubRip
// only), else in centiseconds; the number of the entry (from 1); the frame
// rate of a MicroDVD target.
struct EntryTimes {
  int start = 0;
  int end = 0;
  bool ms = false;
  int number = 0;
  double targetFps = 25.0;
};

// Where a subtitle's text lies after its time line was read.
enum class TextPlace {
  None,                // not a time line
  OnTimeLine,          // the time line holds it (MicroDVD)
  NextLine,            // the one line after the time line (SubViewer)
  LinesToNextSubtitle  // every line up to the next subtitle (SubRip)
};

struct LineRoadFormat {
  // The kind of this format's time lines in the line table; Text for a
  // format the line roads write but do not read (SSA).
  LineKind timeLines = LineKind::Text;
  TextPlace textPlace = TextPlace::None;

  // Reading. The times of the time line just read (the read position is
  // right after it); the line may be rewritten (a MicroDVD line becomes its
  // text, a malformed SubViewer line is corrected in the time correction
  // dialogue). Nothing when the line holds no times after all.
  std::optional<SubtitleTimes> (*readTimes)(JobRun& run, std::string& line,
                                            Malformed malformed) = nullptr;
  // The times of a time line as it stands, without a dialogue (SubViewer
  // and SubRip; a MicroDVD line needs its neighbours and the source rate).
  SubtitleTimes (*timesOf)(std::string_view line) = nullptr;

  // Writing. Whether entries carry their number.
  bool numbered = false;
  // The part of an entry that its times give (with the number, when the
  // format has one there).
  void (*appendTimePart)(std::string& out, const EntryTimes& times) = nullptr;
  // A whole entry of a subtitle read by the copy and shift loops.
  void (*appendEntry)(std::string& out, const Subtitle& subtitle, const EntryTimes& times) = nullptr;
  // What follows the time part in an entry of the conversion, whose text
  // has "[br]" for its breaks and ends with CR LF: the text in the format's
  // own form, with what comes before and after it.
  void (*appendTextPart)(std::string& out, std::string_view text, int number) = nullptr;
  // The same in pieces, for a text of many lines written one by one: what
  // comes before the text, what parts two lines (and stands for a "[br]"
  // within one; empty when the text must be gathered and written whole),
  // and what comes after the text's CR LF.
  void (*appendTextHead)(std::string& out, int number) = nullptr;
  std::string_view lineBreak;
  std::string_view textTail;
};

// The line-road side of the format whose time lines are of this kind; null
// for LineKind::Text.
const LineRoadFormat* LineRoadOf(LineKind kind);
// The line-road side of a format; logic_error for one that has none (a
// format read whole, which the cue roads take).
const LineRoadFormat& LineRoadOf(SubtitleFormat format);
// Where the text lies after a line of this kind; None for LineKind::Text.
TextPlace TextPlaceAfter(LineKind kind);
// The format whose time lines are of this kind; nothing for LineKind::Text.
std::optional<SubtitleFormat> FormatOfKind(LineKind kind);

// The one reader of a subtitle's times from the line just read, shared by
// the adjust options, the split, the join and the automatic cut placement:
// the line's kind (as the table keeps it, when the line is the source line
// as it stands) picks its format's reader.
std::optional<SubtitleTimes> ReadSubtitleTimes(JobRun& run, std::string& line, Malformed malformed);
// The times of a SubViewer or SubRip time line as it stands; a malformed
// SubViewer line is read at its fixed positions.
SubtitleTimes ReadTimeLine(std::string_view line, LineKind kind);

// A subtitle's text on one line, its breaks as "[br]" (a SubRip text's
// lines joined by it), with CR LF; SubViewer and MicroDVD entries hold it so.
void AppendTextAsOneLine(std::string& out, const Subtitle& subtitle);

}  // namespace tivoran
