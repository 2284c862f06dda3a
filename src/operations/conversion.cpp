#include "operations/conversion.h"

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/line_formats.h"
#include "core/line_tests.h"
#include "core/lines.h"
#include "core/subtitle_times.h"
#include "core/time_codes.h"
#include "formats/format_table.h"
#include "formats/line_road.h"
#include "platform/composed_text.h"
#include "platform/convert.h"
#include "platform/translatable.h"

namespace tivoran {

namespace {

// The last subtitle of a MicroDVD source whose end frame is empty and after
// which no line gives one is shown for this long.
constexpr int kOpenEndDuration = 300;

// Working state of one conversion run; every subtitle passes through start,
// end and a text whose line breaks are "[br]". The strings are kept from
// line to line so that their room is reused.
struct Run {
  Run(JobRun& context, LineKind sourceKind, SubtitleFormat targetFormat)
      : run(context), source(sourceKind), target(targetFormat) {}
  JobRun& run;
  LineKind source;
  SubtitleFormat target;
  std::string current;
  std::string lookAhead;
  int start = 0;
  int end = 0;
  // The SubRip times in milliseconds, for a target written by its module
  // (-1: none read; the centiseconds hold then).
  long long startMs = -1;
  long long endMs = -1;
  // The line-road side of the target, which writes its entries; or, for a
  // target without one (ASS, WebVTT), its module, and the cue waiting for
  // its text.
  const LineRoadFormat* lines = nullptr;
  const FormatModule* module = nullptr;
  Cue cue;
  // A SubRip time line was read: it starts a subtitle even with an end of 0.
  bool timeLine = false;
  // The index of the SubRip source line that ended the last text read.
  int opensSubtitle = -1;
  // A SubRip text is not copied as it is read: these source lines are it
  // (blank ones after the first left out), written straight into the output
  // table, so that a long line is never held twice beside the source.
  std::vector<int> textLines;
  std::string held;
  bool waiting = false;
  int outputNumber = 1;
  // The frame texts of a MicroDVD line, its working copy, and the output
  // entry being built.
  std::string startFrame;
  std::string endFrame;
  std::string work;
  std::string entry;

