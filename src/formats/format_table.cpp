/*
 * Holds the single static table of format modules and answers lookups by scanning it in row order:
 * the module of a format, the module a --to word names, the module that reads a source, and the
 * lists of words and names for messages. Because every scan runs in row order, the row order
 * decides ties. The message lists are built on their first call and kept for the rest of the run.
 */
#include "formats/format_table.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

#include "formats/ass.h"
#include "formats/microdvd.h"
#include "formats/mpl2.h"
#include "formats/sbv.h"
#include "formats/subrip.h"
#include "formats/subviewer.h"
#include "formats/tmplayer.h"
#include "formats/webvtt.h"

namespace tivoran {

std::span<const FormatModule> AllFormats() {
  // In the order of SubtitleFormat; a probe's tie goes to the row first.
  static const std::vector<FormatModule> table = {
      SubViewerModule(), MicroDvdModule(), SubRipModule(), SsaModule(),      AssModule(),
      WebVttModule(),    SbvModule(),      Mpl2Module(),   TmPlayerModule(),
  };
  return table;
}

// A linear scan; the table is small.
const FormatModule& ModuleOf(SubtitleFormat format) {
  for (const FormatModule& m : AllFormats()) {
    if (m.format == format) return m;
  }
  // Every format has its row (a test goes through them all): a format
  // without one must not be written as another.
  throw std::logic_error("no module for a subtitle format");
}

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

// Only formats with a writeCue answer to a word. The word is lower-cased before comparing, so only
// a row word written in lower case can match.
const FormatModule* FormatNamed(std::string_view word) {
  const std::string lower = Lower(word);
  for (const FormatModule& m : AllFormats()) {
    if (m.writeCue == nullptr) continue;
    for (std::string_view w : m.words) {
      if (w == lower) return &m;
    }
  }
  return nullptr;
}

const FormatModule* CueFormatOf(std::string_view text, std::string_view path) {
  const FormatModule* earliest = nullptr;
  int earliestLine = -1;
  for (const FormatModule& m : AllFormats()) {
    if (m.probe == nullptr) continue;
    const int line = m.probe(text);
    if (line >= 0 && (earliestLine < 0 || line < earliestLine)) {
      earliest = &m;
      earliestLine = line;
    }
  }
  // A text shown to be a line-road format (read is null) gives null instead of falling back to the
  // extension.
  if (earliest != nullptr) return earliest->read != nullptr ? earliest : nullptr;
  // Nothing in the text names a format: the extension may.
  const std::size_t dot = path.rfind('.');
  // Only a dot after the last '/' counts: for "a.b/c" the dot lies in a directory name, and there
  // is no extension.
  if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos)
    return nullptr;
  // Lower-cased, so "FILE.VTT" finds the row whose extension is "vtt".
  const std::string extension = Lower(path.substr(dot + 1));
  // An extension two formats share (".txt") names neither.
  const FormatModule* named = nullptr;
  for (const FormatModule& m : AllFormats()) {
    if (m.read == nullptr || m.extension != extension) continue;
    if (named != nullptr) return nullptr;
    named = &m;
  }
  return named;
}

std::string_view WrittenFormatWords() {
  // Built on the first call only; the returned view points into this static string, which lasts
  // for the whole run.
  static const std::string words = [] {
    std::string out;
    for (const FormatModule& m : AllFormats()) {
      if (m.writeCue == nullptr) continue;
      if (!out.empty()) out += ", ";
      out += m.words.front();
    }
    return out;
  }();
  return words;
}

std::string_view FormatWordsForUsage() {
  static const std::string words = [] {
    std::string out;
    for (const FormatModule& m : AllFormats()) {
      if (m.writeCue == nullptr) continue;
      if (!out.empty()) out += ", ";
      // Walks each row's words from the last, so {"subviewer", "sub"} comes out as "sub or
      // subviewer".
      for (std::size_t i = m.words.size(); i-- > 0;) {
        out += m.words[i];
        if (i > 0) out += " or ";
      }
    }
    return out;
  }();
  return words;
}

std::string_view ReadFormatNames() {
  static const std::string names = [] {
    std::vector<std::string_view> read;
    for (const FormatModule& m : AllFormats()) {
      // A format counts as read when it has a probe, including the line-road formats whose read is
      // null.
      if (m.probe != nullptr) read.push_back(m.name);
    }
    std::string out;
    for (std::size_t i = 0; i < read.size(); ++i) {
      // Three names give "A, B and C"; a single name is given alone.
      if (i > 0) out += i + 1 == read.size() ? " and " : ", ";
      out += read[i];
    }
    return out;
  }();
  return names;
}

}  // namespace tivoran
