#pragma once
// How a job run from the command line talks: every box goes to standard
// error as "kind: text", and questions are answered by the -y/-n rule or by
// the user at a terminal.
#include <iosfwd>
#include <map>
#include <optional>
#include <string>

#include "platform/dialogue.h"

namespace tivoran {

// How Yes/No questions are answered.
enum class AnswerRule { Yes, No, Ask };

class TerminalUi : public Dialogue {
 public:
  // interactive: standard input is a terminal that may be asked.
  TerminalUi(AnswerRule rule, bool interactive, std::istream& in, std::ostream& err);

  Answer Box(BoxKind kind, Buttons buttons, const std::string& text,
             const std::string& title = {}) override;
  std::string InputBox(const std::string& caption, const std::string& prompt,
                       const std::string& defaultText) override;
  // On a terminal: one line updated in place, "phase  42 %".
  void PhaseProgress(const char* phase, double done) override;
  // No line counter and no Stop button (an interrupt ends the process).
  bool FollowsLines() const override { return false; }
  // Whether standard error is a terminal that can show a line in place.
  bool showPhases = false;
  // Questions whose answer the command line fixes, by their exact text.
  std::map<std::string, Answer> fixedAnswers;

  bool ErrorShown() const { return errorShown_; }

 private:
  Answer Decide(Buttons buttons, const std::string& text);
  bool AskTerminal();

  AnswerRule rule_;
  bool interactive_;
  std::istream& in_;
  std::ostream& err_;
  bool errorShown_ = false;
  int shownPercent_ = -1;
  const char* shownPhase_ = nullptr;
};

// A box text as the terminal shows it: CR LF (and a lone CR or LF) as one
// new line.
std::string TerminalText(const std::string& text);

}  // namespace tivoran