  RunState& state() { return run.state; }
};

// ---- Read steps -------------------------------------------------------

void ReadMicroDvd(Run& r) {
  RunState& state = r.state();
  // A view into the table (or the line looked ahead at): nothing here
  // needs a copy of its own.
  const std::string_view line = r.lookAhead.empty() ? StepSourceLine(r.run) : r.lookAhead;
  if (line.find('{') == std::string_view::npos) {
    r.current.assign(line);  // no frames: taken as it stands, from 0 to 0
    return;
  }
  // The parts are copied out before the next line is read over them.
  const MdvdParts parts = DecomposeMdvd(line, r.work);
  r.startFrame.assign(parts.startFrame);
  r.endFrame.assign(parts.endFrame);
  bool hasEnd = !parts.endFrame.empty();
  r.current.clear();
  AppendPipeToBr(r.current, parts.text);
  r.lookAhead.clear();
  if (!hasEnd) {
    // The end is the start of the next line that holds a '{'; the lines
    // passed over on the way are dropped.
    while (state.readCursor < state.source.count) {
      const std::string& next = ReadSourceLine(r.run);
      const std::size_t brace = next.find('{');
      if (brace != std::string::npos) {
        int at = static_cast<int>(brace) + 1;
        r.endFrame.assign(FrameTextAt(next, at));
        hasEnd = true;
        r.lookAhead.assign(next);
        break;
      }
    }
  }
  r.start = FrameToCentiseconds(r.run.talk, r.startFrame, state.values.sourceFps);
  if (hasEnd) {
    r.end = FrameToCentiseconds(r.run.talk, r.endFrame, state.values.sourceFps);
  } else {
    r.end = FloorInt(static_cast<double>(r.start) + kOpenEndDuration);
  }
  if (!HasText(r.current)) r.current.assign(CRLF);
}

void ReadSubViewer(Run& r) {
  const std::string_view line = StepSourceLine(r.run);
  // The usual time line read in one look, its times with it.
  if (ReadPlainSvTimes(line, r.start, r.end)) {
    r.current.assign(CRLF);
    return;
  }
  if (CheckSvTimeLine(line) == SvTimeLine::Valid) {
    std::tie(r.start, r.end) = ParseSvTimes(line);
    r.current.assign(CRLF);
  } else {
    r.current.assign(line);
  }
}

bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(" \r\n") == std::string_view::npos;
}

// Whether the source line at index opens a subtitle: a time line, or a
// number line (any number) right before one.
bool OpensSubtitle(const RunState& state, int index) {
  return SourceKind(state, index) == LineKind::SubRipTime || IsSrtNumberLine(state, index) ||
         OpensUnreadSubtitle(state, index);
}

// A subtitle is a time line and every line after it up to the next one
// (or the number line before it); the number line itself is optional.
void ReadSubRip(Run& r) {
  RunState& state = r.state();
  const std::string_view line = StepSourceLine(r.run);
  if (SourceKind(state, state.readCursor - 1) == LineKind::SubRipTime) {
    // Read once: the centiseconds are the milliseconds cut down.
    const auto [startMs, endMs] = ParseSrtTimesMs(line);
    r.start = SubtitleTimes::Floor10(startMs);
    r.end = SubtitleTimes::Floor10(endMs);
    r.startMs = startMs;
    r.endMs = endMs;
    r.timeLine = true;
    r.current.assign(CRLF);
    return;
  }
  const int index = state.readCursor - 1;
  if (OpensUnreadSubtitle(state, index)) {
    // A subtitle whose time line cannot be read has no times to convert:
    // it is left out (the end message counts it), its text with it, rather
    // than run into the text of the one before.
    if (IsNumberLine(line)) StepSourceLine(r.run);
    while (state.readCursor < state.source.count && !OpensSubtitle(state, state.readCursor) &&
           !state.userStopped) {
      StepSourceLine(r.run);
    }
    r.current.assign(CRLF);
    return;
  }
  // The line that ended the text before is known to open a subtitle.
  if (index == r.opensSubtitle || IsSrtNumberLine(state, index)) {
    r.current.assign(CRLF);
    return;
  }
  r.textLines.push_back(index);
  while (state.readCursor < state.source.count && !state.userStopped) {
    if (OpensSubtitle(state, state.readCursor)) {
      r.opensSubtitle = state.readCursor;
      break;
    }
    if (IsBlankLine(StepSourceLine(r.run))) continue;
    r.textLines.push_back(state.readCursor - 1);
  }
}

// ---- Write step -------------------------------------------------------

// A source line of a SubRip text without its line end.
std::string_view TextLine(const Run& r, int index) {
  std::string_view line = r.run.state.source.lines[index];
  if (line.size() >= CRLF.size()) line.remove_suffix(CRLF.size());
  return line;
}

// Appends text to the entry being saved with every "[br]" in it replaced.
// "[br]" has no end that is also its start, so no marker can run across two
// pieces: replacing piece by piece gives what replacing the joined text does.
void AppendReplacingBr(RunState& state, std::string_view text, std::string_view with) {
  std::size_t from = 0;
  for (std::size_t at; (at = FindBr(text, from)) != std::string_view::npos; from = at + 4) {
    AppendToLine(state, text.substr(from, at - from));
    AppendToLine(state, with);
  }
  AppendToLine(state, text.substr(from));
}

// The same, added to the end of out.
void AppendReplacingBr(std::string& out, std::string_view text, std::string_view with) {
  std::size_t from = 0;
  for (std::size_t at; (at = FindBr(text, from)) != std::string_view::npos; from = at + 4) {
    out.append(text, from, at - from);
    out.append(with);
  }
  out.append(text, from);
}

// Texts up to this size are built whole beside the table and stored in one
// piece, which costs far less than growing the table's entry piece by
// piece; a longer one is built in the table, so that it is held only twice
// (the source and the entry).
constexpr std::size_t kWholeEntryText = 64 << 10;

// The SubRip text lines joined by "[br]" into current, as other sources' texts are.
void GatherText(Run& r) {
  if (r.textLines.empty()) return;
  r.current.assign(TextLine(r, r.textLines[0]));
  for (std::size_t i = 1; i < r.textLines.size(); ++i) {
    r.current += "[br]";
    r.current += TextLine(r, r.textLines[i]);
  }
  r.current += CRLF;
}

// The entry of a SubRip text (after its time line, held) goes into the
// output table piece by piece: the lines joined by the target's line break,
// "[br]" within them turned into it as well; SSA has no break and gets a
// blank for each.
void SaveSubRipText(Run& r) {
  RunState& state = r.state();
  const bool one = r.textLines.size() == 1;
  if (!r.waiting || (one && TextLine(r, r.textLines[0]).empty())) {
    SaveLine(state, {});  // no subtitle yet, or an empty text
    return;
  }
  const LineRoadFormat& format = *r.lines;
  r.entry.assign(r.held);
  if (format.appendTextHead != nullptr) format.appendTextHead(r.entry, r.outputNumber);
  std::size_t textBytes = 0;
  for (const int line : r.textLines) textBytes += TextLine(r, line).size();
  if (textBytes <= kWholeEntryText) {
    for (std::size_t i = 0; i < r.textLines.size(); ++i) {
      if (i > 0) r.entry.append(format.lineBreak);
      AppendReplacingBr(r.entry, TextLine(r, r.textLines[i]), format.lineBreak);
    }
    r.entry.append(CRLF);
    r.entry.append(format.textTail);
    SaveLine(state, r.entry);
    r.waiting = false;
    if (format.numbered) ++r.outputNumber;
    return;
  }
  SaveLine(state, r.entry);  // the time part: text, so the entry stays
  for (std::size_t i = 0; i < r.textLines.size(); ++i) {
    if (i > 0) AppendToLine(state, format.lineBreak);
    AppendReplacingBr(state, TextLine(r, r.textLines[i]), format.lineBreak);
  }
  AppendToLine(state, CRLF);
  if (!format.textTail.empty()) AppendToLine(state, format.textTail);
  r.waiting = false;
  if (format.numbered) ++r.outputNumber;
}

// WriteStep for a target its module writes: the cue's times and text
// (lines parted by '\n', SubRip's tags kept) go to its writer.
std::string_view ModuleWriteStep(Run& r) {
  const bool hasText = r.current != CRLF;
  r.entry.clear();
  const auto times = [&r] {
    r.cue.startMs = r.startMs >= 0 ? r.startMs : r.start * 10LL;
    r.cue.endMs = r.endMs >= 0 ? r.endMs : r.end * 10LL;
  };
  const auto write = [&r] {
    // "[br]" to the cue's '\n' (the stored lines hold no other CR).
    r.cue.text = BrToCrlf(std::string_view(r.current).substr(0, r.current.size() - CRLF.size()));
    std::erase(r.cue.text, '\r');
    WriteSettings settings;
    settings.targetFps = r.state().values.targetFps;
    r.module->writeCue(r.entry, r.cue, r.outputNumber++, settings);
  };
  if (r.source == LineKind::MicroDvd && hasText) {
    times();
    write();
  } else if (r.end != 0 || r.timeLine) {
    times();
    r.waiting = true;
  } else if (r.waiting && hasText) {
    write();
    r.waiting = false;
  }
  return r.entry;
}

// The times of the subtitle read, as its target's writer takes them.
EntryTimes TimesToWrite(const Run& r) {
  return {r.start, r.end, false, r.outputNumber, r.run.state.values.targetFps};
}

// The output entry of the line just read (empty while a time line waits
// for its text); valid until the next call.
std::string_view WriteStep(Run& r) {
  if (r.module != nullptr) return ModuleWriteStep(r);
  const LineRoadFormat& format = *r.lines;
  const bool hasText = r.current != CRLF;
  r.entry.clear();
  if (r.source == LineKind::MicroDvd && hasText) {
    // Time and text come from one source line.
    format.appendTimePart(r.entry, TimesToWrite(r));
    format.appendTextPart(r.entry, r.current, r.outputNumber);
    if (format.numbered) ++r.outputNumber;
  } else if (r.end != 0 || r.timeLine) {
    // A time line waits for its text; one that never got it is replaced.
    r.held.clear();
    format.appendTimePart(r.held, TimesToWrite(r));
    r.waiting = true;
  } else if (r.waiting && hasText) {
    r.entry.assign(r.held);
    format.appendTextPart(r.entry, r.current, r.outputNumber);
    r.waiting = false;
    if (format.numbered) ++r.outputNumber;
  }
  return r.entry;
}

}  // namespace

