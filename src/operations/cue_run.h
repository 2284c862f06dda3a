#pragma once
// What the operations on cues share: the cues as an operation leaves them,
// their reading from the loaded source, and their writing back. Used by the
// cue roads and by the split and the join of formats read whole.
#include <string>
#include <string_view>
#include <vector>

#include "core/job_run.h"
#include "formats/format_module.h"

namespace tivoran {

// A cue as the operation leaves it.
struct WorkCue {
  const Cue* read;  // as the module read it
  long long startMs;
  long long endMs;
  std::string text;          // the source format's markup, lines parted by '\n'
  bool textChanged = false;  // the filter changed it
  bool kept = true;
};

struct CueRun {
  JobRun& run;
  const FormatModule& source;
  std::vector<WorkCue> cues;

  RunState& state() { return run.state; }
};

// The loaded source's cues, settled as the loader settles the line roads'
// times (a cue that starts before 0 starts at 0 when it ends after 0 and is
// left out otherwise); the end message is told what was settled.
void TakeCues(CueRun& r);
// Whether a neutral text shows anything: markup alone (an override block,
// a style tag, a line break) shows nothing.
bool ShowsText(std::string_view neutral);
bool ShowsText(const CueRun& r, const WorkCue& w);
std::string Neutral(const CueRun& r, const WorkCue& w);
// Every cue moved as the adjust options move subtitles: the first one with
// text to the reference time, or all by it.
void Shift(CueRun& r);
// Appends text with every line ended by CR LF, as every target's lines are.
void AppendWithCrLf(std::string& out, std::string_view text);
// The cue written again in the source's format, in its place: its times (and
// a changed text) replaced, its other bytes kept.
void RewriteInPlace(const CueRun& r, std::string& out, std::string_view text, const WorkCue& w);
// The source's format kept: the lines between cues as they stand, each cue
// rewritten where it stands, a cue left out with its lines. With tail, the
// lines after the last cue go there instead of to the target.
void WriteKeepingFormat(CueRun& r, std::string* tail = nullptr);
// Through the target format's writer, from each cue's neutral text; a cue
// with nothing to show is left out. number counts the cues written so far
// (numbering runs on from it); the header is written when asked for.
void WriteInFormat(CueRun& r, const FormatModule& target, int& number, bool header);

// The split of a source read whole at its cut marks (typed in the source or
// placed by Auto), both targets in the source's format. False when refused.
bool SplitCues(CueRun& r);
// The join of a part 1 read whole (the loaded source) and a part 2 of any
// format read. False when refused: a box said why.
bool JoinCues(JobRun& run);
// Part 2 read whole (the loaded source), moved by the join's offset, after
// part 1 (whose notes the end message tells beside part 2's): rewritten in
// place when part 1 kept its format and part 2 has it too (keepFormat),
// else through the target's writer; number counts the cues written so far.
// False when the target format has no writer: a box said so.
bool AppendCuePart(JobRun& run, const FormatModule& part2, const FormatModule& target,
                   const SourceNotes& part1Notes, int& number, bool keepFormat);

}  // namespace tivoran
