#include "terminal/terminal_console.h"

#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "terminal/terminal_signals.h"
#include "terminal/terminfo.h"

namespace qrv {

namespace {

// Button-event tracking (presses, releases, and motion while a button is
// down, for dragging a scroll bar) in the SGR form, which has no limit on
// the column. Sent only while a screen acts on the mouse: meanwhile the
// terminal's own selection with the mouse is lost.
constexpr const char* kMouseOn = "\x1b[?1002h\x1b[?1006h";
constexpr const char* kMouseOff = "\x1b[?1006l\x1b[?1002l";

// xterm by default sends Alt+key as an eight-bit character (UTF-8 encoded),
// which no PC key matches: ask for ESC before the key instead, saving the
// user's setting and putting it back on leaving.
constexpr const char* kAltSendsEscape = "\x1b[?1036s\x1b[?1036h";
constexpr const char* kAltSettingBack = "\x1b[?1036r";

// Set for the next program of the chain: the alternate screen is already
// on, so it takes it over as it is instead of switching (and saving the
// cursor) a second time.
constexpr const char* kScreenHandedOver = "QRV_SCREEN_HANDED_OVER";

constexpr const char* kVt100SaveCursor = "\0337";  // ESC 7
constexpr const char* kVt100RestoreCursor = "\0338";

// Shapes of the PC's blinking text cursor: an underline normally, a block
// while inserting.
constexpr int kShapeUnderline = 3;
constexpr int kShapeBlock = 1;

bool LocaleIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

// The locale the environment names for the character type.
std::string_view NamedLocale() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != 0) return value;
  }
  return {};
}

bool NamesUtf8(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
}

// Whether the user's terminal takes UTF-8, as the locale says. Only the
// character type follows the user's locale: numbers in files and reports
// keep the C conventions. A UTF-8 locale that is named but not installed
// here still tells what the terminal speaks.
bool UsersLocaleIsUtf8() {
  if (std::setlocale(LC_CTYPE, "") != nullptr) return LocaleIsUtf8();
  if (NamesUtf8(NamedLocale())) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    return true;
  }
  std::setlocale(LC_CTYPE, "C");
  return false;
}

int EscapeDelay() {
  if (const char* text = std::getenv("ESCDELAY")) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end != text && value >= 0 && value <= 1000) return static_cast<int>(value);
  }
  return 25;
}

using Clock = std::chrono::steady_clock;

int MillisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

// Keys as the terminal's description names them.
struct DescribedKey {
  const char* capability;
  Key key;
};
const DescribedKey kDescribedKeys[] = {
    {"kf1", FunctionKey(1)},
    {"kf2", FunctionKey(2)},
    {"kf3", FunctionKey(3)},
    {"kf4", FunctionKey(4)},
    {"kf5", FunctionKey(5)},
    {"kf6", FunctionKey(6)},
    {"kf7", FunctionKey(7)},
    {"kf8", FunctionKey(8)},
    {"kf9", FunctionKey(9)},
    {"kf10", FunctionKey(10)},
    {"kf11", FunctionKey(11)},
    {"kf12", FunctionKey(12)},
    {"kcuu1", ExtKey(scan::kUp)},
    {"kcud1", ExtKey(scan::kDown)},
    {"kcub1", ExtKey(scan::kLeft)},
    {"kcuf1", ExtKey(scan::kRight)},
    {"khome", ExtKey(scan::kHome)},
    {"kend", ExtKey(scan::kEnd)},
    {"kpp", ExtKey(scan::kPgUp)},
    {"knp", ExtKey(scan::kPgDn)},
    {"kich1", ExtKey(scan::kIns)},
    {"kdch1", ExtKey(scan::kDel)},
    {"kcbt", ExtKey(scan::kShiftTab)},
    {"kent", KeypadEnterKey()},
    {"kLFT5", ExtKey(scan::kCtrlLeft)},
    {"kRIT5", ExtKey(scan::kCtrlRight)},
    {"kHOM5", ExtKey(scan::kCtrlHome)},
    {"kEND5", ExtKey(scan::kCtrlEnd)},
    {"kPRV5", ExtKey(scan::kCtrlPgUp)},
    {"kNXT5", ExtKey(scan::kCtrlPgDn)},
    {"kUP5", ExtKey(scan::kCtrlUp)},
    {"kDN5", ExtKey(scan::kCtrlDown)},
};

}  // namespace

