// The printer set-up screen: what it shows, what it saves into the options
// record, and what it refuses.

#include <gtest/gtest.h>

#include "report_fixture.h"
#include "reports/reports.h"

namespace qrv::test {
namespace {

// Zero-based offset into the team file: the options record's start plus 128, which is the record's
// byte 129.
constexpr std::size_t kPrinterFields = (kOptionsRecord - 1) * kTeamRecordLength + 128;

// Bytes 129 to 192 of the options record as the file holds them.
std::string PrinterBytes(const ReportFixture& f) {
  // The 64 bytes are three adjoining fields: 4 of device name, then two lists of 30, each with
  // room for ten codes of three characters.
  return f.dir.ReadFile(kTeamFileName).substr(kPrinterFields, 64);
}

// Fills those fields at offsets 128, 132 and 162 of the record. The lambda captures views, not
// text, so the arguments must outlive the builder's use of them; literals do.
LeagueBuilder LeagueWithPrinter(std::string_view device, std::string_view init,
                                std::string_view eightLpi) {
  return LeagueBuilder().Teams(4).Options([=](const OptionsRecord& o) {
    o.Set(OptionsRecord::kPrinterDevice, device);
    o.Set(TextField{132, 30}, init);
    o.Set(TextField{162, 30}, eightLpi);
  });
}

const char kSaved[] = "Printer setup options have been saved.  [ENTER]";

TEST(PrinterSetup, DefaultsShownAndSaved) {
  ReportFixture f(LeagueWithPrinter("", "", ""));
  f.Keys("<F10>");
  // The script ends at F10, so the wait for Enter on the saved message throws, leaving the screen
  // readable with the save already made.
  EXPECT_THROW(PrinterSetup(f.program), ScriptExhausted);
  EXPECT_EQ(f.Text(11, 36, 4), "LPT1");
  // On screen a blank parts the codes, " 27" and " 48"; in the record they adjoin as " 27 48".
  EXPECT_EQ(f.Text(18, 36, 7), " 27  48");
  EXPECT_EQ(f.Text(25, 1, 47), kSaved);
  EXPECT_EQ(PrinterBytes(f), "LPT1" + Blanks(30) + " 27 48" + Blanks(24));
}

TEST(PrinterSetup, LabelsAndKeyLine) {
  ReportFixture f(LeagueWithPrinter("LPT2", "", ""));
  f.Keys("<Esc>");
  PrinterSetup(f.program);
  EXPECT_EQ(f.Text(11, 10, 19), "Printer Device Name");
  EXPECT_EQ(f.Text(15, 10, 21), "Initalization Code(s)");
  EXPECT_EQ(f.Text(18, 10, 24), "8 Lines Per Inch Code(s)");
  // Each number ends above its code's last digit: code 1 fills columns 36 to 38, code 10 columns
  // 72 to 74.
  EXPECT_EQ(f.Text(14, 38, 37), "1   2   3   4   5   6   7   8   9  10");
  const std::string keys =
      "         F1=Help             F10=Save              Esc=Return to Menu        ";
  EXPECT_EQ(f.Text(23, 2, static_cast<int>(keys.size())), keys);
  EXPECT_EQ(f.Text(3, 23, 40), "             Printer Setup              ");
}

TEST(PrinterSetup, EscDropsEveryChange) {
  ReportFixture f(LeagueWithPrinter("LPT1", " 27 69", ""));
  const std::string before = PrinterBytes(f);
  // Both edits were entered before Esc, so leaving a field must not store it in the record or the
  // settings.
  f.Keys("LPT2<Enter> 99<Enter><Esc>");
  PrinterSetup(f.program);
  EXPECT_EQ(PrinterBytes(f), before);
  EXPECT_EQ(f.program.settings.printerDevice, "LPT1");
}

TEST(PrinterSetup, F10InDeviceFieldSaves) {
  ReportFixture f(LeagueWithPrinter("LPT1", " 27 69", " 27 51"));
  // F10 must take the field still being typed, in capitals; the last Enter answers the saved
  // message.
  f.Keys("lpt3<F10><Enter>");
  PrinterSetup(f.program);
  EXPECT_EQ(PrinterBytes(f), "LPT3 27 69" + Blanks(24) + " 27 51" + Blanks(24));
  EXPECT_EQ(f.program.settings.printerDevice, "LPT3");
}

TEST(PrinterSetup, EnterAndUpWalkCodes) {
  ReportFixture f(LeagueWithPrinter("LPT1", "", " 27 48"));
  // Device, ten initialisation codes, then Up from the first 8-lines-per-
  // inch code lands on the first initialisation code.
  f.Keys("<Enter>");
  f.Keys("<Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter>");
  f.Keys("<Up>7<F10><Enter>");
  PrinterSetup(f.program);
  // The 7 is stored right-aligned in three characters, and the second code stays blank.
  EXPECT_EQ(PrinterBytes(f).substr(4, 6), "  7   ");
}

TEST(PrinterSetup, NonByteCodeRefused) {
  ReportFixture f(LeagueWithPrinter("LPT1", "", ""));
  // Refused with the range, the same code is asked again, and a valid one
  // goes through.
  f.Keys("<Enter>999<Enter>");
  EXPECT_THROW(PrinterSetup(f.program), ScriptExhausted);
  EXPECT_EQ(f.Message(), "A printer code is a number from 0 to 255, or blank   [ENTER]");
  EXPECT_EQ(f.console.beeps(), 1);
  // A fresh run: 300 is refused, the next Enter answers the message, and 255 goes into the same
  // code.
  f.Keys("<Enter>300<Enter><Enter>255<F10><Enter>");
  PrinterSetup(f.program);
  EXPECT_EQ(PrinterBytes(f).substr(4, 3), "255");
}

TEST(PrinterSetup, ClearedCodeEndsList) {
  ReportFixture f(LeagueWithPrinter("LPT1", "  1  2  3  4  5", ""));
  f.Keys("<Enter><Enter><Enter>   <F10><Enter>");
  PrinterSetup(f.program);
  std::string bytes;
  ReportOutput out = f.MemoryOutput(bytes, kToPrinter);
  out.SendPrinterCodes(f.program.settings);
  // Codes 1 and 2 are sent; the blanked third stops the list, so 4 and 5 are not. The blank second
  // list gives its default, 27 48.
  EXPECT_EQ(bytes, std::string("\x01\x02") + "\x1b\x30");
}

}  // namespace
}  // namespace qrv::test
