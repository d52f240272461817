#include <optional>
#include <string>

#include "platform/text_file.h"
#include "reports/report_frame.h"
#include "reports/reports.h"
#include "shell/notes.h"
#include "ui/messages.h"

namespace qrv {

namespace {

// The file as it stands, every line of it whole: a note file printed is
// not cut to the editor's hundred lines, nor a line to any length.
void WriteNoteFile(ReportOutput& output, const std::string& name) {
  CopyLines(name, ReportLines(output));
}

}  // namespace

void NotesReport(ReportProgram& program) {
  ShowReportFrame(program, ReportItem::Notes);
  if (NoteFileList(program.ui.texts).empty()) {
    ShowError(program.ui, "No note files found to print!");
    return;
  }
  const std::optional<std::string> chosen = ChooseNoteFile(program.ui);
  if (!chosen) return;
  std::optional<ReportOutput> output = BeginReportOutput(program, ReportItem::Notes);
  if (!output) return;
  WriteReportCopies(program, ReportItem::Notes, *output,
                    [&chosen](ReportOutput& out) { WriteNoteFile(out, *chosen); });
}

}  // namespace qrv
