#include "formats/source_cues.h"

#include "core/text_reader.h"
#include "formats/format_table.h"

namespace tivoran {

std::string_view CueText(const LoadedSource& source) {
  std::string_view text = source.text.text();
  if (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
  return text;
}

const FormatModule* CueFormatOfSource(LoadedSource& source) {
  if (!source.cuesRead) {
    source.cuesRead = true;
    if (const FormatModule* module = CueFormatOf(CueText(source), source.path)) {
      source.cueFormat = module->format;
      source.cues = module->read(CueText(source));
    }
  }
  return source.cueFormat ? &ModuleOf(*source.cueFormat) : nullptr;
}

}  // namespace tivoran
