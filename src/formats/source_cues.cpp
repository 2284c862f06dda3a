/*
 * Reads a loaded source's cues once, through the module whose format the source has, and keeps
 * them in the LoadedSource. CueText drops the UTF-8 byte-order mark so that the cues' byte offsets
 * point into the same text. CueFirstLines turns each cue's start offset into a line number.
 */
#include "formats/source_cues.h"

#include "core/text_reader.h"
#include "formats/format_table.h"

namespace tivoran {

std::string_view CueText(const LoadedSource& source) {
  std::string_view text = source.text.text();
  if (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
  return text;
}

std::vector<int> CueFirstLines(const LoadedSource& source) {
  const std::string_view text = CueText(source);
  std::vector<int> lines;
  lines.reserve(source.cues.cues.size());
  int line = 1;
  std::size_t at = 0;
  for (const Cue& cue : source.cues.cues) {
    // A line ends at CR LF, a lone CR or a lone LF.
    for (; at < cue.from && at < text.size(); ++at) {
      if (text[at] == '\n' ||
          (text[at] == '\r' && (at + 1 == text.size() || text[at + 1] != '\n'))) {
        ++line;
      }
    }
    lines.push_back(line);
  }
  return lines;
}

const FormatModule* CueFormatOfSource(LoadedSource& source) {
  if (!source.cuesRead) {
    // The flag is set before the read, so a source that no module reads is not probed again and
    // gives null.
    source.cuesRead = true;
    if (const FormatModule* module = CueFormatOf(CueText(source), source.path)) {
      source.cueFormat = module->format;
      source.cues = module->read(CueText(source));
    }
  }
  return source.cueFormat ? &ModuleOf(*source.cueFormat) : nullptr;
}

}  // namespace tivoran
