/*
 * Chooses the palette by exact comparison, so "y" gives colour.
 */
#include "ui/palette.h"

namespace qrv {

Palette Palette::ForFlag(std::string_view monochromeFlag) {
  return monochromeFlag == "Y" ? Monochrome() : Colour();
}

}  // namespace qrv
