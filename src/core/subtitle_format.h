#pragma once

namespace tivoran {

// Every format the program knows, read or written; formats/format_table.h says
// which module serves each.
enum class SubtitleFormat { SubViewer, MicroDvd, SubRip, Ssa, Ass, WebVtt, Sbv, Mpl2, TmPlayer };

}  // namespace tivoran
