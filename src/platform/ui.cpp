/*
 * One-call forms of the boxes the window logic shows: each fixes the kind and buttons, passes the
 * text through PrintableText, and for questions turns the answer into true only for Yes.
 */
#include "platform/ui.h"

#include "platform/failure.h"

namespace tivoran {

// The shorthands show every text as printable: it may quote bytes of a file.
void ShowError(Ui& ui, const std::string& text) {
  ui.Box(BoxKind::Error, Buttons::Ok, PrintableText(text));
}

void ShowInformation(Ui& ui, const std::string& text) {
  ui.Box(BoxKind::Information, Buttons::Ok, PrintableText(text));
}

void ShowMessage(Ui& ui, const std::string& text) {
  ui.Box(BoxKind::Plain, Buttons::Ok, PrintableText(text));
}

bool AskYesNo(Ui& ui, BoxKind kind, const std::string& text, const std::string& title) {
  // No, or any other answer a front end gives, counts as false.
  return ui.Box(kind, Buttons::YesNo, PrintableText(text), title) == Answer::Yes;
}

bool AskYesNoDefaultNo(Ui& ui, BoxKind kind, const std::string& text) {
  return ui.Box(kind, Buttons::YesNoDefaultNo, PrintableText(text)) == Answer::Yes;
}

void ShowJobDone(Ui& ui, const std::string& text, const std::vector<std::string>& written) {
  ui.JobDone(PrintableText(text), written);
}

}  // namespace tivoran
