#include "import/statistics_line.h"

#include <algorithm>

#include "data/numeric_text.h"
#include "import/running_values.h"
#include "platform/text_services.h"

namespace qrv {

int FieldValueInGeneral(std::string_view field) { return Int16Range(ReadWholeNumber(field)); }

int CountLetter(std::string_view text, char letter) {
  int count = 0;
  (void)ReplaceText(count, text, std::string_view(&letter, 1), "");
  return count;
}

}  // namespace qrv
