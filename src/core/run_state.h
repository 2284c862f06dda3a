#pragma once
// The one record that every handler and operation works on. At program
// start every text is empty, every number 0 and every flag false.
#include <memory>
#include <string>
#include <vector>

#include "core/line_table.h"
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
};

struct RunState {
  // File names, copied from the job when it starts (the source inspections
  // set SourcePath too).
  std::string SourcePath;
  std::string Target1Path;
  std::string Target2Path;

  // Header and line templates, rebuilt at every GO.
  std::string SvHeader;
  std::string SsaHeader;
  std::string SsaDialogueHead;
  std::string SsaStyleField;
  std::string SsaMarginFields;

  // Working texts of the operations.
  std::string CurTime;
  std::string CurText;
  // The output entry an operation builds, kept so that its room is reused
  // from one subtitle to the next.
  std::string Entry;
  char CurKind = '\0';
  char FilterKind = '\0';
  std::string FilterAnswers;
  std::string RefTimeText;
  // The last reference time the job scales from (a frame rate change toward
  // a last time).
  std::string LastRefText;
  std::string ErrorSummary;
  // The message an operation ends with; shown once its targets are written.
  std::string EndText;
  // The end message tells of subtitles left out: it is shown as an error,
  // so that a script sees the job did not come through whole.
  bool EndWarns = false;
  int BracePos = 0;

  // The loaded source's text; most entries of SourceLines refer into it.
  SourceText Source;
  // Line tables: SourceLines and TempLines count from 0, OutLines from 1.
  LineTable SourceLines{0};
  LineTable OutLines{1};
  LineTable TempLines{0};
  int SourceCount = 0;
  LoadedSourceStamp Loaded;
  int ReadCursor = 0;
  int OutCount = 0;
  // A job with one target writes it while it runs (see StreamTarget): the
  // entries up to OutWritten are in OutFile, and OutLines holds the ones
  // after them, from its index 1 on.
  std::unique_ptr<TargetFile> OutFile;
  int OutWritten = 0;
  // The last entry saved that has text; 0 when none has.
  int OutLastText = 0;
  // What the entries written hold, for the check that the result holds a
  // subtitle.
  SubtitleScan OutScan;
  // The rate line a MicroDVD target starts with; empty when it has none.
  std::string OutRateLine;
  int CutIndex = 0;
  int TempCount = 0;

  // Times (centiseconds) and rates (frames per second).
  int RefOffset = 0;
  int ShiftBase = 0;
  // The shift of this job works in milliseconds (a SubRip source written as
  // SubRip) rather than centiseconds.
  bool ShiftInMs = false;
  // Subtitles a shift by an amount moved wholly before 0, and left out.
  int ShiftedOut = 0;
  // SubRip subtitles written so far to target 1 and to the shifted target
  // (the single target, or target 2 of a split); each is numbered from 1.
  int Target1Subtitles = 0;
  int Target2Subtitles = 0;
  int DetectedLastRef = 0;
  int DesiredLastRef = 0;
  double SourceFps = 0.0;
  double TargetFps = 0.0;

  // Flags.
  bool UserBreak = false;
  bool CutMet = false;
  bool CutBMode = false;
  bool AdjustDone = false;
  bool FilterNoConfirm = false;

  // Where the job stands, for the progress the person sees.
  JobProgress Progress;

  // The loaded source began with a UTF-8 byte-order mark; it was set aside
  // when the source was read and is written back at the start of every
  // target of the job.
  bool SourceBom = false;
  // How the loaded source stores its text (its bytes as they are, or UTF-16
  // or UTF-32 decoded to UTF-8 when read); every target is written back in
  // it.
  TextEncoding SourceEncoding = TextEncoding::Bytes;
  // The RATE of the MicroDVD source's "{1}{1}RATE" first line, which was set
  // aside when the source was read; empty when it has none.
  std::string SourceRateLine;
  SourceNotes Notes;
  // Lines of the loaded source that look like SubRip time lines (a digit
  // first, an arrow) but cannot be read as one; the SubRip check reads the
  // source only when there are some.
  int SourceArrowLines = 0;
  // The name of the format the loaded source was found to be when it is one
  // the program does not read; empty otherwise.
  std::string SourceUnreadFormat;
  // Why no job may read the loaded source (a line no time can come from);
  // empty when it may. The table is then empty.
  std::string SourceRefusal;

  // The line that ReadSourceLine last gave, kept so that it stays valid while the
  // window processes its events.
  std::string ReadBuffer;
};

}  // namespace tivoran
