#pragma once
// League text on its way into the pages and the CSV files: the league's
// code page 437 bytes become UTF-8, and every text is escaped for where it
// lands, so a team named "<b>&Co" shows those characters.

#include <string>
#include <string_view>
#include <vector>

namespace qrv {

// The UTF-8 form of code page 437 text, its blanks at either end dropped
// (the fields of the league files are blank-padded). Control codes never
// come out: they are the PC's picture characters.
std::string Utf8Of(std::string_view cp437);

// UTF-8 text with & < > " ' written as character references, fit for an
// element's content and a quoted attribute alike.
std::string HtmlEscaped(std::string_view utf8);
// A league field as page text: converted, trimmed and escaped.
std::string HtmlOf(std::string_view cp437);

// One CSV field (RFC 4180): quoted when it holds a comma, a quote, a line
// end or a blank at either end, its quotes doubled.
std::string CsvField(std::string_view utf8);
// The fields joined by commas and ended by CR LF.
std::string CsvRow(const std::vector<std::string>& fields);

}  // namespace qrv
