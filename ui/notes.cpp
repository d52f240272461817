/*
 * Lists note files, loads one into a vector of 100 lines, runs the full-screen editor on it and
 * writes it back. NotesFunction goes through ChooseNoteFile, LoadForEditing, EditNotes and
 * SaveEdited, asking for a file name before the save when the text is new; EditCommissionerNotes
 * takes the same path with one fixed file. The vector of lines is shared along the way: the editor
 * changes it in place, and SaveNoteLines cuts off the padding that LoadForEditing added. The steps
 * overwrite the session's prompt and help key, so both entry points hold a KeepScreenKeys for
 * their whole run.
 */
#include "ui/notes.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "platform/run_error.h"
#include "platform/text_file.h"
#include "platform/text_services.h"
#include "platform/window_services.h"
#include "ui/field_input.h"
#include "ui/messages.h"
#include "ui/pick_list.h"
#include "ui/screen_frame.h"
#include "ui/show_help.h"
#include "ui/textedit.h"

namespace qrv {

namespace {

constexpr const char* kCommissionerNotes = "COMMISH.NOT";
constexpr int kNoteWidth = 70;

void ShowPrompt(UiSession& session, std::string_view text) {
  PrintMessage(session, text, session.palette.promptColor);
}

// Lines read go no further than the notes text holds.
std::vector<std::string> LoadForEditing(UiSession& session, const std::string& name) {
  ShowPrompt(session, "Now loading text from notes file.");
  std::vector<std::string> lines = LoadNoteLines(ResolveFileName(name));
  // LoadNoteLines returns just the lines the file has, so the rest is filled up here: a 3-line
  // file gives 3 lines and 97 empty ones. SaveNoteLines drops that padding again.
  lines.resize(kNoteLines);
  return lines;
}

// The editor's window and colours for the notes.
ScreenContext NotesEditorContext(const UiSession& session) {
  const bool monochrome = session.monochromeFlag == "Y";
  // Works on a copy, so the session's own window settings stay as they are for the screen
  // underneath.
  ScreenContext context = session.context;
  context.windowTop = 5;
  context.windowLeft = 4;
  context.windowBottom = 23;
  context.windowRight = 76;
  context.frameStyle = 7;
  context.frameAttr = monochrome ? 7 : 188;
  context.textAttr = monochrome ? 7 : 177;
  context.titleAttr = monochrome ? 15 : 14;
  context.shadowAttr = 0;
  context.lineWidth = -kNoteWidth;
  context.screenSaved = -1;
  MouseSetState(context, false, false);
  return context;
}

// Edits the text until Esc or F10, with F1 showing help in between.
// Returns whether the user saved with F10.
bool EditNotes(UiSession& session, std::vector<std::string>& lines) {
  ScreenContext context = NotesEditorContext(session);
  // An extended key is a 0 byte followed by its scan code. The braces matter: they list the two
  // characters, while parentheses would ask for zero copies of the second one.
  const std::vector<std::string> exitKeys = {std::string(1, '\x1b'),
                                             std::string{'\0', static_cast<char>(scan::kF1)},
                                             std::string{'\0', static_cast<char>(scan::kF10)}};
  for (;;) {
    session.prompt = "Enter notes.   [Esc] to abort,  [F10] to save.";
    ShowPrompt(session, session.prompt);
    session.helpKey = "NOTES";
    ScreenBuffer& screen = session.Screen();
    // Saved afresh in each round and restored before ShowHelp, so help opens over the calling
    // screen instead of the editor. The text lives in lines and so survives the trip through help.
    const SavedRegion saved = SavedRegion::WholeScreen(screen);
    TEXTEDIT(session.console, context, "Edit Notes", lines, exitKeys);
    saved.Restore(screen);
    screen.cursorRow = 25;
    screen.cursorColumn = 1;
    screen.cursorVisible = false;
    if (context.eventScan != scan::kF1) break;
    ShowHelp(session);
  }
  return context.eventScan == scan::kF10;
}

// Asks the name of a new note file until a usable one is given; nothing
// when the user leaves with Esc.
std::optional<std::string> AskNewFileName(UiSession& session) {
  for (;;) {
    // A new request in each round: after a refused name the field starts as 8 blanks again.
    FieldRequest request;
    request.row = 25;
    request.column = 61;
    request.fieldText = std::string(8, ' ');
    request.editMask = "XYNY";
    request.prompt = "Enter name for new note file (do NOT enter an extension): ";
    request.helpKey = "NOTES OUTPUT";
    const int key = InputField(session, request);
    if (key == exit_key::kEsc) return std::nullopt;
    // Closing the field with a key other than Esc or Enter just asks again.
    if (key != exit_key::kEnter) continue;
    std::string entry = request.fieldText;
    if (entry.find_first_of("./") != std::string::npos) {
      ShowError(session, "Illegal file name - enter again.");
      continue;
    }
    // Cuts the blanks that fill up the field: "DRAFT   " becomes "DRAFT" and then "DRAFT.NOT".
    entry.erase(entry.find_last_not_of(' ') + 1);
    const std::string name = entry + ".NOT";
    if (FileExists(name) != 0) {
      ShowError(session, "File already exists - enter a different name!");
      continue;
    }
    return name;
  }
}

void SaveEdited(UiSession& session, const std::string& name, const std::vector<std::string>& lines,
                TrailingLines rule) {
  ShowPrompt(session, "Now updating notes file.");
  SaveNoteLines(ResolveFileName(name), lines, rule);
  ClearMessageLine(session);
}

// The help keys and prompt of the screen the notes were opened from.
class KeepScreenKeys {
 public:
  // Copies both texts now; the destructor puts them back on each way out, a cancel or a thrown
  // error included. Construct it before the first call that changes them.
  explicit KeepScreenKeys(UiSession& session)
      : session_(session), helpKey_(session.helpKey), prompt_(session.prompt) {}
  ~KeepScreenKeys() {
    session_.helpKey = helpKey_;
    session_.prompt = prompt_;
  }
  KeepScreenKeys(const KeepScreenKeys&) = delete;
  KeepScreenKeys& operator=(const KeepScreenKeys&) = delete;

