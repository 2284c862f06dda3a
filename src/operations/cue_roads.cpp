#include "operations/cue_roads.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/lines.h"
#include "core/text_reader.h"
#include "core/time_codes.h"
#include "formats/format_table.h"
#include "formats/markup.h"
#include "formats/source_cues.h"
#include "operations/cue_run.h"
#include "operations/deaf_filter.h"
#include "operations/frame_rate.h"
#include "platform/composed_text.h"
#include "platform/convert.h"
#include "platform/dialogue.h"
#include "platform/translatable.h"

namespace tivoran {

namespace {

// The delay expander's bounds, as the line roads have them.
constexpr long long kDefaultBoundMs = 2500;  // after the old end, when no subtitle follows
constexpr long long kGapMs = 250;            // left before the next subtitle

}  // namespace

// The cues as read, settled as the loader settles the line roads' times: a
// cue that starts before 0 starts at 0 when it ends after 0 and is left out
// otherwise.
void TakeCues(CueRun& r) {
  RunState& state = r.state();
  const CueRead& read = state.source.cues;
  r.cues.reserve(read.cues.size());
  int startedBefore = 0;
  int endedBefore = 0;
  for (const Cue& cue : read.cues) {
    WorkCue w{&cue, cue.startMs, cue.endMs, cue.text};
    if (w.startMs < 0) {
      if (w.endMs > 0) {
        w.startMs = 0;
        ++startedBefore;
      } else {
        w.kept = false;
        ++endedBefore;
      }
    }
    r.cues.push_back(std::move(w));
  }
  // The end message tells them (SourceNotes); set, not added to, as one
  // load serves many jobs.
  SourceNotes& notes = state.source.notes;
  notes.startedBeforeZero = startedBefore;
  notes.endedBeforeZero = endedBefore;
  notes.unreadCues = read.notes;
}

namespace {

bool HasVisibleText(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") != std::string_view::npos;
}

}  // namespace

std::string Neutral(const CueRun& r, const WorkCue& w) {
  return r.source.toNeutral != nullptr ? r.source.toNeutral(w.text) : w.text;
}

bool ShowsText(std::string_view neutral) {
  return HasVisibleText(WithoutStyleTags(WithoutOverrideBlocks(neutral)));
}

bool ShowsText(const CueRun& r, const WorkCue& w) { return ShowsText(Neutral(r, w)); }

// ---- Operations --------------------------------------------------------

void Shift(CueRun& r) {
  const Job& job = r.run.job;
  RunState& state = r.state();
  const long long ref = state.values.referenceOffset * 10LL;
  const bool earlier = job.firstTime && job.firstTime->sign == "-";
  long long base = 0;
  if (job.shiftBy) {
    base = earlier ? ref : -ref;
  } else {
    const WorkCue* first = nullptr;
    for (const WorkCue& w : r.cues) {
      if (w.kept && ShowsText(r, w)) {
        first = &w;
        break;
      }
    }
    if (first == nullptr) return;
    base = earlier ? first->startMs + ref : first->startMs - ref;
  }
  for (WorkCue& w : r.cues) {
    if (!w.kept) continue;
    const long long start = w.startMs - base;
    const long long end = w.endMs - base;
    if (job.shiftBy && (start < 0 || end < 0) && end <= 0) {
      w.kept = false;
      ++state.shiftedOut;
      continue;
    }
    w.startMs = start < 0 ? 0 : start;
    w.endMs = end < 0 ? 0 : end;
  }
  state.shiftDone = true;
}

namespace {

void ScaleTimes(CueRun& r) {
  const double coefficient = FrameRateCoefficient(r.run);
  for (WorkCue& w : r.cues) {
    w.startMs = static_cast<long long>(std::floor(w.startMs * coefficient));
    w.endMs = static_cast<long long>(std::floor(w.endMs * coefficient));
  }
  r.state().endMessage = "Job done.";
}

// Each cue lengthened by the delay, up to a quarter second before the next
// cue starts (or 2.5 seconds after its old end when none follows), never
// shortened.
// False for a delay of 0, which does nothing and ends as a break does.
bool ExpandCueDelays(CueRun& r) {
  RunState& state = r.state();
  // The checks refused a delay that is no number.
  const double delay = DecimalValue(r.run.job.delay).value_or(0.0);
  if (delay == 0) {
    state.endMessage = "User break ! ";
    return false;
  }
  const long long added = static_cast<long long>(std::floor(delay * 1000));
  for (std::size_t i = 0; i < r.cues.size(); ++i) {
    WorkCue& w = r.cues[i];
    if (!w.kept) continue;
    long long bound = w.endMs + kDefaultBoundMs;
    for (std::size_t j = i + 1; j < r.cues.size(); ++j) {
      if (r.cues[j].kept) {
        bound = r.cues[j].startMs;
        break;
      }
    }
    long long newEnd = w.endMs + added;
    if (newEnd > bound) newEnd = w.endMs >= bound - kGapMs ? w.endMs : bound - kGapMs;
    w.endMs = newEnd;
  }
  state.endMessage = "Job done.";
  return true;
}

// Override blocks ("{\an8}", "{\pos(60,100)}", "{\fad(200,0)}") are no
// text: the filter would take their parentheses for an annotation, or a
// leading block for part of a speaker's label. While a line is filtered the
// blocks it starts with are set aside whole and put back before what is
// left; every other block keeps its braces around one private-use character
// (U+E000 on) instead of its content, so it still parts words as it did, and
// is put back in its place, or goes with the annotation it was in. A line
// that holds such characters of its own is filtered as it stands.
constexpr unsigned char kAsideLead = 0xEE;
constexpr std::size_t kMostAside = 64 * 64;

struct BlocksAside {
  std::string lead;
  std::vector<std::string> inner;
};

void SetBlocksAside(std::string& line, BlocksAside& aside) {
  aside.lead.clear();
  aside.inner.clear();
  if (line.find('{') == std::string::npos ||
      line.find(static_cast<char>(kAsideLead)) != std::string::npos) {
    return;
  }
  std::string out;
  std::size_t from = 0;
  for (std::size_t open; (open = line.find('{', from)) != std::string::npos;) {
    const std::size_t close = line.find('}', open);
    if (close == std::string::npos || aside.inner.size() == kMostAside) break;
    const std::string_view block(line.data() + open, close + 1 - open);
    if (open == 0 || (out.empty() && open == from)) {
      aside.lead += block;
    } else {
      out.append(line, from, open - from);
      const std::size_t i = aside.inner.size();
      out += '{';
      out += static_cast<char>(kAsideLead);
      out += static_cast<char>(0x80 | (i >> 6));
      out += static_cast<char>(0x80 | (i & 63));
      out += '}';
      aside.inner.emplace_back(block);
    }
    from = close + 1;
  }
  out.append(line, from, std::string::npos);
  line.swap(out);
}

// The blocks within the line back in their places; the leading ones too
// when withLead.
std::string WithBlocksBack(std::string_view line, const BlocksAside& aside, bool withLead) {
  std::string out = withLead ? aside.lead : std::string();
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '{' && i + 4 < line.size() &&
        static_cast<unsigned char>(line[i + 1]) == kAsideLead && line[i + 4] == '}') {
      const std::size_t index = (static_cast<std::size_t>(line[i + 2] & 63) << 6) |
                                static_cast<std::size_t>(line[i + 3] & 63);
      if (index < aside.inner.size()) {
        out += aside.inner[index];
        i += 4;
        continue;
      }
    }
    out += line[i];
  }
  return out;
}

