/*
 * Lines up the source's subtitles either with the speech in a film's sound or with another
 * subtitle file, then writes the source retimed through what was found. SynchronizeBySound reads
 * the source cues, rounds them to whole-number cues, and passes them to the fitting routines
 * together with callbacks for progress and stopping. ReferenceCues loads the other file through a
 * second, throwaway run whose own state holds only that file. A fit that fails, is stopped, or is
 * not clear (unless the job forces it) ends with a box; otherwise the found offsets become a point
 * map that RetimeByMap writes, with a description and the confidence.
 */
#include "engine/sound_sync.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/lines.h"
#include "core/source_reuse.h"
#include "core/time_codes.h"
#include "formats/source_cues.h"
#include "operations/point_map.h"
#include "operations/synchronize.h"
#include "platform/composed_text.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/translatable.h"
#include "sync/film_speech.h"
#include "sync/fit.h"

namespace tivoran {

namespace {

// Appended to every error box here, on a line of its own after the message.
std::string NotWritten() {
  return std::string(CRLF) + TR_NOOP("Messages", "No target was written.");
}

std::vector<sync::Cue> ToSyncCues(const std::vector<SourceCue>& cues) {
  std::vector<sync::Cue> out;
  out.reserve(cues.size());
  for (const SourceCue& c : cues) {
    // llround rounds half away from zero, so 1234.5 becomes 1235 and 1234.4 becomes 1234.
    out.push_back({static_cast<std::int64_t>(std::llround(c.start)),
                   static_cast<std::int64_t>(std::llround(c.end))});
  }
  return out;
}

// The subtitles with text of the other file, read as the source is (its
// own MicroDVD rate line first, else the job's source rate); nothing when
// it cannot be read (a box said why).
std::optional<std::vector<SourceCue>> ReferenceCues(JobRun& run) {
  const std::string& path = run.job.syncReference;
  if (!FileExists(path)) {
    ShowError(run.talk,
              Compose(TR_NOOP("Messages", "Cannot find the reference subtitle file %1"), {path}) +
                  NotWritten());
    return std::nullopt;
  }
  // The reference is loaded as if it were the source: a copy of the job points at it, and a fresh
  // RunState leaves the running job's loaded source and output untouched.
  Job job = run.job;
  job.sourcePath = path;
  RunState state;
  JobRun other(job, state, run.talk);
  state.source.path = path;
  try {
    LoadSource(other);
  } catch (const Failure& failure) {
    ShowError(run.talk, failure.what() + NotWritten());
    return std::nullopt;
  }
  // The loader's own refusal comes first; otherwise the file is refused when the loader marked a
  // format it did not read and no cue format claims the source.
  const std::string refusal =
      !state.source.refusal.empty() ? state.source.refusal
      : !state.source.unreadFormat.empty() && CueFormatOfSource(state.source) == nullptr
          ? Compose(TR_NOOP("Messages", "%1 is not a subtitle file Tivoran reads (%2)"),
                    {path, state.source.unreadFormat})
          : std::string();
  if (!refusal.empty()) {
    ShowError(run.talk, refusal + NotWritten());
    return std::nullopt;
  }
  // The job's source rate is the default, and the reference's own rate line replaces it; a rate
  // line that yields no number would give 0.0.
  state.values.sourceFps = run.state.values.sourceFps;
  if (!state.source.rateLine.empty()) {
    // The loader took the rate line only with a number in it.
    state.values.sourceFps = DecimalValue(state.source.rateLine).value_or(0.0);
  }
  return SourceCues(other);
}

PointMap ToPointMap(const sync::SyncMap& found) {
  // One stretch from 0 with the found factor and offset; a break adds a second stretch with the
  // same factor. For example, offset 2000 and a break at 600000 with offset_after 3000 give
  // stretches {0, f, 2000} and {600000, f, 3000}.
  std::vector<MapStretch> stretches{{0.0, found.factor.value, found.offset_ms}};
  if (found.break_ms) {
    stretches.push_back({*found.break_ms, found.factor.value, found.offset_after_ms});
  }
  return PointMap::FromStretches(std::move(stretches));
}

}  // namespace

bool SynchronizeBySound(JobRun& run) {
  const Job& job = run.job;
  // A named reference file wins over the film whenever both are set.
  const bool byFilm = job.syncReference.empty();
  const std::string& against = byFilm ? job.syncFilm : job.syncReference;
  const std::vector<SourceCue> cues = SourceCues(run);
  // Checked before any film is read, so a short source costs no sound decoding.
  if (cues.size() < sync::kMinCues) {
    ShowError(
        run.talk,
        Compose(
            TR_NOOP(
                "Messages",
                "%1 holds %2 subtitles with text: at least %3 are needed to line them up with %4."),
            {job.sourcePath, std::to_string(cues.size()), std::to_string(sync::kMinCues),
             against}) +
            NotWritten());
    return false;
  }
  sync::Reporting reporting;
  reporting.progress = [&run](const sync::Progress& p) { run.talk.PhaseProgress(p.phase, p.done); };
  reporting.stop = [&run] { return run.talk.StopRequested(); };
  sync::FitOptions options;
  options.split = job.syncSplit;
  options.against = against;

  // Starts as a failure; whichever branch runs replaces it.
  sync::Outcome<sync::SyncMap> fit = sync::Failure{};
  if (byFilm) {
    if (!FileExists(against)) {
      ShowError(run.talk,
                Compose(TR_NOOP("Messages", "Cannot find the film %1"), {against}) + NotWritten());
      return false;
    }
    sync::Outcome<std::vector<std::uint8_t>> speech =
        sync::ReadFilmSpeech(against, job.audioStream, reporting);
    if (!speech) {
      // Clears the progress display before the box.
      run.talk.PhaseProgress(nullptr, 0.0);
      if (speech.failure().stopped) {
        // Marks the stop in the run's state and reports it as information, not an error.
        run.state.userStopped = true;
        ShowInformation(run.talk, TR_NOOP("Messages", "User break ! "));
      } else {
        ShowError(run.talk, speech.failure().message + NotWritten());
      }
      return false;
    }
    fit = sync::FitToSpeech(ToSyncCues(cues), speech.value(), options, reporting);
  } else {
    const std::optional<std::vector<SourceCue>> reference = ReferenceCues(run);
    if (!reference) return false;
    fit = sync::FitToReference(ToSyncCues(cues), ToSyncCues(*reference), options, reporting);
  }
  run.talk.PhaseProgress(nullptr, 0.0);
  if (!fit) {
    if (fit.failure().stopped) {
      run.state.userStopped = true;
      ShowInformation(run.talk, TR_NOOP("Messages", "User break ! "));
    } else {
      ShowError(run.talk, fit.failure().message + NotWritten());
    }
    return false;
  }
  const sync::SyncMap& found = fit.value();
  char percent[32];
  // Whole percent, for example 0.873 gives "87".
  std::snprintf(percent, sizeof percent, "%.0f", found.confidence * 100.0);
  const std::string confidence = Compose(TR_NOOP("Messages", "confidence %1 %"), {percent});
  // Without force, an unclear fit writes nothing; with force, it is written and the shown text
  // says so.
  if (!found.clear && !job.syncForce) {
    ShowError(run.talk, Compose(TR_NOOP("Messages",
                                        "%1 could not be lined up with %2 clearly better than "
                                        "chance (%3); forced, the job writes it anyway."),
                                {job.sourcePath, against, confidence}) +
                            NotWritten());
    return false;
  }
  const PointMap map = ToPointMap(found);
  std::string shown =
      DescribeMap(map) + "\n" +
      (found.clear ? confidence
                   : Compose(TR_NOOP("Messages", "%1 (no better than chance; written as forced)"),
                             {confidence}));
  RetimeByMap(run, map, shown);
  return true;
}

}  // namespace tivoran
