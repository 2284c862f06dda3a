/*
 * Lets a synchronisation write a format other than its source's within one job.
 * SyncsIntoOtherFormat compares the requested format with that of the loaded source's first time
 * line. When they differ, the synchronisation fills the output table, and TakeOutputAsSource then
 * turns that table into the loaded source and empties the output. ConversionAfterSync supplies the
 * conversion job that reads it.
 */
#include "engine/sync_to_format.h"

#include <string>
#include <string_view>

#include "core/lines.h"
#include "core/source_reuse.h"

namespace tivoran {

std::optional<SubtitleFormat> LoadedSourceFormat(const RunState& state) {
  // Lines are scanned in order; text lines are skipped, and the first time line decides.
  for (int i = 0; i < state.source.count; ++i) {
    switch (SourceKind(state, i)) {
      case LineKind::SubViewerTime:
        return SubtitleFormat::SubViewer;
      case LineKind::SubRipTime:
        return SubtitleFormat::SubRip;
      case LineKind::MicroDvd:
        return SubtitleFormat::MicroDvd;
      case LineKind::Text:
        break;
    }
  }
  return std::nullopt;
}

bool SyncsIntoOtherFormat(const JobRun& run) {
  const Job& job = run.job;
  if (job.operation != Operation::Synchronize || !job.syncTo) return false;
  const std::optional<SubtitleFormat> source = LoadedSourceFormat(run.state);
  // A source with no time line gives false, so no conversion follows.
  return source && *source != *job.syncTo;
}

Job ConversionAfterSync(const Job& job) {
  Job conversion = job;
  conversion.operation = Operation::Convert;
  conversion.convertTo = *job.syncTo;
  // The conversion keeps none of the synchronisation's inputs.
  conversion.syncPoints.clear();
  conversion.syncFilm.clear();
  conversion.syncReference.clear();
  return conversion;
}

void TakeOutputAsSource(RunState& state) {
  LoadedSource& source = state.source;
  TargetWriter& out = state.out;
  source.lines.Clear();
  source.count = 0;
  // The loader's table holds one line per entry, each ending with CR LF,
  // and no empty line; an output entry may hold several lines (a header).
  std::string line;
  // Only entries 1 through count minus written are taken. Each entry is split at CR LF and empty
  // pieces are dropped, so "a\r\n\r\nb" yields "a\r\n" and "b\r\n".
  for (int i = 1; i <= out.count - out.written; ++i) {
    std::string_view entry = out.lines[i];
    while (!entry.empty()) {
      const std::size_t end = entry.find(CRLF);
      const std::string_view piece = entry.substr(0, end);
      entry = end == std::string_view::npos ? std::string_view() : entry.substr(end + CRLF.size());
      if (piece.empty()) continue;
      line.assign(piece);
      line += CRLF;
      source.lines.PushBack(line);
      ++source.count;
    }
  }
  // The mapped lines are the program's own: none is an unreadable time line.
  source.arrowLines = 0;
  // Makes the next load read the source from its file instead of reusing this table.
  ForgetLoadedSource(state);
  out.lines.Clear();
  out.held.Clear();
  out.count = 0;
  out.written = 0;
  out.lastText = 0;
  out.scan = SubtitleScan();
  out.cutIndex = 0;
  out.heldCount = 0;
  state.readCursor = 0;
  state.progress = JobProgress();
  // Progress now runs over the new source lines.
  state.progress.end = source.count;
}

}  // namespace tivoran
