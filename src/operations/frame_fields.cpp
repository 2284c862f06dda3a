/*
 * Splits a MicroDVD line into start frame, end frame and trailing text, writes a frame back in
 * braces, and reads text as a whole number. SplitFrameFields works on its own copy of the line,
 * blanking each brace it passes so the next search finds the following one.
 */
#include "operations/frame_fields.h"

#include "core/line_formats.h"
#include "platform/convert.h"
#include "platform/failure.h"

namespace tivoran {

namespace {

// Blanks the character at a 1-based position, when there is one.
void Blank(std::string& line, int pos) {
  if (pos >= 1 && static_cast<std::size_t>(pos) <= line.size()) line[pos - 1] = ' ';
}

}  // namespace

std::optional<FrameFields> SplitFrameFields(std::string line) {
  int at = PosOf(line, '{');
  if (at == 0) return std::nullopt;
  FrameFields fields;
  Blank(line, at);
  fields.start = FrameTextAt(line, at);
  at = PosOf(line, '}');
  Blank(line, at);
  at = PosOf(line, '{');
  fields.end = FrameTextAt(line, at);
  at = PosOf(line, '}');
  // The position is 1-based, so the cut begins just past the brace: "{10}{20}Hi" leaves "Hi" as
  // the rest.
  fields.rest = line.substr(static_cast<std::size_t>(at));
  return fields;
}

std::string FrameField(std::string_view text) {
  std::string field = "{";
  field += text;
  field += '}';
  return field;
}

std::optional<int> WholeNumber(std::string_view text) {
  try {
    // A non-number makes StrToInt throw Failure; catching it gives callers nothing instead.
    return StrToInt(text);
  } catch (const Failure&) {
    return std::nullopt;
  }
}

}  // namespace tivoran
