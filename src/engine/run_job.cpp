#include "engine/run_job.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "core/line_formats.h"
#include "core/line_tests.h"
#include "core/lines.h"
#include "core/source_format.h"
#include "core/source_reuse.h"
#include "core/subtitle_presence.h"
#include "core/target_writer.h"
#include "engine/job_checks.h"
#include "engine/sound_sync.h"
#include "engine/sync_to_format.h"
#include "formats/format_table.h"
#include "formats/source_cues.h"
#include "formats/subviewer.h"
#include "operations/conversion.h"
#include "operations/cue_roads.h"
#include "operations/deaf_filter.h"
#include "operations/delay_expander.h"
#include "operations/frame_rate.h"
#include "operations/join.h"
#include "operations/split.h"
#include "operations/synchronize.h"
#include "operations/time_shift.h"
#include "platform/composed_text.h"
#include "platform/failure.h"
#include "platform/translatable.h"
#include "video/auto_cut.h"

namespace tivoran {

namespace {

// Step 1 of a job: the state that belongs to one job.
void ResetForJob(JobRun& run) {
  RunState& state = run.state;
  const Job& job = run.job;
  state.userStopped = false;
  state.source.path = job.sourcePath;
  state.out.path = job.targetPath;
  state.out.secondPath = job.secondTargetPath;
  state.out.secondHeader.clear();
  state.progress = JobProgress();
  state.progress.end = state.source.count;
  state.correctionSummary.clear();
  state.endMessage.clear();
  state.endWarns = false;
  state.shiftBase = kShiftBaseUnset;
  state.shiftInMs = false;
  state.shiftedOut = 0;
  state.target1Numbered = 0;
  state.target2Numbered = 0;
  state.shiftDone = false;
  state.cutMet = false;
  state.inOverlap = false;
  state.currentLine.clear();
  state.readCursor = 0;
  state.out.count = 0;
  state.out.written = 0;
  state.out.lastText = 0;
  state.out.scan = SubtitleScan();
  state.out.cutIndex = 0;
  state.out.heldCount = 0;
  // Entries beyond the counters are never read again: give back their room.
  state.out.lines.Clear();
  state.out.held.Clear();
}

// A MicroDVD target of a source that stated its frame rate states it too:
// the rate its frames are at, so that a player shows them at the times the
// job meant. A change by the rates, an adjust and a conversion write frames
// at the target rate. The filter and the delay expander keep the frames,
// and a change by coefficient or to a last time scales them at the source
// rate: all three keep the source's rate, which is the one in the source
// rate box when the job reads it (a rate the user typed over the file's
// wins) and else the file's own. Empty when the source stated none.
std::string RateLine(const JobRun& run) {
  const RunState& state = run.state;
  const Job& job = run.job;
  if (state.source.rateLine.empty()) return {};
  auto text = [](double rate) {
    char digits[32];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, rate).ptr);
  };
  std::string rate = state.source.rateLine;
  const bool sourceRate = job.operation == Operation::FilterHearingImpaired ||
                          job.operation == Operation::Synchronize ||
                          job.operation == Operation::Join ||
                          job.operation == Operation::ExpandDelays ||
                          (job.operation == Operation::ChangeFrameRate &&
                           job.frameRateMethod != FrameRateMethod::ByRates);
  if (!sourceRate) {
    rate = text(state.values.targetFps);
  } else if (job.sourceRateInUse && state.values.sourceFps > 0.0) {
    double stated = 0.0;
    std::from_chars(rate.data(), rate.data() + rate.size(), stated);
    if (std::abs(stated - state.values.sourceFps) > 1e-9) rate = text(state.values.sourceFps);
  }
  return "{1}{1}" + rate + std::string(CRLF);
}

// Puts the rate line before the MicroDVD output of a split, where it goes to
// the target its first entry goes to (the writer starts a single target
// with it).
void AddRateLine(JobRun& run) {
  RunState& state = run.state;
  // A streamed target 1 began with it.
  if (state.out.written > 0) return;
  if (state.out.count == 0 || KindOfLine(state.out.lines[1]) != LineKind::MicroDvd) return;
  const std::string rate = RateLine(run);
  if (rate.empty()) return;
  state.out.lines.Insert(1, rate);
  ++state.out.count;
  if (state.out.cutIndex > 0) ++state.out.cutIndex;
}

// The pattern for one or for many, filled with the number.
std::string Counted(std::size_t n, const char* one, const char* many) {
  return Compose(n == 1 ? one : many, {std::to_string(n)});
}

