#include "platform/ui.h"

namespace tivoran {

void ShowError(Ui& ui, const std::string& text) { ui.Box(BoxKind::Error, Buttons::Ok, text); }

void ShowInformation(Ui& ui, const std::string& text) {
  ui.Box(BoxKind::Information, Buttons::Ok, text);
}

void ShowMessage(Ui& ui, const std::string& text) { ui.Box(BoxKind::Plain, Buttons::Ok, text); }

bool AskYesNo(Ui& ui, BoxKind kind, const std::string& text, const std::string& title) {
  return ui.Box(kind, Buttons::YesNo, text, title) == Answer::Yes;
}

bool AskYesNoDefaultNo(Ui& ui, BoxKind kind, const std::string& text) {
  return ui.Box(kind, Buttons::YesNoDefaultNo, text) == Answer::Yes;
}

}  // namespace tivoran
