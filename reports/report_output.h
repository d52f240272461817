#pragma once
// The one road every report's lines take: a report asks its questions, then
// writes lines, raw text and page breaks into a ReportOutput, which keeps
// the page and copy bookkeeping and hands the bytes to one device, in
// blocks: the printer, a file, the screen's scratch file or memory. A
// printer fault (time-out, device fault, out of paper) asks the user to
// correct it; the write then goes on with the first byte that did not go
// out, so nothing is printed twice.

#include <memory>
#include <string>
#include <string_view>

#include "platform/text_file.h"
#include "printing/output_device.h"
#include "ui/ui_session.h"

namespace qrv {

struct ReportSettings;

inline constexpr char kToPrinter = 'P';
inline constexpr char kToFile = 'F';
inline constexpr char kToScreen = 'S';
// The error label while the output is opened or written.
inline constexpr char kPrinterLabel[] = "PRINTER";
// The lines of a page: a report begins a new page before it would fill
// this many.
inline constexpr int kPageLines = 80;

struct OutputChoice {
  char destination = kToPrinter;  // P, F or S
  std::string outputName;         // printer device, typed file name or the scratch file
  int copies = 1;                 // 1 to 99
};

class ReportOutput {
 public:
  ReportOutput(UiSession& ui, OutputChoice choice, std::unique_ptr<OutputDevice> device);
  ReportOutput(ReportOutput&&) = default;

  char destination() const { return choice_.destination; }
  const std::string& outputName() const { return choice_.outputName; }
  int copies() const { return choice_.copies; }
  int copyNumber() const { return copyNumber_; }

  // Lines written since the page started; the reports' page breaks test
  // it and set it.
  int linesOnPage = 0;

  // The text and CR LF; one more line on the page.
  void WriteReportLine(std::string_view text);
  // The bytes as they are, no line counted (form feeds, printer codes).
  void WriteRawText(std::string_view bytes);
  // Text of a line that goes on (a piece of a long line copied from a
  // file); WriteReportLine ends the line and counts it. The report's first
  // line is held whole until it ends: a printer's PDF tells the set-up
  // codes from the report by the first write that ends a line.
  void WriteLinePart(std::string_view text);
  // The form feed byte.
  void WriteFormFeed();
  // A new page: a form feed (none while nothing is on the page) and the
  // count of its lines begun at `firstLine` (1 where a report counts the
  // line the form feed starts).
  void NewPage(int firstLine);
  // The page-break step: a new page (NewPage) when `lines` more would bring
  // this one to kPageLines; true when it broke, and the report writes its
  // headings again.
  bool BreakPageFor(int lines, int firstLine);
  // The initialisation codes, then the 8-lines-per-inch codes: each
  // 3-character group up to the first blank one is sent as one byte.
  void SendPrinterCodes(const ReportSettings& settings);
  // The end of one copy: the closing form feed (not on the screen, and not
  // when the report leaves it out); true while another copy is to follow,
  // with copyNumber moved on and linesOnPage back to 0.
  bool FinishCopy(bool closingFormFeed = true);
  // Sends what is held, then hands the output over (the printer job
  // printed, the file complete), asking the user to correct the printer as
  // a write does.
  void Close();

 private:
  // Sends the bytes held back for the next block.
  void Flush();
  // Sends the bytes, asking the user after each printer fault; any other
  // failure is a run-time error under the label "PRINTER".
  void Send(std::string_view bytes);

  UiSession* ui_;
  OutputChoice choice_;
  std::unique_ptr<OutputDevice> device_;
  int copyNumber_ = 1;
  std::string pending_;
  bool linesStarted_ = false;
};

// A text file's lines copied into the output as report lines, each whole
// however long and with `indent` before it: the pieces of a long line go
// out as parts of the line and its last piece ends it (one line counted),
// so the bytes are those of the whole line written at once.
LinePieceSink ReportLines(ReportOutput& output, std::string indent = {});

// "Printer error - correct and press " with the error tone, and the cause
// (when the device names one) in the frame's bottom line: Esc leaves the
// program (LeaveProgram), any other key has the failed step tried again.
void AskToCorrectPrinter(UiSession& ui, std::string_view cause = {});

// The group texts of printer codes as the bytes they send; a group that is
// not a number from 0 to 255 is passed over.
std::string PrinterCodeBytes(const std::string* groups, int count);

// Bytes kept in memory: the device of the tests, and of whatever wants a
// report as text.
class MemoryDevice : public OutputDevice {
 public:
  explicit MemoryDevice(std::string& bytes) : bytes_(&bytes) {}
  DeviceWrite Write(std::string_view bytes) override {
    bytes_->append(bytes);
    return {bytes.size(), 0};
  }
  int Finish() override { return 0; }

 private:
  std::string* bytes_;
};

}  // namespace qrv