std::string LineList(const std::vector<int>& lines) {
  constexpr std::size_t kShown = 10;
  std::string numbers;
  for (std::size_t i = 0; i < lines.size() && i < kShown; ++i) {
    if (i > 0) numbers += ", ";
    numbers += std::to_string(lines[i]);
  }
  if (lines.size() > kShown) numbers += ", ...";
  return Compose(
      lines.size() == 1 ? TR_NOOP("Messages", "line %1") : TR_NOOP("Messages", "lines %1"),
      {numbers});
}

// What the loader did to the source's subtitles, one line each, for the end
// message; marks the message a warning when subtitles were left out.
std::string SourceNotesText(JobRun& run) {
  RunState& state = run.state;
  const SourceNotes& n = state.source.notes;
  std::string text;
  auto line = [&text](const std::string& said) {
    text += CRLF;
    text += said;
  };
  if (n.headerLines > 0) {
    line(Counted(n.headerLines,
                 TR_NOOP("Messages",
                         "%1 line before the first subtitle was not a subtitle and was skipped."),
                 TR_NOOP("Messages",
                         "%1 lines before the first subtitle were not subtitles and "
                         "were skipped.")));
  }
  if (n.startedBeforeZero > 0) {
    line(Counted(n.startedBeforeZero,
                 TR_NOOP("Messages", "%1 subtitle started before 0 and now starts at 0."),
                 TR_NOOP("Messages", "%1 subtitles started before 0 and now start at 0.")));
  }
  if (n.endedBeforeZero > 0) {
    line(Counted(n.endedBeforeZero,
                 TR_NOOP("Messages", "%1 subtitle ended before 0 and was left out."),
                 TR_NOOP("Messages", "%1 subtitles ended before 0 and were left out.")));
    state.endWarns = true;
  }
  if (!n.unreadable.empty()) {
    // A conversion has no times to write for them; the other roads copy
    // them as they stand.
    const bool leftOut = run.job.operation == Operation::Convert;
    const bool one = n.unreadable.size() == 1;
    const char* said =
        leftOut ? (one ? TR_NOOP("Messages",
                                 "%1 subtitle could not be read and was left out: the time line "
                                 "on %2.")
                       : TR_NOOP("Messages",
                                 "%1 subtitles could not be read and were left out: the time "
                                 "lines on %2."))
                : (one ? TR_NOOP("Messages",
                                 "%1 subtitle could not be read and was copied as it stands: the "
                                 "time line on %2.")
                       : TR_NOOP("Messages",
                                 "%1 subtitles could not be read and were copied as it stands: "
                                 "the time lines on %2."));
    line(Compose(said, {std::to_string(n.unreadable.size()), LineList(n.unreadable)}));
    state.endWarns = true;
  }
  if (!n.unreadCues.empty()) {
    constexpr std::size_t kShown = 10;
    line(Counted(n.unreadCues.size(),
                 TR_NOOP("Messages", "%1 subtitle could not be read and was left out:"),
                 TR_NOOP("Messages", "%1 subtitles could not be read and were left out:")));
    for (std::size_t i = 0; i < n.unreadCues.size() && i < kShown; ++i) line(n.unreadCues[i]);
    if (n.unreadCues.size() > kShown) line("...");
    state.endWarns = true;
  }
  if (!n.endsBeforeStart.empty()) {
    line(Compose(n.endsBeforeStart.size() == 1
                     ? TR_NOOP("Messages", "%1 subtitle ends before it starts: %2.")
                     : TR_NOOP("Messages", "%1 subtitles end before they start: %2."),
                 {std::to_string(n.endsBeforeStart.size()), LineList(n.endsBeforeStart)}));
  }
  return text;
}

// The operation's end message with what the loader did to the subtitles.
void AddSourceNotes(JobRun& run) {
  RunState& state = run.state;
  if (state.endMessage.empty()) return;
  std::string notes = SourceNotesText(run);
  if (notes.empty()) return;
  // A message that ends its last line keeps it ended.
  const bool ended = state.endMessage.ends_with(CRLF);
  if (ended) state.endMessage.resize(state.endMessage.size() - CRLF.size());
  state.endMessage += notes;
  if (ended) state.endMessage += CRLF;
}

