#pragma once
// The record layouts promise that a field read and written back reads the
// same and that no byte outside it moves; only a NUL byte of a text may
// come back as the blank it was read as. These checks hold any field of any
// layout to that, over a copy of the bytes.

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "data/record_fields.h"
#include "fuzz/fuzz_support.h"

namespace qrv::fuzz {

// What a rewrite may do inside the field itself: a text turns NUL bytes
// into blanks; a number is written afresh in its own form ("1  " becomes
// "  1").
enum class Inside { kNulToBlank, kRewritten };

// Every byte outside [offset, end) equal. The bytes outside are compared
// with memcmp: these checks run for every field of every record, and a
// loop of instrumented comparisons would slow the search to a crawl.
inline void CheckOnlyFieldTouched(ConstBytes before, ConstBytes after, int offset, int end,
                                  Inside inside) {
  QRV_CHECK(before.size() == after.size());
  QRV_CHECK(offset >= 0 && offset <= end && static_cast<std::size_t>(end) <= before.size());
  const auto from = static_cast<std::size_t>(offset), to = static_cast<std::size_t>(end);
  QRV_CHECK(std::memcmp(before.data(), after.data(), from) == 0);
  QRV_CHECK(std::memcmp(before.data() + to, after.data() + to, before.size() - to) == 0);
  if (inside == Inside::kRewritten) return;
  for (std::size_t i = from; i < to; ++i) {
    QRV_CHECK(before[i] == after[i] || (before[i] == '\0' && after[i] == ' '));
  }
}

inline void CheckField(ConstBytes bytes, TextField f) {
  std::vector<char> copy(bytes.begin(), bytes.end());
  const std::string value = Get(bytes, f);
  QRV_CHECK(value.size() == static_cast<std::size_t>(f.width));
  QRV_CHECK(value.find('\0') == std::string::npos);
  QRV_CHECK(IsBlank(bytes, f) == (value.find_first_not_of(' ') == std::string::npos));
  Set(MutableBytes(copy), f, value);
  QRV_CHECK(Get(ConstBytes(copy), f) == value);
  CheckOnlyFieldTouched(bytes, copy, f.offset, f.end(), Inside::kNulToBlank);
}

inline void CheckField(ConstBytes bytes, CharField f) {
  std::vector<char> copy(bytes.begin(), bytes.end());
  const char value = Get(bytes, f);
  QRV_CHECK(value != '\0');
  Set(MutableBytes(copy), f, value);
  QRV_CHECK(Get(ConstBytes(copy), f) == value);
  CheckOnlyFieldTouched(bytes, copy, f.offset, f.end(), Inside::kNulToBlank);
}

// A number read from a field of n characters always fits n characters
// again, so writing it back must not change what the field says.
inline void CheckField(ConstBytes bytes, NumberField f) {
  std::vector<char> copy(bytes.begin(), bytes.end());
  const long value = Get(bytes, f);
  Set(MutableBytes(copy), f, value);
  QRV_CHECK(Get(ConstBytes(copy), f) == value);
  CheckOnlyFieldTouched(bytes, copy, f.offset, f.end(), Inside::kRewritten);
}

// int16 fields are exact: the same two bytes come back.
inline void CheckField(ConstBytes bytes, Int16Field f) {
  std::vector<char> copy(bytes.begin(), bytes.end());
  Set(MutableBytes(copy), f, Get(bytes, f));
  QRV_CHECK(std::memcmp(copy.data(), bytes.data(), copy.size()) == 0);
}

inline void CheckField(ConstBytes bytes, BytesField f) {
  std::vector<char> copy(bytes.begin(), bytes.end());
  Set(MutableBytes(copy), f, Get(bytes, f));
  QRV_CHECK(std::memcmp(copy.data(), bytes.data(), copy.size()) == 0);
}

}  // namespace qrv::fuzz
