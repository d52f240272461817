#include "ui/notes.h"

#include <algorithm>
#include <fstream>

namespace qrv {

std::vector<std::string> LoadNoteLines(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  char c;
  bool pending = false;
  while (static_cast<int>(lines.size()) < kNoteLines && in.get(c)) {
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      pending = false;
      if (c == '\r' && in.peek() == '\n') in.get();
      continue;
    }
    line.push_back(c);
    pending = true;
  }
  if (pending && static_cast<int>(lines.size()) < kNoteLines) lines.push_back(line);
  return lines;
}

void SaveNoteLines(const std::filesystem::path& file, const std::vector<std::string>& lines,
                   TrailingLines rule) {
  auto kept = [rule](const std::string& line) {
    if (rule == TrailingLines::DropEmpty) return !line.empty();
    return line.find_first_not_of(' ') != std::string::npos;
  };
  const std::size_t limit = std::min<std::size_t>(lines.size(), kNoteLines);
  std::size_t n = limit;
  while (n > 0 && !kept(lines[n - 1])) --n;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (std::size_t i = 0; i < n; ++i) out << lines[i] << "\r\n";
}

std::vector<std::string> NoteFileList(ProgramKind) { return {}; }

std::optional<std::string> ChooseNoteFile(UiSession&) { return std::nullopt; }

void NotesFunction(UiSession& session) { (void)ChooseNoteFile(session); }

void EditCommissionerNotes(UiSession&) {}

}  // namespace qrv