// Writes the targets when the result holds a subtitle; otherwise says why
// and writes nothing, so that an existing target keeps its bytes.
bool WriteTargets(JobRun& run) {
  RunState& state = run.state;
  if (state.userStopped) {
    // Stopped by the user: the part done is written as it stands, and the
    // operation's "User break" follows; no success.
    if (state.out.count > 0) {
      CommitTargets(run);
    } else if (!state.endMessage.empty()) {
      ShowInformation(run.talk, state.endMessage);
    }
    state.endMessage.clear();
    return false;
  }
  const bool split = run.job.Splits();
  if (split && !state.cutMet) {
    // Without an end mark there is no part 2: writing would empty target 1
    // and copy the whole source, unshifted, into target 2.
    state.endMessage.clear();
    ShowError(run.talk, TR_NOOP("Messages", "[CUT] line not found !") + std::string(CRLF) +
                            TR_NOOP("Messages", "No target was written."));
    return false;
  }
  SubtitleScan result = state.out.scan;
  for (int i = 1; i <= state.out.count - state.out.written && !result.Found(); ++i) {
    result.Add(state.out.lines[i]);
  }
  if (!result.Found() && !(split && HoldsSubtitle(state.out.held, 0, state.out.heldCount - 1))) {
    // The operation's own TR_NOOP("Messages", "Job done.") would be a false success.
    state.endMessage.clear();
    ShowError(run.talk, TR_NOOP("Messages", "The result holds no subtitle.") + std::string(CRLF) +
                            TR_NOOP("Messages", "No target was written."));
    return false;
  }
  if (split) AddRateLine(run);
  AddSourceNotes(run);
  CommitTargets(run);
  return true;
}

// A message of a finished adjust road, with what the loader did to the
// subtitles.
void ShowFinished(JobRun& run, std::string text) {
  RunState& state = run.state;
  state.endMessage = std::move(text);
  AddSourceNotes(run);
  if (state.endWarns) {
    ShowError(run.talk, state.endMessage);
  } else {
    ShowJobDone(run.talk, state.endMessage, WrittenTargets(run));
  }
  state.endMessage.clear();
}

void EndMessage(JobRun& run) {
  const RunState& state = run.state;
  if (state.userStopped) {
    ShowInformation(run.talk, TR_NOOP("Messages", "User break ! "));
  } else if (!state.correctionSummary.empty()) {
    ShowFinished(run,
                 Compose(TR_NOOP("Messages", "Tivoran encountered probable errors in %1 on line :"),
                         {run.job.sourcePath}) +
                     std::string(CRLF) + state.correctionSummary + std::string(CRLF));
  } else if (run.job.Splits()) {
    // A split that met no cut line was refused before anything was written.
    if (state.shiftDone && run.job.cutMarks) {
      ShowFinished(run, TR_NOOP("Messages", "Job finished :) "));
    } else if (state.shiftDone) {
      ShowFinished(
          run,
          TR_NOOP("Messages", "Job done.") + std::string(CRLF) +
              TR_NOOP("Messages", "** Do not forget to remove [CUT] line(s) in source file ! **"));
    }
  } else if (state.shiftDone && state.shiftedOut > 0) {
    const int n = state.shiftedOut;
    ShowFinished(
        run, TR_NOOP("Messages", "Job finished :) ") + std::string(CRLF) +
                 Counted(n, TR_NOOP("Messages", "%1 subtitle was moved before 0 and left out."),
                         TR_NOOP("Messages", "%1 subtitles were moved before 0 and left out.")));
  } else if (state.shiftDone) {
    ShowFinished(run, TR_NOOP("Messages", "Job finished :) "));
  } else {
    ShowError(run.talk, TR_NOOP("Messages", "Warning ! Probably not a valid SUB file !"));
  }
}

void AdjustRoad(JobRun& run) {
  RunState& state = run.state;
  const bool toSubViewer = run.job.shiftTo == SubtitleFormat::SubViewer;
  const int header = SubViewerHeaderEnd(state.source.lines, state.source.count);
  // Target 2 of a split to SubViewer gets the header too.
  if (toSubViewer) state.out.secondHeader = SubViewerHeader();
  if (header == 0 && toSubViewer) {
    SaveLine(state, SubViewerHeader());
  } else if (header != 0 && !toSubViewer) {
    state.readCursor = header;
  }
  if (run.job.Splits()) CopyPart(run);
  AdjustPart(run);
  if (WriteTargets(run) || state.userStopped) EndMessage(run);
}

// The second step of a synchronisation into another format: the mapped
// lines are converted into the target. One job: the map's box, then the
// end box of the written target alone (with the synchronisation's end text,
// which tells of subtitles moved before 0); a stop writes nothing.
bool ConvertSynchronized(JobRun& run) {
  RunState& state = run.state;
  if (state.userStopped) {
    ShowInformation(run.talk, state.endMessage);
    state.endMessage.clear();
    return true;
  }
  const std::string synced = state.endMessage;
  TakeOutputAsSource(state);
  const Job conversion = ConversionAfterSync(run.job);
  JobRun converting(conversion, state, run.talk);
  StreamTarget(state, RateLine(converting));
  if (!ConvertFormat(converting)) return false;
  if (!state.userStopped) state.endMessage = synced;
  WriteTargets(converting);
  return true;
}

