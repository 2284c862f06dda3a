/*
 * Checks the markup helpers. DecodedEntities turns named and numeric character references into
 * UTF-8 and decodes only once. It leaves text that is not a valid reference as it stands, such as
 * a surrogate, zero or an unknown name.
 */
#include "formats/markup.h"

#include <gtest/gtest.h>

namespace tivoran {
namespace {

TEST(Markup, CharacterReferences) {
  struct Case {
    const char* text;
    const char* decoded;
  } cases[] = {
      {"Tom &amp; Jerry &lt;3 &gt;", "Tom & Jerry <3 >"},
      {"a&nbsp;b &#233; &#xE9; &#x1F600;",
       "a\xC2\xA0"
       "b \xC3\xA9 \xC3\xA9 \xF0\x9F\x98\x80"},
      // Not references: text as it stands.
      {"A & B; &unknown; &#; &#xD800; &#0; &", "A & B; &unknown; &#; &#xD800; &#0; &"},
      {"&amp;lt;", "&lt;"},  // decoded once
  };
  for (const Case& c : cases) EXPECT_EQ(DecodedEntities(c.text), c.decoded) << c.text;
}

TEST(Markup, EscapedNeutral) {
  // The {\an8} block is dropped and the tags are lowercased. Braces with no backslash inside, and
  // stray angle brackets, stay as text, with &, < and > escaped.
  EXPECT_EQ(EscapedNeutral("{\\an8}<I>1 < 2</I> & <x> {not a block}"),
            "<i>1 &lt; 2</i> &amp; &lt;x&gt; {not a block}");
}

}  // namespace
}  // namespace tivoran
