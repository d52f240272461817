#include "shell/return_to_main.h"

#include "platform/open_files.h"
#include "platform/process.h"
#include "platform/run_error.h"

namespace qrv {

int ReturnToMain(const HandOff& handOff, Console* console) {
  return ReturnToMain(handOff, console, MainProgramPlaces());
}

int ReturnToMain(const HandOff& handOff, Console* console, const std::vector<std::string>& places) {
  static int calls = 0;
  const bool firstCall = ++calls == 1;
  CloseAllFiles();
  try {
    WriteHandOff(handOff);
  } catch (const RunError&) {
    // The handler reports it and comes back here; QRV then starts without
    // the file rather than the program never ending.
    if (firstCall) throw;
  }
  CloseAllFiles();

  return StartMainProgram(places, console);
}

}  // namespace qrv
