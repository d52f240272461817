#pragma once
// Where a report goes: the questions of printer, file or screen and the
// number of copies, the opening of the chosen output, and the viewer that
// shows a report written for the screen.

#include <optional>
#include <string_view>

#include "reports/report_output.h"
#include "reports/report_program.h"

namespace qrv {

// Asks the destination, the file name for a file and the copies; nothing
// after Esc in any of the questions.
std::optional<OutputChoice> AskOutputDestination(ReportProgram& program);

// Creates or truncates the output under the label "PRINTER": the printer
// device (a job named `jobName`), the typed file or the screen's scratch
// file. A printer that cannot be reached asks to be corrected; any other
// failure is a run-time error.
ReportOutput OpenReportOutput(ReportProgram& program, const OutputChoice& choice,
                              std::string_view jobName);

// Shows the scratch file in the viewer over the whole frame until Esc, then
// deletes it.
void ShowReportOnScreen(ReportProgram& program);

}  // namespace qrv
