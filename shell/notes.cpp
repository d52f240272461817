#include "shell/notes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "platform/error_label.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/open_files.h"
#include "platform/replace_file.h"
#include "platform/run_error.h"
#include "platform/text_file.h"
#include "platform/text_services.h"
#include "platform/window_services.h"
#include "ui/field_input.h"
#include "ui/messages.h"
#include "ui/pick_list_modes.h"
#include "ui/runtime_error_handler.h"
#include "ui/screen_frame.h"
#include "ui/show_help.h"
#include "ui/text_editor_model.h"
#include "ui/text_editor_screen.h"

namespace qrv {

namespace {

constexpr const char* kCommissionerNotes = "COMMISH.NOT";
constexpr int kNoteWidth = 70;

void ShowPrompt(UiSession& session, std::string_view text) {
  PrintMessage(session, text, session.palette.promptColor);
}

// The note as far as the editor holds it; the user is told when more of
// the file stays as it is.
NoteText LoadForEditing(UiSession& session, const std::string& name, TrailingLines rule) {
  ShowPrompt(session, "Now loading text from notes file.");
  NoteText note;
  {
    ErrorLabelScope label(name);
    note = LoadNote(ResolveFileName(name), rule);
  }
  if (note.firstKept != 0) {
    ShowInfo(session, "Lines from " + std::to_string(note.firstKept) +
                          " on do not fit in the editor and are kept as they are");
  }
  return note;
}

// The editor's window and colours for the notes.
ScreenContext NotesEditorContext(const UiSession& session) {
  const bool monochrome = session.monochromeFlag == "Y";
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
  const std::vector<std::string> exitKeys = {EscKey().Text(), FunctionKey(1).Text(),
                                             FunctionKey(10).Text()};
  EditPlace place;
  for (;;) {
    session.prompt = "Enter notes.   [Esc] to abort,  [F10] to save.";
    ShowPrompt(session, session.prompt);
    session.helpKey = "NOTES";
    ScreenBuffer& screen = session.Screen();
    const SavedRegion saved = SavedRegion::WholeScreen(screen);
    TEXTEDIT(session.console, context, "Edit Notes", lines, exitKeys, &place);
    saved.Restore(screen);
    screen.cursorRow = 25;
    screen.cursorColumn = 1;
    screen.cursorVisible = false;
    if (context.eventScan != scan::kF1) break;
    ShowHelp(session);
  }
  return context.eventScan == scan::kF10;
}

// A new note's name is taken literally: wildcards, a path or an extension,
// and what DOS never allows in a name, are refused rather than searched
// for or created.
bool IsLiteralNoteName(std::string_view entry) {
  constexpr std::string_view kRefused = " \"*+,./:;<=>?[\\]|";
  if (entry.empty()) return false;
  return std::none_of(entry.begin(), entry.end(), [&](char c) {
    return static_cast<unsigned char>(c) < 32 || c == 127 ||
           kRefused.find(c) != std::string_view::npos;
  });
}

// Whether anything holds the name, in any letter case: a link (even one
// pointing nowhere), a pipe or a folder counts, so a new note never
// replaces one.
bool NameTaken(const std::string& name) {
  struct stat st {};
  return ::lstat(ResolveFileName(name).c_str(), &st) == 0;
}

// Asks the name of a new note file until a usable one is given; nothing
// when the user leaves with Esc.
std::optional<std::string> AskNewFileName(UiSession& session) {
  for (;;) {
    FieldRequest request;
    request.row = 25;
    request.column = 61;
    request.fieldText = std::string(8, ' ');
    request.editMask = "XYNY";
    request.prompt = "Enter name for new note file (do NOT enter an extension): ";
    request.helpKey = "NOTES OUTPUT";
    const int key = InputField(session, request);
    if (key == exit_key::kEsc) return std::nullopt;
    if (key != exit_key::kEnter) continue;
    std::string entry = request.fieldText;
    entry.erase(entry.find_last_not_of(' ') + 1);
    if (!IsLiteralNoteName(entry)) {
      ShowError(session, "Illegal file name - enter again.");
      continue;
    }
    const std::string name = entry + ".NOT";
    if (NameTaken(name)) {
      ShowError(session, "File already exists - enter a different name!");
      continue;
    }
    return name;
  }
}

// Saves the text; a failure is told as the run-time error it is, and the
// text stays with the user (the file as it was) to save again or leave.
bool SaveEdited(UiSession& session, const std::string& name, const NoteText& note,
                TrailingLines rule) {
  ShowPrompt(session, "Now updating notes file.");
  const std::string labelBefore = ErrorLabel();
  try {
    ErrorLabelScope label(name);
    SaveNote(ResolveFileName(name), note, rule);
  } catch (const RunError& failure) {
    const std::string label = ErrorLabel();
    SetErrorLabel(labelBefore);
    RuntimeErrorHandler(session, failure.number(), label);
    return false;
  }
  ClearMessageLine(session);
  return true;
}

// Edits until the text is saved with F10 or left with Esc. A new file's
// name is asked after the first F10; Esc there leaves it unsaved.
void EditUntilSaved(UiSession& session, NoteText& note, std::optional<std::string> name,
                    TrailingLines rule) {
  for (;;) {
    if (!EditNotes(session, note.lines)) return;
    if (!name) name = AskNewFileName(session);
    if (!name || SaveEdited(session, *name, note, rule)) return;
  }
}

// The help keys and prompt of the screen the notes were opened from.
class KeepScreenKeys {
 public:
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

namespace {

// Splits the file into lines as a note is read (CR LF, LF or CR ends a
// line), each line's text kept up to `longest` bytes and the rest of it
// passed over, so a file without line ends is never read into memory whole.
// `take(line, start, cut)` gets each line, the offset it starts at and
// whether it is longer (then as soon as that is known, so the reading can
// stop there); it returns false to stop the reading.
template <typename Take>
void ReadNoteLines(const OpenFileHandle& handle, const std::string& name, std::size_t longest,
                   Take take) {
  std::string line;
  std::uint64_t start = 0, offset = 0;
  bool open = false;     // a line has begun and not ended
  bool afterCr = false;  // the last byte ended a line with CR
  bool cut = false;      // the line is longer and was taken already
  std::vector<char> chunk(64 * 1024);
  for (;;) {
    const ssize_t got = ::read(handle.fd(), chunk.data(), chunk.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ThrowErrno(name);
    if (got == 0) break;
    for (ssize_t i = 0; i < got; ++i, ++offset) {
      const char c = chunk[static_cast<std::size_t>(i)];
      const bool lfOfCrLf = afterCr && c == '\n';
      afterCr = c == '\r';
      if (lfOfCrLf) {
        start = offset + 1;
        continue;
      }
      if (c == '\r' || c == '\n') {
        if (!cut && !take(line, start, false)) return;
        line.clear();
        start = offset + 1;
        open = cut = false;
        continue;
      }
      open = true;
      if (line.size() < longest) {
        line.push_back(c);
      } else if (!cut) {
        cut = true;
        if (!take(line, start, true)) return;
      }
    }
  }
  if (open && !cut) take(line, start, false);
}

bool KeptByRule(const std::string& line, TrailingLines rule) {
  if (rule == TrailingLines::DropEmpty) return !line.empty();
  return line.find_first_not_of(' ') != std::string::npos;
}

// The lines of a save, each with CR LF, up to the last the rule keeps.
std::string NoteBytes(const std::vector<std::string>& lines, TrailingLines rule) {
  std::size_t n = std::min<std::size_t>(lines.size(), kNoteLines);
  while (n > 0 && !KeptByRule(lines[n - 1], rule)) --n;
  std::string bytes;
  for (std::size_t i = 0; i < n; ++i) bytes += lines[i] + "\r\n";
  return bytes;
}

// Whether nothing but lines the rule drops follows `from`: then the file
// ends where the editor's lines do, as far as a save is concerned. Only a
// short stretch is looked at; more than that is kept whatever it holds.
bool OnlyDroppedLinesFrom(const OpenFileHandle& handle, std::uint64_t from, TrailingLines rule) {
  std::string rest(4096, '\0');
  const ssize_t got = ::pread(handle.fd(), rest.data(), rest.size(), static_cast<off_t>(from));
  if (got < 0 || static_cast<std::size_t>(got) == rest.size()) return false;
  rest.resize(static_cast<std::size_t>(got));
  const char* dropped = rule == TrailingLines::DropEmpty ? "\r\n" : "\r\n ";
  return rest.find_first_not_of(dropped) == std::string::npos;
}

}  // namespace

std::vector<std::string> LoadNoteLines(const std::filesystem::path& file) {
  const auto handle = OpenOrdinaryFileForReading(file.string());
  std::vector<std::string> lines;
  ReadNoteLines(*handle, file.string(), TextReader::kLongestLine,
                [&](const std::string& line, std::uint64_t, bool) {
                  lines.push_back(line);
                  return static_cast<int>(lines.size()) < kNoteLines;
                });
  handle->Close();
  return lines;
}

void SaveNoteLines(const std::filesystem::path& file, const std::vector<std::string>& lines,
                   TrailingLines rule) {
  ReplaceFileWith(file.string(), NoteBytes(lines, rule));
}

NoteText LoadNote(const std::filesystem::path& file, TrailingLines rule) {
  NoteText note;
  note.file = OpenOrdinaryFileForReading(file.string());
  std::vector<std::uint64_t> starts;
  int shown = 0;
  bool more = false;
  // A line longer than this takes more than all of the editor's lines.
  constexpr std::size_t kLongestShown = static_cast<std::size_t>(kNoteLines) * kNoteWidth;
  ReadNoteLines(*note.file, file.string(), kLongestShown,
                [&](const std::string& line, std::uint64_t start, bool cut) {
                  const int count =
                      cut ? kNoteLines + 1 : ShownLineCount(line, -kNoteWidth, kNoteLines - shown);
                  if (shown + count > kNoteLines) {
                    more = true;
                    note.keptFrom = start;
                    return false;
                  }
                  shown += count;
                  note.lines.push_back(line);
                  starts.push_back(start);
                  return true;
                });
  if (more && !OnlyDroppedLinesFrom(*note.file, note.keptFrom, rule)) {
    // Lines a save would drop at the end of the text are not at its end
    // when more follows: they stay with the rest.
    while (!note.lines.empty() && !KeptByRule(note.lines.back(), rule)) {
      note.keptFrom = starts.back();
      note.lines.pop_back();
      starts.pop_back();
    }
    note.firstKept = static_cast<int>(note.lines.size()) + 1;
  } else {
    note.file->Close();
    note.file.reset();
    note.keptFrom = 0;
  }
  note.lines.resize(kNoteLines);
  return note;
}

void SaveNote(const std::filesystem::path& file, const NoteText& note, TrailingLines rule) {
  if (note.firstKept == 0 || !note.file) {
    SaveNoteLines(file, note.lines, rule);
    return;
  }
  FileReplacement replacement(file.string());
  replacement.Write(NoteBytes(note.lines, rule));
  std::vector<char> chunk(64 * 1024);
  for (std::uint64_t at = note.keptFrom;;) {
    const ssize_t got =
        ::pread(note.file->fd(), chunk.data(), chunk.size(), static_cast<off_t>(at));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ThrowErrno(file.string());
    if (got == 0) break;
    replacement.Write(std::string_view(chunk.data(), static_cast<std::size_t>(got)));
    at += static_cast<std::uint64_t>(got);
  }
  replacement.Commit();
}

std::vector<std::string> NoteFileList(const ProgramTexts& texts) {
  std::vector<std::string> list;
  if (texts.newNoteFile) list.push_back(kNewNoteFileEntry);
  std::string name;
  for (std::int16_t mode = 1; static_cast<int>(list.size()) < kNoteLines; mode = 2) {
    std::int16_t attributes = 0;
    int result = FindFile("*.NOT", attributes, name, mode);
    if (result >= 256) result -= 256;
    if (result != 0) break;
    list.push_back(name);
  }
  if (list.size() > 1) SortStrings(list);
  return list;
}

std::optional<std::string> ChooseNoteFile(UiSession& session) {
  const std::vector<std::string> list = NoteFileList(session.texts);
  if (list.empty()) return std::nullopt;
  const PickListResult picked = ShowPickList(session, PickMode::NotesFileList, list);
  if (picked.Cancelled()) return std::nullopt;
  return list[static_cast<std::size_t>(
      std::clamp<int>(picked.selection, 1, static_cast<int>(list.size())) - 1)];
}

void NotesFunction(UiSession& session) {
  KeepScreenKeys keep(session);
  const std::optional<std::string> chosen = ChooseNoteFile(session);
  if (!chosen) return;
  const bool newFile = *chosen == kNewNoteFileEntry;
  NoteText note;
  note.lines.resize(kNoteLines);
  if (!newFile) note = LoadForEditing(session, *chosen, TrailingLines::DropEmpty);
  EditUntilSaved(session, note, newFile ? std::nullopt : chosen, TrailingLines::DropEmpty);
}

void EditCommissionerNotes(UiSession& session) {
  KeepScreenKeys keep(session);
  if (!FilePresent(kCommissionerNotes)) {
    ErrorLabelScope label(kCommissionerNotes);
    SaveNoteLines(kCommissionerNotes, {}, TrailingLines::DropBlank);
  }
  NoteText note = LoadForEditing(session, kCommissionerNotes, TrailingLines::DropBlank);
  EditUntilSaved(session, note, kCommissionerNotes, TrailingLines::DropBlank);
}

}  // namespace qrv
