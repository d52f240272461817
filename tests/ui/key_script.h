/*
 * Turns a test's script text into a list of keys. KeyScript walks the text once, making one key of
 * a plain character and handing the text between angle brackets to NamedKey, which tries its table
 * first and function keys after it. A name that fits neither throws invalid_argument rather than
 * being skipped.
 */
#pragma once
// Key scripts written as text: characters stand for themselves, names in
// angle brackets for the other keys ("12<Enter>", "<Up>", "<F5>", "<AltX>").

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"

namespace qrv::test {

inline Key NamedKey(std::string_view name) {
  struct Named {
    std::string_view name;
    Key key;
  };
  static const Named kNames[] = {
      {"Enter", EnterKey()},
      {"Tab", TabKey()},
      {"Esc", EscKey()},
      {"BS", BackspaceKey()},
      {"Up", ExtKey(scan::kUp)},
      {"Down", ExtKey(scan::kDown)},
      {"Left", ExtKey(scan::kLeft)},
      {"Right", ExtKey(scan::kRight)},
      {"PgUp", ExtKey(scan::kPgUp)},
      {"PgDn", ExtKey(scan::kPgDn)},
      {"Home", ExtKey(scan::kHome)},
      {"End", ExtKey(scan::kEnd)},
      {"ShiftTab", ExtKey(scan::kShiftTab)},
      {"AltX", ExtKey(scan::kAltX)},
      {"Del", ExtKey(scan::kDel)},
      {"Ins", ExtKey(scan::kIns)},
      {"WheelUp", ExtKey(scan::kWheelUp)},
      {"WheelDown", ExtKey(scan::kWheelDown)},
      {"KeypadEnter", Key{13, scan::kKeypadEnter}},
      {"Ctrl-A", Key{1, 30}},
  };
  for (const auto& n : kNames) {
    if (n.name == name) return n.key;
  }
  // Table names match exactly, case included, before this is tried. "F10" gives FunctionKey(10); a
  // lone "F" falls through to the throw.
  if (name.size() >= 2 && name[0] == 'F')
    return FunctionKey(std::stoi(std::string(name.substr(1))));
  throw std::invalid_argument("unknown key name " + std::string(name));
}

inline std::vector<Key> KeyScript(std::string_view script) {
  std::vector<Key> keys;
  for (std::size_t i = 0; i < script.size(); ++i) {
    if (script[i] == '<' && i + 1 < script.size() && script[i + 1] != '<') {
      const std::size_t end = script.find('>', i);
      if (end == std::string_view::npos) throw std::invalid_argument("unclosed key name");
      keys.push_back(NamedKey(script.substr(i + 1, end - i - 1)));
      // Leaves i on the closing bracket, so the loop's step lands after it: in "12<Enter>" i goes
      // from 2 to 8.
      i = end;
    } else {
      if (script[i] == '<') ++i;  // "<<" types a "<"
      keys.push_back(CharKey(script[i]));
    }
  }
  return keys;
}

}  // namespace qrv::test
