#pragma once
// The values one statistics line works with while it is scored: 16-bit
// signed integers, loaded from what the matched week record already holds.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/numeric_text.h"

namespace qrv {

// A result beyond the 16-bit range is held at the range's edge: such a value
// cannot be stored in a 3-character field anyway, and the import should not
// stop over a scoring table with silly values.
inline int Int16Range(long value) {
  constexpr long lo = std::numeric_limits<std::int16_t>::min();
  constexpr long hi = std::numeric_limits<std::int16_t>::max();
  return static_cast<int>(std::min(std::max(value, lo), hi));
}

// A whole number added to a running total.
inline int AddWhole(int total, long value) { return Int16Range(total + value); }

// Adding a number (it may carry a fraction) to a running total rounds the
// sum at once, halves to the even neighbour.
inline int AddRounded(int total, double value) {
  const double sum = total + value;
  if (sum == static_cast<double>(static_cast<long>(sum)) && sum > -1e9 && sum < 1e9) {
    return Int16Range(static_cast<long>(sum));  // whole already: nothing to round
  }
  if (!std::isfinite(sum)) return total;
  if (sum > 1e9) return Int16Range(1000000000L);
  if (sum < -1e9) return Int16Range(-1000000000L);
  return Int16Range(RoundHalfEven(sum));
}

// What a 3-character week-file field written with `stored` reads back as:
// the field keeps the last three characters of the decimal text, so 1234
// reads back as 234, -123 (written "123") as 123 and -1000 as 0.
inline int ReadBack(long stored) {
  // Running yardage passes 999 now and then, past guessing: no branch, and
  // unsigned arithmetic, which divides by the constant in fewer steps.
  const unsigned long magnitude =
      stored < 0 ? 0UL - static_cast<unsigned long>(stored) : static_cast<unsigned long>(stored);
  const auto lastDigits = static_cast<int>(magnitude % 1000);
  const bool asWritten = static_cast<unsigned long>(stored + 99) <= 999 + 99;  // -99 to 999
  return asWritten ? static_cast<int>(stored) : lastDigits;
}

struct RunningValues {
  int total = 0;
  int misc = 0;
  int passYards = 0;
  int recvYards = 0;
  int rushYards = 0;
  int defTouchdowns = 0;
  int defSafeties = 0;
  int defFumbles = 0;
  int defInterceptions = 0;
  int defSacks = 0;
};

}  // namespace qrv
