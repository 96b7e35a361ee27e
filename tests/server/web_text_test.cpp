/*
 * Tests the escaping of text for HTML and for JSON strings, by comparing whole outputs.
 */
#include "server/web_text.h"

#include <gtest/gtest.h>

namespace {

TEST(WebText, HtmlEscapesEverythingThatOpensMarkup) {
  EXPECT_EQ(HtmlEscape("<script>alert('x')</script>"), "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;");
  EXPECT_EQ(HtmlEscape("a & \"b\""), "a &amp; &quot;b&quot;");
  // Bytes of a UTF-8 letter pass through unchanged.
  EXPECT_EQ(HtmlEscape("Ren\xC3\xA9"), "Ren\xC3\xA9");
}

TEST(WebText, JsonStringsAlwaysParse) {
  const struct {
    std::string text;
    std::string json;
  } cases[] = {
      {"plain", "\"plain\""},
      {"q\"b\\", "\"q\\\"b\\\\\""},
      {"\n\x01\x7F", "\"\\u000a\\u0001\\u007f\""},
      {"Ren\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB1", "\"Ren\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB1\""},
      {"bad \xE9 byte", "\"bad \xEF\xBF\xBD byte\""},       // Latin-1, not UTF-8
      {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},        // an overlong '/'
      {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // a surrogate
      {"cut \xE2\x82", "\"cut \xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"</script>", "\"</script>\""},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonString(c.text), c.json) << c.text;
}

}  // namespace
