// Any printer device name with any QRV_LPT1..3 bindings (the input's first
// line is the name, the next three the bindings of LPT1 to LPT3; a line
// that is not there is a variable that is not set). Where the name leads
// agrees with a plain reading of the rules written here; the environment
// is asked only about the one DOS name meant, once; no target that names
// a file holds a NUL byte (the system would open the name before it). The
// league's own names are refused wherever the file name leads to one,
// whatever folder, letter case or blanks around it, and the refusal of a
// file the device leads to is that of the name it was given.

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/league_files.h"
#include "data/teamfile.h"
#include "data/week_file.h"
#include "fuzz/fuzz_support.h"
#include "platform/ascii_case.h"
#include "platform/run_error.h"
#include "platform/trimmed.h"
#include "printing/printer_target.h"

using namespace qrv;

namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

const PrinterTarget kRefused{PrinterKind::kNull, "", error::kBadFileName};

// "LPT1".."LPT3" for PRN and the LPT names (one colon after them allowed),
// else "".
std::string DosName(std::string_view name) {
  std::string upper = AsciiUpper(name);
  if (upper.ends_with(':')) upper.pop_back();
  if (upper == "PRN") return "LPT1";
  if (upper == "LPT1" || upper == "LPT2" || upper == "LPT3") return upper;
  return "";
}

PrinterTarget FromBinding(const std::string& binding) {
  if (binding.empty()) return {PrinterKind::kCups, "", 0};
  if (binding == "null") return {PrinterKind::kNull, "", 0};
  if (binding.find('\0') != std::string::npos) return kRefused;
  const std::array<std::pair<std::string_view, PrinterKind>, 5> kinds{{
      {"cups:", PrinterKind::kCups},
      {"cups-pdf:", PrinterKind::kCupsPdf},
      {"dev:", PrinterKind::kDevice},
      {"file:", PrinterKind::kFile},
      {"pdf:", PrinterKind::kPdfFile},
  }};
  for (const auto& [prefix, kind] : kinds) {
    if (!binding.starts_with(prefix)) continue;
    std::string path = binding.substr(prefix.size());
    const bool cups = kind == PrinterKind::kCups || kind == PrinterKind::kCupsPdf;
    if (path.empty() && !cups) return kRefused;
    return {kind, std::move(path), 0};
  }
  return kRefused;
}

PrinterTarget Expected(std::string_view deviceName,
                       const std::array<std::optional<std::string>, 3>& bindings) {
  const std::string_view name = Trimmed(deviceName);
  const std::string dos = DosName(name);
  if (!dos.empty()) {
    const std::optional<std::string>& binding = bindings[static_cast<std::size_t>(dos[3] - '1')];
    return binding ? FromBinding(*binding) : PrinterTarget{PrinterKind::kCups, "", 0};
  }
  const bool leaves = name.empty() ||
                      name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos ||
                      name.find("..") != std::string_view::npos;
  if (leaves) return kRefused;
  return {PrinterKind::kFile, std::string(name), 0};
}

bool NamesFile(const PrinterTarget& target) {
  return target.errorNumber == 0 &&
         (target.kind == PrinterKind::kFile || target.kind == PrinterKind::kPdfFile ||
          target.kind == PrinterKind::kDevice);
}

std::string_view LastPart(std::string_view path) { return path.substr(path.find_last_of('/') + 1); }

// The refusal looks at the last part of the name only, without regard to
// letter case or the blanks around it.
void CheckRefusalOf(std::string_view path) {
  const std::string_view role = LeagueOwnNameRole(path);
  const std::string_view base = LastPart(path);
  QRV_CHECK(LeagueOwnNameRole(base) == role);
  QRV_CHECK(LeagueOwnNameRole(AsciiUpper(base)) == role);
  QRV_CHECK(LeagueOwnNameRole(Lower(base)) == role);
  QRV_CHECK(LeagueOwnNameRole("LEAGUE/ \t" + std::string(base) + " ") == role);
  QRV_CHECK(LeagueOwnNameRole(Trimmed(base)) == role);
}

// Each of the league's own names, in any case, in any folder (one the
// system can name), behind a binding or as the name itself, is refused.
void CheckOwnNamesRefused(std::string folder) {
  std::erase(folder, '\0');
  static const std::vector<std::string> kOwn = {
      kTeamFileName, kTeamBackupName, kWeekFileName,      "QRV",         "QRVRPT",
      "QRVSTATS",    "COMMISH.NOT",   kReportScratchName, "league.not ", kPoolPathFileName};
  for (const std::string& own : kOwn) {
    QRV_CHECK(IsLeagueOwnName(own));
    CheckRefusalOf(own);
    const std::string path = folder + "/" + Lower(own);
    const auto bound = [&](const std::string&) -> std::optional<std::string> {
      return "file:" + path;
    };
    const PrinterTarget target = ResolvePrinterTarget("LPT2", bound);
    QRV_CHECK(NamesFile(target) && IsLeagueOwnName(target.path));
    const PrinterTarget named = ResolvePrinterTarget(" " + Lower(own) + "\t", bound);
    QRV_CHECK(NamesFile(named) && IsLeagueOwnName(named.path));
  }
}

std::vector<std::string> InputLines(std::string_view text) {
  std::vector<std::string> lines;
  while (lines.size() < 4) {
    const std::size_t lf = text.find('\n');
    lines.emplace_back(text.substr(0, lf));
    if (lf == std::string_view::npos) break;
    text.remove_prefix(lf + 1);
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::InPrivateFolder here;
  const std::vector<std::string> lines = InputLines(fuzz::AsText(data, size));
  const std::string& deviceName = lines[0];
  std::array<std::optional<std::string>, 3> bindings;
  for (std::size_t n = 1; n < lines.size(); ++n) bindings[n - 1] = lines[n];

  std::vector<std::string> asked;
  const auto environment = [&](const std::string& variable) -> std::optional<std::string> {
    asked.push_back(variable);
    QRV_CHECK(variable == "QRV_LPT1" || variable == "QRV_LPT2" || variable == "QRV_LPT3");
    return bindings[static_cast<std::size_t>(variable.back() - '1')];
  };
  const PrinterTarget target = ResolvePrinterTarget(deviceName, environment);
  const std::string dos = DosName(Trimmed(deviceName));
  QRV_CHECK(asked ==
            (dos.empty() ? std::vector<std::string>{} : std::vector<std::string>{"QRV_" + dos}));
  QRV_CHECK(target == Expected(deviceName, bindings));
  if (target.errorNumber != 0) QRV_CHECK(target.kind == PrinterKind::kNull && target.path.empty());
  if (NamesFile(target)) {
    QRV_CHECK(target.path.find('\0') == std::string::npos);
    CheckRefusalOf(target.path);
    if (dos.empty()) QRV_CHECK(IsLeagueOwnName(target.path) == IsLeagueOwnName(deviceName));
  }
  CheckRefusalOf(deviceName);
  CheckOwnNamesRefused(std::string(LastPart(deviceName)));
  fuzz::CheckNoFileLeftOpen();
  return 0;
}
