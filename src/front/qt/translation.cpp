#include "front/qt/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QTranslator>
#include <vector>

#include "front/qt/text_codec.h"
#include "platform/composed_text.h"

namespace tivoran {

namespace {

// "de_DE.UTF-8@euro" -> "de_DE".
QString LocaleName(QString name) {
  const qsizetype cut = name.indexOf(QRegularExpression(QStringLiteral("[.@]")));
  if (cut >= 0) name.truncate(cut);
  return name;
}

// The translators this program put on the application.
std::vector<QTranslator*>& Installed() {
  static std::vector<QTranslator*> installed;
  return installed;
}

}  // namespace

QStringList RequestedLanguages() {
  QString messages;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    messages = qEnvironmentVariable(name);
    if (!messages.isEmpty()) break;
  }
  messages = LocaleName(messages);
  if (messages.isEmpty() || messages == QStringLiteral("C") ||
      messages == QStringLiteral("POSIX")) {
    return {};
  }
  QStringList languages;
  for (const QString& language :
       qEnvironmentVariable("LANGUAGE").split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
    languages << LocaleName(language);
  }
  languages << messages;
  return languages;
}

QString InstallTranslations() {
  for (QTranslator* t : Installed()) {
    QCoreApplication::removeTranslator(t);
    delete t;
  }
  Installed().clear();
  for (const QString& language : RequestedLanguages()) {
    const QLocale locale(language);
    auto* ours = new QTranslator;
    if (!ours->load(locale, QStringLiteral("tivoran"), QStringLiteral("_"),
                    QStringLiteral(":/i18n"))) {
      delete ours;
      continue;
    }
    // Qt's own texts (the file dialog's buttons, a text box's menu) in the
    // same language when the system has them; a language the program does
    // not speak leaves the whole window English.
    auto* qt = new QTranslator;
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
      QCoreApplication::installTranslator(qt);
      Installed().push_back(qt);
    } else {
      delete qt;
    }
    QCoreApplication::installTranslator(ours);
    Installed().push_back(ours);
    return ours->language();
  }
  return {};
}

std::optional<QString> Translation(const char* context, const std::string& text) {
  // The lookup reads a C string: a text with a NUL byte in it is none of ours.
  if (Installed().empty() || text.empty() || text.find('\0') != std::string::npos) {
    return std::nullopt;
  }
  QString translated = QCoreApplication::translate(context, text.c_str());
  if (translated == QString::fromUtf8(text)) return std::nullopt;
  return translated;
}

QString TranslatedBoxText(const std::string& bytes) {
  if (Installed().empty()) return ShowBoxText(bytes);
  const std::string translated = TranslateText(bytes, [](const std::string& text) {
    std::optional<std::string> found;
    if (std::optional<QString> t = Translation("Messages", text)) found = t->toStdString();
    return found;
  });
  if (translated == bytes) return ShowBoxText(bytes);
  // The translations are UTF-8; values in another code page (a file name
  // from an old system) make the whole text be read in that page.
  return ShowBoxText(translated);
}

}  // namespace tivoran
