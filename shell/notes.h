#pragma once
// The commissioner's note files (*.NOT in the league folder): the list to
// choose one from, and editing one in the full-screen editor with F10 to
// save and Esc to leave every file as it was.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/open_files.h"
#include "ui/ui_session.h"

namespace qrv {

inline constexpr int kNoteLines = 100;
inline constexpr const char* kNewNoteFileEntry = "(NEW FILE)";

// The note-file list: in the utilities "(NEW FILE)" and up to 99 names, in
// the reports up to 100 names; sorted by character codes.
std::vector<std::string> NoteFileList(const ProgramTexts& texts);

// Builds the list and lets the user pick from it. Nothing when the list is
// empty (reports without note files) or the user pressed Esc.
std::optional<std::string> ChooseNoteFile(UiSession& session);

// How many lines a save writes: up to the last line that is not empty
// (utilities), or up to the last one that is not all blanks (reports).
enum class TrailingLines { DropEmpty, DropBlank };

// Reads at most 100 lines of a note file (CR LF, LF or CR line ends), each
// cut at TextReader::kLongestLine. Anything but an ordinary file is refused
// (RunError 54) without waiting on it.
std::vector<std::string> LoadNoteLines(const std::filesystem::path& file);
// Writes the lines up to the last one the rule keeps, each ended by CR LF,
// as a new file swapped in whole: a failure throws RunError and leaves the
// old file as it was.
void SaveNoteLines(const std::filesystem::path& file, const std::vector<std::string>& lines,
                   TrailingLines rule);

// A note file as the editor takes it: its first lines, as many as the
// editor shows in its 100 lines of 70 columns (a longer line takes several),
// and, when more follow, where they begin. The editor never holds part of
// the file it could not give back as it was: what does not fit stays in the
// file, byte for byte, and is written after the edited lines on a save.
struct NoteText {
  std::vector<std::string> lines;  // kNoteLines elements
  // The number of the first line the editor does not hold; 0 when it holds
  // every line that matters (empty lines, or blank ones where the rule
  // drops them, after the last line held are left out as a save drops them).
  int firstKept = 0;
  std::uint64_t keptFrom = 0;  // its byte offset in the file
  // The file as it was opened, for the kept bytes at the save: whatever
  // happens to its name meanwhile, they come from what the user opened.
  std::shared_ptr<OpenFileHandle> file;
};

// Reads a note for editing (an ordinary file only, as LoadNoteLines).
NoteText LoadNote(const std::filesystem::path& file, TrailingLines rule);
// Saves the edited lines as SaveNoteLines does, followed by the lines the
// editor did not hold, exactly as they were read.
void SaveNote(const std::filesystem::path& file, const NoteText& note, TrailingLines rule);

// F5 in the utilities, from the menu and from any field: pick a note file
// or "(NEW FILE)", edit it, save with F10 (asking a new file's name, taken
// literally: no wildcards, no name already in the folder). A save that
// fails shows the run-time error message naming the file and goes back to
// the editor with the text kept. A note longer than the editor holds is
// told before the editing ("Lines from N on do not fit in the editor and
// are kept as they are.") and its rest kept on a save.
void NotesFunction(UiSession& session);

// The reports' commissioner notes: creates "COMMISH.NOT" when missing, edits
// it and saves it with F10 (dropping trailing blank lines), a failed save
// handled as above.
void EditCommissionerNotes(UiSession& session);

}  // namespace qrv
