/*
 * Runs the close from the menu: reads the stored week, asks for confirmation, calls CloseWeek and
 * shows either its refusal or its results. Leaving at the question changes nothing, since all the
 * writing happens inside CloseWeek.
 */
#include "qrv/close_week.h"

#include <algorithm>
#include <string>

#include "data/teamfile.h"
#include "platform/numeric_text.h"
#include "platform/run_error.h"
#include "qrv/closing.h"
#include "ui/field_dialog.h"
#include "ui/messages.h"
#include "ui/screen_frame.h"

namespace qrv {

namespace {

// Rows 5 to 21 hold 17 lines; ShowLines leaves out what comes after them.
constexpr int kFirstRow = 5;
constexpr int kLastRow = 21;
// A message and its "   [ENTER]" keep to the message line.
constexpr std::size_t kMessageWidth = 69;

std::string Cut(const std::string& text) { return text.substr(0, kMessageWidth); }

// The lines start with three blanks; two of them give way to the frame.
void ShowLines(MainProgram& program, const std::vector<std::string>& lines) {
  ClearWorkArea(program.ui);
  int row = kFirstRow;
  for (const std::string& line : lines) {
    if (row > kLastRow) break;
    // Starting at 2 drops two of the leading blanks. The min keeps substr from throwing on a line
    // shorter than two characters, which comes out empty.
    PrintLabel(program.ui, row++, 2, line.substr(std::min<std::size_t>(2, line.size()), 78));
  }
}

bool Confirmed(MainProgram& program, int week) {
  const std::string prompt = "Close week" + NumberText(week) +
                             " - post its results and go on to week" + NumberText(week + 1) + "?";
  const FieldSpec confirm{
      25, static_cast<int>(prompt.size()) + 2, 1, "AYNY", prompt, "CONFIRM CLOSE"};
  return AskLetter(program.ui, confirm, "YN", "N") == 'Y';
}

}  // namespace

void CloseWeekScreen(MainProgram& program) {
  UiSession& ui = program.ui;
  ui.screenName = "CLOSE WEEK";
  std::optional<int> week;
  try {
    week = StoredWeek(kTeamFileName);
  } catch (const RunError& e) {
    ShowError(ui, Cut("QRVTEAM.DAT could not be read - Basic error " + std::to_string(e.number())));
    return;
  }
  // Without a team file there is no week to ask about, so the question is skipped and CloseWeek
  // gives the refusal.
  if (week && !Confirmed(program, *week)) return;
  const CloseResult result = CloseWeek(SeasonOfToday());
  if (result.refusal) {
    ShowError(ui, Cut(*result.refusal));
    return;
  }
  std::vector<std::string> lines = result.lines;
  // Notes are added to a copy for the screen only, after the results, so they are the first to be
  // lost when the rows run out.
  for (const std::string& note : result.notes) lines.push_back("   Note: " + note);
  ShowLines(program, lines);
  ShowInfo(ui, "Week" + NumberText(result.week) + " has been closed - the league is in week" +
                   NumberText(result.week + 1));
}

}  // namespace qrv
