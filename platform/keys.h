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

// Character codes of the keys the programs react to by their character.
namespace ascii {
inline constexpr std::uint8_t kCtrlC = 3;
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kCtrlN = 14;
inline constexpr std::uint8_t kCtrlT = 20;
inline constexpr std::uint8_t kCtrlY = 25;
inline constexpr std::uint8_t kEsc = 27;
inline constexpr std::uint8_t kFirstPrintable = 32;
// Enhanced keyboards give their separate cursor keys this character.
inline constexpr std::uint8_t kEnhanced = 0xE0;
}  // namespace ascii

// Scan codes of the extended keys the programs react to.
namespace scan {
inline constexpr std::uint8_t kEsc = 1;
inline constexpr std::uint8_t kDigit1 = 2;  // the "1" key of the top row
inline constexpr std::uint8_t kDigit2 = 3;  // also Ctrl+2, which types NUL
inline constexpr std::uint8_t kEquals = 13;
inline constexpr std::uint8_t kBackspace = 14;
inline constexpr std::uint8_t kTab = 15;
inline constexpr std::uint8_t kEnter = 28;
inline constexpr std::uint8_t kAltX = 45;
inline constexpr std::uint8_t kSpace = 57;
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
inline constexpr std::uint8_t kAltMinus = 130;
inline constexpr std::uint8_t kAltEquals = 131;
inline constexpr std::uint8_t kCtrlPgUp = 132;
inline constexpr std::uint8_t kF11 = 133;
inline constexpr std::uint8_t kF12 = 134;
inline constexpr std::uint8_t kCtrlUp = 141;
inline constexpr std::uint8_t kCtrlDown = 145;
inline constexpr std::uint8_t kCtrlIns = 146;
inline constexpr std::uint8_t kCtrlDel = 147;
inline constexpr std::uint8_t kAltHome = 151;
inline constexpr std::uint8_t kAltUp = 152;
inline constexpr std::uint8_t kAltPgUp = 153;
inline constexpr std::uint8_t kAltLeft = 155;
inline constexpr std::uint8_t kAltRight = 157;
inline constexpr std::uint8_t kAltEnd = 159;
inline constexpr std::uint8_t kAltDown = 160;
inline constexpr std::uint8_t kAltPgDn = 161;
inline constexpr std::uint8_t kAltIns = 162;
inline constexpr std::uint8_t kAltDel = 163;
inline constexpr std::uint8_t kKeypadEnter = 224;  // with character 13
// A notch of the mouse wheel, as a key of its own that no PC key sends:
// the screens that scroll take it, every other screen passes it over.
inline constexpr std::uint8_t kWheelUp = 250;
inline constexpr std::uint8_t kWheelDown = 251;

// F1..F12 plain and with Shift, Ctrl or Alt. F11 and F12 came later to the
// PC than the other ten, so their codes stand apart, each modifier's pair
// after the one before.
constexpr std::uint8_t FunctionKeyCode(int n, int firstOfTen, int firstOfTwo) {
  return static_cast<std::uint8_t>(n <= 10 ? firstOfTen + n - 1 : firstOfTwo + n - 11);
}
constexpr std::uint8_t FunctionKey(int n) { return FunctionKeyCode(n, kF1, kF11); }
constexpr std::uint8_t ShiftFunctionKey(int n) { return FunctionKeyCode(n, 84, 135); }
constexpr std::uint8_t CtrlFunctionKey(int n) { return FunctionKeyCode(n, 94, 137); }
constexpr std::uint8_t AltFunctionKey(int n) { return FunctionKeyCode(n, 104, 139); }
}  // namespace scan

// Convenience constructors for key scripts and comparisons.
inline Key CharKey(char c, std::uint8_t scanCode = 0) {
  return Key{static_cast<std::uint8_t>(c), scanCode};
}
inline Key ExtKey(std::uint8_t scanCode) { return Key{0, scanCode}; }
inline Key EnterKey() { return Key{ascii::kEnter, scan::kEnter}; }
inline Key EscKey() { return Key{ascii::kEsc, scan::kEsc}; }
inline Key TabKey() { return Key{ascii::kTab, scan::kTab}; }
inline Key BackspaceKey() { return Key{ascii::kBackspace, scan::kBackspace}; }
inline Key KeypadEnterKey() { return Key{ascii::kEnter, scan::kKeypadEnter}; }
inline Key FunctionKey(int n) { return ExtKey(scan::FunctionKey(n)); }

// Lines a screen scrolls for one notch of the mouse wheel.
inline constexpr int kWheelLines = 3;
// 1 for a notch down, -1 for one up, 0 for any other key.
inline int WheelNotch(Key key) {
  if (key.ascii != 0) return 0;
  return key.scan == scan::kWheelDown ? 1 : key.scan == scan::kWheelUp ? -1 : 0;
}

// Shift-state bits as the BIOS keeps them.
namespace shift {
inline constexpr std::uint8_t kRightShift = 0x01;
inline constexpr std::uint8_t kLeftShift = 0x02;
inline constexpr std::uint8_t kCtrl = 0x04;
inline constexpr std::uint8_t kAlt = 0x08;
}  // namespace shift

}  // namespace qrv
