#pragma once
// A subtitle format as a module: how to tell it from its text, how to read
// its subtitles (cues), and how to write them. Every format is registered in
// one table (format_table.h); a new format is its own file, a row of the
// table and its tests.
//
// Two kinds of modules sit in the table. The formats of the line roads
// (SubViewer 2.0, MicroDVD, SubRip) are read line by line by the operations,
// whose bytes are fixed to the last detail, through the modules' line-road
// side (line_road.h); their cues are read from the loaded line table for
// the roads that need cues (a conversion to a format the line roads do not
// write). Every other format is read whole into cues
// by its module, and the cue roads (operations/cue_roads.h) run every
// operation on them.
#include <span>
#include <string>
#include <string_view>

#include "core/cue.h"
#include "core/subtitle_format.h"

namespace tivoran {

struct LineRoadFormat;

// What a writer needs beyond the cues.
struct WriteSettings {
  double targetFps = 25.0;  // frames of a MicroDVD target
};

struct FormatModule {
  SubtitleFormat format;
  // The format's name as messages show it ("WebVTT").
  std::string_view name;
  // The extension a target gets, without its dot ("vtt").
  std::string_view extension;
  // The words the command line's --to takes for it, first the main one.
  std::span<const std::string_view> words;

  // Where the text (as the file holds it, decoded to UTF-8; lines may end
  // with CR LF, LF or CR) shows itself to be this format, judged by its
  // content alone: the number (from 0) of the first non-blank line among
  // the first kProbeLines that only this format has (a header, a time line),
  // or -1. The format shown earliest wins (format_table.h).
  int (*probe)(std::string_view text) = nullptr;
  // The cues of a source text of this format, in file order. Null for the
  // line-road formats, whose cues are read from the loaded table.
  CueRead (*read)(std::string_view text) = nullptr;

  // Writers, null when the format is not written. Every line written ends
  // with CR LF. The header a target starts with (may be empty).
  void (*writeHeader)(std::string& out, const WriteSettings& settings) = nullptr;
  // One cue from its neutral text (see below); number counts from 1.
  void (*writeCue)(std::string& out, const Cue& cue, int number,
                   const WriteSettings& settings) = nullptr;
  // A cue of a source in this format written again for a road that keeps
  // the format: its bytes with the times replaced (and its text, when text
  // is not null: then in this format's markup, lines parted by '\n'),
  // everything else on its lines as it was. cue is the cue as read: a
  // format whose reader tells where the text lies (Cue::textFrom) puts a new
  // text there, whatever the order of its fields.
  void (*rewriteCue)(std::string& out, std::string_view cueBytes, const Cue& cue,
                     long long startMs, long long endMs, const std::string* text) = nullptr;

  // Markup between formats. The neutral form: lines parted by '\n'; italic,
  // bold and underline as <i></i>, <b></b>, <u></u>; and ASS override
  // blocks ("{\pos(10,20)}") kept as they are, which only the ASS and SSA
  // writers write and every other writer drops.
  std::string (*toNeutral)(std::string_view text) = nullptr;

  // The line roads' side (line_road.h): for the formats they read line by
  // line, the reader of time lines and the writers of entries; for SSA,
  // which they write, the writers. Null for every other format.
  const LineRoadFormat* lines = nullptr;
};

}  // namespace tivoran
