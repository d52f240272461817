#pragma once
// The frame every page shares (the head with the one stylesheet, the
// league's name, the links between the pages) and its tables. Texts given
// here as "html" are already escaped; everything else is escaped here.

#include <string>
#include <string_view>
#include <vector>

#include "pages/league_view.h"

namespace qrv {

// A table with its caption and column headings; the first cell of each row
// heads its row. Columns marked numeric are right-aligned.
struct HtmlTable {
  std::string caption;  // html
  std::vector<std::string> headings;
  std::vector<bool> numeric;                   // per column; missing: text
  std::vector<std::vector<std::string>> rows;  // html cells
};
std::string TableHtml(const HtmlTable& table);

// A paragraph of plain text (escaped here).
std::string ParagraphHtml(std::string_view utf8);

// The whole page: `file` is its own name among the pages, marked in the
// links; `title` its heading (plain text); `body` the html under it.
std::string PageHtml(const LeagueView& league, std::string_view file, std::string_view title,
                     const std::string& body);

// The pages in the order of the links: file name and link text.
struct PageName {
  std::string_view file;
  std::string_view title;
};
const std::vector<PageName>& PageNames();

}  // namespace qrv
