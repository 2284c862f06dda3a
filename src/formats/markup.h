#pragma once
// The neutral markup every format's text passes through on its way to
// another format (see FormatModule::toNeutral): lines parted by '\n', <i>,
// <b> and <u> tags, and ASS override blocks kept whole.
#include <string>
#include <string_view>

namespace tivoran {

// The text without its override blocks: every "{\...}" up to its '}'. A
// '{' not followed by '\' is text (MicroDVD and plain text use braces).
std::string WithoutOverrideBlocks(std::string_view neutral);
// The text without <i>, </i>, <b>, </b>, <u> and </u> (any case).
std::string WithoutStyleTags(std::string_view neutral);

}  // namespace tivoran
