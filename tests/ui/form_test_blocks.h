#pragma once
// Form blocks built byte by byte, for the tests of the stored-form format
// and of the forms stored in it.

#include <cstdint>
#include <vector>

namespace qrv::form_test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Stream(std::uint8_t method, const Bytes& payload) {
  Bytes s = {method, static_cast<std::uint8_t>(payload.size() & 0xFF),
             static_cast<std::uint8_t>(payload.size() >> 8)};
  s.insert(s.end(), payload.begin(), payload.end());
  return s;
}

inline Bytes Block(Bytes header, const Bytes& chars, const Bytes& attrs) {
  header.insert(header.end(), chars.begin(), chars.end());
  header.insert(header.end(), attrs.begin(), attrs.end());
  return header;
}

// A 3 x 2 form whose default place is row 3, column 5.
inline Bytes SmallForm() {
  return Block({3, 5, 3, 2, 0}, Stream(0, {'a', 'b', 'c', 'd', 'e', 'f'}),
               Stream(0, {0x0E, 0x4F, 0x07, 0x09, 0x70, 0x8C}));
}

}  // namespace qrv::form_test