bool CheckSubRipNb(JobRun& run) {
  RunState& state = run.state;
  ShowInformation(run.talk, TR_NOOP("Messages", "Checking SubRip file integrity"));
  // Numbers are optional and any number is read, so only an arrow line that
  // is no readable time line stops the reading: its subtitle would be taken
  // for text of the one before.
  bool goOn = true;
  // The loader counted such lines: without any there is nothing to find.
  while (state.source.arrowLines > 0 && state.readCursor < state.source.count && !state.userStopped) {
    const std::string& line = ReadSourceLine(run);
    if (SourceKind(state, state.readCursor - 1) == LineKind::SubRipTime || !LooksLikeTimeLine(line))
      continue;
    Answer answer = run.talk.Box(BoxKind::Error, Buttons::OkCancel,
                                 TR_NOOP("Messages", "Error in SubRip times") + std::string(CRLF) +
                                     Compose(TR_NOOP("Messages", "'%1' cannot be read"),
                                             {line.substr(0, line.size() - CRLF.size())}) +
                                     std::string(CRLF) + TR_NOOP("Messages", " please check"));
    goOn = answer != Answer::Ok;
    break;
  }
  state.readCursor = 0;
  state.progress.position = 0;
  state.progress.linesRead = 0;
  return goOn;
}

