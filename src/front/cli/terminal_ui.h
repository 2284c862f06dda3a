#pragma once
// The Ui of the command line: every box goes to standard error as
// "kind: text", questions are answered by the -y/-n rule or by the user at a
// terminal, and file dialogs give back the paths the command line named.
#include <deque>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>

#include "platform/ui.h"

namespace tivoran {

// How Yes/No questions are answered.
enum class AnswerRule { Yes, No, Ask };

class TerminalUi : public Ui {
 public:
  // interactive: standard input is a terminal that may be asked.
  TerminalUi(AnswerRule rule, bool interactive, std::istream& in, std::ostream& err);

  Answer Box(BoxKind kind, Buttons buttons, const std::string& text,
             const std::string& title = {}) override;
  std::string InputBox(const std::string& caption, const std::string& prompt,
                       const std::string& defaultText) override;
  std::optional<std::string> OpenDialog(const FileDialogSpec& dialog) override;
  std::optional<std::string> SaveDialog(const FileDialogSpec& dialog) override;
  void ProcessMessages() override {}
  // Nothing to look at on a terminal, so nothing to wait for.
  void Pause(int) override {}
  void OpenInEditor(const std::string&) override {}

  // Paths that the next file dialogs give back, in order; none left cancels.
  std::deque<std::string> dialogPaths;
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
};

// A box text as the terminal shows it: CR LF (and a lone CR or LF) as one
// new line.
std::string TerminalText(const std::string& text);

}  // namespace tivoran
