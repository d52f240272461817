/*
 * Out-of-line field readers: the numeric path for fields FieldValue does not settle itself, and a
 * scoring-letter count ignoring case.
 */
#include "import/statistics_line.h"

#include "import/running_values.h"
#include "platform/numeric_text.h"

namespace qrv {

int FieldValueInGeneral(std::string_view field) { return Int16Range(ReadWholeNumber(field)); }

int CountLetter(std::string_view text, char letter) {
  int count = 0;
  for (const char c : text) count += AsciiUpper(c) == letter;
  return count;
}

}  // namespace qrv
