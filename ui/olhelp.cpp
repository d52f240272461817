#include "ui/olhelp.h"

#include <array>
#include <cctype>
#include <fstream>
#include <system_error>

namespace qrv {

namespace {

constexpr const char* kScratchFile = "QRVHELP";

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// A help file copied from a DOS disk may carry CR LF line ends.
bool ReadHelpLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

void WriteMessageLine(Console& console, std::string_view text) {
  ScreenBuffer& screen = console.Screen();
  screen.Write(25, 1, std::string(kScreenColumns, ' '), 0x0E);
  screen.Write(25, 1, text, 0x0E);
}

}  // namespace

bool IsGlobalHelpKey(std::string_view helpKey) {
  static constexpr std::array<std::string_view, 9> kGlobalKeys = {
      "NOTES",   "NOTES OUTPUT", "NOTESW", "NFL TABLE", "OWNER TABLE",
      "PRINTER", "FILE NAME",    "COPIES", "NEWINST"};
  for (std::string_view key : kGlobalKeys) {
    if (key == helpKey) return true;
  }
  return false;
}

std::optional<std::vector<std::string>> FindHelpTopic(std::istream& helpText,
                                                      std::string_view screenName,
                                                      std::string_view helpKey) {
  bool inSection = IsGlobalHelpKey(helpKey);
  std::string line;
  while (ReadHelpLine(helpText, line)) {
    std::string_view view = line;
    if (!inSection) {
      if (StartsWith(view, "*") && StartsWith(view.substr(1), screenName)) inSection = true;
      continue;
    }
    if (StartsWith(view, "*")) return std::nullopt;
    if (StartsWith(view, "!") && StartsWith(view.substr(1), helpKey)) {
      std::vector<std::string> topic;
      while (ReadHelpLine(helpText, line)) {
        if (StartsWith(line, "!") || StartsWith(line, "*")) break;
        topic.push_back(line);
      }
      return topic;
    }
  }
  return std::nullopt;
}

std::filesystem::path HelpFilePath(std::string_view productName) {
  const std::string_view fileName = productName == "QRV" ? "QRV.HLP" : "QRVDRAFT.HLP";
  std::error_code ec;
  if (std::filesystem::is_regular_file(fileName, ec)) return fileName;
  for (const auto& entry : std::filesystem::directory_iterator(".", ec)) {
    if (entry.is_regular_file(ec) &&
        SameNameIgnoringCase(entry.path().filename().string(), fileName))
      return entry.path().filename();
  }
  std::filesystem::path installed = std::filesystem::path(QRV_DATA_DIR) / fileName;
  if (std::filesystem::is_regular_file(installed, ec)) return installed;
  return {};
}

namespace {

// Shows the scratch file's lines in the help window until Esc or a right
// click. Returns the viewer's error code (0 when shown).
int ShowTopic(Console& console, const ScreenContext& window,
              const std::vector<std::string>& lines) {
  ScreenBuffer& screen = console.Screen();
  const ScreenBuffer saved = screen;
  const auto frame = static_cast<std::uint8_t>(window.frameAttr);
  const auto text = static_cast<std::uint8_t>(window.textAttr);
  const int top = window.windowTop, left = window.windowLeft;
  const int bottom = window.windowBottom, right = window.windowRight;
  screen.Fill(top, left, bottom, right, {' ', text});
  for (int c = left + 1; c < right; ++c) {
    screen.Put(top, c, {196, frame});
    screen.Put(bottom, c, {196, frame});
  }
  for (int r = top + 1; r < bottom; ++r) {
    screen.Put(r, left, {179, frame});
    screen.Put(r, right, {179, frame});
  }
  screen.Put(top, left, {218, frame});
  screen.Put(top, right, {191, frame});
  screen.Put(bottom, left, {192, frame});
  screen.Put(bottom, right, {217, frame});
  const int width = right - left - 3;
  for (int i = 0; i < bottom - top - 1 && i < static_cast<int>(lines.size()); ++i) {
    screen.Write(top + 1 + i, left + 2,
                 std::string_view(lines[static_cast<std::size_t>(i)])
                     .substr(0, static_cast<std::size_t>(width)),
                 text);
  }
  for (;;) {
    KeyInput key = console.ReadKey();
    if (key.key.ascii == 27) break;
  }
  const bool cursorVisible = screen.cursorVisible;
  screen = saved;
  screen.cursorVisible = cursorVisible;
  return 0;
}

}  // namespace

void OLHELP(Console& console, std::string_view monochromeText, std::string_view screenName,
            std::string_view helpKey, std::string& message, const ScreenContext& context,
            int& errorFlag) {
  errorFlag = 0;
  const std::filesystem::path helpFile = HelpFilePath(message);
  if (helpFile.empty()) {
    message = "Help file not found!";
    errorFlag = 1;
    return;
  }
  WriteMessageLine(console, "Now loading help text - please wait....");

  std::optional<std::vector<std::string>> topic;
  if (!helpKey.empty()) {
    std::ifstream in(helpFile, std::ios::binary);
    topic = FindHelpTopic(in, screenName, helpKey);
  }
  if (!topic) {
    message = "No help available for this field.";
    errorFlag = 1;
    return;
  }

  {
    std::ofstream scratch(kScratchFile, std::ios::binary | std::ios::trunc);
    for (const std::string& line : *topic) scratch << line << "\r\n";
  }

  WriteMessageLine(console, "Press [Esc] to exit help.");
  ScreenContext window = context;
  window.windowTop = 6;
  window.windowLeft = 8;
  window.windowRight = 72;
  window.windowBottom = static_cast<std::int16_t>(std::min<std::size_t>(20, 7 + topic->size()));
  window.frameStyle = 1;
  const bool colour = monochromeText == "N";
  window.frameAttr = colour ? 0xB9 : 0x07;
  window.fillAttr = colour ? 0xB0 : 0x07;
  window.textAttr = colour ? 0xB0 : 0x07;
  window.highlightAttr = colour ? 0xE9 : 0x0F;
  console.Screen().cursorVisible = false;

  const int code = ShowTopic(console, window, *topic);
  if (code != 0) {
    message = "Error trying to display file.  " + std::to_string(code);
    errorFlag = 1;
  }
  std::error_code ec;
  std::filesystem::remove(kScratchFile, ec);
}

}  // namespace qrv
