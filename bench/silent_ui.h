#pragma once
// A Ui for benchmarks: every question is answered Yes (OK for a plain box),
// input boxes keep their default, dialogs are cancelled, nothing is drawn.
#include <optional>
#include <string>

#include "window/ui.h"

namespace tivoran {

class SilentUi : public Ui {
 public:
  Answer Box(BoxKind, Buttons buttons, const std::string&, const std::string&) override {
    return buttons == Buttons::Ok ? Answer::Ok : Answer::Yes;
  }
  std::string InputBox(const std::string&, const std::string&, const std::string& d) override {
    return d;
  }
  std::optional<std::string> OpenDialog(const FileDialogSpec&) override { return {}; }
  std::optional<std::string> SaveDialog(const FileDialogSpec&) override { return {}; }
  void ProcessMessages() override {}
  void Pause(int) override {}
  void OpenInEditor(const std::string&) override {}
};

}  // namespace tivoran
