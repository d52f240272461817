/*
 * Looks up a help topic by screen and field, writes it to a scratch file and lets the file viewer
 * show that file in a window. OLHELP drives the steps in order: find the help file, search it with
 * FindHelpTopic, fill and close the scratch file, then run the viewer. Both FindHelpTopic
 * overloads share FindTopic and differ only in where their lines come from. Failures are not
 * thrown to the caller but come back as errorFlag 1 with the text in message.
 */
#include "ui/olhelp.h"

#include <array>
#include <string>

#include "platform/files.h"
#include "platform/keys.h"
#include "platform/numeric_text.h"
#include "platform/replace_file.h"
#include "platform/run_error.h"
#include "platform/scratch_names.h"
#include "platform/service_error.h"
#include "platform/window_services.h"
#include "ui/fileview.h"

namespace qrv {

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

// A help file copied from a DOS disk may carry CR LF line ends. Lines are
// cut as the text files' reader cuts them, so a help text without line
// ends cannot fill the memory.
bool ReadHelpLine(std::istream& in, std::string& line) {
  line.clear();
  std::streambuf* text = in.rdbuf();
  if (text == nullptr) return false;
  // Tells an empty line from the end of the text: a lone line end returns true with an empty line,
  // and only a read that gets no character at all returns false.
  bool any = false;
  for (int c = text->sbumpc(); c != std::char_traits<char>::eof(); c = text->sbumpc()) {
    any = true;
    if (c == '\n') break;
    // Characters past the limit are still consumed, so the next call starts at the next line and
    // not in the middle of this one.
    if (line.size() < TextReader::kLongestLine) line.push_back(static_cast<char>(c));
  }
  if (!any) {
    in.setstate(std::ios::eofbit | std::ios::failbit);
    return false;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

// Lines starting with "*" open a section and lines starting with "!" open a topic. For a global
// key the search counts as inside from the first line, so it ends at the first "*". Names match by
// prefix: the key "NOTES" also fits "!NOTES OUTPUT", so the shorter topic has to come first in the
// help file.
template <typename NextLine>
std::optional<std::vector<std::string>> FindTopic(NextLine nextLine, std::string_view screenName,
                                                  std::string_view helpKey) {
  bool inSection = IsGlobalHelpKey(helpKey);
  std::string line;
  while (nextLine(line)) {
    std::string_view view = line;
    if (!inSection) {
      if (StartsWith(view, "*") && StartsWith(view.substr(1), screenName)) inSection = true;
      continue;
    }
    // The next section ends the search, so a topic of another screen is never returned for this
    // one.
    if (StartsWith(view, "*")) return std::nullopt;
    if (StartsWith(view, "!") && StartsWith(view.substr(1), helpKey)) {
      std::vector<std::string> topic;
      while (nextLine(line)) {
        if (StartsWith(line, "!") || StartsWith(line, "*")) break;
        topic.push_back(line);
      }
      // A heading with no lines below it gives an empty topic, which differs from the nullopt for
      // no match.
      return topic;
    }
  }
  return std::nullopt;
}

// The topic as the scratch file holds it for the viewer.
std::string ScratchText(const std::vector<std::string>& topic) {
  std::string text;
  for (const std::string& line : topic) text += line + "\r\n";
  return text;
}

void WriteMessageLine(Console& console, std::string_view text) {
  ScreenBuffer& screen = console.Screen();
  // Blanks the whole row first; otherwise the end of the longer loading message would remain
  // behind "Press [Esc] to exit help."
  screen.Write(25, 1, std::string(kScreenColumns, ' '), 0x0E);
  screen.Write(25, 1, text, 0x0E);
}

}  // namespace

bool IsGlobalHelpKey(std::string_view helpKey) {
  // REPORT VIEWER belongs to the viewer that follows every report sent to
  // the screen, whatever the report's own screen name.
  static constexpr std::array<std::string_view, 10> kGlobalKeys = {
      "NOTES",   "NOTES OUTPUT", "NOTESW", "NFL TABLE", "OWNER TABLE",
      "PRINTER", "FILE NAME",    "COPIES", "NEWINST",   "REPORT VIEWER"};
  // Compares whole keys, unlike the prefix match in FindTopic: "NOTES" is global, "NOTES 2" is
  // not.
  for (std::string_view key : kGlobalKeys) {
    if (key == helpKey) return true;
  }
  return false;
}

std::optional<std::vector<std::string>> FindHelpTopic(std::istream& helpText,
                                                      std::string_view screenName,
                                                      std::string_view helpKey) {
  return FindTopic([&](std::string& line) { return ReadHelpLine(helpText, line); }, screenName,
                   helpKey);
}

std::optional<std::vector<std::string>> FindHelpTopic(TextReader& helpText,
                                                      std::string_view screenName,
                                                      std::string_view helpKey) {
  return FindTopic([&](std::string& line) { return helpText.ReadLine(line); }, screenName, helpKey);
}

std::filesystem::path HelpFilePath(std::string_view productName) {
  const auto found = FindShippedFile(productName == "QRV" ? "QRV.HLP" : "QRVDRAFT.HLP");
  if (!found) return {};
  return *found;
}

void OLHELP(Console& console, std::string_view monochromeText, std::string_view screenName,
            std::string_view helpKey, std::string& message, const ScreenContext& context,
            int& errorFlag) {
  errorFlag = 0;
  // Must come before any assignment to message, which holds the product name until then.
  const std::filesystem::path helpFile = HelpFilePath(message);
  if (helpFile.empty()) {
    message = "Help file not found!";
    errorFlag = 1;
    return;
  }
  WriteMessageLine(console, "Now loading help text - please wait....");

  std::optional<std::vector<std::string>> topic;
  if (!helpKey.empty()) {
    try {
      TextReader in = TextReader::Open(helpFile.string());
      topic = FindHelpTopic(in, screenName, helpKey);
    } catch (const RunError&) {
      topic.reset();  // a help file that cannot be read holds no help
    }
  }
  // Reached for an empty help key, an unreadable help file and a missing topic alike.
  if (!topic) {
    message = "No help available for this field.";
    errorFlag = 1;
    return;
  }

  // Lives until the function returns, so the file outlasts both viewer calls below. It is written
  // and closed before the viewer gets its name.
  ScratchFile scratch;
  if (!scratch.Create(kHelpScratchName) || !scratch.Write(ScratchText(*topic)) ||
      !scratch.Close()) {
    message = "Error trying to display file. " + NumberText(LastServiceError());
    errorFlag = 1;
    return;
  }

  WriteMessageLine(console, "Press [Esc] to exit help.");
  ScreenContext window = context;
  window.windowTop = 6;
  window.windowLeft = 8;
  window.windowRight = 72;
  // The bottom follows the topic's length up to row 20: 5 lines give row 12, leaving rows 7 to 11
  // inside the frame, and 13 lines or more give row 20.
  window.windowBottom = static_cast<std::int16_t>(std::min<std::size_t>(20, 7 + topic->size()));
  window.frameStyle = 1;
  // Only "N" selects the colour attributes; any other text gets the monochrome ones.
  const bool colour = monochromeText == "N";
  window.frameAttr = colour ? 0xB9 : 0x07;
  window.fillAttr = colour ? 0xB0 : 0x07;
  window.textAttr = colour ? 0xB0 : 0x07;
  window.highlightAttr = colour ? 0xE9 : 0x0F;
  // The viewer writes its title (the scratch file's name) in the title
  // colour: the help window's highlight, not the program's window title.
  window.titleAttr = window.highlightAttr;
  console.Screen().cursorVisible = false;

  MouseSetState(window, false, false);

  FileViewer viewer;
  FILEVIEW(console, viewer, window, kHelpScratchName, {EscKey().Text()});
  if (const int code = LastServiceError(); code != 0) {
    message = "Error trying to display file. " + NumberText(code);
    errorFlag = 1;
  }
  // This second call is made on the same viewer and window even when the first one reported an
  // error.
  window.viewRelease = -1;
  FILEVIEW(console, viewer, window, kHelpScratchName, {});
}

}  // namespace qrv
