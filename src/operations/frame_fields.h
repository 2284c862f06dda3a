#pragma once
// The two frame fields of a MicroDVD line as the frame rate change and the
// delay expander take them apart: the line is worked on in place, braces
// being blanked as they are passed, and everything through the second
// closing brace is cut off.
#include <optional>
#include <string>
#include <string_view>

#include "core/run_state.h"

namespace tivoran {

struct FrameFields {
  std::string start;  // first frame text, as read
  std::string end;    // second frame text, as read
  std::string rest;   // what follows the two fields, with its line end
};

// Nothing when the line holds no '{'. Otherwise: the first '{' is blanked
// and the start frame read after it; the first '}' is blanked; the end frame
// is read after the first '{' left; the line is cut through the first '}'
// left.
std::optional<FrameFields> SplitFrameFields(std::string line);

// A frame field written back: "{text}", or "{}" for an empty field.
std::string FrameField(std::string_view text);

// The text as a whole number, or nothing when it is not one.
std::optional<int> WholeNumber(std::string_view text);

}  // namespace tivoran
