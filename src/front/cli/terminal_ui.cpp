/*
 * Each box a job raises becomes a line on the error stream, "kind: text", with the text put
 * through UserText and its line ends made plain. An OK box answers itself and records when it was
 * an error. A question is answered by fixedAnswers first, then by the -y/-n rule, then by a y/N
 * line typed at the terminal. Progress is one line rewritten in place, only while showPhases is
 * set, and a null phase ends it.
 */
#include "front/cli/terminal_ui.h"

#include <istream>
#include <ostream>

#include "front/cli/cli_translation.h"

namespace tivoran {

// Each CR becomes a new line and takes a following LF with it, so "a\r\nb" and "a\rb" both give
// "a\nb"; a lone LF is copied unchanged.
std::string TerminalText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += c;
    }
  }
  return out;
}

namespace {

// Any box with more than an OK button is a question, whatever its kind.
const char* KindWord(BoxKind kind, Buttons buttons) {
  if (buttons != Buttons::Ok) return "question";
  switch (kind) {
    case BoxKind::Error:
      return "error";
    case BoxKind::Information:
      return "info";
    default:
      return "message";
  }
}

const char* AnswerWord(Answer a) {
  switch (a) {
    case Answer::Ok:
      return "OK";
    case Answer::Cancel:
      return "Cancel";
    case Answer::Yes:
      return "Yes";
    default:
      return "No";
  }
}

}  // namespace

TerminalUi::TerminalUi(AnswerRule rule, bool interactive, std::istream& in, std::ostream& err)
    : rule_(rule), interactive_(interactive), in_(in), err_(err) {}

// Only y, Y, yes, Yes and YES mean yes. Any other line is no, and so is the end of input, where
// the prompt's line is ended first.
bool TerminalUi::AskTerminal() {
  err_ << "[y/N] " << std::flush;
  std::string line;
  if (!std::getline(in_, line)) {
    err_ << '\n';
    return false;
  }
  return line == "y" || line == "Y" || line == "yes" || line == "Yes" || line == "YES";
}

Answer TerminalUi::Decide(Buttons buttons, const std::string& text) {
  // The lookup uses the untranslated text, so a fixed answer holds in any language.
  if (auto fixed = fixedAnswers.find(text); fixed != fixedAnswers.end()) return fixed->second;
  // -y and -n answer Yes/No questions only. An OK/Cancel question ("Retry ?"
  // after a still malformed correction, say) is asked at a terminal and is
  // otherwise cancelled: answering OK without anyone to type would repeat the
  // same question for ever.
  if (buttons != Buttons::YesNo && buttons != Buttons::YesNoDefaultNo) {
    return interactive_ && AskTerminal() ? Answer::Ok : Answer::Cancel;
  }
  bool yes = false;
  switch (rule_) {
    case AnswerRule::Yes:
      yes = true;
      break;
    case AnswerRule::No:
      yes = false;
      break;
    case AnswerRule::Ask:
      yes = interactive_ && AskTerminal();
      break;
  }
  return yes ? Answer::Yes : Answer::No;
}

Answer TerminalUi::Box(BoxKind kind, Buttons buttons, const std::string& text, const std::string&) {
  err_ << KindWord(kind, buttons) << ": " << TerminalText(UserText(text)) << '\n';
  if (buttons == Buttons::Ok) {
    // Only an error box with the OK button alone sets errorShown_; a question never does.
    if (kind == BoxKind::Error) errorShown_ = true;
    err_ << std::flush;
    return Answer::Ok;
  }
  Answer answer = Decide(buttons, text);
  err_ << "-> " << AnswerWord(answer) << '\n' << std::flush;
  return answer;
}

std::string TerminalUi::InputBox(const std::string&, const std::string& prompt,
                                 const std::string& defaultText) {
  err_ << "input: " << TerminalText(UserText(prompt)) << '\n';
  std::string given = defaultText;
  // Without a terminal the default is taken unasked.
  if (interactive_) {
    err_ << "[" << defaultText << "] " << std::flush;
    std::string line;
    if (std::getline(in_, line) && !line.empty()) given = line;
  }
  err_ << "-> " << given << '\n' << std::flush;
  return given;
}

void TerminalUi::PhaseProgress(const char* phase, double done) {
  if (!showPhases) return;
  if (!phase) {
    // The line is ended before anything else is written below it.
    if (shownPhase_) err_ << '\n' << std::flush;
    shownPhase_ = nullptr;
    shownPercent_ = -1;
    return;
  }
  // done is a fraction that is cut, not rounded: 0.429 shows as 42 %.
  const int percent = static_cast<int>(done * 100.0);
  // Phases are compared as pointers, so the same words at another address count as a new phase.
  if (phase == shownPhase_ && percent == shownPercent_) return;
  shownPhase_ = phase;
  shownPercent_ = percent;
  err_ << "\r\x1b[K" << phase << ' ' << percent << " %" << std::flush;
}

}  // namespace tivoran
