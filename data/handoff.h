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
#include <vector>

namespace qrv {

class Console;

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

// The way back to the main program: closes every open file, writes the
// hand-off file (line 1) and starts QRV in place of the running program:
// the QRV installed beside the running program, else the one in the
// current directory. With a console, the terminal is readied for the next
// program first and taken back when no start succeeds.
//
// Returns only when QRV could not be started: then it returns the exit
// status for main to return, and the reason is written on standard error
// once the program has given the terminal back (at exit). A failure to
// write the hand-off file throws RunError on the first call; called again
// (from the run-time error handler) it goes on to start QRV regardless.
[[nodiscard]] int ReturnToMain(const HandOff& handOff, Console* console = nullptr);
// The same with the places to start QRV from given (tests).
[[nodiscard]] int ReturnToMain(const HandOff& handOff, Console* console,
                               const std::vector<std::string>& places);
// Starting QRV is platform/process.h's StartMainProgram: this file keeps
// only what goes into the hand-off file.

}  // namespace qrv
