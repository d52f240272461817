// A note file (*.NOT) as any bytes, loaded for the editor and saved, with
// or without edits, under either rule for trailing lines. The first byte
// holds the switches, the next two how often the rest is repeated to make
// the file, so small inputs reach past the editor's 100 lines and 70
// columns and past the longest line kept.
//
// Against the file's lines as read here (CR LF, LF or CR end one):
// LoadNoteLines gives the first 100, each cut only past the longest line;
// the editor holds whole lines only, no more than it shows, and the rest
// starts at the line it names; a save writes the held lines (edited or
// not) with CR LF and then the rest byte for byte, from the file that was
// opened even when another took its name meanwhile; an unedited save
// loses no line, but the trailing ones the rule drops where the editor
// holds the end. SaveNoteLines writes exactly the lines the rule keeps;
// a folder is refused as a note.

#include "shell/notes.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/run_error.h"
#include "platform/text_file.h"
#include "ui/text_editor_model.h"

using namespace qrv;

namespace {

constexpr int kWidth = 70;

struct Line {
  std::string text;
  std::size_t start = 0;
};

std::vector<Line> PlainLines(std::string_view bytes) {
  std::vector<Line> lines;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = std::min(bytes.find_first_of("\r\n", at), bytes.size());
    lines.push_back({std::string(bytes.substr(at, end - at)), at});
    if (end == bytes.size()) break;
    at = end + 1;
    if (bytes[end] == '\r' && at < bytes.size() && bytes[at] == '\n') ++at;
  }
  return lines;
}

std::vector<std::string> Texts(const std::vector<Line>& lines) {
  std::vector<std::string> texts;
  for (const Line& line : lines) texts.push_back(line.text);
  return texts;
}

bool Kept(const std::string& line, TrailingLines rule) {
  return rule == TrailingLines::DropEmpty ? !line.empty()
                                          : line.find_first_not_of(' ') != std::string::npos;
}

std::vector<std::string> WithoutDropped(std::vector<std::string> lines, TrailingLines rule) {
  while (!lines.empty() && !Kept(lines.back(), rule)) lines.pop_back();
  return lines;
}

