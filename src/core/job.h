#pragma once
// A job as a value: what to do, to which files, with which values, and how
// the questions it may ask are answered. The window builds one at GO from
// its controls, the command line from its flags; the engine never looks
// back at either while the job runs, so nothing clicked or typed meanwhile
// changes what is written.
#include <optional>
#include <string>
#include <vector>

#include "core/subtitle_format.h"

namespace tivoran {

enum class Operation {
  Shift,                  // every time moved so that the first subtitle is at a time
  ChangeFrameRate,        // times scaled by two rates, a coefficient or a last time
  ExpandDelays,           // display times lengthened
  FilterHearingImpaired,  // annotations for the deaf removed
  Convert,                // written in another format
  Synchronize,            // times mapped by points, or lined up with a film's sound
  Join,                   // the subtitles of a film's two parts made one
};


enum class FrameRateMethod {
  ByRates,        // source rate to target rate
  ByCoefficient,  // every time multiplied by a number
  ToLastTime,     // the last subtitle moved to a time, the others in proportion
};

// The reference time as typed in its fields; the checks judge the texts.
struct TimeFields {
  std::string sign;  // "+" or "-"
  std::string hours, minutes, seconds, hundredths;
};

// Where the automatic cut placement put the cut marks: source line numbers
// (from 1) of the loaded source, before which a mark goes.
struct CutMarks {
  int endOfPart1 = 0;
  int startOfPart2 = 0;
};

struct Job {
  Operation operation = Operation::Shift;
  // The format of a shift's targets (the adjust option chosen), and of a
  // conversion's target.
  SubtitleFormat shiftTo = SubtitleFormat::SubViewer;
  SubtitleFormat convertTo = SubtitleFormat::SubViewer;

  std::string sourcePath;
  std::string targetPath;
  // A shift may split the source in two at its cut marks: part 2 goes here.
  bool split = false;
  std::string secondTargetPath;
  std::optional<CutMarks> cutMarks;

  // The time the first subtitle (of part 2, in a split) is moved to; absent
  // for the operations that move no time to one.
  std::optional<TimeFields> firstTime;
  // A shift moves every subtitle by firstTime (its sign the direction)
  // instead of moving the first one to it.
  bool shiftBy = false;

  // Rates as typed; a rate the operation does not read is not in use and is
  // never refused.
  std::string sourceRate = "25.000";
  std::string targetRate = "25.000";
  bool sourceRateInUse = true;
  bool targetRateInUse = false;

  FrameRateMethod frameRateMethod = FrameRateMethod::ByRates;
  std::string coefficient;  // ByCoefficient
  std::string lastTime;     // ToLastTime: the time wanted
  // The last reference time shown to the user when the source was chosen
  // ("<unknown>" when none was found); ToLastTime scales from it.
  std::string lastTimeShown = "<unknown>";

  std::string delay = "1.5";  // ExpandDelays, seconds

  // Synchronize by points, each "OLD=NEW" as given (OLD a time or "#N", the
  // Nth subtitle with text); without points, the map is found by lining the
  // subtitles up with the speech of syncFilm or with syncReference.
  std::vector<std::string> syncPoints;
  std::string syncFilm;
  std::string syncReference;
  int audioStream = 0;     // of the film's audio streams, from 0
  bool syncSplit = false;  // also try one break (an ad, a longer intro)
  bool syncForce = false;  // write even a map no better than chance
  // The format of a synchronisation's target, when not the source's.
  std::optional<SubtitleFormat> syncTo;

  // Join: sourcePath is part 1, joinPart2Path part 2, whose times move by
  // joinOffset (H:M:S[.F] as typed) or, when that is empty, by the length of
  // joinPart1Video. The target is in part 1's format unless joinTo names one.
  std::string joinPart2Path;
  std::string joinOffset;
  std::string joinPart1Video;
  std::optional<SubtitleFormat> joinTo;

  bool Splits() const { return split && operation == Operation::Shift; }
};

}  // namespace tivoran
