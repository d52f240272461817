/*
 * Turns the hand-off values into the text of the hand-off file and back. Parsing moves one cursor
 * from left to right, so the items have to be asked for in the order HandOffLine puts them out.
 * Reading collects the text, parses it and only then removes the file; writing builds all the
 * bytes before a single replacement.
 */
#include "data/handoff.h"

#include <limits>

#include "platform/error_label.h"
#include "platform/files.h"
#include "platform/numeric_text.h"
#include "platform/replace_file.h"
#include "platform/run_error.h"
#include "platform/text_file.h"

namespace qrv {

namespace {

// Reads the items of line 1 the way the main program writes them.
class ItemReader {
 public:
  // Keeps only a view, so the text the line was cut from must outlive the reader.
  explicit ItemReader(std::string_view line) : line_(line) {}

  std::int16_t Integer(const char* what) {
    SkipBlanks();
    if (pos_ >= line_.size()) Fail(error::kInputPastEnd, what, "missing");
    const std::size_t start = pos_;
    if (line_[pos_] == '-' || line_[pos_] == '+') ++pos_;
    const std::size_t digits = pos_;
    long value = 0;
    while (pos_ < line_.size() && line_[pos_] >= '0' && line_[pos_] <= '9') {
      value = value * 10 + (line_[pos_] - '0');
      // Any larger number sticks at 32769, one past the largest magnitude allowed: "-32768"
      // passes, while "32768" and "99999" both end as overflow.
      if (value > 32768) value = 32768 + 1;  // stays out of range, never overflows
      ++pos_;
    }
    // The digits must run up to a blank, a comma or the line's end, so "12x" and a lone "-" are
    // both type mismatches.
    const bool ended = pos_ >= line_.size() || line_[pos_] == ' ' || line_[pos_] == ',';
    if (pos_ == digits || !ended) Fail(error::kTypeMismatch, what, "not a number");
    if (line_[start] == '-') value = -value;
    if (value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max()) {
      Fail(error::kOverflow, what, "out of range");
    }
    if (pos_ < line_.size()) ++pos_;  // the blank or comma that ended it
    return static_cast<std::int16_t>(value);
  }

  // A text item: after leading blanks up to the next comma; the last one
  // takes the rest of the line.
  std::string Text(const char* what, bool last) {
    // Set once an item found no comma after it. With "N,T" the second text takes "T" and the third
    // is missing, while "N,T," gives an empty third text.
    if (ended_) Fail(error::kInputPastEnd, what, "missing");
    SkipBlanks();
    std::size_t end = last ? line_.size() : line_.find(',', pos_);
    if (end == std::string_view::npos) {
      end = line_.size();
      ended_ = true;
    }
    std::string text(line_.substr(pos_, end - pos_));
    pos_ = end < line_.size() ? end + 1 : end;
    return text;
  }

 private:
  void SkipBlanks() {
    while (pos_ < line_.size() && line_[pos_] == ' ') ++pos_;
  }
  [[noreturn]] static void Fail(int number, const char* what, const char* why) {
    throw RunError(number, std::string(kHandOffFileName) + ": " + what + " " + why);
  }

  std::string_view line_;
  std::size_t pos_ = 0;
  bool ended_ = false;
};

// Cuts the first line off the front of text: "A\r\nB" returns "A" and leaves "B". Without a line
// feed the whole text is returned and text becomes empty.
std::string_view NextLine(std::string_view& text) {
  const std::size_t lf = text.find('\n');
  std::string_view line = text.substr(0, lf);
  text = lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

std::string HandOffLine(const HandOff& h) {
  std::string line;
  for (const std::int16_t value :
       {h.mainValue1, h.screenSegment, h.mainValue3, h.mainValue4, h.menuItem, h.mainValue6}) {
    // The blank after the sixth integer is all that parts it from the first text; no comma is
    // written there.
    line += NumberText(value) + " ";
  }
  line += h.monochrome + "," + h.bannerText + "," + h.setupStamp;
  return line;
}

HandOff ParseHandOff(std::string_view text, HandOffLines lines) {
  if (text.empty())
    throw RunError(error::kInputPastEnd, std::string(kHandOffFileName) + " is empty");
  const bool hasSecondLine = text.find('\n') != std::string_view::npos;
  ItemReader items(NextLine(text));
  HandOff h;
  h.mainValue1 = items.Integer("value 1");
  h.screenSegment = items.Integer("value 2");
  h.mainValue3 = items.Integer("value 3");
  h.mainValue4 = items.Integer("value 4");
  h.menuItem = items.Integer("value 5");
  h.mainValue6 = items.Integer("value 6");
  h.monochrome = items.Text("value 7", false);
  h.bannerText = items.Text("value 8", false);
  h.setupStamp = items.Text("value 9", true);
  if (lines == HandOffLines::kWithImportFile) {
    if (!hasSecondLine || text.empty()) {
      throw RunError(error::kInputPastEnd,
                     std::string(kHandOffFileName) + ": no import file on line 2");
    }
    std::string_view file = NextLine(text);
    while (!file.empty() && file.front() == ' ') file.remove_prefix(1);
    h.importFile = std::string(file);
  }
  return h;
}

HandOff ReadHandOff(HandOffLines lines, std::string_view path) {
  TextReader reader = TextReader::Open(path);
  // Two lines at most matter; a runaway file is not read to its end.
  std::string text, line;
  // The count is tested before ReadLine, so a third line is never asked for.
  for (int i = 0; i < 2 && reader.ReadLine(line); ++i) text += line + "\n";
  reader.Close();
  HandOff handOff = ParseHandOff(text, lines);
  // Deleted only after parsing succeeded; a text that throws leaves the file in place.
  DeleteFile(path);
  return handOff;
}

void WriteHandOff(const HandOff& handOff, HandOffLines lines, std::string_view path) {
  ErrorLabelScope label(path);
  std::string bytes = HandOffLine(handOff) + "\r\n";
  if (lines == HandOffLines::kWithImportFile) bytes += handOff.importFile + "\r\n";
  ReplaceFileWith(path, bytes);
}

}  // namespace qrv