std::unique_ptr<TerminalConsole> OpenTerminalConsoleOn(int inFd, int outFd, std::string& error) {
  std::unique_ptr<TerminalConsole> console(new TerminalConsole(inFd, outFd));
  if (!console->Start(error)) return nullptr;
  return console;
}

std::unique_ptr<Console> OpenTerminalConsole(std::string& error) {
  return OpenTerminalConsoleOn(STDIN_FILENO, STDOUT_FILENO, error);
}

bool TerminalConsole::Start(std::string& error) {
  if (!isatty(in_) || !isatty(out_)) {
    error = "standard input and output must be a terminal";
    return false;
  }
  utf8_ = UsersLocaleIsUtf8();
  if (!terminfo::Load(out_, error)) return false;
  if (terminfo::String("cup").empty()) {
    error = "the terminal cannot place the cursor (TERM is a printing or dumb terminal)";
    terminfo::Unload();
    return false;
  }
  if (tcgetattr(in_, &original_) != 0) {
    error = std::string("cannot read the terminal's modes: ") + std::strerror(errno);
    terminfo::Unload();
    return false;
  }
  ReadDescription();
  escDelayMs_ = EscapeDelay();
  const char* handedOver = std::getenv(kScreenHandedOver);
  const bool screenIsOn = handedOver != nullptr && std::strcmp(handedOver, "1") == 0;
  unsetenv(kScreenHandedOver);
  terminal_signals::Install();
  TakeTerminal(!screenIsOn);
  CheckSize(true, false);  // the first wait for input draws the program's screen
  return true;
}

void TerminalConsole::ReadDescription() {
  const char* noColor = std::getenv("NO_COLOR");
  const int colors = terminfo::Number("colors");
  const char* term = std::getenv("TERM");
  if (noColor != nullptr && *noColor != 0) {
    traits_.tier = ColorTier::Monochrome;
  } else if (colors >= 16) {
    traits_.tier = ColorTier::Sixteen;
  } else if (colors >= 8) {
    traits_.tier = ColorTier::Eight;
  } else {
    traits_.tier = ColorTier::Monochrome;
  }
  traits_.blinkForBrightBackground =
      traits_.tier == ColorTier::Eight && term != nullptr && std::strncmp(term, "linux", 5) == 0;
  // tmux erases in the current background although its description does
  // not say so (checked with its pane contents).
  traits_.eraseWithBackground =
      terminfo::Flag("bce") || (term != nullptr && std::strncmp(term, "tmux", 4) == 0);
  const std::string clear = terminfo::String("clear");
  if (!clear.empty()) traits_.clearScreen = clear;
  traits_.cursorInvisible = terminfo::String("civis");
  traits_.cursorNormal = terminfo::String("cnorm");
  traits_.cursorVeryVisible = terminfo::String("cvvis");
  // The screen writer counts on the restore bringing back the pen with the
  // place, as the VT100's does; other forms (ESC [ s) may keep only the place.
  if (terminfo::String("sc") == kVt100SaveCursor && terminfo::String("rc") == kVt100RestoreCursor) {
    traits_.saveCursor = kVt100SaveCursor;
    traits_.restoreCursor = kVt100RestoreCursor;
  }
  traits_.shapeNormal = terminfo::WithParameter("Ss", kShapeUnderline);
  traits_.shapeInsert = terminfo::WithParameter("Ss", kShapeBlock);
  std::string enableAltCharset;
  if (!utf8_) {
    // The line-drawing set only where the terminal can switch to it and back.
    traits_.enterAltCharset = terminfo::String("smacs");
    traits_.leaveAltCharset = terminfo::String("rmacs");
    if (traits_.enterAltCharset.empty() || traits_.leaveAltCharset.empty()) {
      traits_.enterAltCharset.clear();
      traits_.leaveAltCharset.clear();
      traits_.narrowGlyphs = NarrowGlyphsFor("");
    } else {
      traits_.narrowGlyphs = NarrowGlyphsFor(terminfo::String("acsc"));
      enableAltCharset = terminfo::String("enacs");
    }
  }

  const bool mouse = !terminfo::String("kmous").empty();
  SetMousePresent(mouse);
  const std::string sgr0 = terminfo::String("sgr0").empty() ? "\x1b[m" : terminfo::String("sgr0");
  const bool xterm = term != nullptr && std::strncmp(term, "xterm", 5) == 0;
  // The character set goes back to the normal one too, or the shell after
  // us would write in line drawings.
  const std::string modesOff = std::string(mouse ? kMouseOff : "") +
                               (xterm ? kAltSettingBack : "") + traits_.leaveAltCharset;
  enterScreen_ = terminfo::String("smcup");
  enterModes_ = terminfo::String("smkx") + (xterm ? kAltSendsEscape : "") + enableAltCharset;
  // Within the chain of programs the next one takes the alternate screen
  // over as it is, so the user never sees the shell in between.
  leaveModes_ = modesOff + sgr0;
  leaveScreen_ = modesOff + sgr0 + terminfo::String("Se") + traits_.cursorNormal +
                 terminfo::String("rmkx") + terminfo::String("rmcup");
  bell_ = terminfo::String("bel").empty() ? "\a" : terminfo::String("bel");

  for (const DescribedKey& k : kDescribedKeys) {
    decoder_.AddSequence(terminfo::String(k.capability), KeyInput{k.key, 0});
  }
  for (int n = 1; n <= 10; ++n) {  // Shift+F1..F10 and Ctrl+F1..F10 as xterm numbers them
    decoder_.AddSequence(terminfo::String(("kf" + std::to_string(n + 12)).c_str()),
                         KeyInput{ExtKey(scan::ShiftFunctionKey(n)), shift::kLeftShift});
    decoder_.AddSequence(terminfo::String(("kf" + std::to_string(n + 24)).c_str()),
                         KeyInput{ExtKey(scan::CtrlFunctionKey(n)), shift::kCtrl});
  }
  traits_.lastCellScrolls = terminfo::Flag("am") && !terminfo::Flag("xenl");
}

