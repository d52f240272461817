/*
 * Runs the reports program from its start to Esc on the menu: it takes the hand-off, opens the
 * team file, loads the settings, runs the report the hand-off names and then loops over the menu.
 * Each report returns here when it ends, and the loop draws the menu screen again before the next
 * choice. The item number is kept in the hand-off, which both the first run and the loop read.
 */
#include "reports/reports_menu.h"

#include <string>
#include <vector>

#include "platform/keys.h"
#include "reports/report_frame.h"
#include "reports/report_program.h"
#include "shell/lifecycle.h"
#include "ui/pick_list_modes.h"
#include "ui/screen_frame.h"
#include "ui/ui_modules.h"

namespace qrv {

namespace {

std::vector<std::string> MenuItems() {
  std::vector<std::string> items;
  for (int item = 1; item <= kReportItems; ++item) {
    items.emplace_back(InfoOfMenuItem(item)->menuText);
  }
  return items;
}

}  // namespace

void ShowReportsMenuScreen(ReportProgram& program) {
  UiSession& ui = program.ui;
  DrawScreenFrame(ui);
  WriteTitle(ui, "Quorvin Reports");
  const std::string& banner = program.handOff.bannerText;
  // Centres the banner: 20 characters give (78 - 20) / 2 + 5, column 34.
  ShowValue(ui, 21, (78 - static_cast<int>(banner.size())) / 2 + 5, banner);
  WriteKeyLine(ui, "         F1=Help                                  Esc=Return to Main Menu    ");
}

void RunReport(ReportProgram& program, int menuItem) {
  const ReportInfo* info = InfoOfMenuItem(menuItem);
  if (info == nullptr) return;
  LoadLeagueSettings(program);
  info->run(program);
}

void RunReportsMenu(ReportProgram& program) {
  static const std::vector<std::string> items = MenuItems();
  for (;;) {
    ShowReportsMenuScreen(program);
    const PickListResult choice =
        ShowPickList(program.ui, PickMode::ReportsMenu, items, program.handOff.menuItem);
    if (choice.Cancelled()) return;
    // A key other than Enter that does not cancel redraws the menu and asks again, with the stored
    // item unchanged.
    if (choice.asciiKey != ascii::kEnter) continue;
    program.handOff.menuItem = static_cast<std::int16_t>(choice.selection);
    RunReport(program, choice.selection);
  }
}

void RunReportsProgram(ReportProgram& program) {
  if (!TakeHandOff(program)) return;
  program.teamFile = OpenTeamFile();
  LoadLeagueSettings(program);
  RunReport(program, program.handOff.menuItem);
  RunReportsMenu(program);
}

}  // namespace qrv
