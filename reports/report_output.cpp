/*
 * Collects report text in memory, counts the lines on the page and passes the text to the output
 * device in blocks. Set-up codes come first and go out at once; from the first line on, text waits
 * until a block is full or the output is closed. Every write goes through Send, which on a printer
 * error asks the user to correct it and carries on where the device stopped. Close must be called
 * at the end, as it sends the last block and finishes the device.
 */
#include "reports/report_output.h"

#include <array>

#include "platform/error_label.h"
#include "platform/numeric_text.h"
#include "platform/run_error.h"
#include "reports/report_program.h"
#include "shell/lifecycle.h"
#include "ui/messages.h"
#include "ui/screen_frame.h"

namespace qrv {

namespace {

constexpr char kFormFeed = '\f';
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::uint8_t kEscKey = 27;
// Lines go to the device in blocks of about this size: a write a line
// made the kernel's write path the whole cost of a long report.
constexpr std::size_t kBlockBytes = 64 * 1024;
// The cause of a printer error is shown in the frame's bottom line, inside
// its corners.
constexpr int kCauseRow = 24;
constexpr int kCauseColumn = 3;
// Leaves room for a corner, a free column and a blank on each side: on 80 columns the cause may
// fill columns 4 to 77.
constexpr std::size_t kCauseWidth = kScreenColumns - 6;

}  // namespace

// The session is kept as a pointer for the error prompts and must outlive the output; the device
// is owned here.
ReportOutput::ReportOutput(UiSession& ui, OutputChoice choice, std::unique_ptr<OutputDevice> device)
    : ui_(&ui), choice_(std::move(choice)), device_(std::move(device)) {}

void ReportOutput::WriteReportLine(std::string_view text) {
  pending_.append(text);
  pending_.append(kLineEnd);
  ++linesOnPage;
  // The flag is read before it is set, so the first line is sent at once and later ones wait for a
  // full block.
  const bool firstLine = !linesStarted_;
  linesStarted_ = true;
  if (firstLine || pending_.size() >= kBlockBytes) Flush();
}

// Up to the first line everything goes out as the writes the report made:
// a PDF for a printer tells the set-up codes from the report by them.
void ReportOutput::WriteRawText(std::string_view bytes) {
  pending_.append(bytes);
  if (!linesStarted_ || pending_.size() >= kBlockBytes) Flush();
}

void ReportOutput::WriteLinePart(std::string_view text) {
  pending_.append(text);
  // A part written before the first line waits for the rest of that line. Parts do not raise
  // linesOnPage; only the line's end does.
  if (linesStarted_ && pending_.size() >= kBlockBytes) Flush();
}

void ReportOutput::WriteFormFeed() { WriteRawText(std::string_view(&kFormFeed, 1)); }

void ReportOutput::NewPage(int firstLine) {
  // A page with no lines yet gets no form feed, which would put out an empty sheet.
  if (linesOnPage > 0) WriteFormFeed();
  linesOnPage = firstLine;
}

bool ReportOutput::BreakPageFor(int lines, int firstLine) {
  // The lines must leave the page short of kPageLines; a sum equal to it already breaks. The
  // result tells the caller whether a new page was begun.
  if (linesOnPage + lines < kPageLines) return false;
  NewPage(firstLine);
  return true;
}

void ReportOutput::SendPrinterCodes(const ReportSettings& settings) {
  WriteRawText(PrinterCodeBytes(settings.printerInitCodes.data(),
                                static_cast<int>(settings.printerInitCodes.size())));
  WriteRawText(PrinterCodeBytes(settings.eightLpiCodes.data(),
                                static_cast<int>(settings.eightLpiCodes.size())));
}

bool ReportOutput::FinishCopy(bool closingFormFeed) {
  if (choice_.destination != kToScreen && closingFormFeed) WriteFormFeed();
  // With 3 copies the answer is true while copyNumber_ is 1 or 2, and false at 3. The form feed
  // above is sent after the last copy too.
  if (copyNumber_ >= choice_.copies) return false;
  ++copyNumber_;
  linesOnPage = 0;
  return true;
}

void ReportOutput::Close() {
  Flush();
  ErrorLabelScope label(kPrinterLabel);
  for (;;) {
    // Finish is tried again after each corrected printer error; any other error is thrown.
    const int error = device_->Finish();
    if (error == 0) return;
    if (!IsPrinterCondition(error)) throw RunError(error, "finishing " + choice_.outputName);
    AskToCorrectPrinter(*ui_, device_->FailureCause());
  }
}

void ReportOutput::Flush() {
  Send(pending_);
  pending_.clear();
}

LinePieceSink ReportLines(ReportOutput& output, std::string indent) {
  // The sink keeps a reference to the output, which must outlive it, and remembers between calls
  // whether a line is starting. With an indent of two blanks, "abc" without a line end and then
  // "def" with one give "  abcdef", counted as one line.
  return [&output, indent = std::move(indent), lineStarts = true](std::string_view piece,
                                                                  bool lineEnds) mutable {
    if (lineStarts && !indent.empty()) output.WriteLinePart(indent);
    if (lineEnds) {
      output.WriteReportLine(piece);
    } else {
      output.WriteLinePart(piece);
    }
    lineStarts = lineEnds;
  };
}

void ReportOutput::Send(std::string_view bytes) {
  ErrorLabelScope label(kPrinterLabel);
  while (!bytes.empty()) {
    const DeviceWrite result = device_->Write(bytes);
    // Bytes the device took before failing are dropped, so a retry does not print them twice: if
    // 40 of 100 were written, the next try sends the other 60.
    bytes.remove_prefix(std::min(result.written, bytes.size()));
    if (result.ok()) break;
    if (!IsPrinterCondition(result.errorNumber)) {
      throw RunError(result.errorNumber, "writing " + choice_.outputName);
    }
    AskToCorrectPrinter(*ui_, device_->FailureCause());
  }
}

void AskToCorrectPrinter(UiSession& ui, std::string_view cause) {
  ScreenBuffer& screen = ui.Screen();
  std::array<Cell, kScreenColumns> frameLine{};
  for (int column = 1; column <= kScreenColumns; ++column) {
    // The row is saved cell by cell, with its colours, so that the frame can be put back after the
    // cause has covered it.
    frameLine[column - 1] = screen.At(kCauseRow, column);
  }
  if (!cause.empty()) {
    const std::uint8_t attr = Palette::OnBlack(ui.palette.errorColor);
    const std::string_view shown = cause.substr(0, kCauseWidth);
    screen.Write(kCauseRow, kCauseColumn, " ", attr);
    screen.Write(kCauseRow, kCauseColumn + 1, shown, attr);
    screen.Write(kCauseRow, kCauseColumn + 1 + static_cast<int>(shown.size()), " ", attr);
  }
  // The message of ShowError, but the key pressed decides.
  PrintMessage(ui, std::string("Printer error - correct and press ") + "   [ENTER]",
               ui.palette.errorColor);
  ErrorTone(ui);
  const KeyInput answer = ui.console.ReadKey();
  for (int column = 1; column <= kScreenColumns; ++column) {
    screen.Put(kCauseRow, column, frameLine[column - 1]);
  }
  ui.pen = Palette::OnBlack(ui.palette.labelColor);
  ClearMessageLine(ui);
  // Esc leaves the program by exception, after the screen is restored; any other key returns, and
  // the caller tries again.
  if (answer.key.ascii == kEscKey) throw LeaveProgram{};
}

std::string PrinterCodeBytes(const std::string* groups, int count) {
  std::string bytes;
  for (int g = 0; g < count; ++g) {
    const std::string& group = groups[g];
    // The first blank group ends the list: "27", "48", blank, "65" gives two bytes, and the 65 is
    // not sent. A number outside 0 to 255 is passed over without ending it.
    if (group.find_first_not_of(' ') == std::string::npos) break;
    const long value = ReadWholeNumber(group);
    if (value >= 0 && value <= 255) bytes += static_cast<char>(value);
  }
  return bytes;
}

}  // namespace qrv