void TerminalConsole::TakeTerminal(bool switchScreen) {
  termios raw = original_;
  raw.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(in_, TCSANOW, &raw);
  raw_ = true;
  onAltScreen_ = true;
  terminal_signals::Arm({out_, in_, original_, raw, leaveScreen_, enterScreen_ + enterModes_});
  Send(switchScreen ? enterScreen_ + enterModes_ : enterModes_);
  if (MouseReporting()) MouseReportingChanged(true);
  writer_.Invalidate();
}

void TerminalConsole::GiveBack(bool leaveScreen) {
  terminal_signals::Disarm();
  Send(leaveScreen ? leaveScreen_ : leaveModes_);
  tcsetattr(in_, TCSANOW, &original_);
  raw_ = false;
  if (leaveScreen) onAltScreen_ = false;
}

TerminalConsole::~TerminalConsole() {
  if (raw_ || onAltScreen_) GiveBack(true);
  terminal_signals::Disarm();
  terminal_signals::Uninstall();
  terminfo::Unload();
}

void TerminalConsole::Send(const std::string& bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = write(out_, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        pollfd p{out_, POLLOUT, 0};
        poll(&p, 1, 100);
        continue;
      }
      return;  // the terminal is gone; nothing more can be shown
    }
    data += n;
    left -= static_cast<std::size_t>(n);
    bytesWritten_ += static_cast<std::uint64_t>(n);
  }
}

