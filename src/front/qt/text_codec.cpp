#include "front/qt/text_codec.h"

#include <QFile>
#include <QStringConverter>
#include <QStringList>
#include <algorithm>

namespace tivoran {

ShownText ShowBytes(const std::string& bytes) {
  QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                  QStringConverter::Flag::ConvertInitialBom);
  QString text = utf8(view);
  if (!utf8.hasError()) return {text, false};
  return {QString::fromLatin1(view), true};
}

std::string TypedBytes(const QString& text, bool latin1) {
  if (latin1) {
    bool fits = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 256; });
    if (fits) return text.toLatin1().toStdString();
  }
  return text.toUtf8().toStdString();
}

QString ShowFileName(const std::string& path) {
  return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string FileNameBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString ShowBoxText(const std::string& bytes) {
  QString text = ShowBytes(bytes).text;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QChar('\r'), QChar('\n'));
  return text;
}

QString QtFilter(const std::string& filter) {
  if (filter.empty()) return {};
  QStringList parts = ShowBytes(filter).text.split(QChar('|'));
  QStringList out;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(QChar(';'), Qt::SkipEmptyParts);
    for (QString& p : patterns) {
      p = p.trimmed();
      if (p == QStringLiteral("*.*")) p = QStringLiteral("*");
    }
    out << parts[i] + QStringLiteral(" (") + patterns.join(QChar(' ')) + QChar(')');
  }
  return out.join(QStringLiteral(";;"));
}

}  // namespace tivoran
