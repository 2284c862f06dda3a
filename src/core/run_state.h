#pragma once
// The one record that every handler and operation works on. At program
// start every text is empty, every number 0 and every flag false.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/cue.h"
#include "core/line_table.h"
#include "core/subtitle_format.h"
#include "core/source_format.h"
#include "core/subtitle_presence.h"
#include "core/text_encoding.h"
#include "platform/dialogue.h"
#include "platform/files.h"

namespace tivoran {

constexpr int kShiftBaseUnset = 99999999;

// Which file SourceLines holds, as it was when it was loaded.
struct LoadedSourceStamp {
  bool valid = false;
  std::string path;
  unsigned long long device = 0;
  unsigned long long inode = 0;
  long long size = 0;
  long long modified = 0;  // nanoseconds
  long long changed = 0;
  int count = 0;  // SourceCount and SourceBom after the load
  bool bom = false;
};

// What the loader did to the subtitles of the source as it read them, or
// found wrong in them; the end of a job tells the user. Line numbers are the
// file's, from 1.
struct SourceNotes {
  // Lines before the first MicroDVD subtitle that are none: a header, skipped.
  int headerLines = 0;
  // Subtitles that started before 0 and ended after it: they start at 0.
  int startedBeforeZero = 0;
  // Subtitles that ended before 0 (or at it): left out.
  int endedBeforeZero = 0;
  // Subtitles that end before they start, kept as they are.
  std::vector<int> endsBeforeStart;
  // SubRip time lines that cannot be read.
  std::vector<int> unreadable;
  // Cues a format's module could not read (left out), as it says.
  std::vector<std::string> unreadCues;
};

// The source as loaded: its text, its lines, and what the loader found. A
// window keeps it from one job to the next while the file is unchanged.
struct LoadedSource {
  // The file the lines come from (set before a load).
  std::string path;
  // The source's text; most entries of lines refer into it.
  SourceText text;
  // One entry per line, from 0; count of them.
  LineTable lines{0};
  int count = 0;
  LoadedSourceStamp stamp;
  // The source began with a UTF-8 byte-order mark; it was set aside when
  // the source was read and is written back at the start of every target.
  bool bom = false;
  // How the source stores its text (its bytes as they are, or UTF-16 or
  // UTF-32 decoded to UTF-8 when read); every target is written back in it.
  TextEncoding encoding = TextEncoding::Bytes;
  // The RATE of a MicroDVD source's "{1}{1}RATE" first line, set aside when
  // the source was read; empty when it has none.
  std::string rateLine;
  SourceNotes notes;
  // Lines that look like SubRip time lines (a digit first, an arrow) but
  // cannot be read as one; the SubRip check reads the source only when
  // there are some.
  int arrowLines = 0;
  // The name of the format the source was found to be when it is one the
  // program does not read; empty otherwise.
  std::string unreadFormat;
  // Why no job may read the source (a line no time can come from); empty
  // when it may. The table is then empty.
  std::string refusal;
  // A source of a format that a module reads whole (formats/source_cues.h):
  // its format and its cues, read on first use after each load. The line
  // roads never read such a source's table.
  bool cuesRead = false;
  std::optional<SubtitleFormat> cueFormat;
  CueRead cues;
};

// Where a job's output goes: the entries it saves, held or written on the
// way, for one target or for the two of a split.
struct TargetWriter {
  std::string path;        // target 1
  std::string secondPath;  // target 2 of a split
  // Entries from 1. A job with one target writes it while it runs (see
  // StreamTarget): the entries up to written are in file, and lines holds
  // the ones after them, from its index 1 on.
  LineTable lines{1};
  int count = 0;
  std::unique_ptr<TargetFile> file;
  int written = 0;
  // The last entry saved that has text; 0 when none has.
  int lastText = 0;
  // What the entries written hold, for the check that the result holds a
  // subtitle.
  SubtitleScan scan;
  // The rate line a MicroDVD target starts with; empty when it has none.
  std::string rateLine;
  // A split streams target 1 until its cut line; target 2 is held whole,
  // as it begins with lines met last.
  bool split = false;
  // A split: the entry after which target 2 begins, and the entries of the
  // overlap held for target 2 (from 0).
  int cutIndex = 0;
  LineTable held{0};
  int heldCount = 0;
  // What target 2 of a split starts with after its byte-order mark (the
  // header of its format, when it needs one of its own).
  std::string secondHeader;
};

// The job's values as the checks read them.
struct JobValues {
  double sourceFps = 0.0;
  double targetFps = 0.0;
  // The reference time in centiseconds.
  int referenceOffset = 0;
  // A frame rate change toward a last time: the time wanted and the last
  // reference time found, in centiseconds.
  int desiredLastTime = 0;
  int detectedLastTime = 0;
  // A join: what part 2's times move by, in milliseconds.
  long long joinOffsetMs = 0;
};

// What a job works on, beside the job itself: the loaded source, the
// target writer, the values it read, where its reading stands and what it
// will say at its end. What one operation alone needs lives in that
// operation's own run.
struct RunState {
  LoadedSource source;
  TargetWriter out;
  JobValues values;

  // The reading of the source: the next line's index, the line last read
  // (kept so that it stays valid while the window processes its events),
  // the progress the person sees, and whether they asked to stop.
  int readCursor = 0;
  std::string lineRead;
  JobProgress progress;
  bool userStopped = false;

  // The time lines a question corrected or left as they were, one per line,
  // for the summary at the end.
  std::string correctionSummary;
  // The message an operation ends with; shown once its targets are written.
  std::string endMessage;
  // The end message tells of subtitles left out: it is shown as an error,
  // so that a script sees the job did not come through whole.
  bool endWarns = false;

  // Working texts of the shift and the cut placement: the line read, and
  // the output entry being built, kept so that their room is reused from
  // one subtitle to the next.
  std::string currentLine;
  std::string entry;

  // The shift: its base, and whether it works in milliseconds (a SubRip
  // source written as SubRip) rather than centiseconds.
  int shiftBase = 0;
  bool shiftInMs = false;
  // Subtitles a shift by an amount moved wholly before 0, and left out.
  int shiftedOut = 0;
  // SubRip subtitles written so far to target 1 and to the shifted target
  // (the single target, or target 2 of a split); each is numbered from 1.
  int target1Numbered = 0;
  int target2Numbered = 0;
  // A split met its cut mark: what follows goes to target 2.
  bool cutMet = false;
  // A split is past a "[CUTB]" mark and before its cut: the subtitles of
  // the overlap go to both targets.
  bool inOverlap = false;
  // The shift wrote a subtitle, which the end message tells.
  bool shiftDone = false;
};

}  // namespace tivoran
