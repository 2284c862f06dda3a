#pragma once
// The one table of formats. Adding a format: its module file, its row in
// format_table.cpp (and its name in subtitle_format.h), and its tests.
#include <span>
#include <string_view>

#include "formats/format_module.h"

namespace tivoran {

std::span<const FormatModule> AllFormats();
const FormatModule& ModuleOf(SubtitleFormat format);
// The format a --to word names (any of its words, any case), or null.
const FormatModule* FormatNamed(std::string_view word);
// The module that reads a source whole into cues, as its text shows it (the
// format shown on the earliest line wins, see FormatModule::probe) or, when
// the text shows none, as the file name's extension says. Null for a text
// of the line-road formats and for a text no module reads.
const FormatModule* CueFormatOf(std::string_view text, std::string_view path);
// The words of every written format, for a usage message: "subviewer,
// microdvd, ...".
std::string_view WrittenFormatWords();
// The same as a usage message gives them, each format's words from the
// shortest: "sub or subviewer, mdvd or microdvd, srt or subrip, ssa".
std::string_view FormatWordsForUsage();
// The names of every format read, for a message: "SubViewer 2.0, MicroDVD
// and SubRip".
std::string_view ReadFormatNames();

}  // namespace tivoran
