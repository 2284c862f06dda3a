#pragma once
// Taking a new source, and finding its first and last reference times.
#include <string>

#include "core/context.h"

namespace tivoran {

// What stands for a reference time that was not found.
constexpr const char* kUnknownTime = "<unknown>";

// Change handler of Edit1.
void Edit1Change(Context& cx);
// Click handler of the "?" button FindFRT.
void FindFRTClick(Context& cx);
// The start of the last subtitle as a time text, or "<unknown>". A
// MicroDVD source that states its frame rate puts it into the rate box
// first when takeRateLine is set: only when the source is chosen, so that
// the user's later edit of the box wins.
void SeekLast(Context& cx, std::string& text, bool takeRateLine = true);
// A source changed on disk since it was chosen is read again by the job:
// the detected last time shown, and used, is then that of the file as the
// job reads it. The rate box and the desired time keep what they hold.
void RefreshLastTime(Context& cx);

}  // namespace tivoran
