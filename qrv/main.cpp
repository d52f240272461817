// QRV: the league's main program. Started in the league folder, and
// started again by each of the side programs when they are done;
// `QRV --close-week` closes the week without a screen, for scripts.

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>

#include "data/league_step.h"
#include "platform/process.h"
#include "platform/terminal_console.h"
#include "qrv/closing.h"
#include "qrv/main_program.h"

namespace {

// The kill tests stop a close after the step this names, as a kill at that
// moment would.
qrv::CloseProbe KillProbe() {
  const char* name = std::getenv("QRV_TEST_KILL_CLOSE_AFTER");
  const std::optional<qrv::CloseStep> at = qrv::CloseStepNamed(name == nullptr ? "" : name);
  if (!at) return {};
  return [step = *at](qrv::CloseStep done) {
    if (done == step) std::raise(SIGKILL);
  };
}

int CloseWeekCommand() {
  const qrv::CloseResult result = qrv::CloseWeek(qrv::SeasonOfToday(), KillProbe());
  if (result.refusal) {
    std::cerr << "QRV: " << *result.refusal << "\n";
    return 1;
  }
  for (const std::string& line : result.lines) std::cout << line << "\n";
  for (const std::string& note : result.notes) std::cout << "Note: " << note << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A step or a save cut short by a kill is finished or cleared away
  // before anything reads the league, and so is a close cut short.
  if (!qrv::TidyLeagueFolder("QRV")) return 1;
  qrv::FinishInterruptedClose();
  if (argc == 2 && std::strcmp(argv[1], "--close-week") == 0) return CloseWeekCommand();
  if (argc > 1) {
    std::cerr << "usage: QRV [--close-week]\n";
    return 2;
  }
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
    qrv::RunMainProgram(program);
  } catch (const std::exception& e) {
    console.reset();  // the terminal first, so the reason stays readable
    std::cerr << "QRV: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
