#include "front/qt/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QTranslator>
#include <vector>

#include "front/qt/text_codec.h"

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

// A box text's lines, split where ShowBoxText breaks them.
std::vector<std::string> BoxLines(const std::string& bytes) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' || bytes[i] == '\n') {
      if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += bytes[i];
    }
  }
  return lines;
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
  const QString shown = ShowBoxText(bytes);
  if (Installed().empty()) return shown;
  if (std::optional<QString> whole = Translation("Messages", bytes)) return *whole;
  QStringList lines = shown.split(QLatin1Char('\n'));
  const std::vector<std::string> raw = BoxLines(bytes);
  if (static_cast<std::size_t>(lines.size()) != raw.size()) return shown;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (std::optional<QString> line = Translation("Messages", raw[i])) {
      lines[static_cast<qsizetype>(i)] = *line;
    }
  }
  return lines.join(QLatin1Char('\n'));
}

}  // namespace tivoran