void TerminalConsole::CheckSize(bool force, bool presentNow) {
  winsize size{};
  int rows = kScreenRows, columns = kScreenColumns;
  if (ioctl(out_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows = size.ws_row;
    columns = size.ws_col;
  }
  if (!force && rows == rows_ && columns == columns_) return;
  rows_ = rows;
  columns_ = columns;
  tooSmall_ = rows < kScreenRows || columns < kScreenColumns;
  traits_.rows = rows;
  traits_.columns = columns;
  writer_.SetTraits(traits_);  // everything is drawn again
  if (tooSmall_) {
    ShowSizeNotice();
  } else if (presentNow) {
    Present();
  }
}

void TerminalConsole::ShowSizeNotice() {
  std::string text = "Window too small: needs 80 x 25 (Ctrl+C quits)";
  if (static_cast<int>(text.size()) > columns_) text = "needs 80 x 25";
  if (static_cast<int>(text.size()) > columns_) text.resize(static_cast<std::size_t>(columns_));
  const int row = (rows_ + 1) / 2;
  const int column = (columns_ - static_cast<int>(text.size())) / 2 + 1;
  Send("\x1b[m" + traits_.leaveAltCharset + traits_.clearScreen + traits_.cursorInvisible +
       "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H" + text);
}

void TerminalConsole::Present() {
  if (!raw_ || tooSmall_) return;
  std::string bytes;
  writer_.Render(Screen(), bytes);
  Send(bytes);
}

void TerminalConsole::HandleInput(const std::vector<InputEvent>& events) {
  for (const InputEvent& event : events) {
    if (!tooSmall_) {
      Push(event);
      continue;
    }
    // While the notice shows, input is held back; only Ctrl+C leaves.
    const auto* key = std::get_if<KeyInput>(&event);
    if (key && key->key.ascii == ascii::kCtrlC) {
      GiveBack(true);
      raise(SIGINT);
      std::exit(130);
    }
  }
}

bool TerminalConsole::ReadInput() {
  char buffer[4096];
  const ssize_t n = read(in_, buffer, sizeof buffer);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return false;
  if (n <= 0) {
    // The terminal hung up: no key will ever come, so end as a hangup does.
    GiveBack(true);
    raise(SIGHUP);
    std::exit(129);
  }
  std::vector<InputEvent> events;
  decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)), events);
  // A lone ESC is the Esc key unless the rest of a sequence follows at once.
  while (decoder_.Pending()) {
    pollfd p{in_, POLLIN, 0};
    if (poll(&p, 1, escDelayMs_) > 0 && (p.revents & POLLIN)) {
      const ssize_t more = read(in_, buffer, sizeof buffer);
      if (more > 0) {
        decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(more)), events);
        continue;
      }
    }
    decoder_.Flush(events);
  }
  HandleInput(events);
  return true;
}

void TerminalConsole::Pump(int timeoutMs) {
  if (!raw_) return;
  // A routine that polls (a scroll bar followed with the mouse) shows its
  // changes too; an unchanged screen costs only the comparison.
  Present();
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
  for (;;) {
    pollfd fds[2] = {{in_, POLLIN, 0}, {terminal_signals::WakeFd(), POLLIN, 0}};
    const int wait = timeoutMs < 0 ? -1 : MillisecondsLeft(deadline);
    const int ready = poll(fds, fds[1].fd >= 0 ? 2 : 1, wait);
    if (ready < 0 && errno != EINTR) return;
    if (ready > 0 && (fds[1].revents & POLLIN)) {
      const int why = terminal_signals::Drain();
      if (why & terminal_signals::kContinued) {
        if (MouseReporting()) MouseReportingChanged(true);
        CheckSize(true, true);
      } else if (why & terminal_signals::kResized) {
        CheckSize(false, true);
      }
    }
    if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) ReadInput();
    if (!QueueEmpty()) return;
    if (timeoutMs >= 0 && MillisecondsLeft(deadline) == 0) return;
  }
}

void TerminalConsole::MouseReportingChanged(bool on) {
  if (raw_ && MousePresent()) Send(on ? kMouseOn : kMouseOff);
}

void TerminalConsole::Beep() {
  if (!raw_) return;
  Present();  // the message the bell belongs to shows with it
  Send(bell_);
}

void TerminalConsole::Sleep(int milliseconds) {
  Present();
  const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  while (MillisecondsLeft(deadline) > 0) poll(nullptr, 0, MillisecondsLeft(deadline));
}

void TerminalConsole::Suspend() {
  if (raw_) GiveBack(true);
}

void TerminalConsole::Resume() {
  if (raw_) return;
  // After a failed exec the alternate screen is still on.
  const bool screenIsOn = onAltScreen_;
  unsetenv(kScreenHandedOver);
  terminal_signals::Install();
  TakeTerminal(!screenIsOn);
  CheckSize(true, true);
}

void TerminalConsole::PrepareExec() {
  if (raw_) GiveBack(false);
  terminal_signals::Uninstall();
  if (onAltScreen_) setenv(kScreenHandedOver, "1", 1);
}

}  // namespace qrv
