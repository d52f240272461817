// League text on its way into pages and CSV files: code page 437 to UTF-8,
// HTML escaping, CSV quoting.

#include "pages/text.h"

#include <gtest/gtest.h>

#include <string>

namespace qrv {
namespace {

// Blanks and NULs go at the ends and inner blanks stay. The "Rams" case gives its length of 8,
// since a plain literal would end at the first NUL.
TEST(PagesText, Cp437ToUtf8Trimmed) {
  const struct {
    std::string cp437;
    std::string utf8;
  } cases[] = {
      {"Gators              ", "Gators"},
      {std::string("  Rams\0\0", 8), "Rams"},
      {"\xCD\xB9 Box \xBA", "\u2550\u2563 Box \u2551"},
      {"Caf\x82", "Caf\u00e9"},
      {"\x01\x7F", "\u263a\u2302"},  // picture characters, never control codes
      {"    ", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8Of(c.cp437), c.utf8) << c.cp437;
}

// HtmlEscaped takes plain text, so an ampersand is escaped even where it starts an entity. HtmlOf
// also converts from code page 437 and trims.
TEST(PagesText, HtmlEscapesMarkup) {
  EXPECT_EQ(HtmlEscaped("<b>&Co \"Q\" 'x'"), "&lt;b&gt;&amp;Co &quot;Q&quot; &#39;x&#39;");
  EXPECT_EQ(HtmlEscaped("&amp;"), "&amp;amp;");
  EXPECT_EQ(HtmlOf("<script>x()</script>"), "&lt;script&gt;x()&lt;/script&gt;");
  EXPECT_EQ(HtmlOf("\xCD <i>   "), "\u2550 &lt;i&gt;");
}

// A comma, quote, line break or leading blank brings quotes; markup does not. In the row, the
// empty last field still leaves its comma before CR LF.
TEST(PagesText, CsvQuotesWhatNeedsIt) {
  const struct {
    std::string field;
    std::string written;
  } cases[] = {
      {"Gators", "Gators"},
      {"Smith, Jr.", "\"Smith, Jr.\""},
      {"The \"Q\"", "\"The \"\"Q\"\"\""},
      {"two\r\nlines", "\"two\r\nlines\""},
      {" lead", "\" lead\""},
      {"<b>&Co", "<b>&Co"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CsvField(c.field), c.written) << c.field;
  EXPECT_EQ(CsvRow({"1", "a,b", ""}), "1,\"a,b\",\r\n");
}

}  // namespace
}  // namespace qrv
