// The printer set-up screen: the device name and the two lists of printer
// codes kept in the league options record.

#include <string>
#include <vector>

#include "platform/numeric_text.h"
#include "reports/report_frame.h"
#include "reports/reports.h"
#include "ui/field_dialog.h"
#include "ui/messages.h"
#include "ui/screen_frame.h"

namespace qrv {

namespace {

constexpr int kCodes = OptionsRecord::kPrinterCodeGroups;
constexpr int kInitRow = 15;
constexpr int kEightLpiRow = 18;
constexpr int kCodeColumn = 36;
constexpr int kDeviceIndex = 0;
// Positions in the field table: the device, then the initialisation codes, then the
// 8-lines-per-inch codes. With ten codes to a list these are 0, 1 to 10 and 11 to 20. SetupFields
// must add its fields in this same order, because NextField moves by these numbers alone.
constexpr int kFirstInit = 1;
constexpr int kFirstEightLpi = kFirstInit + kCodes;
constexpr int kFieldCount = kFirstEightLpi + kCodes;

constexpr FieldSpec kDeviceField{
    11, 36, 4, "XYNY", "Enter device name of printer (LPT1, LPT2, COM1, etc.)", "DEVICE"};
constexpr std::string_view kInitPrompt = "Enter printer initialization codes.";
constexpr std::string_view kEightLpiPrompt = "Enter codes to set printer to 8 lines per inch.";

// Codes count from 1 and stand 4 columns apart, 3 for the field and 1 between: code 1 is at 36,
// code 3 at 44.
constexpr int CodeColumn(int g) { return kCodeColumn + 4 * (g - 1); }

// A code is one byte: blank (no code) or a whole number 0 to 255.
Verdict CheckCode(std::string& typed) {
  // Only leading blanks are passed over: " 27" is accepted, while "1 2" and "256" are refused. The
  // digit test comes before std::stol, which would throw on text without a number; the field's 3
  // characters keep the value far from overflow.
  const std::size_t first = typed.find_first_not_of(' ');
  if (first == std::string::npos) return Verdict::Accept();
  const std::string digits = typed.substr(first);
  const bool whole = digits.find_first_not_of("0123456789") == std::string::npos;
  if (whole && std::stol(digits) <= 255) return Verdict::Accept();
  return Verdict::Error("A printer code is a number from 0 to 255, or blank");
}

// The screen's working copy of the set-up. The table fields point into these strings, so the
// object must stay in place until the table has ended.
struct SetupValues {
  std::string device;
  std::array<std::string, kCodes> initCodes;
  std::array<std::string, kCodes> eightLpiCodes;
};

void DrawSetupScreen(ReportProgram& program, const SetupValues& values) {
  UiSession& ui = program.ui;
  ShowReportFrame(program, ReportItem::PrinterSetup);
  WriteKeyLine(ui, "         F1=Help             F10=Save              Esc=Return to Menu        ");
  const std::string numbers = "1   2   3   4   5   6   7   8   9  10";
  PrintLabel(ui, 11, 10, "Printer Device Name");
  // Column 38 is the last of the first field's 3 columns, so each number stands over the final
  // digit of its code.
  PrintLabel(ui, 14, 38, numbers);
  PrintLabel(ui, 15, 10, "Initalization Code(s)");
  PrintLabel(ui, 17, 38, numbers);
  PrintLabel(ui, 18, 10, "8 Lines Per Inch Code(s)");
  ShowValue(ui, kDeviceField.row, kDeviceField.column, values.device);
  for (int g = 1; g <= kCodes; ++g) {
    ShowValue(ui, kInitRow, CodeColumn(g), values.initCodes[g - 1]);
    ShowValue(ui, kEightLpiRow, CodeColumn(g), values.eightLpiCodes[g - 1]);
  }
}

std::vector<TableField> SetupFields(SetupValues& values) {
  std::vector<TableField> fields;
  fields.push_back({kDeviceField, &values.device, {}});
  const auto addCodes = [&](int row, std::string_view prompt, std::string_view help,
                            std::array<std::string, kCodes>& codes) {
    for (int g = 1; g <= kCodes; ++g) {
      // The field writes straight into codes[g - 1], and CheckCode is attached to each code field;
      // the device field has no check.
      fields.push_back({{row, CodeColumn(g), 3, "9YYN", prompt, help}, &codes[g - 1], CheckCode});
    }
  };
  addCodes(kInitRow, kInitPrompt, "INIT CODES", values.initCodes);
  addCodes(kEightLpiRow, kEightLpiPrompt, "8LPI CODES", values.eightLpiCodes);
  return fields;
}

// Enter goes on through the device, the initialisation codes and the
// 8-lines-per-inch codes and round again; Up goes back, from the first
// 8-lines-per-inch code to the first initialisation code.
int NextField(int index, int key) {
  if (key == exit_key::kEnter) return (index + 1) % kFieldCount;
  // -1 means no field to move to: the answer for any other key, and for Up on the device field,
  // which has none before it.
  if (key != exit_key::kUp || index == kDeviceIndex) return -1;
  // Without this case Up from index 11 would give 10, the last initialisation code, instead of 1.
  if (index == kFirstEightLpi) return kFirstInit;
  return index - 1;
}

void SaveSetup(ReportProgram& program, const SetupValues& values) {
  // The whole options record is read afresh, since the shared image may hold another record and
  // the options not on this screen must be written back as they were.
  ReadRecord(program, kOptionsRecord);
  const OptionsRecord options = program.teamFile.Options();
  options.Set(OptionsRecord::kPrinterDevice, values.device);
  for (int g = 1; g <= kCodes; ++g) {
    options.Set(OptionsRecord::PrinterInitCode(g), values.initCodes[g - 1]);
    options.Set(OptionsRecord::PrinterEightLpiCode(g), values.eightLpiCodes[g - 1]);
  }
  WriteTeamRecord(program.teamFile, kOptionsRecord);
  ShowInfo(program.ui, InfoOf(ReportItem::PrinterSetup).completion);
}

}  // namespace

void PrinterSetup(ReportProgram& program) {
  const ReportSettings& s = program.settings;
  SetupValues values{s.printerDevice, s.printerInitCodes, s.eightLpiCodes};
  DrawSetupScreen(program, values);
  const std::vector<TableField> fields = SetupFields(values);
  // The edits are in the copy only, so an end other than Save leaves the file untouched.
  if (RunTable(program.ui, fields, kDeviceIndex, NextField) == TableEnd::Save) {
    SaveSetup(program, values);
  }
  // Saved or dropped, the settings are the file's again.
  LoadLeagueSettings(program);
}

}  // namespace qrv
