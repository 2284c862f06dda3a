#pragma once
// Reading a source's text whatever its encoding, and telling the subtitle
// formats the program does not read from the ones it does.
#include <string>
#include <string_view>

#include "core/text_encoding.h"

namespace tivoran {

// The whole file as text: UTF-16 and UTF-32 are decoded to UTF-8, 8-bit text
// is returned as it is; encoding tells which. Throws Failure as ReadWholeFile.
std::string ReadSourceText(const std::string& path, TextEncoding& encoding);

// The name of a format the program does not read ("SSA/ASS", "WebVTT",
// "SBV", "MPL2", "HTML", or "binary data") when the text is one, found from
// its first lines; empty for anything else.
std::string UnreadFormatName(std::string_view text);

// The error text that refuses a source of that format.
std::string UnreadFormatMessage(std::string_view name);

}  // namespace tivoran