void PutBlocksBack(std::string& line, const BlocksAside& aside) {
  if (aside.lead.empty() && aside.inner.empty()) return;
  line = WithBlocksBack(line, aside, true);
}

// The filter's questions show the line it works on: with the blocks within
// it, not the characters standing for them.
class BlocksShownDialogue : public Dialogue {
 public:
  BlocksShownDialogue(Dialogue& talk, const BlocksAside& aside) : talk_(talk), aside_(aside) {}
  Answer Box(BoxKind kind, Buttons buttons, const std::string& text,
             const std::string& title) override {
    return talk_.Box(kind, buttons, Shown(text), title);
  }
  std::string InputBox(const std::string& caption, const std::string& prompt,
                       const std::string& defaultText) override {
    return talk_.InputBox(caption, Shown(prompt), defaultText);
  }
  void Progress(const JobProgress& progress) override { talk_.Progress(progress); }
  bool StopRequested() override { return talk_.StopRequested(); }
  bool FollowsLines() const override { return talk_.FollowsLines(); }

 private:
  std::string Shown(const std::string& text) const {
    return aside_.inner.empty() ? text : WithBlocksBack(text, aside_, false);
  }
  Dialogue& talk_;
  const BlocksAside& aside_;
};

// Each text line filtered as a SubRip text line is; a cue left without
// text goes.
void FilterCues(CueRun& r) {
  RunState& state = r.state();
  LabelAnswers answers;
  answers.confirmEach =
      AskYesNo(r.run.talk, BoxKind::Confirmation, std::string(kConfirmEachDetection));
  AnswerMemory memory(answers);
  std::string line;
  std::string scratch;
  std::string text;
  BlocksAside aside;
  BlocksShownDialogue shown(r.run.talk, aside);
  JobRun filtering(r.run.job, r.run.state, shown);
  for (WorkCue& w : r.cues) {
    if (!w.kept || state.userStopped) continue;
    text.clear();
    std::size_t from = 0;
    while (from <= w.text.size()) {
      std::size_t nl = w.text.find('\n', from);
      if (nl == std::string::npos) nl = w.text.size();
      line.assign(w.text, from, nl - from);
      line += CRLF;
      if (NeedsFiltering(line)) {
        SetBlocksAside(line, aside);
        FilterText(filtering, memory, line, scratch);
        // Tidied before the leading blocks are back, or the blank a label
        // leaves would no longer lead.
        TidyLine(line);
        PutBlocksBack(line, aside);
      } else {
        TidyLine(line);
      }
      // Markup alone ("{\an8}", "<i></i>") is no text; HasText cannot
      // tell, as it reads a leading "{..}..{..}" as a MicroDVD prefix.
      if (ShowsText(r.source.toNeutral != nullptr ? r.source.toNeutral(line) : line)) {
        if (!text.empty()) text += '\n';
        text.append(line, 0, line.size() - (line.ends_with(CRLF) ? CRLF.size() : 0));
      }
      from = nl + 1;
    }
    if (text != w.text) {
      w.text = text;
      w.textChanged = true;
    }
    // What is left may be markup alone ("{\an8}" of "{\an8}[MUSIC]").
    if (text.empty() || !ShowsText(r, w)) w.kept = false;
  }
  state.endMessage = state.userStopped ? "User break ! " : "Job done.";
}

}  // namespace

