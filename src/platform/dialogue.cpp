/*
 * Shorthands that put a text into one of Dialogue's boxes, each passed through PrintableText first
 * so that control bytes show as \xNN escapes; the two questions give true only for a Yes answer.
 */
#include "platform/dialogue.h"

#include "platform/failure.h"

namespace tivoran {

// The shorthands show every text as printable: it may quote bytes of a file.
void ShowError(Dialogue& talk, const std::string& text) {
  talk.Box(BoxKind::Error, Buttons::Ok, PrintableText(text));
}

void ShowInformation(Dialogue& talk, const std::string& text) {
  talk.Box(BoxKind::Information, Buttons::Ok, PrintableText(text));
}

void ShowMessage(Dialogue& talk, const std::string& text) {
  talk.Box(BoxKind::Plain, Buttons::Ok, PrintableText(text));
}

bool AskYesNo(Dialogue& talk, BoxKind kind, const std::string& text, const std::string& title) {
  return talk.Box(kind, Buttons::YesNo, PrintableText(text), title) == Answer::Yes;
}

// The same question as AskYesNo, with no title, where Enter answers No.
bool AskYesNoDefaultNo(Dialogue& talk, BoxKind kind, const std::string& text) {
  return talk.Box(kind, Buttons::YesNoDefaultNo, PrintableText(text)) == Answer::Yes;
}

void ShowJobDone(Dialogue& talk, const std::string& text, const std::vector<std::string>& written) {
  talk.JobDone(PrintableText(text), written);
}

}  // namespace tivoran
