/*
 * Implements the test Ui. Each call is recorded in a public vector, and where the code under test
 * needs an answer, it is taken from the front of a queue the test filled in advance. When a queue
 * is empty the test is failed with ADD_FAILURE, but a cancelling value is still returned so the
 * code under test can go on. SaveDialog shares OpenDialog's queue and record. The free functions
 * build expected RecordedBox values and print them for gtest messages.
 */
#include "support/scripted_ui.h"

#include <gtest/gtest.h>

namespace tivoran::testing {

void PrintTo(const RecordedBox& box, std::ostream* os) {
  // Both tables are indexed by the enum's integer value, so their order has to follow the order of
  // BoxKind and Buttons.
  static const char* kinds[] = {"error", "information", "confirmation", "plain"};
  static const char* buttons[] = {"OK", "Yes/No", "OK/Cancel", "Yes/No (No default)"};
  *os << "{" << kinds[static_cast<int>(box.kind)] << ", " << buttons[static_cast<int>(box.buttons)]
      << ", \"" << box.text << "\"";
  if (!box.title.empty()) *os << ", title \"" << box.title << "\"";
  *os << "}";
}

RecordedBox ErrorBox(std::string text) {
  return {BoxKind::Error, Buttons::Ok, std::move(text), {}};
}
RecordedBox InfoBox(std::string text) {
  return {BoxKind::Information, Buttons::Ok, std::move(text), {}};
}
RecordedBox PlainBox(std::string text) {
  return {BoxKind::Plain, Buttons::Ok, std::move(text), {}};
}
RecordedBox Question(BoxKind kind, Buttons buttons, std::string text, std::string title) {
  return {kind, buttons, std::move(text), std::move(title)};
}

Answer ScriptedUi::Box(BoxKind kind, Buttons buttons, const std::string& text,
                       const std::string& title) {
  boxes.push_back({kind, buttons, text, title});
  // A box with only OK is recorded but takes no queued answer.
  if (buttons == Buttons::Ok) return Answer::Ok;
  if (answers.empty()) {
    ADD_FAILURE() << "unexpected question: " << text;
    // With no answer queued, the reply is Cancel for OK/Cancel and No for every other question.
    return buttons == Buttons::OkCancel ? Answer::Cancel : Answer::No;
  }
  Answer a = answers.front();
  answers.pop_front();
  return a;
}

std::string ScriptedUi::InputBox(const std::string& caption, const std::string& prompt,
                                 const std::string& defaultText) {
  inputPrompts.push_back(caption + "|" + prompt + "|" + defaultText);
  if (inputs.empty()) {
    ADD_FAILURE() << "unexpected input box: " << prompt;
    return defaultText;
  }
  auto given = inputs.front();
  inputs.pop_front();
  // A queued std::nullopt gives back the default text, as a cancelled input box would.
  return given ? *given : defaultText;
}

std::optional<std::string> ScriptedUi::OpenDialog(const FileDialogSpec& dialog) {
  dialogs.push_back(dialog);
  if (files.empty()) {
    ADD_FAILURE() << "unexpected open dialog: " << dialog.Title;
    return std::nullopt;
  }
  auto f = files.front();
  files.pop_front();
  return f;
}

std::optional<std::string> ScriptedUi::SaveDialog(const FileDialogSpec& dialog) {
  return OpenDialog(dialog);
}

void ScriptedUi::ProcessMessages() {
  ++processMessagesCalls;
  // This hook lets a test act in the middle of a job, for instance by setting stopRequested.
  if (onProcessMessages) onProcessMessages();
}

void ScriptedUi::Pause(int milliseconds) { pauses.push_back(milliseconds); }
void ScriptedUi::OpenInEditor(const std::string& path) { editorPaths.push_back(path); }
void ScriptedUi::ShowCompareWindow(CompareControls&) { ++compareWindowShown; }
void ScriptedUi::CloseCompareWindow(CompareControls&) { ++compareWindowClosed; }

}  // namespace tivoran::testing
