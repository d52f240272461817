// QRV: the league's main program. Started in the league folder, and
// started again by each of the side programs when they are done;
// `QRV --close-week` closes the week and `QRV --publish DIR` writes the
// league pages without a screen, for scripts.

#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>

#include "data/league_step.h"
#include "platform/file_writes.h"
#include "platform/process.h"
#include "qrv/closing.h"
#include "qrv/main_program.h"
#include "qrv/pool_screen.h"
#include "qrv/publish_pages.h"
#include "terminal/terminal_console.h"

namespace {

// The kill tests kill a close just before a chosen rename or removal of
// its files ("rename:2", "unlink:0"), through the fault seam: by
// construction, not by timing.
void SetKillSeam() {
  const char* at = std::getenv("QRV_TEST_KILL_CLOSE_AT");
  if (at == nullptr) return;
  const std::string_view text(at);
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return;
  const std::string_view kind = text.substr(0, colon);
  const int pass = std::atoi(std::string(text.substr(colon + 1)).c_str());
  if (kind != "rename" && kind != "unlink") return;
  const auto step =
      kind == "rename" ? qrv::FileFault::Step::kRename : qrv::FileFault::Step::kUnlink;
  qrv::SetFileFault(qrv::FileFault{step, 0, 0, pass, true});
}

int CloseWeekCommand() {
  SetKillSeam();
  const qrv::CloseResult result = qrv::CloseWeek(qrv::SeasonOfToday());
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
  // before anything reads the league.
  if (!qrv::TidyLeagueFolder("QRV")) return 1;
  if (argc == 2 && std::strcmp(argv[1], "--close-week") == 0) return CloseWeekCommand();
  if (argc >= 2 && std::strcmp(argv[1], "--publish") == 0) {
    std::string reason;
    const int status = qrv::PublishCommand({argv + 2, argv + argc}, reason);
    if (status != 0) std::cerr << "QRV: " << reason << "\n";
    return status;
  }
  if (argc > 1) {
    std::cerr << "usage: QRV [--close-week | --publish DIR [--with-owners]]\n";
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
    program.pickFromPool = qrv::PoolPicker();
    qrv::RunMainProgram(program);
  } catch (const std::exception& e) {
    console.reset();  // the terminal first, so the reason stays readable
    std::cerr << "QRV: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
