/*
 * Steps an up-down control whose edit box holds its number: a whole typed number, with an optional
 * leading '+', resets the position first, and the stepped position is clamped to Min..Max and
 * written back.
 */
#include "window/up_down.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace tivoran {

void StepUpDown(Control& upDown, Control& edit, int delta) {
  const std::string& text = edit.Text();
  int typed = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;
  auto [end, ec] = std::from_chars(first, last, typed);
  if (ec == std::errc() && end == last && first != last) {
    upDown.Position = std::clamp(typed, upDown.Min, upDown.Max);
  } else if (ec == std::errc::result_out_of_range) {
    // A number too long for int goes to the end its sign points to; other text leaves the position
    // as it was.
    upDown.Position = text.find('-') == 0 ? upDown.Min : upDown.Max;
  }
  upDown.Position = std::clamp(upDown.Position + delta, upDown.Min, upDown.Max);
  edit.SetText(std::to_string(upDown.Position));
}

}  // namespace tivoran
