#include "operations/deaf_filter.h"

#include "core/line_tests.h"
#include "core/lines.h"
#include "core/subtitle_times.h"
#include "platform/convert.h"

namespace tivoran {

namespace {

// The next source line, looked at without reading it.
std::string_view Peek(const JobState& job, int offset = 0) {
  int index = job.ReadCursor + offset;
  return index < job.SourceCount ? job.SourceLines[index] : std::string_view();
}

// A SubRip number line is the line right before a time line.
bool SubRipNumberAhead(const JobState& job) { return IsSrtNumberLine(job, job.ReadCursor); }

std::string CleanText(Context& cx, AnswerMemory& memory, std::string line) {
  if (NeedsFiltering(line)) line = FilterText(cx, memory, line);
  return TidyLine(line);
}

bool Keeps(std::string_view line) { return !line.empty() && line != CRLF && HasText(line); }

// A SubRip subtitle: its time line is kept as it is (the dash clean-up must
// never reach a "-->"), its text lines are filtered one by one, and it goes
// with its number line when no text is left. The subtitles that stay are
// numbered again from 1, so that a dropped one leaves no gap.
std::string SubRipBlock(Context& cx, AnswerMemory& memory, const std::string& timeLine,
                        bool numbered, int& blocksWritten) {
  JobState& job = cx.job;
  std::string texts;
  while (job.ReadCursor < job.SourceCount && LineKind(Peek(job)) != 'R' &&
         !SubRipNumberAhead(job)) {
    std::string text = CleanText(cx, memory, readline(cx));
    if (Keeps(text)) texts += text;
  }
  if (texts.empty()) return {};
  ++blocksWritten;
  std::string block;
  if (numbered) block = IntToStr(blocksWritten) + std::string(CRLF);
  return block + timeLine + texts + std::string(CRLF);
}

}  // namespace

void deaf_filter(Context& cx) {
  JobState& job = cx.job;
  job.FilterAnswers = "y: ";
  job.FilterNoConfirm = !AskYesNo(cx.ui, BoxKind::Confirmation, std::string(kConfirmEachDetection));
  AnswerMemory memory(job.FilterAnswers);
  bool numberHeld = false;
  int subRipBlocks = 0;
  while (job.ReadCursor < job.SourceCount && !job.UserBreak) {
    std::string line = readline(cx);
    job.FilterKind = LineKind(line);
    switch (job.FilterKind) {
      case 'S': {
        // A SubViewer time line and its text go or stay together.
        std::string timeLine = std::move(line);
        std::string text = CleanText(cx, memory, readline(cx));
        line = text.empty() || text == CRLF ? std::string() : timeLine + text + std::string(CRLF);
        break;
      }
      case 'M':
        line = CleanText(cx, memory, std::move(line));
        break;
      case 'R':
        line = SubRipBlock(cx, memory, line, numberHeld, subRipBlocks);
        numberHeld = false;
        break;
      default:
        if (IsSrtNumberLine(job, job.ReadCursor - 1)) {
          numberHeld = true;  // written with its subtitle, if that stays
          continue;
        }
        break;
    }
    if (Keeps(line)) SaveLine(job, line);
  }
  job.EndText = job.UserBreak ? "User break ! " : "Job done.";
}

}  // namespace tivoran
