#pragma once
// Turns the bytes a terminal sends into the PC keys and mouse reports the
// programs expect. Pure: bytes in, events out, so a table of byte strings
// from real terminals tests it.
//
// Understood: xterm-style CSI and SS3 keys with modifiers (arrows, Home/End,
// Ins/Del, PgUp/PgDn, F1-F12, Shift+Tab, keypad Enter), the Linux console's
// and rxvt's forms, Alt+key as ESC followed by the key, UTF-8 text (mapped to
// code page 437), SGR and X10 mouse reports, and any sequences the terminal's
// description adds. An unknown CSI sequence is swallowed whole.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/console.h"

namespace qrv {

// Scan code of the key that types this ASCII character on a US keyboard
// (shifted or not); 0 when no key does.
std::uint8_t PcScanCode(std::uint8_t ascii);

class KeyDecoder {
 public:
  // A sequence the terminal's description gives for a key. Ignored when the
  // built-in forms already decode it to that key.
  void AddSequence(const std::string& bytes, KeyInput key);

  // Decodes the bytes that arrived; a sequence cut off at the end is kept
  // until more bytes come or Flush says none will.
  void Feed(std::string_view bytes, std::vector<InputEvent>& out);
  // Bytes wait that may be the start of a longer sequence (a lone ESC).
  bool Pending() const { return !pending_.empty(); }
  // No more bytes came in time: a lone ESC is the Esc key, a cut sequence
  // is dropped.
  void Flush(std::vector<InputEvent>& out);

  // Convenience for tests: Feed then Flush.
  std::vector<InputEvent> DecodeAll(std::string_view bytes);

 private:
  // Decodes one event (or swallowed sequence) at the start of bytes and
  // returns the bytes used; 0 when the sequence may go on and final is false.
  std::size_t DecodeOne(std::string_view bytes, bool final, std::vector<InputEvent>& out);
  std::size_t DecodeEscape(std::string_view bytes, bool final, std::vector<InputEvent>& out);
  std::size_t DecodeCsi(std::string_view bytes, bool final, std::vector<InputEvent>& out);
  std::size_t DecodeSs3(std::string_view bytes, bool final, std::vector<InputEvent>& out);
  std::size_t DecodeUtf8(std::string_view bytes, bool final, std::vector<InputEvent>& out);
  void MouseReport(int button, int column, int row, bool motion, bool release,
                   std::vector<InputEvent>& out);
  void Run(bool final, std::vector<InputEvent>& out);

  std::string pending_;
  std::vector<std::pair<std::string, KeyInput>> extra_;
  MouseState mouse_;
  bool skippingCsi_ = false;
};

}  // namespace qrv
