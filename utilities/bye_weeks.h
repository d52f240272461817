#pragma once
// The ten places of one week of the bye file as Bye Week Maintenance edits
// them: 4-character NFL team codes, blank for an unused place.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace qrv {

inline constexpr int kByePlaceCount = 10;
using ByePlaces = std::array<std::string, kByePlaceCount>;

// The places from the codes read (unused places blank).
ByePlaces ByePlacesOf(const std::vector<std::string>& codes);
// The codes to write: the used places in order, so a week stays
// contiguous from place 1 even when a place was emptied.
std::vector<std::string> ByeCodesOf(const ByePlaces& places);

// Place k (1-10) removed: the places after it move one to the left and
// place 10 becomes blank.
void DeleteByePlace(ByePlaces& places, int place);

// Whether another place than `place` (1-10) holds the code.
bool CodeInOtherPlace(const ByePlaces& places, std::string_view code, int place);

// Whether an entry of the NFL team list starts with the 4-character code.
bool CodeInNflList(const std::vector<std::string>& nflList, std::string_view code);

}  // namespace qrv