// Runs an accepted job; false when it was refused after its source was read.
bool RunAcceptedJob(JobRun& run) {
  RunState& state = run.state;
  const Job& job = run.job;
  LoadSource(run);
  if (!state.source.refusal.empty()) {
    ShowError(run.talk, state.source.refusal);
    return false;
  }
  // A format a module reads whole goes by the cue roads.
  const FormatModule* cueFormat = CueFormatOfSource(state.source);
  if (cueFormat == nullptr && !state.source.unreadFormat.empty()) {
    ShowError(run.talk, UnreadFormatMessage(state.source.unreadFormat, ReadFormatNames()));
    return false;
  }
  if (cueFormat != nullptr ? state.source.cues.cues.empty()
                           : !HoldsSubtitle(state.source.lines, 0, state.source.count - 1)) {
    ShowError(run.talk,
              Compose(TR_NOOP("Messages", "No subtitle was found in %1."), {job.sourcePath}) +
                  std::string(CRLF) + TR_NOOP("Messages", "No target was written."));
    return false;
  }
  if (job.cutMarks) {
    ForgetLoadedSource(state);
    AddCutLines(run);
  }
  // A job writes its target as it goes; a split its target 1 up to the cut,
  // holding target 2, which begins with lines met last, until the end.
  struct Stream {
    RunState& state;
    ~Stream() { EndStream(state); }
  } stream{state};
  // A synchronisation into another format holds its mapped lines for the
  // conversion, which then streams the target.
  const bool convertAfter = cueFormat == nullptr && SyncsIntoOtherFormat(run);
  if (!convertAfter) StreamTarget(state, RateLine(run), job.Splits());
  if (cueFormat != nullptr && job.operation != Operation::Synchronize) {
    if (!RunCueRoad(run, *cueFormat)) return false;
    if (job.operation != Operation::Shift) {
      WriteTargets(run);
    } else if (WriteTargets(run) || state.userStopped) {
      EndMessage(run);
    }
    return true;
  }
  switch (job.operation) {
    case Operation::ChangeFrameRate:
      ChangeFrameRate(run);
      WriteTargets(run);
      return true;
    case Operation::ExpandDelays:
      ExpandDelays(run);
      WriteTargets(run);
      return true;
    case Operation::FilterHearingImpaired:
      FilterHearingImpaired(run);
      WriteTargets(run);
      return true;
    case Operation::Convert:
      // A refused conversion has read no line and said why.
      if (!ConvertFormat(run)) return false;
      WriteTargets(run);
      return true;
    case Operation::Shift:
      AdjustRoad(run);
      return true;
    case Operation::Synchronize:
      // A refused map has read no line and said why.
      if (!(job.syncPoints.empty() ? SynchronizeBySound(run) : SynchronizeByPoints(run))) {
        return false;
      }
      if (convertAfter) return ConvertSynchronized(run);
      WriteTargets(run);
      return true;
    case Operation::Join:
      // A refused part 2 has said why; nothing is written.
      if (!JoinParts(run)) return false;
      WriteTargets(run);
      return true;
  }
  return true;
}

}  // namespace

JobOutcome RunJob(const Job& job, RunState& state, Dialogue& talk) {
  JobRun run(job, state, talk);
  JobOutcome outcome;
  try {
    ResetForJob(run);
    CheckOutcome checked = CheckJob(run);
    outcome.refused = checked.refused;
    outcome.lastTimeShown = checked.lastTimeShown;
    if (!checked.accepted) return outcome;
    outcome.accepted = RunAcceptedJob(run);
  } catch (const Failure& failure) {
    ShowError(talk, failure.what());
  } catch (const std::bad_alloc&) {
    ShowError(talk, TR_NOOP("Messages", "Out of memory: the job was stopped"));
  } catch (const std::exception& fault) {
    // A fault of the program itself: the job stops as after a failure (its
    // temporaries go, no target is touched) rather than the whole program.
    ShowError(talk, Compose(TR_NOOP("Messages", "The job was stopped by a fault of Tivoran: %1"),
                            {fault.what()}) +
                        std::string(CRLF) + TR_NOOP("Messages", "No target was written."));
  }
  return outcome;
}

}  // namespace tivoran
