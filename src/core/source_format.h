#pragma once
// Reading a source's text whatever its encoding, and telling the subtitle
// formats the program does not read from the ones it does.
#include <string>
#include <string_view>

#include "core/text_encoding.h"
#include "platform/file_bytes.h"

namespace tivoran {

// A source's text as a job reads it: the file's bytes as read, or, for a
// UTF-16 or UTF-32 file, their UTF-8 decoding (the encoding says which).
struct SourceText {
  std::string path;
  FileBytes block;
  TextEncoding encoding = TextEncoding::Bytes;

  std::string_view text() const { return block.bytes(); }
};

// Reads the file named path into source. Throws Failure as ReadWholeFile.
void ReadSourceText(const std::string& path, SourceText& source);

// Gives every line of the text that ends with LF alone a CR before it, in
// place: the line table refers to a line ending with CR LF where it lies in
// the text, where any other line is copied, and most files end their lines
// with LF. Lines split the same way before and after (a reader takes CR LF
// and LF alike); a CR alone is left as it is.
void EndLinesWithCrLf(SourceText& source);

// The name of a format the program does not read ("SSA/ASS", "WebVTT",
// "SBV", "MPL2", "HTML", or "binary data") when the text is one, found from
// its first lines; empty for anything else.
std::string UnreadFormatName(std::string_view text);

// The error text that refuses a source of that format.
std::string UnreadFormatMessage(std::string_view name, std::string_view readNames);

}  // namespace tivoran
