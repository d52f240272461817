#pragma once
// Keys as a PC keyboard reports them: a character code and a scan code.
// Extended keys (function keys, arrows, Alt combinations) have character 0.

#include <cstdint>
#include <string>

namespace qrv {

struct Key {
  std::uint8_t ascii = 0;
  std::uint8_t scan = 0;

  bool IsExtended() const { return ascii == 0; }
  // The key as text: one byte, or a 0 byte followed by the scan code.
  std::string Text() const;
  friend bool operator==(const Key&, const Key&) = default;
};

// Scan codes of the extended keys the programs react to.
namespace scan {
inline constexpr std::uint8_t kEsc = 1;
inline constexpr std::uint8_t kBackspace = 14;
inline constexpr std::uint8_t kTab = 15;
inline constexpr std::uint8_t kEnter = 28;
inline constexpr std::uint8_t kAltX = 45;
inline constexpr std::uint8_t kF1 = 59;  // F1..F10 are 59..68
inline constexpr std::uint8_t kF2 = 60;
inline constexpr std::uint8_t kF3 = 61;
inline constexpr std::uint8_t kF4 = 62;
inline constexpr std::uint8_t kF5 = 63;
inline constexpr std::uint8_t kF6 = 64;
inline constexpr std::uint8_t kF7 = 65;
inline constexpr std::uint8_t kF8 = 66;
inline constexpr std::uint8_t kF9 = 67;
inline constexpr std::uint8_t kF10 = 68;
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPgUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPgDn = 81;
inline constexpr std::uint8_t kIns = 82;
inline constexpr std::uint8_t kDel = 83;
inline constexpr std::uint8_t kShiftTab = 15;  // with character 0
inline constexpr std::uint8_t kCtrlLeft = 115;
inline constexpr std::uint8_t kCtrlRight = 116;
inline constexpr std::uint8_t kCtrlEnd = 117;
inline constexpr std::uint8_t kCtrlPgDn = 118;
inline constexpr std::uint8_t kCtrlHome = 119;
inline constexpr std::uint8_t kAlt1 = 120;  // Alt+1..Alt+0 are 120..129
inline constexpr std::uint8_t kCtrlPgUp = 132;
inline constexpr std::uint8_t kKeypadEnter = 224;  // with character 13
}  // namespace scan

// Convenience constructors for key scripts and comparisons.
inline Key CharKey(char c, std::uint8_t scanCode = 0) {
  return Key{static_cast<std::uint8_t>(c), scanCode};
}
inline Key ExtKey(std::uint8_t scanCode) { return Key{0, scanCode}; }
inline Key EnterKey() { return Key{13, scan::kEnter}; }
inline Key EscKey() { return Key{27, scan::kEsc}; }
inline Key TabKey() { return Key{9, scan::kTab}; }
inline Key BackspaceKey() { return Key{8, scan::kBackspace}; }
inline Key FunctionKey(int n) { return ExtKey(static_cast<std::uint8_t>(scan::kF1 + n - 1)); }

// Shift-state bits as the BIOS keeps them.
namespace shift {
inline constexpr std::uint8_t kRightShift = 0x01;
inline constexpr std::uint8_t kLeftShift = 0x02;
inline constexpr std::uint8_t kCtrl = 0x04;
inline constexpr std::uint8_t kAlt = 0x08;
}  // namespace shift

}  // namespace qrv
