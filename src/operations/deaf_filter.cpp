#include "operations/deaf_filter.h"

#include "formats/line_road.h"
#include "core/line_tests.h"
#include "core/lines.h"
#include "core/subtitle_times.h"
#include "platform/convert.h"
#include "platform/translatable.h"

namespace tivoran {

namespace {

bool Keeps(std::string_view line) { return !line.empty() && line != CRLF && HasText(line); }

// One run of the filter. Its buffers are kept from line to line: once they
// have grown to the longest line (or subtitle), a line costs no allocation.
class FilterRun {
 public:
  FilterRun(JobRun& run, LabelAnswers& answers) : run_(run), job_(run.state), memory_(answers) {}
  void Run();

 private:
  void Clean(std::string& line);
  bool SubRipBlock(bool numbered);
  bool NumberLineAt(int index);

  JobRun& run_;
  RunState& job_;
  AnswerMemory memory_;
  std::string line_;     // the line read by the loop, then what it writes
  std::string text_;     // a text line read after a time line
  std::string scratch_;  // working room of the text routines
  std::string block_;    // a SubRip subtitle
  int subRipBlocks_ = 0;
  int numberIndex_ = -1;  // the line NumberLineAt last looked at
  bool numberLine_ = false;
};

// Whether the source line at index is a SubRip number line (the line right
// before a time line). A subtitle's number line is looked at twice, as the
// end of the subtitle before it and when it is read: the second time costs
// no new look at its time line.
bool FilterRun::NumberLineAt(int index) {
  if (index != numberIndex_) {
    numberIndex_ = index;
    numberLine_ = IsSrtNumberLine(job_, index);
  }
  return numberLine_;
}

// Filtered when it needs it (most lines do not), then tidied.
void FilterRun::Clean(std::string& line) {
  if (NeedsFiltering(line)) FilterText(run_, memory_, line, scratch_);
  TidyLine(line);
}

// A SubRip subtitle, its time line in line_, into block_: the time line is
// kept as it is (the dash clean-up must never reach a "-->"), the text lines
// are filtered one by one, and it goes with its number line when no text is
// left. The subtitles that stay are numbered again from 1, so that a
// dropped one leaves no gap. False when none of its text is left.
bool FilterRun::SubRipBlock(bool numbered) {
  block_.clear();
  if (numbered) {
    AppendInt(block_, subRipBlocks_ + 1);
    block_ += CRLF;
  }
  block_ += line_;
  const std::size_t head = block_.size();
  while (job_.readCursor < job_.source.count &&
         SourceKind(job_, job_.readCursor) != LineKind::SubRipTime &&
         !NumberLineAt(job_.readCursor) && !OpensUnreadSubtitle(job_, job_.readCursor)) {
    text_ = StepSourceLine(run_);
    Clean(text_);
    if (Keeps(text_)) block_ += text_;
  }
  if (block_.size() == head) return false;
  ++subRipBlocks_;
  block_ += CRLF;
  return true;
}

void FilterRun::Run() {
  bool numberHeld = false;
  while (job_.readCursor < job_.source.count && !job_.userStopped) {
    line_ = StepSourceLine(run_);
    const std::string* out = &line_;
    // A time line's format says where its subtitle's text lies.
    switch (TextPlaceAfter(SourceKind(job_, job_.readCursor - 1))) {
      case TextPlace::NextLine:
        // A SubViewer time line and its text go or stay together.
        text_ = StepSourceLine(run_);
        Clean(text_);
        if (text_.empty() || text_ == CRLF) continue;
        line_ += text_;
        line_ += CRLF;
        break;
      case TextPlace::OnTimeLine:
        Clean(line_);
        break;
      case TextPlace::LinesToNextSubtitle: {
        const bool kept = SubRipBlock(numberHeld);
        numberHeld = false;
        if (!kept) continue;
        out = &block_;
        break;
      }
      case TextPlace::None:
        if (OpensUnreadSubtitle(job_, job_.readCursor - 1)) {
          // A subtitle whose time line cannot be read is copied as it
          // stands, with the blank line before the next one.
          if (IsNumberLine(line_)) line_ += StepSourceLine(run_);
          while (!SrtTextEndsBefore(job_, job_.readCursor)) line_ += StepSourceLine(run_);
          line_ += CRLF;
          break;
        }
        if (NumberLineAt(job_.readCursor - 1)) {
          numberHeld = true;  // written with its subtitle, if that stays
          continue;
        }
        break;
    }
    if (Keeps(*out)) SaveLine(job_, *out);
  }
}

}  // namespace

void FilterHearingImpaired(JobRun& run) {
  LabelAnswers answers;
  FilterHearingImpaired(run, answers);
}

void FilterHearingImpaired(JobRun& run, LabelAnswers& answers) {
  RunState& state = run.state;
  answers = LabelAnswers();
  answers.confirmEach =
      AskYesNo(run.talk, BoxKind::Confirmation, std::string(kConfirmEachDetection));
  FilterRun(run, answers).Run();
  state.endMessage =
      state.userStopped ? TR_NOOP("Messages", "User break ! ") : TR_NOOP("Messages", "Job done.");
}

}  // namespace tivoran
