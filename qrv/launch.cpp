/*
 * Prepares the start of a side program and words the note for its return. A fixed table ties each
 * program's number to its file name, last menu item and wording; MakeHandOff puts that number into
 * the hand-off, and ReturnNote looks it up again through InfoOfTag. FindSideProgram separately
 * turns a file name into the paths worth trying. Nothing here writes the hand-off or starts a
 * program; both are left to the caller.
 */
#include "qrv/launch.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"

namespace qrv {

namespace {

// The import's last item of 0 keeps ReturnNote from naming an item for it, since no number is both
// at least 1 and at most 0.
constexpr SideProgramInfo kPrograms[] = {
    {SideProgram::Utilities, "QRVUTL", 9, "Utilities"},
    {SideProgram::Reports, "QRVRPT", 10, "Reports"},
    {SideProgram::Import, "QRVIMPRT", 0, "the statistics import"},
};

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

std::string InFolder(std::string_view dir, std::string_view name) {
  std::string path(dir);
  if (!path.empty() && path.back() != '/') path += '/';
  return path + std::string(name);
}

}  // namespace

const SideProgramInfo& InfoOf(SideProgram which) {
  for (const auto& info : kPrograms) {
    if (info.which == which) return info;
  }
  // Reached only by a value outside the table: a reference has to be returned, so the first row
  // serves.
  return kPrograms[0];
}

const SideProgramInfo* InfoOfTag(int tag) {
  for (const auto& info : kPrograms) {
    if (static_cast<int>(info.which) == tag) return &info;
  }
  return nullptr;
}

std::string MonochromeFlag(bool displayHasColours, const char* noColorVariable) {
  const bool noColour = noColorVariable != nullptr && noColorVariable[0] != '\0';
  return (!displayHasColours || noColour) ? "Y" : "N";
}

std::string HandOffText(std::string_view text) {
  std::string clean(text);
  for (char& c : clean) {
    if (c == ',' || c == '\r' || c == '\n' || c == '\0') c = ' ';
  }
  // For a text of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
  // text is erased.
  clean.erase(clean.find_last_not_of(' ') + 1);
  return clean;
}

HandOff MakeHandOff(SideProgram which, int menuItem, std::string_view monochrome,
                    std::string_view banner) {
  HandOff handOff;
  handOff.mainValue1 = static_cast<std::int16_t>(which);
  handOff.screenSegment = kColourScreenSegment;
  handOff.menuItem = static_cast<std::int16_t>(menuItem);
  handOff.monochrome = std::string(monochrome);
  handOff.bannerText = HandOffText(banner);
  handOff.setupStamp = kSetupStamp;
  return handOff;
}

std::vector<std::string> FindSideProgram(std::string_view name, std::string_view leagueDir,
                                         std::string_view besideDir) {
  std::vector<std::string> places;
  for (std::string_view dir : {leagueDir, besideDir}) {
    if (dir.empty()) continue;
    const std::string path = ResolveFileName(InFolder(dir, name));
    // Comparing with the front is enough, as at most one path is stored when the second folder is
    // looked at.
    const bool seen = !places.empty() && places.front() == path;
    if (!seen && IsExecutableFile(path)) places.push_back(path);
  }
  return places;
}

std::string ReturnNote(const HandOff& handOff) {
  const SideProgramInfo* info = InfoOfTag(handOff.mainValue1);
  if (!info) return "Back from an unknown program";
  std::string note = std::string("Back from ") + info->work + " (" + info->name + ")";
  // The program's menu opens on that item next time.
  if (handOff.menuItem >= 1 && handOff.menuItem <= info->lastItem) {
    note += " - item " + std::to_string(handOff.menuItem) + " of its menu was the last used";
  }
  return note;
}

}  // namespace qrv
