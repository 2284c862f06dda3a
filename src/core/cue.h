#pragma once
// Subtitles read whole by a format's module (formats/format_module.h).
#include <cstddef>
#include <string>
#include <vector>

namespace tivoran {

// One subtitle as read. Times are milliseconds from the film's start.
struct Cue {
  long long startMs = 0;
  long long endMs = 0;
  // The text in the source format's own markup, its lines parted by '\n'
  // (no line end after the last).
  std::string text;
  // Where the cue lies in the source text: its first byte, and one past the
  // line end of its last line (a blank line after it is not the cue's).
  // Lines outside every cue (headers, styles, comments) are copied as they
  // are by the roads that keep the format.
  std::size_t from = 0;
  std::size_t to = 0;
  // Where the text lies within the cue's bytes (counted from `from`), for a
  // format whose text is one field of a line among others; npos when the
  // format's rewrite finds it by itself.
  std::size_t textFrom = std::string::npos;
  std::size_t textTo = std::string::npos;
};

struct CueRead {
  std::vector<Cue> cues;
  // What the reading passed over, one text each, naming the file's line
  // (from 1) and why: "line 12: the time '00:0x:01.000' cannot be read".
  // Tolerant as SubRip reading is: a cue that cannot be read is left out and
  // noted; the others are read.
  std::vector<std::string> notes;
};

}  // namespace tivoran