// ---- Writing -----------------------------------------------------------

// The loader gave lone LFs their CR; a lone CR is a line end too.
void AppendWithCrLf(std::string& out, std::string_view text) {
  TextReader reader(text);
  std::string_view line;
  while (reader.Next(line)) {
    out += line;
    out += CRLF;
  }
}

void RewriteInPlace(const CueRun& r, std::string& out, std::string_view text, const WorkCue& w) {
  const std::string_view bytes = text.substr(w.read->from, w.read->to - w.read->from);
  const std::string* changed = w.textChanged ? &w.text : nullptr;
  r.source.rewriteCue(out, bytes, *w.read, w.startMs, w.endMs, changed);
}

void WriteKeepingFormat(CueRun& r, std::string* tail) {
  RunState& state = r.state();
  const std::string_view text = CueText(state.source);
  std::string piece;
  std::size_t copied = 0;
  for (const WorkCue& w : r.cues) {
    piece.clear();
    AppendWithCrLf(piece, text.substr(copied, w.read->from - copied));
    copied = w.read->to;
    if (w.kept) {
      RewriteInPlace(r, piece, text, w);
      if (ShowsText(r, w)) state.out.scan.MarkFound();
    }
    if (!piece.empty()) SaveLine(state, piece);
  }
  piece.clear();
  AppendWithCrLf(tail != nullptr ? *tail : piece, text.substr(copied));
  if (!piece.empty()) SaveLine(state, piece);
}

