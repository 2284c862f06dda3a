#pragma once
// The one place where bytes meet Qt's strings: texts are shown as UTF-8 when
// they are valid UTF-8, else as Latin-1, and typed back into the same
// encoding; file names go through the local 8-bit encoding.
#include <QString>
#include <string>

namespace tivoran {

struct ShownText {
  QString text;
  bool latin1 = false;  // the bytes were not valid UTF-8
};

ShownText ShowBytes(const std::string& bytes);
// Bytes for a text the user typed or edited: Latin-1 when the shown text
// came from Latin-1 and every character still fits, else UTF-8.
std::string TypedBytes(const QString& text, bool latin1 = false);

QString ShowFileName(const std::string& path);
std::string FileNameBytes(const QString& path);

// A box text: CR LF (or a lone CR) as a line end.
QString ShowBoxText(const std::string& bytes);

// "Name|*.a;*.b|Name2|*.*" as a Qt filter "Name (*.a *.b);;Name2 (*)".
QString QtFilter(const std::string& filter);

}  // namespace tivoran