 private:
  UiSession& session_;
  std::string helpKey_;
  std::string prompt_;
};

}  // namespace

std::vector<std::string> LoadNoteLines(const std::filesystem::path& file) {
  // A pipe would keep the open waiting for a writer, a device would never end.
  std::error_code ec;
  const auto kind = std::filesystem::status(file, ec).type();
  // When status itself fails, this test is passed over and the open below reports the error.
  if (!ec && kind != std::filesystem::file_type::regular) {
    throw RunError(error::kBadFileMode, file.string() + ": is not an ordinary file");
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) ThrowErrno(file.string());
  std::vector<std::string> lines;
  std::string line;
  bool open = false;  // a line has begun and not ended
  char c;
  while (static_cast<int>(lines.size()) < kNoteLines && in.get(c)) {
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      open = false;
      // CR LF counts as one line end. Without this, "A\r\nB" would load as "A", an empty line and
      // "B".
      if (c == '\r' && in.peek() == '\n') in.get();
      continue;
    }
    // The rest of an overlong line is passed over: a file without line
    // ends must not be read into memory whole.
    if (line.size() < TextReader::kLongestLine) line.push_back(c);
    open = true;
  }
  // Keeps a last line that has no line end: "A\r\nB" gives two lines, and so does "A\r\nB\r\n",
  // with no empty third one.
  if (open && static_cast<int>(lines.size()) < kNoteLines) lines.push_back(line);
  return lines;
}

void SaveNoteLines(const std::filesystem::path& file, const std::vector<std::string>& lines,
                   TrailingLines rule) {
  // The two rules differ on lines made of blanks. For "A", "" and "  ", DropEmpty writes all three
  // lines, while DropBlank writes just "A".
  auto kept = [rule](const std::string& line) {
    if (rule == TrailingLines::DropEmpty) return !line.empty();
    return line.find_first_not_of(' ') != std::string::npos;
  };
  // Counts back from the end only, so empty lines between kept ones stay in the file. If no line
  // is kept, n reaches 0 and the file is written empty.
  std::size_t n = std::min<std::size_t>(lines.size(), kNoteLines);
  while (n > 0 && !kept(lines[n - 1])) --n;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) ThrowErrno(file.string());
  for (std::size_t i = 0; i < n; ++i) out << lines[i] << "\r\n";
  // Closing flushes what is still buffered, so a full disk may show up only here; the stream is
  // therefore tested after the close.
  out.close();
  if (!out) ThrowErrno(file.string());
}

std::vector<std::string> NoteFileList(ProgramKind program) {
  std::vector<std::string> list;
  if (program == ProgramKind::Utilities) list.push_back(kNewNoteFileEntry);
  std::string name;
  // The first search call uses mode 1 and later ones mode 2. The limit counts the "(NEW FILE)"
  // entry as well.
  for (std::int16_t mode = 1; static_cast<int>(list.size()) < kNoteLines; mode = 2) {
    std::int16_t attributes = 0;
    int result = FindFile("*.NOT", attributes, name, mode);
    // Results from 256 up are judged by what remains after taking 256 off: 256 counts as 0 and its
    // name is listed.
    if (result >= 256) result -= 256;
    if (result != 0) break;
    list.push_back(name);
  }
  // "(NEW FILE)" is sorted among the names, so its place is not fixed; NotesFunction knows it by
  // its text, not by its position.
  if (list.size() > 1) SortStrings(list);
  return list;
}

std::optional<std::string> ChooseNoteFile(UiSession& session) {
  const std::vector<std::string> list = NoteFileList(session.program);
  if (list.empty()) return std::nullopt;
  const PickListResult picked = ShowPickList(session, PickMode::NotesFileList, list);
  if (picked.Cancelled()) return std::nullopt;
  // The selection is 1-based and the list shown has the same order as this one, so the full file
  // name is returned even where the box showed a shortened label.
  return list[static_cast<std::size_t>(
      std::clamp<int>(picked.selection, 1, static_cast<int>(list.size())) - 1)];
}

void NotesFunction(UiSession& session) {
  KeepScreenKeys keep(session);
  const std::optional<std::string> chosen = ChooseNoteFile(session);
  if (!chosen) return;
  const bool newFile = *chosen == kNewNoteFileEntry;
  std::vector<std::string> lines(kNoteLines);
  if (!newFile) lines = LoadForEditing(session, *chosen);
  if (!EditNotes(session, lines)) return;
  std::string name = *chosen;
  if (newFile) {
    // The name is asked only after F10. Esc at this question returns without writing anything.
    const std::optional<std::string> given = AskNewFileName(session);
    if (!given) return;
    name = *given;
  }
  SaveEdited(session, name, lines, TrailingLines::DropEmpty);
}

void EditCommissionerNotes(UiSession& session) {
  KeepScreenKeys keep(session);
  // LoadNoteLines throws when the file cannot be opened, so an empty one is made first.
  if (!FilePresent(kCommissionerNotes))
    SaveNoteLines(kCommissionerNotes, {}, TrailingLines::DropBlank);
  std::vector<std::string> lines = LoadForEditing(session, kCommissionerNotes);
  if (EditNotes(session, lines)) {
    SaveEdited(session, kCommissionerNotes, lines, TrailingLines::DropBlank);
  }
}

}  // namespace qrv