// A cue with nothing to show in any format (only a line break, a drawing)
// is left out, as the line roads leave out a subtitle without text.
void WriteInFormat(CueRun& r, const FormatModule& target, int& number, bool header) {
  RunState& state = r.state();
  WriteSettings settings;
  settings.targetFps = state.values.targetFps;
  std::string entry;
  if (header && target.writeHeader != nullptr) {
    target.writeHeader(entry, settings);
    if (!entry.empty()) SaveLine(state, entry);
  }
  Cue neutral;
  for (const WorkCue& w : r.cues) {
    if (!w.kept) continue;
    neutral.text = Neutral(r, w);
    if (!ShowsText(neutral.text)) continue;
    neutral.startMs = w.startMs;
    neutral.endMs = w.endMs;
    entry.clear();
    target.writeCue(entry, neutral, ++number, settings);
    state.out.scan.MarkFound();
    SaveLine(state, entry);
  }
}

namespace {

void Write(CueRun& r, const FormatModule& target) {
  if (&target == &r.source && r.source.rewriteCue != nullptr) {
    WriteKeepingFormat(r);
  } else {
    int number = 0;
    WriteInFormat(r, target, number, true);
  }
}

}  // namespace

bool RunCueRoad(JobRun& run, const FormatModule& source) {
  const Job& job = run.job;
  RunState& state = run.state;
  if (job.operation == Operation::Join) return JoinCues(run);
  CueRun r{run, source, {}};
  TakeCues(r);
  // A split keeps the source's format in both targets, whatever the adjust
  // option: its header and styles belong to both halves.
  if (job.Splits()) return SplitCues(r);
  const FormatModule* target = &source;
  switch (job.operation) {
    case Operation::Convert:
      target = &ModuleOf(job.convertTo);
      if (target == &source) {
        ShowError(run.talk, "Source and destination have the same format !");
        return false;
      }
      state.endMessage = "Job done." + std::string(CRLF);
      break;
    case Operation::Shift:
      // A shift writes the adjust option's format, whatever the source's.
      target = &ModuleOf(job.shiftTo);
      Shift(r);
      break;
    case Operation::ChangeFrameRate:
      ScaleTimes(r);
      break;
    case Operation::ExpandDelays:
      if (!ExpandCueDelays(r)) return true;  // nothing to write
      break;
    case Operation::FilterHearingImpaired:
      FilterCues(r);
      break;
    case Operation::Synchronize:  // through RetimeCuesByMap
    case Operation::Join:         // through JoinCues
      return true;
  }
  if (target->writeCue == nullptr && target != &source) {
    ShowError(run.talk,
              Compose(TR_NOOP("Messages", "%1 is not a format Tivoran writes."), {target->name}));
    return false;
  }
  Write(r, *target);
  return true;
}

void RetimeCuesByMap(JobRun& run, const FormatModule& source, const PointMap& map) {
  RunState& state = run.state;
  CueRun r{run, source, {}};
  TakeCues(r);
  int leftOut = 0;
  for (WorkCue& w : r.cues) {
    if (!w.kept) continue;
    const long long start = std::llround(map.Apply(static_cast<double>(w.startMs)));
    const long long end = std::llround(map.Apply(static_cast<double>(w.endMs)));
    if ((start < 0 || end < 0) && end <= 0) {
      w.kept = false;
      ++leftOut;
      continue;
    }
    w.startMs = start < 0 ? 0 : start;
    w.endMs = end;
  }
  state.endMessage = MapDoneText(leftOut);
  Write(r, run.job.syncTo ? ModuleOf(*run.job.syncTo) : source);
}

std::string MapDoneText(int leftOut) {
  std::string text = TR_NOOP("Messages", "Job done.");
  if (leftOut > 0) {
    text += std::string(CRLF) +
            Compose(leftOut == 1
                        ? TR_NOOP("Messages", "%1 subtitle was moved before 0 and left out.")
                        : TR_NOOP("Messages", "%1 subtitles were moved before 0 and left out."),
                    {std::to_string(leftOut)});
  }
  return text;
}

}  // namespace tivoran
