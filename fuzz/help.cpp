// QRV.HLP as any text, asked for any screen and field. The topic found, read
// from a stream or through the text reader, must be the one the file's
// rules give; the help window must show it and then leave the screen as it
// found it (bar the message row) with its scratch file gone, or report the
// missing topic.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/fuzz_support.h"
#include "platform/headless_console.h"
#include "platform/screen_context.h"
#include "platform/text_file.h"
#include "ui/olhelp.h"

using namespace qrv;

namespace {

constexpr const char* kGlobalKeys[] = {"NOTES", "NOTES OUTPUT", "NFL TABLE", "PRINTER", "COPIES"};

// Lines as every text file's: up to LF, cut at the longest line, then a CR
// at the end dropped.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    std::string line(text.substr(0, std::min(lf, TextReader::kLongestLine)));
    text = lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  return lines;
}

bool Begins(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The file's rules: the lines before the first section for a global key,
// else the first section ("*name") whose name begins with the screen's; in
// it, the first topic ("!key") whose key begins with the field's, up to
// the next topic or section.
std::optional<std::vector<std::string>> PlainTopic(const std::vector<std::string>& lines,
                                                   std::string_view screen, std::string_view key) {
  std::size_t i = 0;
  if (!IsGlobalHelpKey(key)) {
    while (i < lines.size() && !(Begins(lines[i], "*") && Begins(lines[i].substr(1), screen))) ++i;
    if (i == lines.size()) return std::nullopt;
    ++i;
  }
  for (; i < lines.size() && !Begins(lines[i], "*"); ++i) {
    if (!Begins(lines[i], "!") || !Begins(lines[i].substr(1), key)) continue;
    std::vector<std::string> topic;
    for (++i; i < lines.size() && !Begins(lines[i], "!") && !Begins(lines[i], "*"); ++i) {
      topic.push_back(lines[i]);
    }
    return topic;
  }
  return std::nullopt;
}

void WriteWhole(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void CheckHelpWindow(std::string_view text, std::string_view screen, std::string_view key,
                     bool found, bool lowerCase) {
  const fuzz::InPrivateFolder folder;
  ::unlink("QRV.HLP");
  ::unlink("qrv.hlp");
  // A help file copied from a DOS disk may keep a lower-case name.
  WriteWhole(lowerCase ? "qrv.hlp" : "QRV.HLP", text);

  HeadlessConsole console;
  for (int row = 1; row <= kScreenRows; ++row) {
    console.Screen().Write(row, 1, std::string(kScreenColumns, static_cast<char>('A' + row)),
                           static_cast<std::uint8_t>(row));
  }
  const ScreenBuffer before = console.Screen();
  console.Keys({EscKey()});
  std::string message = "QRV";
  int errorFlag = -1;
  ScreenContext context;
  OLHELP(console, "N", screen, key, message, context, errorFlag);

  struct stat st {};
  QRV_CHECK(::lstat("QRVHELP", &st) != 0);
  fuzz::CheckNoFileLeftOpen();
  if (!found) {
    QRV_CHECK(errorFlag == 1 && message == "No help available for this field.");
    return;
  }
  QRV_CHECK(errorFlag == 0 && message == "QRV");
  QRV_CHECK(console.ScriptLeft() == 0);
  for (int row = 1; row < kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      QRV_CHECK(console.Screen().At(row, column) == before.At(row, column));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string screen = input.ConsumeRandomLengthString(10);
  const std::string key = input.ConsumeBool()
                              ? kGlobalKeys[input.ConsumeIntegralInRange<std::size_t>(0, 4)]
                              : input.ConsumeRandomLengthString(12);
  const bool window = input.ConsumeIntegralInRange(0, 3) == 0;
  const bool lowerCase = input.ConsumeBool();
  const std::string text = input.ConsumeRemainingBytesAsString();

  const auto plain = PlainTopic(SplitLines(text), screen, key);
  std::istringstream stream(text);
  QRV_CHECK(FindHelpTopic(stream, screen, key) == plain);
  {
    const fuzz::ScratchFile file(text);
    TextReader reader = TextReader::Open(file.path());
    QRV_CHECK(FindHelpTopic(reader, screen, key) == plain);
    reader.Close();
  }
  fuzz::CheckNoFileLeftOpen();

  // The window costs a full viewer run: every found topic, a few others.
  if (plain.has_value() || window) {
    CheckHelpWindow(text, screen, key, plain.has_value() && !key.empty(), lowerCase);
  }
  return 0;
}
