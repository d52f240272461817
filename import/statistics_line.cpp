#include "import/statistics_line.h"

#include <algorithm>

#include "data/numeric_text.h"
#include "import/running_values.h"
#include "platform/text_services.h"

namespace qrv {

int FieldValueInGeneral(std::string_view field) { return Int16Range(ReadWholeNumber(field)); }

bool SkippedLine(std::string_view line) {
  if (line.empty() || line.front() == ';') return true;
  return line.find_first_not_of(' ') == std::string_view::npos;
}

void FillPlayerCode(std::span<char> line) {
  if (line.size() <= 3 || std::string_view(line.data(), 4) == "    ") return;
  for (std::size_t i = 0; i < 4; ++i) {
    if (line[i] == ' ') line[i] = '0';
  }
}

int CountLetter(std::string_view text, char letter) {
  int count = 0;
  (void)ReplaceText(count, text, std::string_view(&letter, 1), "");
  return count;
}

}  // namespace qrv
