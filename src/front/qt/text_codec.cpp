/*
 * Moves text between raw bytes and Qt strings: valid UTF-8 is decoded directly, other bytes in a
 * code page taken from the sample set by SetTextSample or else detected from the bytes, with
 * Latin-1 as the fallback since it maps every byte. TypedBytes encodes edited text back into the
 * encoding ShowBytes reported.
 */
#include "front/qt/text_codec.h"

#include <iconv.h>
#include <uchardet/uchardet.h>

#include <QCoreApplication>
#include <QFile>
#include <QStringConverter>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

namespace tivoran {

namespace {

constexpr const char* kLatin1 = "ISO-8859-1";

// The text converted between two encodings; nothing when a byte or a
// character has no place in the other one.
std::optional<std::string> Convert(const std::string& text, const char* from, const char* to) {
  // A pair iconv does not know gives (iconv_t)-1 and no text.
  iconv_t cd = ::iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  // Closes the descriptor on every return below.
  std::unique_ptr<void, int (*)(iconv_t)> closer(cd, ::iconv_close);
  std::string in = text;
  // Four output bytes per input byte plus slack; when iconv runs out of room it fails and nothing
  // is returned.
  std::string out(in.size() * 4 + 16, '\0');
  char* inp = in.data();
  std::size_t inLeft = in.size();
  char* outp = out.data();
  std::size_t outLeft = out.size();
  if (::iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<std::size_t>(-1)) {
    return std::nullopt;
  }
  out.resize(out.size() - outLeft);
  return out;
}

// Bytes 0x80-0x9F are control codes in the ISO code pages and never appear in
// text; a text holding them was written in the Windows sibling.
std::string WindowsSibling(const std::string& charset, const std::string& bytes) {
  static const std::pair<const char*, const char*> kSiblings[] = {
      {"ISO-8859-1", "WINDOWS-1252"}, {"ISO-8859-2", "WINDOWS-1250"},
      {"ISO-8859-7", "WINDOWS-1253"}, {"ISO-8859-8", "WINDOWS-1255"},
      {"ISO-8859-9", "WINDOWS-1254"}, {"ISO-8859-13", "WINDOWS-1257"},
      {"ISO-8859-15", "WINDOWS-1252"}};
  // One C1 byte is enough: ISO-8859-2 text holding 0x9A becomes WINDOWS-1250; unlisted charsets
  // stay as they are.
  bool c1 = std::any_of(bytes.begin(), bytes.end(), [](char c) {
    auto u = static_cast<unsigned char>(c);
    return u >= 0x80 && u <= 0x9F;
  });
  if (!c1) return charset;
  for (auto [iso, windows] : kSiblings) {
    if (charset == iso) return windows;
  }
  return charset;
}

// Shared by SetTextSample and ShowBytes; empty means each text is detected on its own.
std::string& SampleCodePage() {
  static std::string codePage;
  return codePage;
}

bool IsUtf8(const std::string& bytes, QString* text = nullptr) {
  QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
  // Stateless makes a sequence cut off at the end an error as well.
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                  QStringConverter::Flag::ConvertInitialBom);
  QString decoded = utf8(view);
  if (text) *text = decoded;
  return !utf8.hasError();
}

}  // namespace

std::string DetectCodePage(const std::string& sample) {
  if (IsUtf8(sample)) return {};
  std::unique_ptr<std::remove_pointer_t<uchardet_t>, void (*)(uchardet_t)> detector(
      uchardet_new(), uchardet_delete);
  std::string charset;
  if (detector && uchardet_handle_data(detector.get(), sample.data(), sample.size()) == 0) {
    uchardet_data_end(detector.get());
    charset = uchardet_get_charset(detector.get());
  }
  // Nothing found, or an ASCII or UTF answer for bytes that are not UTF-8, falls back to Latin-1.
  if (charset.empty() || charset == "ASCII" || charset.starts_with("UTF-")) return kLatin1;
  return WindowsSibling(charset, sample);
}

void SetTextSample(const std::string& sample) { SampleCodePage() = DetectCodePage(sample); }

ShownText ShowBytes(const std::string& bytes) {
  QString text;
  if (IsUtf8(bytes, &text)) return {text, {}};
  // UTF-8 was ruled out above, so DetectCodePage gives a non-empty page here.
  std::string codePage = SampleCodePage().empty() ? DetectCodePage(bytes) : SampleCodePage();
  // A failed conversion also falls back to Latin-1, and the reported encoding says so.
  if (codePage != kLatin1) {
    if (auto utf8 = Convert(bytes, codePage.c_str(), "UTF-8")) {
      return {QString::fromUtf8(utf8->data(), static_cast<qsizetype>(utf8->size())), codePage};
    }
  }
  // Latin-1 has a character for every byte.
  return {QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())), kLatin1};
}

std::string TypedBytes(const QString& text, const std::string& encoding) {
  std::string utf8 = text.toUtf8().toStdString();
  if (encoding.empty()) return utf8;
  // A character with no place in the code page keeps the whole text in UTF-8.
  if (auto bytes = Convert(utf8, "UTF-8", encoding.c_str())) return *bytes;
  return utf8;
}

QString ShowFileName(const std::string& path) {
  return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string FileNameBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString ShowBoxText(const std::string& bytes) {
  QString text = ShowBytes(bytes).text;
  // CRLF first, so a pair becomes one line end, not two.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QChar('\r'), QChar('\n'));
  return text;
}

QString QtFilter(const std::string& filter) {
  if (filter.empty()) return {};
  QStringList parts = ShowBytes(filter).text.split(QChar('|'));
  QStringList out;
  // Names and patterns alternate; a trailing name without patterns is dropped. Example:
  // "Text|*.txt;*.*" gives "Text (*.txt *)".
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(QChar(';'), Qt::SkipEmptyParts);
    for (QString& p : patterns) {
      p = p.trimmed();
      if (p == QStringLiteral("*.*")) p = QStringLiteral("*");
    }
    // The names of the filters are translated where they are written
    // (context "FileDialog").
    const QString name = QCoreApplication::translate("FileDialog", parts[i].toUtf8().constData());
    out << name + QStringLiteral(" (") + patterns.join(QChar(' ')) + QChar(')');
  }
  return out.join(QStringLiteral(";;"));
}

}  // namespace tivoran
