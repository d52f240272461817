#pragma once
// The fields of the nflverse files as text: numbers written by R (whole
// doubles without a fraction, a missing value as an empty field or "NA"),
// flags as numbers 0 and 1.

#include <optional>
#include <string>
#include <string_view>

namespace qrv::stats {

// Whether the field holds no value.
inline bool IsMissing(std::string_view field) { return field.empty() || field == "NA"; }

struct NumberField {
  bool valid = true;         // false: the field is not a whole number
  std::optional<int> value;  // empty for a missing value
};
// A whole number: an optional sign and digits, a fraction only of zeros
// ("38.0" from writers other than R), within a million either way.
NumberField ReadNumberField(std::string_view field);

// The text of a field for a message: quoted and cut to a readable length.
std::string Quoted(std::string_view field);

}  // namespace qrv::stats
