#include "utilities/league_options.h"

#include <algorithm>

#include "utilities/options_fields.h"
#include "utilities/utility_program.h"

namespace qrv {

char DivisionDigit(int teams, std::string_view numberOfDivisions, int team) {
  int groupSize = 0;
  switch (teams) {
    case 8:
    case 16:
      groupSize = 4;
      break;
    case 10:
      groupSize = 5;
      break;
    case 12:
      groupSize = numberOfDivisions == "3" ? 4 : 6;
      break;
    case 14:
      groupSize = 7;
      break;
    default:
      return '0';
  }
  if (team < 1 || team > teams) return '0';
  return static_cast<char>('1' + (team - 1) / groupSize);
}

std::optional<std::string> FormatTransactionAmount(std::string_view typed) {
  if (std::count(typed.begin(), typed.end(), '.') > 1) return std::nullopt;
  const std::size_t width = typed.size();
  std::string text(typed);
  const std::size_t dot = text.find('.');
  const std::size_t place = dot == std::string::npos ? 0 : dot + 1;
  if (place == 0) {
    text += ".00";
  } else if (place + 3 <= width) {
    // A "." in place 1 or 2 of the 5 leaves more than two decimals.
    return std::nullopt;
  } else {
    text.append(place + 2 - width, '0');
  }
  const std::size_t cut = text.size() - width;
  if (text.find_first_not_of(' ') < cut) return std::nullopt;
  return text.substr(cut);
}

void PutLeagueOptions(const LeagueState& league, std::string_view setupStamp,
                      std::span<char> image) {
  LeagueState copy = league;
  for (const OptionText& option : kOptionTexts) {
    if (option.savedByLeagueOptions) Set(image, option.field, option.access(copy));
  }
  Set(image, OptionsRecord::kSetupStamp, setupStamp);
}

}  // namespace qrv
