/*
 * Turns a printer name into a target kind, a path and an error number. A DOS name is normalized
 * first and looked up in the environment, where the binding's prefix picks the kind; any other
 * name goes through the folder check and becomes a file. A refusal is an ordinary return value
 * with errorNumber set, so callers must test that before using the kind.
 */
#include "printing/printer_target.h"

#include <array>

#include "platform/ascii_case.h"
#include "platform/files.h"
#include "platform/run_error.h"
#include "platform/trimmed.h"

namespace qrv {

namespace {

// LPT1, LPT2 or LPT3 for a DOS printer name (PRN is LPT1), else "".
std::string DosPrinterName(std::string_view name) {
  // One colon at most is dropped: "lpt1:" matches LPT1, while "lpt1::" does not and is then taken
  // as a file name.
  if (!name.empty() && name.back() == ':') name.remove_suffix(1);
  std::string upper;
  for (char c : name) upper += AsciiUpper(c);
  if (upper == "PRN") return "LPT1";
  if (upper == "LPT1" || upper == "LPT2" || upper == "LPT3") return upper;
  return "";
}

// A NUL byte would end the name the system opens before the name that was
// checked.
bool StaysInFolder(std::string_view name) {
  // The explicit length 3 keeps the NUL in the searched set; built from the bare literal, the view
  // would end before it.
  return !name.empty() &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

PrinterTarget Refused() { return {PrinterKind::kNull, "", error::kBadFileName}; }

PrinterTarget TargetFromBinding(std::string_view binding) {
  struct Prefix {
    std::string_view text;
    PrinterKind kind;
    bool needsPath;
  };
  static constexpr std::array<Prefix, 5> kPrefixes{{
      {"cups:", PrinterKind::kCups, false},
      {"cups-pdf:", PrinterKind::kCupsPdf, false},
      {"dev:", PrinterKind::kDevice, true},
      {"file:", PrinterKind::kFile, true},
      {"pdf:", PrinterKind::kPdfFile, true},
  }};
  if (binding == "null") return {PrinterKind::kNull, "", 0};
  if (binding.find('\0') != std::string_view::npos) return Refused();
  for (const Prefix& prefix : kPrefixes) {
    // The colon is part of the prefix, so "cups-pdf:X" cannot match "cups:" and the order of the
    // table does not matter.
    if (!binding.starts_with(prefix.text)) continue;
    const std::string_view path = binding.substr(prefix.text.size());
    if (prefix.needsPath && path.empty()) return Refused();
    return {prefix.kind, std::string(path), 0};
  }
  return Refused();
}

}  // namespace

std::optional<std::string> FileInLeagueFolder(std::string_view name) {
  const std::string_view trimmed = Trimmed(name);
  if (!StaysInFolder(trimmed)) return std::nullopt;
  return ResolveFileName(trimmed);
}

PrinterTarget ResolvePrinterTarget(std::string_view deviceName,
                                   const EnvironmentLookup& environment) {
  const std::string dosName = DosPrinterName(Trimmed(deviceName));
  if (!dosName.empty()) {
    const std::optional<std::string> binding = environment("QRV_" + dosName);
    // An unset variable and an empty one both mean the default CUPS destination; neither is
    // refused.
    if (!binding || binding->empty()) return {PrinterKind::kCups, "", 0};
    return TargetFromBinding(*binding);
  }
  const std::optional<std::string> file = FileInLeagueFolder(deviceName);
  if (!file) return Refused();
  return {PrinterKind::kFile, *file, 0};
}

}  // namespace qrv
