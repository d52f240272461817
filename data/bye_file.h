#pragma once
// QRVBYE.DAT: the NFL teams without a game, per NFL week. 20 records of 40
// bytes: ten 4-byte team codes, left-aligned, the used places contiguous
// from place 1, an all-blank code an unused place.
//
// The file is only ever written whole: a week's change makes the file anew
// beside the old one and swaps it in, so a full disk or a killed program
// leaves the weeks as they were, and a link or pipe of that name is
// replaced, never written through.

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
  RecordFile file;   // the file as last written, open for reading
  std::string name;  // the name the writes replace
};

// Opens the bye file; when it does not exist, creates it with 20 blank
// records first. Anything but an ordinary file of that name is refused
// (RunError 54) without waiting on it.
ByeFile OpenByeFile(std::string_view name = kByeFileName);
// The codes of week w (1-20) in place order, unused places left out
// (codes keep their 4 characters).
std::vector<std::string> ReadByeWeek(const ByeFile& file, int week);
// Writes week w (1-20, else RunError 63): the codes from place 1 on (at
// most 10), the rest blank; the other 19 weeks are written as they were
// read, a week past the end of a short file as blanks. A failure throws
// RunError with the error label naming the file, and leaves the file as it
// was.
void WriteByeWeek(ByeFile& file, int week, const std::vector<std::string>& codes);

}  // namespace qrv
