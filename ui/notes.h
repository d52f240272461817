#pragma once
// The commissioner's note files (*.NOT in the league folder): the list to
// choose one from, and editing one in the full-screen editor with F10 to
// save and Esc to leave every file as it was.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ui/ui_session.h"

namespace qrv {

inline constexpr int kNoteLines = 100;
inline constexpr const char* kNewNoteFileEntry = "(NEW FILE)";

// The note-file list: in the utilities "(NEW FILE)" and up to 99 names, in
// the reports up to 100 names; sorted by character codes.
std::vector<std::string> NoteFileList(ProgramKind program);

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

// F5 in the utilities, from the menu and from any field: pick a note file
// or "(NEW FILE)", edit it, save with F10 (asking a new file's name, taken
// literally: no wildcards, no name already in the folder). A save that
// fails shows the run-time error message naming the file and goes back to
// the editor with the text kept.
void NotesFunction(UiSession& session);

// The reports' commissioner notes: creates "COMMISH.NOT" when missing, edits
// it and saves it with F10 (dropping trailing blank lines), a failed save
// handled as above.
void EditCommissionerNotes(UiSession& session);

}  // namespace qrv
