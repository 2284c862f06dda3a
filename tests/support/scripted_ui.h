#pragma once
// The test double of the Ui: records every box and dialog, answers from
// queues, and fails the test on a question it was given no answer for.
#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "window/ui.h"

namespace tivoran::testing {

struct RecordedBox {
  BoxKind kind;
  Buttons buttons;
  std::string text;
  std::string title;
  bool operator==(const RecordedBox&) const = default;
};

// Readable box in test failure messages.
void PrintTo(const RecordedBox& box, std::ostream* os);

// Short names for expected boxes in tests.
RecordedBox ErrorBox(std::string text);
RecordedBox InfoBox(std::string text);
RecordedBox PlainBox(std::string text);
RecordedBox Question(BoxKind kind, Buttons buttons, std::string text, std::string title = {});

class ScriptedUi : public Ui {
 public:
  Answer Box(BoxKind kind, Buttons buttons, const std::string& text,
             const std::string& title = {}) override;
  std::string InputBox(const std::string& caption, const std::string& prompt,
                       const std::string& defaultText) override;
  std::optional<std::string> OpenDialog(const FileDialogSpec& dialog) override;
  std::optional<std::string> SaveDialog(const FileDialogSpec& dialog) override;
  void ProcessMessages() override;
  void Pause(int milliseconds) override;
  void OpenInEditor(const std::string& path) override;
  // A job run straight on the engine reports its progress here: as the
  // window does, it lets events be processed.
  void Progress(const JobProgress& progress) override {
    lastProgress = progress;
    ProcessMessages();
  }
  bool StopRequested() override { return stopRequested; }
  void ShowCompareWindow(CompareControls& window) override;
  void CloseCompareWindow(CompareControls& window) override;

  // Answers for questions (Yes/No, OK/Cancel), in order.
  std::deque<Answer> answers;
  // Texts given back by input boxes, in order; std::nullopt cancels.
  std::deque<std::optional<std::string>> inputs;
  // Paths given back by file dialogs, in order; std::nullopt cancels.
  std::deque<std::optional<std::string>> files;
  // Runs at every ProcessMessages (for instance to press Stop mid-job).
  std::function<void()> onProcessMessages;

  // What the last progress report said; Stop as a test presses it.
  JobProgress lastProgress;
  bool stopRequested = false;

  std::vector<RecordedBox> boxes;
  std::vector<std::string> inputPrompts;  // caption | prompt | default
  std::vector<FileDialogSpec> dialogs;
  std::vector<std::string> editorPaths;
  std::vector<int> pauses;
  int processMessagesCalls = 0;
  int compareWindowShown = 0;
  int compareWindowClosed = 0;
};

}  // namespace tivoran::testing
