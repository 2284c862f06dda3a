#include "core/time_correction.h"

#include "core/line_tests.h"
#include "core/lines.h"
#include "core/time_codes.h"
#include "platform/composed_text.h"
#include "platform/failure.h"
#include "platform/translatable.h"

namespace tivoran {

namespace {

// A line left malformed is still read at the fixed places of its times; one
// whose places hold no numbers is passed on as no time line, so that the job
// goes on to the summary the question promised.
SvTimeLine LeftMalformed(const std::string& line) {
  try {
    ParseSvTimes(line);
    return SvTimeLine::Malformed;
  } catch (const Failure&) {
    return SvTimeLine::None;
  }
}

}  // namespace

void AskTimeCorrection(JobRun& run, const std::string& lineNumber, const std::string& malformed,
                       std::string& line, SvTimeLine& kind) {
  RunState& state = run.state;
  const std::string original = malformed;  // line and malformed may be one text
  kind = SvTimeLine::Malformed;
  line = original;

  std::string question = Compose(
      TR_NOOP("Messages", "%1 looks like an incorrect SubViewer time information."), {original});
  question += CRLF;
  if (state.correctionSummary.empty()) {
    question += CRLF;
    question += TR_NOOP("Messages", "Tivoran will show a summary of all errors at the end.");
    question += CRLF;
  }
  question += TR_NOOP("Messages", "Do you want to enter a correct value ?");
  bool correct = AskYesNo(run.talk, BoxKind::Error, question);

  state.correctionSummary += lineNumber + " -> " + original;
  if (!correct) {
    kind = LeftMalformed(original);
    return;
  }

  const std::string defaultText =
      original.size() <= 2 ? std::string() : original.substr(0, original.size() - 2);
  bool cancelled = false;
  for (;;) {
    line = run.talk.InputBox(TR_NOOP("Messages", "Correction"),
                             TR_NOOP("Messages", "Please enter a new value"), defaultText);
    line += CRLF;
    kind = CheckSvTimeLine(line);
    if (kind == SvTimeLine::Valid) break;
    std::string retry = TR_NOOP("Messages", "Still incorrect !");
    retry += CRLF;
    retry += TR_NOOP("Messages", "Retry ?");
    if (run.talk.Box(BoxKind::Error, Buttons::OkCancel, retry) == Answer::Cancel) {
      cancelled = true;
      break;
    }
  }
  if (cancelled) {
    line = original;
    if (kind == SvTimeLine::Malformed) kind = LeftMalformed(original);
  }
}

}  // namespace tivoran
