// QRV: the league's main program, as far as the utilities, the reports and
// the import need it. Started in the league folder, and started again by
// each of them when they are done.

#include <cstdlib>
#include <exception>
#include <iostream>

#include "data/league_step.h"
#include "platform/process.h"
#include "platform/terminal_console.h"
#include "qrv/main_program.h"
#include "qrv/pool_screen.h"

int main() {
  // A step or a save cut short by a kill is finished or cleared away
  // before anything reads the league.
  if (!qrv::TidyLeagueFolder("QRV")) return 1;
  std::string error;
  std::unique_ptr<qrv::Console> console = qrv::OpenTerminalConsole(error);
  if (!console) {
    std::cerr << "QRV: " << error << "\n";
    return 1;
  }
  try {
    qrv::MainProgram program(*console);
    program.monochrome = qrv::MonochromeFlag(console->HasColors(), std::getenv("NO_COLOR"));
    program.besideDir = qrv::RunningProgramDirectory();
    program.exec = [](const std::string& path, const std::string& name) {
      return qrv::ExecProgram(path, {name});
    };
    program.pickFromPool = qrv::PoolPicker();
    qrv::RunMainProgram(program);
  } catch (const std::exception& e) {
    console.reset();  // the terminal first, so the reason stays readable
    std::cerr << "QRV: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
