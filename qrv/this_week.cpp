#include "qrv/this_week.h"

#include <string_view>
#include <vector>

#include "nflverse/release_files.h"
#include "platform/ascii_case.h"
#include "platform/files.h"
#include "platform/process.h"
#include "qrv/launch.h"
#include "qrv/main_program.h"
#include "ui/messages.h"
#include "ui/screen_frame.h"

namespace qrv {

namespace {

constexpr char kConverter[] = "QRVSTATS";
constexpr std::string_view kTheirs = "QRVSTATS: ";

// The lines QRVSTATS wrote, without its name before each.
std::vector<std::string> MessagesOf(const std::string& output) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < output.size();) {
    std::size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    std::string line = output.substr(start, end - start);
    if (line.starts_with(kTheirs)) line.erase(0, kTheirs.size());
    if (!line.empty()) lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// "wrote ./WEEK5.TXT: 19 player lines ..." gives ./WEEK5.TXT.
std::string WrittenFile(const std::vector<std::string>& messages) {
  constexpr std::string_view kWrote = "wrote ";
  for (const std::string& line : messages) {
    const std::size_t colon = line.find(": ");
    if (line.starts_with(kWrote) && colon != std::string::npos)
      return line.substr(kWrote.size(), colon - kWrote.size());
  }
  return {};
}

// Each address in the text shortened to the file it names: the cause after
// it is what the commissioner needs, and a whole address would push it off
// the message line.
std::string WithAddressesShortened(std::string text) {
  for (std::size_t at = text.find("://"); at != std::string::npos; at = text.find("://", at)) {
    std::size_t start = text.rfind(' ', at);
    start = start == std::string::npos ? 0 : start + 1;
    std::size_t end = text.find_first_of(" \t", at);
    if (end == std::string::npos) end = text.size();
    if (end > start && text[end - 1] == ':') --end;  // "cannot fetch URL: cause"
    const std::size_t slash = text.rfind('/', end - 1);
    const std::size_t name = slash != std::string::npos && slash + 1 < end ? slash + 1 : start;
    text.erase(start, name - start);
    at = start + (end - name);
  }
  return text;
}

// The reason as the message line shows it: with "No statistics: " before it
// where both fit beside "   [ENTER]".
std::string NoStatisticsMessage(std::string why) {
  constexpr std::size_t kRoom = 70;
  why = WithAddressesShortened(std::move(why));
  const std::string message = "No statistics: " + why;
  if (message.size() <= kRoom) return message;
  if (!why.empty()) why[0] = AsciiUpper(why[0]);
  return why.substr(0, kRoom);
}

}  // namespace

std::string GetThisWeeksStatistics(MainProgram& program) {
  const std::vector<std::string> places =
      FindSideProgram(kConverter, CurrentDirectory(), program.besideDir);
  if (places.empty()) {
    ShowError(program.ui, "QRVSTATS was not found in the league folder or beside QRV");
    return {};
  }
  const int season = stats::CurrentNflSeason();
  PrintMessage(program.ui, "Getting this week's statistics - please wait...",
               program.ui.palette.labelColor);
  program.ui.console.Sleep(0);  // shows the screen before the wait
  const ProgramRun run = RunProgram(
      places.front(), {kConverter, "--fetch", "--season", std::to_string(season), "--league", "."});
  ClearMessageLine(program.ui);
  const std::vector<std::string> messages = MessagesOf(run.output);
  const std::string written = run.status == 0 ? WrittenFile(messages) : std::string();
  if (written.empty()) {
    std::string why =
        messages.empty() ? "it ended with status " + std::to_string(run.status) : messages.back();
    constexpr std::string_view kNothing = "; nothing was written";
    if (why.ends_with(kNothing)) why.resize(why.size() - kNothing.size());
    ShowError(program.ui, NoStatisticsMessage(why));
  }
  return written;
}

}  // namespace qrv
