#pragma once
// The neutral markup every format's text passes through on its way to
// another format (see FormatModule::toNeutral): lines parted by '\n', <i>,
// <b> and <u> tags, and ASS override blocks kept whole.
#include <cstddef>
#include <string>
#include <string_view>

namespace tivoran {

// The text without its override blocks: every "{\...}" up to its '}'. A
// '{' not followed by '\' is text (MicroDVD and plain text use braces).
std::string WithoutOverrideBlocks(std::string_view neutral);
// The text without <i>, </i>, <b>, </b>, <u> and </u> (any case).
std::string WithoutStyleTags(std::string_view neutral);

// The length of the neutral style tag (<i>, </i>, <b>, </b>, <u> or </u>,
// any case) at the start of s, or 0.
std::size_t StyleTagLength(std::string_view s);
// The HTML character references of the text decoded: &amp; &lt; &gt; &quot;
// &apos; &nbsp; (a no-break space), the direction marks &lrm; &rlm; and
// numeric ones (&#233; &#xE9;). A '&' that starts none of them is text.
std::string DecodedEntities(std::string_view text);
// The neutral text as markup of the HTML kind holds it: override blocks
// dropped, style tags kept (in lower case), and every other '&', '<' and '>'
// written as a character reference, so that no text is taken for a tag.
std::string EscapedNeutral(std::string_view neutral);

}  // namespace tivoran
