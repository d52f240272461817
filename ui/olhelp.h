#pragma once
// On-line help: finds the topic of the current screen and field in the help
// file, copies it to the scratch file "QRVHELP" and shows it in a framed
// window with the file viewer until the user presses Esc. The scratch file
// is made exclusively and removed afterwards; a link, pipe, device or
// folder of that name is left alone and the help fails with access denied
// instead.

#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/screen_context.h"
#include "platform/text_file.h"

namespace qrv {

// Keys whose topics live in the part of the help file before the first
// section; they are found whatever screen is active.
bool IsGlobalHelpKey(std::string_view helpKey);

// The lines of the first topic that matches, following the file's rules:
// the first section whose name begins with screenName (or the global part
// for a global key), then the first topic in it whose key begins with
// helpKey. Nothing when there is no such topic. Lines are cut at
// TextReader::kLongestLine, as every text file's are.
std::optional<std::vector<std::string>> FindHelpTopic(std::istream& helpText,
                                                      std::string_view screenName,
                                                      std::string_view helpKey);
std::optional<std::vector<std::string>> FindHelpTopic(TextReader& helpText,
                                                      std::string_view screenName,
                                                      std::string_view helpKey);

// Where the help file of a product is: "QRV.HLP" for "QRV", "QRVDRAFT.HLP"
// for any other product; in the current directory (any letter case), else
// beside the installed programs; only an ordinary file counts. Empty when
// there is none.
std::filesystem::path HelpFilePath(std::string_view productName);

// Shows the help topic for screenName / helpKey. `message` holds the product
// name on the way in; when errorFlag comes back 1 it holds the message the
// caller shows as an error. The screen under the window is restored.
void OLHELP(Console& console, std::string_view monochromeText, std::string_view screenName,
            std::string_view helpKey, std::string& message, const ScreenContext& context,
            int& errorFlag);

}  // namespace qrv