bool ConvertFormat(JobRun& run) {
  RunState& state = run.state;
  const LineKind source = SourceFileKind(run);
  if (source == LineKind::SubRipTime) state.userStopped = !CheckSubRipNb(run);
  const SubtitleFormat target = run.job.convertTo;
  if (FormatOfKind(source) == target) {
    ShowError(run.talk, TR_NOOP("Messages", "Source and destination have the same format !"));
    return false;  // refused: no target is written
  }
  if (source == LineKind::Text) {
    ShowError(run.talk, TR_NOOP("Messages", "Unknown source file !"));
    return false;
  }
  const FormatModule& targetModule = ModuleOf(target);
  if (targetModule.writeHeader != nullptr) {
    std::string header;
    targetModule.writeHeader(header, WriteSettings{state.values.targetFps});
    SaveLine(state, header);
  }
  // Formats without a line-road side are written by their cue writers, from
  // the same reading.
  const FormatModule* module = targetModule.lines == nullptr ? &targetModule : nullptr;

  if (source == LineKind::SubViewerTime) {
    // The source's own header is read past.
    const int header = SubViewerHeaderEnd(state.source.lines, state.source.count);
    while (state.readCursor < header) ReadSourceLine(run);
  }

  Run r(run, source, target);
  r.module = module;
  r.lines = targetModule.lines;
  const TextPlace textPlace = TextPlaceAfter(source);
  // A line held in look-ahead when the table is used up is still converted.
  while ((state.readCursor < state.source.count || !r.lookAhead.empty()) && !state.userStopped) {
    r.start = 0;
    r.end = 0;
    r.startMs = r.endMs = -1;
    r.timeLine = false;
    r.textLines.clear();
    switch (textPlace) {
      case TextPlace::OnTimeLine:
        ReadMicroDvd(r);
        break;
      case TextPlace::NextLine:
        ReadSubViewer(r);
        break;
      case TextPlace::LinesToNextSubtitle:
      case TextPlace::None:
        ReadSubRip(r);
        break;
    }
    if (r.textLines.empty() || module != nullptr || r.lines->lineBreak.empty()) {
      GatherText(r);
      SaveLine(state, WriteStep(r));
    } else {
      SaveSubRipText(r);
    }
  }

  // The job driver writes the target only when it holds a subtitle, and
  // shows this after the write.
  state.endMessage = state.userStopped ? TR_NOOP("Messages", "User break ! ")
                                  : TR_NOOP("Messages", "Job done.") + std::string(CRLF);
  return true;
}

}  // namespace tivoran
