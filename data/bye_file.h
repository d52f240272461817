#pragma once
// QRVBYE.DAT: the NFL teams without a game, per NFL week. 20 records of 40
// bytes: ten 4-byte team codes, left-aligned, the used places contiguous
// from place 1, an all-blank code an unused place.

#include <string>
#include <string_view>
#include <vector>

#include "platform/record_file.h"

namespace qrv {

inline constexpr char kByeFileName[] = "QRVBYE.DAT";
inline constexpr int kByeRecordLength = 40;
inline constexpr int kByeWeeks = 20;
inline constexpr int kByePlaces = 10;

struct ByeFile {
  RecordFile file;
};

// Opens the bye file; when it does not exist, creates it with 20 blank
// records first.
ByeFile OpenByeFile(std::string_view name = kByeFileName);
// The codes of week w (1-20) in place order, unused places left out
// (codes keep their 4 characters).
std::vector<std::string> ReadByeWeek(const ByeFile& file, int week);
// Writes week w: the codes from place 1 on (at most 10), the rest blank.
void WriteByeWeek(ByeFile& file, int week, const std::vector<std::string>& codes);

}  // namespace qrv
