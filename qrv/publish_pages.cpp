/*
 * Asks for a folder and an owners choice on one row of the screen, or takes both from command-line
 * arguments, and hands them to PublishLeague, which answers with an empty text on success and the
 * reason otherwise. After a success the screen notes the folder in kPagesFolderFileName, and
 * RememberedPagesFolder reads that note back as the next default. PublishCommand neither reads nor
 * writes the note.
 */
#include "qrv/publish_pages.h"

#include "data/league_files.h"
#include "data/teamfile.h"
#include "pages/publish.h"
#include "platform/files.h"
#include "platform/numeric_text.h"
#include "platform/replace_file.h"
#include "platform/run_error.h"
#include "platform/text_file.h"
#include "qrv/league_folder.h"
#include "ui/field_dialog.h"
#include "ui/messages.h"
#include "ui/screen_frame.h"

namespace qrv {

namespace {

constexpr int kRow = 20;  // the main menu's question row
constexpr char kFolderLabel[] = "Folder for the league pages:";
constexpr FieldSpec kFolderField{
    kRow,           32, 46, "XNNN", "Type the folder the pages are written into; Esc cancels",
    "PUBLISH PAGES"};
constexpr char kOwnersLabel[] = "Put the owners' addresses and phone numbers on the pages?";
constexpr FieldSpec kOwnersField{
    kRow,           61, 1, "AYNY", "[Y] to show owners' addresses and phone numbers, else [N].",
    "PUBLISH PAGES"};

void ClearRow(MainProgram& program) { BlankCells(program.ui, kRow, 2, 78); }

// A folder published to is offered the next time; a league folder that
// cannot take the note only forgets it.
void RememberFolder(const std::string& folder) {
  try {
    ReplaceFileWith(kPagesFolderFileName, folder + "\r\n");
  } catch (const RunError&) {
  }
}

std::optional<std::string> AskFolder(MainProgram& program) {
  // Set outside the loop, so a blank answer or a key that does not accept the field asks again
  // without going back to the remembered folder.
  std::string value = RememberedPagesFolder();
  for (;;) {
    ClearRow(program);
    PrintLabel(program.ui, kRow, 3, kFolderLabel);
    const int key = AskField(program.ui, kFolderField, value);
    if (key == exit_key::kEsc) return std::nullopt;
    if (!AcceptsValue(key)) continue;
    const std::string folder = WithoutBlanksAround(value);
    if (!folder.empty()) return folder;
  }
}

}  // namespace

std::string RememberedPagesFolder() {
  try {
    if (FilePresent(kPagesFolderFileName)) {
      const std::vector<std::string> lines = ReadAllLines(kPagesFolderFileName);
      // The first line alone counts; a note that is absent, blank there or unreadable falls
      // through to the default.
      if (!lines.empty() && !WithoutBlanksAround(lines.front()).empty()) {
        return WithoutBlanksAround(lines.front());
      }
    }
  } catch (const RunError&) {
  }
  return "PAGES";
}

void PublishPagesScreen(MainProgram& program) {
  if (!FilePresent(kTeamFileName)) {
    ShowError(program.ui, kNoLeagueHere);
    return;
  }
  const std::optional<std::string> folder = AskFolder(program);
  if (!folder) {
    ClearRow(program);
    return;
  }
  ClearRow(program);
  PrintLabel(program.ui, kRow, 3, kOwnersLabel);
  const char owners = AskLetter(program.ui, kOwnersField, "YN", "N");
  ClearRow(program);
  // 0 means the question was left without a letter; taking it for N would publish after a cancel.
  if (owners == 0) return;
  const std::string problem = PublishLeague(*folder, {owners == 'Y'});
  if (problem.empty()) {
    RememberFolder(*folder);
    // The cut to 40 characters is for the message; the whole folder name was published to and
    // remembered.
    ShowInfo(program.ui, "League pages written to " + folder->substr(0, 40));
  } else {
    ShowError(program.ui, problem.substr(0, 74));
  }
}

int PublishCommand(const std::vector<std::string>& arguments, std::string& error) {
  PublishOptions options;
  std::vector<std::string> folders;
  for (const std::string& argument : arguments) {
    if (argument == "--with-owners") {
      options.withOwners = true;
    } else {
      // Whatever is not the option counts as a folder, so "--with-owner DIR" gives two folders and
      // ends in the usage text.
      folders.push_back(argument);
    }
  }
  if (folders.size() != 1) {
    error = "usage: QRV --publish DIR [--with-owners]";
    return 1;
  }
  error = PublishLeague(folders.front(), options);
  return error.empty() ? 0 : 1;
}

}  // namespace qrv
