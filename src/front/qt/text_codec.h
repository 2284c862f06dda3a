#pragma once
// The one place where bytes meet Qt's strings: texts are shown as UTF-8 when
// they are valid UTF-8, else in the 8-bit code page they were written in (as
// detected, Latin-1 when nothing is found), and typed back into the same
// encoding; file names go through the local 8-bit encoding.
#include <QString>
#include <string>

namespace tivoran {

struct ShownText {
  QString text;
  // The code page the bytes were read in; empty for UTF-8.
  std::string encoding;
};

ShownText ShowBytes(const std::string& bytes);
// Bytes for a text the user typed or edited: in the code page the shown text
// came from when every character still fits, else UTF-8.
std::string TypedBytes(const QString& text, const std::string& encoding = {});

// The code page of 8-bit text, from a sample of it; empty when the sample is
// ASCII or UTF-8. A code page that fits no byte of it gives "ISO-8859-1".
std::string DetectCodePage(const std::string& sample);
// A larger sample of the text being worked on (the head of the source file)
// names the code page of every 8-bit text shown afterwards; a short line alone
// says too little. An ASCII or UTF-8 sample forgets it.
void SetTextSample(const std::string& sample);

QString ShowFileName(const std::string& path);
std::string FileNameBytes(const QString& path);

// A box text: CR LF (or a lone CR) as a line end.
QString ShowBoxText(const std::string& bytes);

// "Name|*.a;*.b|Name2|*.*" as a Qt filter "Name (*.a *.b);;Name2 (*)".
QString QtFilter(const std::string& filter);

}  // namespace tivoran