std::string SavedBytes(std::vector<std::string> lines, TrailingLines rule) {
  lines.resize(std::min<std::size_t>(lines.size(), kNoteLines));
  std::string bytes;
  for (const std::string& line : WithoutDropped(lines, rule)) bytes += line + "\r\n";
  return bytes;
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int ShownCount(const std::vector<std::string>& lines) {
  int shown = 0;
  for (const std::string& line : lines) shown += ShownLineCount(line, -kWidth, kNoteLines);
  return shown;
}

void CheckLoadNoteLines(const std::string& path, const std::vector<Line>& plain) {
  std::vector<std::string> expected;
  for (const Line& line : plain) {
    if (expected.size() == kNoteLines) break;
    expected.push_back(line.text.substr(0, TextReader::kLongestLine));
  }
  QRV_CHECK(LoadNoteLines(path) == expected);
}

// What the editor was given: whole lines of the file, all it shows, and
// where they end the rest begins.
void CheckHeld(const NoteText& note, const std::vector<Line>& plain, TrailingLines rule) {
  QRV_CHECK(note.lines.size() == kNoteLines);
  const std::vector<std::string> texts = Texts(plain);
  if (note.firstKept == 0) {
    QRV_CHECK(!note.file);
    QRV_CHECK(WithoutDropped(note.lines, rule) == WithoutDropped(texts, rule));
    QRV_CHECK(ShownCount(WithoutDropped(texts, rule)) <= kNoteLines);
    return;
  }
  QRV_CHECK(note.file != nullptr);
  const auto held = static_cast<std::size_t>(note.firstKept - 1);
  QRV_CHECK(held < plain.size());
  QRV_CHECK(note.keptFrom == plain[held].start);
  QRV_CHECK(
      std::equal(note.lines.begin(), note.lines.begin() + static_cast<long>(held), texts.begin()));
  QRV_CHECK(std::all_of(note.lines.begin() + static_cast<long>(held), note.lines.end(),
                        [](const std::string& line) { return line.empty(); }));
  QRV_CHECK(held == 0 || Kept(note.lines[held - 1], rule));
  QRV_CHECK(ShownCount({note.lines.begin(), note.lines.begin() + static_cast<long>(held)}) <=
            kNoteLines);
}

// Typed lines: at most as wide as the editor, without line ends.
void Edit(NoteText& note, FuzzedDataProvider& input) {
  const int edits = input.ConsumeIntegralInRange(0, 4);
  for (int e = 0; e < edits; ++e) {
    std::string& line = note.lines[input.ConsumeIntegralInRange<std::size_t>(0, kNoteLines - 1)];
    line = input.ConsumeRandomLengthString(kWidth);
    std::erase_if(line, [](char c) { return c == '\r' || c == '\n'; });
  }
}

void CheckFolderRefused() {
  const std::string folder = fuzz::PrivateFolder() + "/FOLDER.NOT";
  ::mkdir(folder.c_str(), 0700);
  for (const bool editor : {false, true}) {
    try {
      if (editor) {
        LoadNote(folder, TrailingLines::DropEmpty);
      } else {
        LoadNoteLines(folder);
      }
      QRV_CHECK(false);
    } catch (const RunError& refused) {
      QRV_CHECK(refused.number() == error::kBadFileMode);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const std::uint8_t switches = data[0];
  const TrailingLines rule = (switches & 1) ? TrailingLines::DropBlank : TrailingLines::DropEmpty;
  const bool edited = (switches & 2) != 0;
  const bool renamedMeanwhile = (switches & 4) != 0;
  const std::size_t times = 1 + (static_cast<std::size_t>(data[1]) | data[2] << 8) % 512;
  // The bytes after the separator (if any) are the edits; before it the
  // piece the file repeats.
  std::string_view rest = fuzz::AsText(data + 3, size - 3);
  const std::size_t split = rest.find("\xff\xfe");
  const std::string_view piece = rest.substr(0, split);
  FuzzedDataProvider edits(reinterpret_cast<const std::uint8_t*>(
                               split == std::string_view::npos ? "" : rest.data() + split + 2),
                           split == std::string_view::npos ? 0 : rest.size() - split - 2);
  std::string bytes;
  for (std::size_t i = 0; i < times && bytes.size() < 400000; ++i) bytes += piece;

  const std::vector<Line> plain = PlainLines(bytes);
  const fuzz::ScratchFile file(bytes);
  CheckLoadNoteLines(file.path(), plain);
  {
    NoteText note = LoadNote(file.path(), rule);
    CheckHeld(note, plain, rule);
    if (edited) Edit(note, edits);
    if (renamedMeanwhile) {
      const fuzz::ScratchFile other("another note\r\n");
      QRV_CHECK(::rename(other.path().c_str(), file.path().c_str()) == 0);
    }
    SaveNote(file.path(), note, rule);
    const std::string saved = FileBytes(file.path());
    const std::string rest = note.firstKept == 0 ? std::string() : bytes.substr(note.keptFrom);
    QRV_CHECK(saved == SavedBytes(note.lines, rule) + rest);
    if (!edited) {
      const std::vector<std::string> texts = Texts(plain);
      QRV_CHECK(Texts(PlainLines(saved)) ==
                (note.firstKept == 0 ? WithoutDropped(texts, rule) : texts));
    }
  }
  fuzz::CheckNoFileLeftOpen();

  std::vector<std::string> lines = Texts(plain);
  SaveNoteLines(file.path(), lines, rule);
  QRV_CHECK(FileBytes(file.path()) == SavedBytes(lines, rule));
  CheckFolderRefused();
  fuzz::CheckNoFileLeftOpen();
  return 0;
}
