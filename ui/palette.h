#pragma once
// The colours of the screen frame, labels, prompts and errors, fixed at
// start-up from the hand-off's monochrome flag.

#include <cstdint>
#include <string_view>

namespace qrv {

struct Palette {
  std::uint8_t frameColor = 7;
  std::uint8_t labelColor = 15;
  std::uint8_t promptColor = 15;
  std::uint8_t errorColor = 15;
  std::uint8_t titleBackground = 0;
  bool monochrome = true;

  static Palette Monochrome() { return Palette{}; }
  static Palette Colour() { return Palette{9, 14, 10, 12, 4, false}; }
  // Any flag but "Y" gives the colour palette.
  static Palette ForFlag(std::string_view monochromeFlag);

  // Foreground on black as an attribute byte.
  static std::uint8_t OnBlack(std::uint8_t foreground) { return foreground & 0x0F; }
  std::uint8_t TitleAttr() const {
    return static_cast<std::uint8_t>((titleBackground << 4) | 0x0F);
  }
  // The colours of a field being edited.
  std::uint8_t EditAttr() const { return monochrome ? 0x70 : 0x1F; }
};

}  // namespace qrv
