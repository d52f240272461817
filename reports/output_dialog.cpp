#include "reports/output_dialog.h"

#include <algorithm>
#include <filesystem>

#include "data/league_files.h"
#include "platform/ascii_case.h"
#include "platform/error_label.h"
#include "platform/keys.h"
#include "platform/numeric_text.h"
#include "platform/run_error.h"
#include "platform/service_error.h"
#include "printing/printer_device.h"
#include "ui/field_dialog.h"
#include "ui/fileview.h"
#include "ui/messages.h"
#include "ui/screen_frame.h"
#include "ui/show_help.h"

namespace qrv {

namespace {

constexpr FieldSpec kDestinationField{
    14, 62, 1, "AYNY", "[P] for printer device, [F] for a file, or [S] for screen.", "PRINTER"};
constexpr FieldSpec kFileNameField{14, 65, 12, "XYNY", "Enter a valid DOS file name.", "FILE NAME"};
constexpr FieldSpec kCopiesField{
    16, 38, 2, "9YYY", "Enter the number of copies to be printed.", "COPIES"};
constexpr std::uint8_t kYellow = 0x0E;

// A report file stays in the league folder: a DOS path separator, or the
// one of this system, names another folder.
bool NamesAnotherFolder(std::string_view name) {
  return name.find_first_of("\\/") != std::string_view::npos;
}

// Why the printer may not be used: its name, or the file its binding leads
// to, is one of the league's own, which the report would take the place of;
// empty when it may.
std::string PrinterRefusal(const std::string& device) {
  const PrinterTarget target = ResolvePrinterTarget(device);
  const bool namesFile = target.kind == PrinterKind::kFile ||
                         target.kind == PrinterKind::kPdfFile ||
                         target.kind == PrinterKind::kDevice;
  const std::string_view role = namesFile ? LeagueOwnNameRole(target.path) : std::string_view();
  if (role.empty()) return {};
  const std::string file = target.path.substr(target.path.find_last_of('/') + 1);
  return "Printer " + device + " would replace " + file + ", " + std::string(role) + ".";
}

// The destination letter, or 0 after Esc.
char AskDestination(ReportProgram& program, std::string& letter) {
  for (;;) {
    const int key = AskField(program.ui, kDestinationField, letter);
    if (key == exit_key::kEsc) return 0;
    if (letter == "P" || letter == "F" || letter == "S") return letter[0];
  }
}

// The file name, asked with an empty field each time; empty after Esc.
std::string AskFileName(ReportProgram& program) {
  for (;;) {
    std::string name;
    const int key = AskField(program.ui, kFileNameField, name);
    if (key == exit_key::kEsc) return {};
    if (key != exit_key::kEnter || NamesAnotherFolder(name)) continue;
    std::string typed = WithoutTrailingBlanks(name);
    const std::string_view role = LeagueOwnNameRole(typed);
    if (role.empty()) return typed;
    ShowError(program.ui, typed + " is " + std::string(role) + " - enter a different name.");
  }
}

enum class CopiesAnswer { Taken, Back, Cancelled };

CopiesAnswer AskCopies(ReportProgram& program, int& copies) {
  for (;;) {
    std::string text = " 1";
    const int key = AskField(program.ui, kCopiesField, text);
    if (key == exit_key::kEsc) return CopiesAnswer::Cancelled;
    if (key == exit_key::kUp) return CopiesAnswer::Back;
    if (key == exit_key::kEnter) {
      copies = static_cast<int>(std::max(1L, ReadWholeNumber(text)));
      return CopiesAnswer::Taken;
    }
  }
}

// A file named .PDF (typed in any case) is wanted for mailing or posting:
// the same report, drawn as its printed pages.
bool NamesPdfFile(std::string_view name) {
  constexpr std::string_view kPdf = ".PDF";
  if (name.size() < kPdf.size()) return false;
  return SameIgnoringCase(name.substr(name.size() - kPdf.size()), kPdf);
}

std::unique_ptr<OutputDevice> OpenDevice(const OutputChoice& choice, std::string_view jobName,
                                         int& errorNumber) {
  if (choice.destination == kToPrinter) {
    return OpenPrinter(choice.outputName, jobName, errorNumber);
  }
  if (choice.destination == kToFile && NamesPdfFile(choice.outputName)) {
    return OpenReportPdf(choice.outputName, jobName, errorNumber);
  }
  return OpenReportFile(choice.outputName, errorNumber);
}

}  // namespace

std::optional<OutputChoice> AskOutputDestination(ReportProgram& program) {
  UiSession& ui = program.ui;
  PrintLabel(ui, 14, 20, "Output to [P]rinter, [F]ile, or [S]creen:");
  PrintLabel(ui, 16, 20, "Number of Copies:");
  OutputChoice choice;
  std::string letter = "P";
  for (;;) {
    choice.destination = AskDestination(program, letter);
    if (choice.destination == 0) return std::nullopt;
    if (choice.destination == kToPrinter) {
      choice.outputName = WithoutTrailingBlanks(program.settings.printerDevice);
      if (const std::string refusal = PrinterRefusal(choice.outputName); !refusal.empty()) {
        ShowError(ui, refusal);
        continue;
      }
    }
    if (choice.destination == kToScreen) choice.outputName = kReportScratchName;
    if (choice.destination == kToFile) {
      choice.outputName = AskFileName(program);
      if (choice.outputName.empty()) return std::nullopt;
    }
    switch (AskCopies(program, choice.copies)) {
      case CopiesAnswer::Taken:
        return choice;
      case CopiesAnswer::Cancelled:
        return std::nullopt;
      case CopiesAnswer::Back:
        break;
    }
  }
}

ReportOutput OpenReportOutput(ReportProgram& program, const OutputChoice& choice,
                              std::string_view jobName) {
  ErrorLabelScope label(kPrinterLabel);
  for (;;) {
    int errorNumber = 0;
    std::unique_ptr<OutputDevice> device = OpenDevice(choice, jobName, errorNumber);
    if (device) return ReportOutput(program.ui, choice, std::move(device));
    if (!IsPrinterCondition(errorNumber)) {
      throw RunError(errorNumber, "opening " + choice.outputName);
    }
    AskToCorrectPrinter(program.ui);
  }
}

void ShowReportOnScreen(ReportProgram& program) {
  UiSession& ui = program.ui;
  constexpr std::string_view kViewerPrompt = "Press [Esc] to exit.";
  PrintMessage(ui, kViewerPrompt, kYellow);
  ScreenContext window = ui.context;
  window.windowTop = 1;
  window.windowLeft = 1;
  window.windowBottom = 24;
  window.windowRight = 80;
  window.frameStyle = 1;
  // The report viewer's own colours, not the program's: light blue on cyan
  // with a yellow title, or plain in monochrome.
  const bool colour = ui.monochromeFlag == "N";
  window.frameAttr = colour ? 185 : 7;
  window.textAttr = colour ? 176 : 7;
  window.extraAttr = colour ? 176 : 7;
  window.titleAttr = colour ? 233 : 15;
  window.shadowAttr = 0;
  window.screenSaved = 0;
  window.lineWidth = 0;  // long lines cut, scrolled sideways a column at a time
  window.viewMode = 1;
  window.sidewaysStep = 1;
  window.rightButton = 0;
  // F1 shows the viewer's help, as on every screen, and the report again
  // where it was.
  ui.helpKey = "REPORT VIEWER";
  FileViewer viewer;
  int code = 0;
  for (;;) {
    FILEVIEW(ui.console, viewer, window, kReportScratchName,
             {EscKey().Text(), FunctionKey(1).Text()});
    code = LastServiceError();
    if (code != 0 || window.eventChar != 0 || window.eventScan != scan::kF1) break;
    ShowHelp(ui);
    PrintMessage(ui, kViewerPrompt, kYellow);
    viewer.ResumeNextView();
  }
  window.viewRelease = -1;
  FILEVIEW(ui.console, viewer, window, kReportScratchName, {});
  if (code != 0) ShowError(ui, "Error trying to display file. " + NumberText(code));
  std::error_code ec;
  if (std::filesystem::is_regular_file(kReportScratchName, ec)) {
    std::filesystem::remove(kReportScratchName, ec);
  }
}

}  // namespace qrv
