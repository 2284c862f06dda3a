#include "core/lines.h"

#include <climits>
#include <cstdlib>
#include <optional>

#include "core/line_tests.h"
#include "core/source_format.h"
#include "core/target_writer.h"
#include "core/text_reader.h"
#include "core/time_codes.h"
#include "platform/composed_text.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "platform/translatable.h"

namespace tivoran {

void FollowSourceLine(JobRun& run, bool step) {
  RunState& state = run.state;
  CountSourceLine(state.progress, step);
  run.talk.Progress(state.progress);
  if (run.talk.StopRequested()) state.userStopped = true;
}

const std::string& ReadSourceLine(JobRun& run, bool step) {
  RunState& state = run.state;
  ++state.readCursor;
  if (state.readCursor > state.source.count) {
    state.lineRead.clear();
  } else {
    std::string_view line = state.source.lines[state.readCursor - 1];
    state.lineRead.assign(line.data(), line.size());
  }
  PassSourceLine(run, step);
  return state.lineRead;
}

void SaveLine(RunState& state, std::string_view line) {
  ++state.out.count;
  state.out.lines.Set(state.out.count - state.out.written, line);
  if (state.out.file) {
    if (HasText(line)) state.out.lastText = state.out.count;
    WriteFinishedEntries(state);
  }
}

void AppendToLine(RunState& state, std::string_view piece) {
  state.out.lines.Append(state.out.count - state.out.written, piece);
}

void SaveTempLine(RunState& state, std::string_view line) {
  state.out.held.Set(state.out.heldCount, line);
  ++state.out.heldCount;
}

namespace {

bool IsControlByte(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return u < 32 && u != 10 && u != 13;
}

// A frame number of a MicroDVD prefix: '-' and digits.
struct PrefixFrame {
  long long value = 0;
  std::string_view text;  // as written
};

// "[-]digits" at line[at], at moved past it; nothing when there is no digit.
std::optional<PrefixFrame> ReadPrefixFrame(std::string_view line, std::size_t& at) {
  const std::size_t from = at;
  const bool negative = at < line.size() && line[at] == '-';
  if (negative) ++at;
  const std::size_t digits = at;
  long long value = 0;
  for (; at < line.size() && line[at] >= '0' && line[at] <= '9'; ++at) {
    // Past 32 bits the value only needs to stay too large to be a frame.
    if (value <= INT_MAX) value = value * 10 + (line[at] - '0');
  }
  if (at == digits) return std::nullopt;
  return PrefixFrame{negative ? -value : value, line.substr(from, at - from)};
}

// The prefix "{start}{end}" (end may be empty) that opens a MicroDVD line,
// and where the rest begins.
struct FramePrefix {
  PrefixFrame start;
  std::optional<PrefixFrame> end;
  std::size_t rest = 0;
};

std::optional<FramePrefix> ReadFramePrefix(std::string_view line) {
  if (line.empty() || line[0] != '{') return std::nullopt;
  std::size_t at = 1;
  FramePrefix prefix;
  std::optional<PrefixFrame> start = ReadPrefixFrame(line, at);
  if (!start || line.substr(at, 2) != "}{") return std::nullopt;
  prefix.start = *start;
  at += 2;
  prefix.end = ReadPrefixFrame(line, at);
  if (at >= line.size() || line[at] != '}') return std::nullopt;
  prefix.rest = at + 1;
  return prefix;
}

// What becomes of a subtitle's time line as the loader reads it.
enum class Fate { Keep, Rewritten, Dropped, Refused };

// No player shows a subtitle before the film starts: one with a time before
// 0 that ends after 0 starts at 0 (its line is to be rewritten with start),
// any other is left out. Every road reads the source through the loader, so
// they all agree, the first reference time included.
Fate SubtitleBeforeZero(int& start, int end, SourceNotes& notes) {
  if (start >= 0 && end >= 0) return Fate::Keep;
  if (end <= 0) {
    ++notes.endedBeforeZero;
    return Fate::Dropped;
  }
  ++notes.startedBeforeZero;
  start = 0;
  return Fate::Rewritten;
}

// The largest frame number whose time (in centiseconds) a 32-bit time
// holds at the fastest rate a job takes, 50 frames a second.
constexpr long long kLargestFrame = INT_MAX / 2;

// A MicroDVD line's frames before 0 as above. Frame numbers so long that no
// road reads the line as a subtitle (it would be copied as text, unscaled),
// or beyond what a time holds at any rate, hold no time the program can work
// with: the source is refused by this line (the reason in out).
Fate CheckMdvdLine(std::string_view line, int lineNumber, const std::string& path,
                   SourceNotes& notes, std::string& out) {
  const std::optional<FramePrefix> prefix = ReadFramePrefix(line);
  if (!prefix) return Fate::Keep;
  // The one named is the longer one (values stop growing past 32 bits).
  const PrefixFrame* largest = &prefix->start;
  if (prefix->end && (prefix->end->text.size() > largest->text.size() ||
                      (prefix->end->text.size() == largest->text.size() &&
                       std::llabs(prefix->end->value) > std::llabs(largest->value)))) {
    largest = &*prefix->end;
  }
  if (std::llabs(largest->value) > kLargestFrame || MdvdPrefixEnd(line) == 0) {
    out =
        Compose(TR_NOOP("Messages", "Line %1 of %2: the frame number %3 is too large to be read."),
                {IntToStr(lineNumber), path, largest->text});
    return Fate::Refused;
  }
  int start = static_cast<int>(prefix->start.value);
  if (!prefix->end) {
    // The end is the next subtitle's start: only the start is known here.
    if (start >= 0) return Fate::Keep;
    ++notes.startedBeforeZero;
    out = "{0}{}";
    out += line.substr(prefix->rest);
    return Fate::Rewritten;
  }
  const int end = static_cast<int>(prefix->end->value);
  const Fate fate = SubtitleBeforeZero(start, end, notes);
  if (fate == Fate::Rewritten) {
    out = "{0}{";
    out += prefix->end->text;
    out += '}';
    out += line.substr(prefix->rest);
  } else if (fate == Fate::Keep && end < start) {
    notes.endsBeforeStart.push_back(lineNumber);
  }
  return fate;
}

void AppendSrtMs(std::string& out, int ms) {
  const int cs = ms / 10;
  AppendSrtTime(out, cs, ms - cs * 10);
}

// A time line of SubRip or SubViewer read by readTimes: a subtitle before 0
// is rewritten by appendTime (what follows the end time, coordinates and the
// line end, stays), or left out; one that ends before it starts is noted.
// timesRead tells whether the line held times at all.
template <typename ReadTimes, typename AppendTime>
Fate CheckTimeLine(std::string_view line, int lineNumber, SourceNotes& notes, std::string& out,
                   ReadTimes readTimes, AppendTime appendTime, std::string_view between,
                   bool& timesRead) {
  std::size_t restAt = 0;
  const auto times = readTimes(line, &restAt);
  timesRead = times.has_value();
  if (!times) return Fate::Keep;
  int start = times->first;
  const int end = times->second;
  const Fate fate = SubtitleBeforeZero(start, end, notes);
  if (fate == Fate::Rewritten) {
    out.clear();
    appendTime(out, start);
    out += between;
    appendTime(out, end);
    out += line.substr(restAt);
  } else if (fate == Fate::Keep && end < start) {
    notes.endsBeforeStart.push_back(lineNumber);
  }
  return fate;
}

Fate CheckSrtLine(std::string_view line, int lineNumber, SourceNotes& notes, std::string& out,
                  bool& timesRead) {
  return CheckTimeLine(
      line, lineNumber, notes, out,
      [](std::string_view l, std::size_t* restAt) { return ReadSrtTimesMs(l, restAt); },
      AppendSrtMs, " --> ", timesRead);
}

Fate CheckSvLine(std::string_view line, int lineNumber, SourceNotes& notes, std::string& out,
                 bool& timesRead) {
  return CheckTimeLine(
      line, lineNumber, notes, out,
      [](std::string_view l, std::size_t* restAt) { return ReadSignedSvTimes(l, restAt); },
      [](std::string& o, int cs) { AppendFormatTime(o, cs); }, ",", timesRead);
}

// Whether a line may be a SubViewer time line with a time before 0.
bool MaySignedSvLine(std::string_view line) {
  return line.size() >= 23 && (line[0] == '-' || line[2] == ':');
}

}  // namespace

void LoadSourceFile(JobRun& run) {
  RunState& state = run.state;
  // A source that cannot be read changes nothing: reading it says why.
  // Otherwise the text loaded before goes first, with the table that refers
  // into it, so that a reload never holds a file twice.
  if (!SourceProblem(state.source.path).empty()) {
    SourceText refused;
    ReadSourceText(state.source.path, refused);
  }
  state.source.count = 0;
  state.source.lines.Clear();
  state.source.text = SourceText();
  ReadSourceText(state.source.path, state.source.text);
  // The format is told from the text as the file holds it.
  state.source.unreadFormat = UnreadFormatName(state.source.text.text());
  EndLinesWithCrLf(state.source.text);
  const std::string_view data = state.source.text.text();
  const char* const dataEnd = data.data() + data.size();
  TextReader reader(data);

  state.source.lines.SetBase(data.data());
  state.source.lines.Reserve(0, data.size() / 20);
  state.source.bom = reader.HadBom();
  state.source.encoding = state.source.text.encoding;
  state.source.rateLine.clear();
  state.source.refusal.clear();
  state.source.cuesRead = false;
  state.source.cueFormat.reset();
  state.source.cues = CueRead();
  state.source.arrowLines = 0;
  state.source.notes = SourceNotes();
  SourceNotes& notes = state.source.notes;
  bool afterTimeLine = false;
  bool lastArrowLine = false;
  bool timeSeen = false;
  // The kind of the first subtitle line: the file's format.
  LineKind fileKind = LineKind::Text;
  // The text of a subtitle left out is left out too: skipping goes on up to
  // the next time line. A SubRip number line met on the way is stored until
  // the line after it shows whether it opens the next subtitle.
  bool skipping = false;
  bool heldNumber = false;
  int lineNumber = 0;
  std::string clean;
  std::string rewritten;
  std::string_view raw;
  bool controlFree = true;
  auto popLast = [&state, &notes](bool arrowLine) {
    if (arrowLine) {
      --state.source.arrowLines;
      if (IsUnreadableTimeLine(state.source.lines[state.source.count - 1]))
        notes.unreadable.pop_back();
    }
    state.source.lines.PopBack();
    --state.source.count;
  };
  while (reader.Next(raw, &controlFree)) {
    ++lineNumber;
    if (raw.empty()) continue;  // empty lines never separate two time lines
    // A line without control bytes that ends with CR LF (LF alone was
    // given its CR above) is stored as it lies in the source; any other is
    // cleaned into the table's own bytes and given a CR LF.
    const char* const after = raw.data() + raw.size();
    bool asItLies = controlFree && dataEnd - after >= 2 && after[0] == '\r' && after[1] == '\n';
    std::string_view line;
    if (asItLies) {
      line = std::string_view(raw.data(), raw.size() + CRLF.size());
    } else {
      if (controlFree) {
        clean.assign(raw);
      } else {
        clean.clear();
        for (char c : raw) {
          if (!IsControlByte(c)) clean += c;
        }
        if (clean.empty()) continue;
      }
      clean += CRLF;
      line = clean;
    }
    if (!timeSeen) {
      LineKind kind = KindOfLine(line);
      // Frame numbers too long for the usual prefix still make a MicroDVD
      // line, which the check below refuses.
      if (kind == LineKind::Text && ReadFramePrefix(line)) kind = LineKind::MicroDvd;
      if (kind == LineKind::MicroDvd && state.source.count > 0) {
        // Lines before the first MicroDVD subtitle are none (a web page's
        // "Content-Type" line, say): a header to skip, not subtitles at 0.
        notes.headerLines = state.source.count;
        while (state.source.count > 0) popLast(false);
        state.source.arrowLines = 0;
        notes.unreadable.clear();
      }
      // A MicroDVD first subtitle "{1}{1}RATE" states the frame rate: it is
      // kept apart so that no operation takes it for a subtitle.
      const std::string_view rate =
          kind == LineKind::MicroDvd ? MdvdRateText(line) : std::string_view();
      if (!rate.empty()) {
        state.source.rateLine = rate;
        timeSeen = true;
        fileKind = LineKind::MicroDvd;
        continue;
      }
      timeSeen = kind != LineKind::Text;
      fileKind = kind;
    }
    // The usual lines of a SubRip file are told without the general tests:
    // a time line of the plain form (its times never before 0, an arrow, no
    // MicroDVD prefix before it), a number line of digits alone and a line
    // of text without the bytes that make any other kind (both text, no
    // arrow).
    const bool srt = fileKind == LineKind::SubRipTime;
    bool endsFirst = false;
    const bool plainTimes = srt && IsPlainSrtTimeLine(line, endsFirst);
    const bool plainText =
        srt && !plainTimes && (IsDigitsLine(line) || IsPlainTextLine(line));
    // Every SubRip time line holds an arrow (and so does a rewritten one).
    const bool arrowLine = plainTimes || (!plainText && LooksLikeTimeLine(line));
    if (skipping) {
      const bool opens =
          fileKind == LineKind::SubRipTime
              ? arrowLine
              : CheckSvTimeLine(line) == SvTimeLine::Valid || ReadSignedSvTimes(line);
      if (heldNumber && !opens) popLast(false);
      heldNumber = false;
      if (opens) {
        skipping = false;
      } else if (fileKind == LineKind::SubRipTime && IsNumberLine(line)) {
        heldNumber = true;
      } else {
        // A SubViewer subtitle's text is the one line after its time line.
        skipping = fileKind == LineKind::SubRipTime;
        continue;
      }
    }
    Fate fate = Fate::Keep;
    bool srtTimesRead = false;
    bool svTimesRead = false;
    if (fileKind == LineKind::MicroDvd) {
      fate = CheckMdvdLine(line, lineNumber, state.source.path, notes, rewritten);
    } else if (plainTimes) {
      srtTimesRead = true;
      if (endsFirst) notes.endsBeforeStart.push_back(lineNumber);
    } else if (fileKind == LineKind::SubRipTime && arrowLine) {
      fate = CheckSrtLine(line, lineNumber, notes, rewritten, srtTimesRead);
    } else if (fileKind == LineKind::SubViewerTime && MaySignedSvLine(line)) {
      fate = CheckSvLine(line, lineNumber, notes, rewritten, svTimesRead);
    }
    if (fate == Fate::Refused) {
      // No job reads a source refused: it leaves no table behind.
      state.source.refusal = std::move(rewritten);
      state.source.count = 0;
      state.source.lines.Clear();
      state.source.notes = SourceNotes();
      break;
    }
    if (fate == Fate::Dropped) {
      if (fileKind == LineKind::SubRipTime && state.source.count > 0 &&
          IsNumberLine(state.source.lines[state.source.count - 1])) {
        popLast(false);  // the number line of the subtitle left out
      }
      skipping = fileKind != LineKind::MicroDvd;
      continue;
    }
    if (fate == Fate::Rewritten) {
      clean.swap(rewritten);
      line = clean;
      asItLies = false;
    }
    // A well-formed SubViewer time line has its first ':' third and its
    // first '.' ninth (a SubRip one a ',' there: turned away at once).
    // One whose times were read and kept without a sign is of the plain
    // form, which is well formed.
    const bool plainSvTimes =
        svTimesRead && fate == Fate::Keep && line[0] != '-' && line[12] != '-';
    const bool timeLine = plainSvTimes || (line.size() > 20 && line[2] == ':' && line[8] == '.' &&
                                           CheckSvTimeLine(line) == SvTimeLine::Valid);
    if (afterTimeLine && timeLine) {
      // Of two or more SubViewer time lines in a row only the last remains.
      popLast(lastArrowLine);
    }
    // SourceCount equals the entries stored.
    if (asItLies) {
      state.source.lines.PushBase(static_cast<std::size_t>(raw.data() - data.data()), line.size());
    } else {
      state.source.lines.PushBack(clean);
    }
    ++state.source.count;
    afterTimeLine = timeLine;
    // Counted while the line is at hand; its kind is kept for the job. A
    // SubRip time line kept as it was read is one without a second look,
    // unless a MicroDVD prefix, which the kinds put first, stands before it.
    // Every job on a SubRip source asks for the kind of each line, the
    // text's too: classified here, while the line is in the cache.
    if (plainTimes || (srtTimesRead && fate == Fate::Keep && MdvdPrefixEnd(line) == 0)) {
      state.source.lines.SetKind(state.source.count - 1, static_cast<char>(LineKind::SubRipTime));
    } else if (plainText) {
      state.source.lines.SetKind(state.source.count - 1, static_cast<char>(LineKind::Text));
    } else if (fileKind == LineKind::SubRipTime) {
      state.source.lines.SetKind(state.source.count - 1, static_cast<char>(KindOfLine(line)));
    }
    lastArrowLine = arrowLine && !plainTimes &&
                    SourceKind(state, state.source.count - 1) != LineKind::SubRipTime;
    if (lastArrowLine) {
      ++state.source.arrowLines;
      if (IsUnreadableTimeLine(line)) notes.unreadable.push_back(lineNumber);
    }
  }
  if (heldNumber) popLast(false);
  // Only in a SubRip file is a line with an arrow a time line.
  if (fileKind != LineKind::SubRipTime) notes.unreadable.clear();
  state.progress.position = 0;
  state.progress.end = state.source.count;
}

}  // namespace tivoran
