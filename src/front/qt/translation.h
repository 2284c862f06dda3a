#pragma once
// The window in the user's language. Every text the window shows is written
// in English where it is made (marked with TR_NOOP, platform/translatable.h,
// below the front end; with QCoreApplication::translate here) and looked up
// at this edge; a text with no translation is shown as it is. The controls
// model keeps the English texts; the command line translates its boxes from
// the same files on its own (front/cli/cli_translation.h).
#include <QString>
#include <optional>
#include <string>

namespace tivoran {

// The language the environment asks the window to speak, as a locale name
// ("de_DE"): LC_ALL, else LC_MESSAGES, else LANG, and LANGUAGE's list before
// it, as gettext reads them. Empty for English: none set, or the C or POSIX
// locale, which keeps English whatever LANGUAGE says.
QStringList RequestedLanguages();

// Loads the translation of the first requested language that the program
// has (and Qt's own texts for it, where installed) onto the application,
// replacing those it loaded before. Gives the language loaded ("de"), or an
// empty text when the window stays English.
QString InstallTranslations();

// The translation of a text in its context; none when the window shows the
// text as it is (English, or a text nobody translated).
std::optional<QString> Translation(const char* context, const std::string& text);

// The text of a box, as ShowBoxText shows it, in the user's language: a
// composed text from its translated pattern and values, else the whole text
// when it is translated as one, else each line that is (TranslateText).
// What no translation knows (a file name, a line quoted from a file) stays.
QString TranslatedBoxText(const std::string& bytes);

}  // namespace tivoran
