/*
 * Turns the bytes a terminal sends into key events with PC scan codes and into mouse events. Feed
 * adds bytes to pending_, and Run has DecodeOne take one item at a time from the front; a result
 * of 0 means that the item is incomplete and must wait for more bytes. Flush runs the same path
 * with `final` set, where waiting is over: a lone ESC becomes the Esc key and cut-off sequences
 * are dropped. Held between calls are the pending bytes, the added sequences, the mouse state and
 * whether an overlong sequence is still being skipped.
 */
#include "terminal/key_decoder.h"

#include <algorithm>
#include <array>

#include "platform/cp437.h"

namespace qrv {

namespace {

// Scan codes of the US layout, by ASCII code (shifted characters share the
// key of their unshifted one).
constexpr std::array<std::uint8_t, 128> kScanOfAscii = [] {
  std::array<std::uint8_t, 128> t{};
  const char* rows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./"};
  const char* shifted[] = {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~", "|ZXCVBNM<>?"};
  // Keys along a row have consecutive scan codes, so the first one is enough: 'e' is at index 2 of
  // the second row and gets 16 + 2 = 18, and 'E' the same. Both tables must keep their rows
  // equally long. Characters not entered stay 0, meaning no key.
  const std::uint8_t first[] = {2, 16, 30, 43};
  for (int r = 0; r < 4; ++r) {
    for (int i = 0; rows[r][i] != 0; ++i) {
      t[static_cast<std::uint8_t>(rows[r][i])] = static_cast<std::uint8_t>(first[r] + i);
      t[static_cast<std::uint8_t>(shifted[r][i])] = static_cast<std::uint8_t>(first[r] + i);
    }
  }
  t[' '] = scan::kSpace;
  t[ascii::kTab] = scan::kTab;
  t[ascii::kEnter] = scan::kEnter;
  t[ascii::kEsc] = scan::kEsc;
  t[ascii::kBackspace] = scan::kBackspace;
  return t;
}();

// The PC codes of one key plain, with Shift, with Ctrl and with Alt.
struct ModifiedKey {
  std::uint8_t plain, shifted, ctrl, alt;
};
// These keys have the same code with and without Shift; Shift shows only in the state of the
// event.
constexpr ModifiedKey kUp{scan::kUp, scan::kUp, scan::kCtrlUp, scan::kAltUp},
    kDown{scan::kDown, scan::kDown, scan::kCtrlDown, scan::kAltDown},
    kLeft{scan::kLeft, scan::kLeft, scan::kCtrlLeft, scan::kAltLeft},
    kRight{scan::kRight, scan::kRight, scan::kCtrlRight, scan::kAltRight},
    kHome{scan::kHome, scan::kHome, scan::kCtrlHome, scan::kAltHome},
    kEnd{scan::kEnd, scan::kEnd, scan::kCtrlEnd, scan::kAltEnd},
    kPgUp{scan::kPgUp, scan::kPgUp, scan::kCtrlPgUp, scan::kAltPgUp},
    kPgDn{scan::kPgDn, scan::kPgDn, scan::kCtrlPgDn, scan::kAltPgDn},
    kIns{scan::kIns, scan::kIns, scan::kCtrlIns, scan::kAltIns},
    kDel{scan::kDel, scan::kDel, scan::kCtrlDel, scan::kAltDel};

constexpr ModifiedKey FunctionKeyCodes(int n) {  // F1..F12
  return {scan::FunctionKey(n), scan::ShiftFunctionKey(n), scan::CtrlFunctionKey(n),
          scan::AltFunctionKey(n)};
}
constexpr ModifiedKey kF11 = FunctionKeyCodes(11), kF12 = FunctionKeyCodes(12);

// xterm's modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Meta).
KeyInput WithModifier(const ModifiedKey& key, int modifier) {
  // The state keeps all modifiers, but the code can follow just one: Ctrl wins over Alt, and Alt
  // over Shift. Modifier 6 gives bits 5, so Shift and Ctrl are both set and the Ctrl code is used.
  // Meta counts as Alt, and 0 or 1 means no modifier.
  const int bits = modifier > 1 ? modifier - 1 : 0;
  std::uint8_t state = 0;
  if (bits & 1) state |= shift::kLeftShift;
  if (bits & (2 | 8)) state |= shift::kAlt;
  if (bits & 4) state |= shift::kCtrl;
  std::uint8_t code = key.plain;
  if (state & shift::kCtrl) {
    code = key.ctrl;
  } else if (state & shift::kAlt) {
    code = key.alt;
  } else if (state & shift::kLeftShift) {
    code = key.shifted;
  }
  return KeyInput{ExtKey(code), state};
}

// Keys of the "ESC [ n ~" form by n.
const ModifiedKey* TildeKey(int n) {
  // Static, because pointers into it are returned.
  static constexpr std::array<ModifiedKey, 10> kF = {
      FunctionKeyCodes(1), FunctionKeyCodes(2), FunctionKeyCodes(3), FunctionKeyCodes(4),
      FunctionKeyCodes(5), FunctionKeyCodes(6), FunctionKeyCodes(7), FunctionKeyCodes(8),
      FunctionKeyCodes(9), FunctionKeyCodes(10)};
  switch (n) {
    case 1:
    case 7:
      return &kHome;
    case 2:
      return &kIns;
    case 3:
      return &kDel;
    case 4:
    case 8:
      return &kEnd;
    case 5:
      return &kPgUp;
    case 6:
      return &kPgDn;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      // The numbering has gaps at 16 and 22, hence the different offsets: 15 gives index 4 (F5),
      // 17 gives index 5 (F6).
      return &kF[n - 11];
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return &kF[n - 12];
    case 23:
      return &kF11;
    case 24:
      return &kF12;
    default:
      return nullptr;
  }
}

// Keys named by a final letter: CSI A-D/H/F and P-S, SS3 likewise.
const ModifiedKey* LetterKey(char c) {
  static constexpr std::array<ModifiedKey, 4> kF = {FunctionKeyCodes(1), FunctionKeyCodes(2),
                                                    FunctionKeyCodes(3), FunctionKeyCodes(4)};
  switch (c) {
    case 'A':
      return &kUp;
    case 'B':
      return &kDown;
    case 'C':
      return &kRight;
    case 'D':
      return &kLeft;
    case 'H':
      return &kHome;
    case 'F':
      return &kEnd;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return &kF[c - 'P'];
    default:
      return nullptr;
  }
}

// A CSI sequence is parameter bytes, then intermediate bytes, then one final byte; these ranges do
// not overlap, so a single pass can split it.
constexpr bool IsCsiParam(unsigned char c) { return c >= 0x30 && c <= 0x3F; }
constexpr bool IsCsiIntermediate(unsigned char c) { return c >= 0x20 && c <= 0x2F; }
constexpr bool IsCsiFinal(unsigned char c) { return c >= 0x40 && c <= 0x7E; }

// A CSI sequence longer than this is garbage, not a key.
constexpr std::size_t kLongestSequence = 40;

// An omitted number is kept as -1 so that the later ones stay in place: ";5" gives -1 and 5, and
// an empty text gives a single -1.
std::vector<int> Numbers(std::string_view params) {
  std::vector<int> out;
  int value = -1;
  for (char c : params) {
    if (c >= '0' && c <= '9') {
      // The cap keeps a long run of digits from overflowing int.
      value = std::min((value < 0 ? 0 : value) * 10 + (c - '0'), 100000);
    } else if (c == ';' || c == ':') {
      out.push_back(value);
      value = -1;
    }
  }
  out.push_back(value);
  return out;
}

// Covers both a number that is absent and one left empty.
int ParamOr(const std::vector<int>& numbers, std::size_t i, int fallback) {
  return i < numbers.size() && numbers[i] >= 0 ? numbers[i] : fallback;
}

void PushKey(std::vector<InputEvent>& out, Key key, std::uint8_t state = 0) {
  out.push_back(KeyInput{key, state});
}

// Alt with a digit, minus or equals has a code of its own, with 0 following 9 as on the keyboard;
// other keys keep their plain scan code.
std::uint8_t AltScan(unsigned char c) {
  if (c >= '1' && c <= '9') return static_cast<std::uint8_t>(scan::kAlt1 + (c - '1'));
  if (c == '0') return scan::kAlt1 + 9;
  if (c == '-') return scan::kAltMinus;
  if (c == '=') return scan::kAltEquals;
  return PcScanCode(c);
}

}  // namespace

std::uint8_t PcScanCode(std::uint8_t ascii) { return ascii < 128 ? kScanOfAscii[ascii] : 0; }

void KeyDecoder::AddSequence(const std::string& bytes, KeyInput key) {
  if (bytes.empty() || bytes[0] != '\x1b') return;
  // A fresh decoder, without added sequences, shows what the built-in rules make of the bytes. If
  // they already give this one key, storing it would gain nothing. Only the key is compared, not
  // the shift state.
  KeyDecoder plain;
  const auto decoded = plain.DecodeAll(bytes);
  if (decoded.size() == 1) {
    if (const auto* k = std::get_if<KeyInput>(&decoded[0]); k && k->key == key.key) return;
  }
  extra_.emplace_back(bytes, key);
}

std::vector<InputEvent> KeyDecoder::DecodeAll(std::string_view bytes) {
  std::vector<InputEvent> out;
  Feed(bytes, out);
  Flush(out);
  return out;
}

void KeyDecoder::Feed(std::string_view bytes, std::vector<InputEvent>& out) {
  pending_.append(bytes);
  Run(false, out);
}

// For the caller to use when no further bytes have come in time. With `final` set each step
// consumes something, so pending_ ends up empty.
void KeyDecoder::Flush(std::vector<InputEvent>& out) { Run(true, out); }

void KeyDecoder::Run(bool final, std::vector<InputEvent>& out) {
  std::size_t at = 0;
  while (at < pending_.size()) {
    const std::size_t used = DecodeOne(std::string_view(pending_).substr(at), final, out);
    // The unfinished bytes stay at the front of pending_, and the next Feed continues them.
    if (used == 0) break;
    at += used;
  }
  pending_.erase(0, at);
}

std::size_t KeyDecoder::DecodeOne(std::string_view b, bool final, std::vector<InputEvent>& out) {
  const auto c = static_cast<unsigned char>(b[0]);
  // The rest of an overlong sequence is dropped byte by byte, across calls if need be. A byte that
  // cannot belong to it ends the skipping and is decoded normally.
  if (skippingCsi_) {
    if (IsCsiParam(c) || IsCsiIntermediate(c)) return 1;
    skippingCsi_ = false;
    if (IsCsiFinal(c)) return 1;
  }
  if (c == 0x1b) return DecodeEscape(b, final, out);
  if (c >= 0x80) return DecodeUtf8(b, final, out);
  switch (c) {
    case '\r':
    // Both line ends count as Enter, so Ctrl+J cannot be told from it.
    case '\n':
      PushKey(out, EnterKey());
      break;
    case '\t':
      PushKey(out, TabKey());
      break;
    case ascii::kBackspace:
    case 0x7f:
      PushKey(out, BackspaceKey());
      break;
    case 0:
      PushKey(out, ExtKey(scan::kDigit2), shift::kCtrl);
      break;  // Ctrl+2
    default:
      // The key keeps the control character and takes the scan code of its letter: byte 3 becomes
      // 'c', whose code is 46.
      if (c < ascii::kEsc) {  // Ctrl+letter
        PushKey(out, Key{c, PcScanCode(static_cast<std::uint8_t>('a' + c - 1))}, shift::kCtrl);
      } else if (c < ascii::kFirstPrintable) {
        static constexpr char kCtrlKeys[] = "\\]6-";  // Ctrl+\ ] ^ _ are typed on these
        PushKey(out, Key{c, PcScanCode(static_cast<std::uint8_t>(kCtrlKeys[c - 28]))},
                shift::kCtrl);
      } else {
        PushKey(out, Key{c, PcScanCode(c)});
      }
  }
  return 1;
}

std::size_t KeyDecoder::DecodeEscape(std::string_view b, bool final, std::vector<InputEvent>& out) {
  // Sequences from the terminal's description come first, longest match.
  std::size_t best = 0;
  const KeyInput* bestKey = nullptr;
  bool longerPossible = false;
  // Finds the longest added sequence that matches in full, and notes whether a still longer one
  // could follow. If so, even a full match waits, or its tail would be decoded as separate keys.
  // Of two entries with the same bytes the first wins.
  for (const auto& [seq, key] : extra_) {
    if (b.substr(0, seq.size()) == seq) {
      if (seq.size() > best) {
        best = seq.size();
        bestKey = &key;
      }
    } else if (seq.size() > b.size() && seq.compare(0, b.size(), b) == 0) {
      longerPossible = true;
    }
  }
  if (longerPossible && !final) return 0;
  if (bestKey) {
    out.push_back(*bestKey);
    return best;
  }

  // A lone ESC may be the key or the start of a sequence; only the missing next byte decides.
  if (b.size() < 2) {
    if (!final) return 0;
    PushKey(out, EscKey());
    return 1;
  }
  const auto next = static_cast<unsigned char>(b[1]);
  // "ESC [" or "ESC O" alone, with nothing after in time: Alt+[ or Alt+O.
  const bool introducerOnly = b.size() == 2 && final;
  if (next == '[' && !introducerOnly) return DecodeCsi(b, final, out);
  if (next == 'O' && !introducerOnly) return DecodeSs3(b, final, out);
  if (next >= 0x20 && next < 0x7f) {  // Alt+key
    // Upper and lower case share a scan code, so Alt+a and Alt+A give the same event.
    const std::uint8_t scanCode = AltScan(next);
    if (scanCode != 0) {
      PushKey(out, ExtKey(scanCode), shift::kAlt);
    } else {
      PushKey(out, Key{next, 0});
    }
    return 2;
  }
  if (next == 0x7f || next == ascii::kBackspace) {
    PushKey(out, ExtKey(scan::kBackspace), shift::kAlt);
    return 2;
  }
  if (next == '\r') {
    PushKey(out, ExtKey(scan::kEnter), shift::kAlt);
    return 2;
  }
  // ESC before another ESC or a control or non-ASCII byte: a lone Esc.
  PushKey(out, EscKey());
  // Takes just the ESC, leaving the next byte to be decoded afresh: ESC ESC [ A gives Esc and then
  // Up.
  return 1;
}

std::size_t KeyDecoder::DecodeCsi(std::string_view b, bool final, std::vector<InputEvent>& out) {
  // Linux console F1-F5: ESC [ [ A..E.
  if (b.size() >= 3 && b[2] == '[') {
    if (b.size() < 4) return final ? b.size() : 0;
    // The letter counts from A, so C is F3. Other letters are swallowed with the sequence.
    if (b[3] >= 'A' && b[3] <= 'E')
      out.push_back(WithModifier(FunctionKeyCodes(b[3] - 'A' + 1), 1));
    return 4;
  }
  // X10 mouse: ESC [ M and three raw bytes.
  if (b.size() >= 3 && b[2] == 'M') {
    // Handled before the general split, which would take M as the final byte and leave the three
    // raw bytes to be read as typed keys. Each is sent with 32 added: a column byte of 43 means
    // column 11.
    if (b.size() < 6) return final ? b.size() : 0;
    const int button = static_cast<unsigned char>(b[3]) - 32;
    const int column = static_cast<unsigned char>(b[4]) - 32;
    const int row = static_cast<unsigned char>(b[5]) - 32;
    // Bit 32 of the button marks motion, and low bits of 3 mean release without saying which
    // button.
    MouseReport(button & ~32, column, row, (button & 32) != 0, (button & 3) == 3, out);
    return 6;
  }
  std::size_t i = 2;
  while (i < b.size() && IsCsiParam(static_cast<unsigned char>(b[i]))) ++i;
  const std::size_t paramsEnd = i;
  while (i < b.size() && IsCsiIntermediate(static_cast<unsigned char>(b[i]))) ++i;
  if (i >= b.size()) {
    if (final) return b.size();  // cut off for good: drop it
    if (i < kLongestSequence) return 0;
    skippingCsi_ = true;  // too long to keep: drop it up to its final byte
    return b.size();
  }
  const auto last = static_cast<unsigned char>(b[i]);
  // The offending byte is not consumed, so an ESC in the middle still starts a sequence of its
  // own.
  if (!IsCsiFinal(last)) return i;  // garbage: drop up to here
  const std::size_t used = i + 1;
  std::string_view params = b.substr(2, paramsEnd - 2);
  const bool hasIntermediate = paramsEnd != i;

  // SGR mouse form: "<0;10;5M" is the left button pressed at column 10, row 5. A final m is a
  // release, and here the button is still named.
  if (!params.empty() && params[0] == '<' && (last == 'M' || last == 'm')) {
    const auto n = Numbers(params.substr(1));
    const int button = ParamOr(n, 0, 0);
    MouseReport(button & ~32, ParamOr(n, 1, 1), ParamOr(n, 2, 1), (button & 32) != 0, last == 'm',
                out);
    return used;
  }
  if (hasIntermediate || (!params.empty() && !(params[0] >= '0' && params[0] <= '9'))) {
    return used;  // private or unknown: swallowed
  }
  const auto n = Numbers(params);
  if (last == '~' || last == '^' || last == '$' || last == '@') {
    const ModifiedKey* key = TildeKey(ParamOr(n, 0, 0));
    if (key) {
      // The second number is the modifier, so "3;5~" is Ctrl+Del. The rxvt endings carry it in the
      // final byte instead and override the number: "3^" is Ctrl+Del too.
      int modifier = ParamOr(n, 1, 1);
      if (last == '^') modifier = 5;  // rxvt: Ctrl
      if (last == '$') modifier = 2;  // rxvt: Shift
      if (last == '@') modifier = 6;  // rxvt: Ctrl+Shift
      out.push_back(WithModifier(*key, modifier));
    }
    return used;
  }
  if (last == 'Z') {
    PushKey(out, ExtKey(scan::kShiftTab), shift::kLeftShift);
    return used;
  }
  if (const ModifiedKey* key = LetterKey(static_cast<char>(last))) {
    // "1;5C" is Ctrl+Right; a bare "A" has no second number and is plain Up. The first number is
    // not looked at.
    out.push_back(WithModifier(*key, ParamOr(n, 1, 1)));
  }
  return used;
}

std::size_t KeyDecoder::DecodeSs3(std::string_view b, bool final, std::vector<InputEvent>& out) {
  std::size_t i = 2;
  while (i < b.size() && b[i] >= '0' && b[i] <= '9' && i < 6) ++i;
  if (i >= b.size()) return final ? b.size() : 0;
  const char c = b[i];
  // The last digit before the letter is the modifier, so ESC O 5 P is Ctrl+F1. At most four digits
  // are passed over.
  const int modifier = i > 2 ? b[i - 1] - '0' : 1;
  if (const ModifiedKey* key = LetterKey(c)) {
    out.push_back(WithModifier(*key, modifier));
  } else if (c == 'M') {
    PushKey(out, KeypadEnterKey());
  } else if (c >= 'a' && c <= 'd') {  // rxvt: Ctrl+arrows
    static constexpr const ModifiedKey* kArrows[] = {&kUp, &kDown, &kRight, &kLeft};
    out.push_back(WithModifier(*kArrows[c - 'a'], 5));
  } else if (c >= 'j' && c <= 'y') {  // application keypad
    static constexpr char kKeypad[] = "*+,-./0123456789";
    static constexpr std::uint8_t kKeypadScan[] = {55, 78, 83, 74, 83, 53, 82, 79,
                                                   80, 81, 75, 76, 77, 71, 72, 73};
    // The letter indexes both tables: 'p' is index 6, the character 0 with the keypad's code 82,
    // where the 0 of the top row has 11. The tables must stay in step.
    const int k = c - 'j';
    PushKey(out, Key{static_cast<std::uint8_t>(kKeypad[k]), kKeypadScan[k]});
  } else if (c == 'X') {
    PushKey(out, CharKey('=', scan::kEquals));
  }
  // An unknown letter is consumed without an event.
  return i + 1;
}

std::size_t KeyDecoder::DecodeUtf8(std::string_view b, bool final, std::vector<InputEvent>& out) {
  const auto lead = static_cast<unsigned char>(b[0]);
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (length == 1 || lead >= 0xF8) return 1;  // stray continuation byte
  if (b.size() < length) {
    // The bytes already here are checked before waiting, so a broken character is not held back
    // for a continuation that cannot mend it.
    for (std::size_t i = 1; i < b.size(); ++i) {
      if ((static_cast<unsigned char>(b[i]) & 0xC0) != 0x80) return 1;
    }
    return final ? b.size() : 0;
  }
  // The shift leaves the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
  // for four. C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
  char32_t cp = lead & (0x3F >> (length - 1));
  for (std::size_t i = 1; i < length; ++i) {
    const auto c = static_cast<unsigned char>(b[i]);
    if ((c & 0xC0) != 0x80) return i;  // broken: drop what was read
    cp = (cp << 6) | (c & 0x3F);
  }
  // A character that code page 437 lacks is consumed without an event. The others get scan code 0,
  // as no key is known for them.
  if (auto ch = UnicodeToCp437(cp)) PushKey(out, Key{*ch, 0});
  return length;
}

// A report tells of one change, while the event carries the pointer's whole state, so mouse_
// gathers the buttons and position from report to report. Callers have already taken the motion
// bit out of `button`.
void KeyDecoder::MouseReport(int button, int column, int row, bool motion, bool release,
                             std::vector<InputEvent>& out) {
  if (button & 64) {
    // A wheel notch up or down (the sideways ones are not used); wheels
    // send no release.
    const int notch = button & 3;
    if (!release && notch < 2) PushKey(out, ExtKey(notch == 0 ? scan::kWheelUp : scan::kWheelDown));
    return;
  }
  const int which = button & 3;
  if (release) {
    // 3 stands for an unnamed button, so both are let go.
    if (which == 0 || which == 3) mouse_.left = false;
    if (which == 2 || which == 3) mouse_.right = false;
  } else if (!motion) {
    // Reached for presses only; motion leaves the buttons as they were and just moves the pointer.
    if (which == 0) mouse_.left = true;
    if (which == 2) mouse_.right = true;
    if (which == 1) return;  // middle button: not used
  }
  // The pointer stays on the 80 x 25 screen, as a mouse driver kept it.
  mouse_.row = std::clamp(row, 1, kScreenRows);
  // Positions count from 1, so a column of 0 becomes 1 and one beyond the right edge becomes the
  // last.
  mouse_.column = std::clamp(column, 1, kScreenColumns);
  out.push_back(MouseInput{mouse_});
}

}  // namespace qrv
