#pragma once
// QRVCNTRL.DAT, the hand-off between QRV and the program it starts.
//
// Line 1: six integers, each written as "-" or a blank, the digits and one
// trailing blank, then the three texts separated by commas, CR LF:
//   " 0 -18432  0  0  3  0 N,T,S\r\n"
// Line 2 (only in the file QRV writes before starting QRVIMPRT): the path of
// the statistics file.

#include <cstdint>
#include <string>
#include <string_view>

namespace qrv {

inline constexpr char kHandOffFileName[] = "QRVCNTRL.DAT";

struct HandOff {
  std::int16_t mainValue1 = 0;     // QRV's
  std::int16_t screenSegment = 0;  // -18432 for 0xB800
  std::int16_t mainValue3 = 0;     // QRV's
  std::int16_t mainValue4 = 0;     // QRV's
  std::int16_t menuItem = 0;       // asked for on entry; last chosen on return
  std::int16_t mainValue6 = 0;     // QRV's
  std::string monochrome;          // "Y": monochrome display
  std::string bannerText;          // shown centred on row 21 of the menus
  std::string setupStamp;          // QRV's; saved with the league options
  std::string importFile;          // line 2, for QRVIMPRT only

  bool IsMonochrome() const { return monochrome == "Y"; }
  friend bool operator==(const HandOff&, const HandOff&) = default;
};

enum class HandOffLines { kLineOne, kWithImportFile };

// Line 1 without its line end.
std::string HandOffLine(const HandOff& handOff);
// Reads the values from the file's text. Missing items throw RunError 62
// (input past end), an integer item that is not a number throws 13, one
// outside the 16-bit range 6.
HandOff ParseHandOff(std::string_view text, HandOffLines lines = HandOffLines::kLineOne);

// Reads the hand-off file, then deletes it. A missing file throws RunError 53.
HandOff ReadHandOff(HandOffLines lines = HandOffLines::kLineOne,
                    std::string_view path = kHandOffFileName);
// Writes the hand-off file anew (line 1, and line 2 only when asked for),
// beside the old one and swapped in whole: a failure throws RunError with
// the error label naming the file, and leaves any old file as it was.
void WriteHandOff(const HandOff& handOff, HandOffLines lines = HandOffLines::kLineOne,
                  std::string_view path = kHandOffFileName);

}  // namespace qrv
