#include "ui/ui_modules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/headless_console.h"
#include "platform/screen_buffer.h"
#include "ui/scrollbar.h"

namespace qrv {
namespace {

TEST(UIINIT, ColoursAndCursorsByDisplay) {
  struct Case {
    bool colours;
    std::int16_t frame, text, track, thumb, extra, title;
    std::int16_t normalTop, normalBottom, insertTop, insertBottom;
  };
  const Case cases[] = {{true, 52, 48, 79, 49, 23, 31, 6, 7, 4, 7},
                        {false, 7, 7, 112, 15, 7, 15, 12, 13, 5, 13}};
  for (const Case& c : cases) {
    HeadlessConsole console(c.colours, true);
    ScreenContext context;
    ASSERT_TRUE(UIINIT(console, context));
    EXPECT_EQ(context.reserveBytes, 17000);
    EXPECT_EQ(context.frameAttr, c.frame);
    EXPECT_EQ(context.shadowAttr, 8);
    EXPECT_EQ(context.textAttr, c.text);
    EXPECT_EQ(context.trackAttr, c.track);
    EXPECT_EQ(context.thumbAttr, c.thumb);
    EXPECT_EQ(context.extraAttr, c.extra);
    EXPECT_EQ(context.titleAttr, c.title);
    EXPECT_EQ(context.cursorNormalTop, c.normalTop);
    EXPECT_EQ(context.cursorNormalBottom, c.normalBottom);
    EXPECT_EQ(context.cursorInsertTop, c.insertTop);
    EXPECT_EQ(context.cursorInsertBottom, c.insertBottom);
    EXPECT_EQ(context.tabWidth, 8);
    EXPECT_EQ(context.rightClickChar, 27);
    EXPECT_EQ(context.rightClickScan, 1);
    EXPECT_EQ(context.shadowWidth, 2);
    EXPECT_EQ(context.shadowHeight, 1);
    EXPECT_EQ(context.mouseLimitBottom, 25);
    EXPECT_EQ(context.mouseLimitRight, 80);
  }
}

TEST(MOUSEKEY, KeySeenWhileButtonDown) {
  HeadlessConsole console;
  ScreenContext context;
  UIINIT(console, context);
  console.MouseAt(5, 9, true).Type("a").MouseAt(5, 9, false);
  EXPECT_EQ(MOUSEKEY(console, context), "");
  EXPECT_EQ(context.leftButton, 1);
  EXPECT_EQ(context.eventScan, 9);
  EXPECT_EQ(context.eventChar, 5);
  EXPECT_TRUE(console.Mouse().left);
  EXPECT_EQ(MOUSEKEY(console, context), "a");
  EXPECT_EQ(context.eventChar, 'a');
  EXPECT_EQ(context.leftButton, 0);
  EXPECT_EQ(MOUSEKEY(console, context), "");  // the release: nothing to report
  EXPECT_EQ(context.eventScan, 0);
}

TEST(MOUSEKEY, AltDigitAndPadEnterAsMain) {
  HeadlessConsole console;
  ScreenContext context;
  UIINIT(console, context);
  console.Keys({ExtKey(scan::kAlt1 + 1), ExtKey(scan::kAlt1 + 9), Key{13, scan::kKeypadEnter}});
  EXPECT_EQ(MOUSEKEY(console, context), std::string({'\0', '\x03'}));  // Alt-2: the key 2
  EXPECT_EQ(context.eventScan, 3);
  EXPECT_EQ(MOUSEKEY(console, context), std::string({'\0', '\x0B'}));  // Alt-0
  EXPECT_EQ(MOUSEKEY(console, context), "\r");
  EXPECT_EQ(context.eventScan, 28);
}

TEST(KEYIN, TakesWaitingKeyOrNothing) {
  HeadlessConsole console;
  console.Keys({FunctionKey(1)}).Type("b");
  EXPECT_EQ(KEYIN(console), std::string({'\0', ';'}));
  EXPECT_EQ(KEYIN(console), "b");
  EXPECT_EQ(KEYIN(console), "");
  console.Type("xyz");
  KBCLEAR(console);
  EXPECT_EQ(KEYIN(console), "");
}

class InFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    folder_ = std::filesystem::temp_directory_path() / ("qrv_exist_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_ / "LEAGUE");
    std::ofstream(folder_ / "COMMISH.NOT") << "x";
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }
  std::filesystem::path previous_, folder_;
};

TEST_F(InFolder, EXISTMatchesFilesAndDirs) {
  EXPECT_EQ(EXIST(""), 0);
  EXPECT_EQ(EXIST("LEAGUE"), -1);
  EXPECT_EQ(EXIST("*.NOT"), -1);
  EXPECT_EQ(EXIST("commish.not"), -1);
  EXPECT_EQ(EXIST("*.HLP"), 0);
}

// A vertical bar on the right edge of rows 1 to 25: S = 24, a 21-cell track
// on rows 3 to 23 between the arrows on rows 2 and 24.
ScreenContext RightBarWindow(HeadlessConsole& console) {
  ScreenContext context;
  UIINIT(console, context);
  context.windowTop = 1, context.windowBottom = 25, context.windowLeft = 40,
  context.windowRight = 80;
  return context;
}

int ThumbRow(const ScreenBuffer& screen, int column) {
  for (int row = 1; row <= 25; ++row) {
    if (screen.At(row, column).ch == 178) return row;
  }
  return 0;
}

TEST(SCROLLBAR, ThumbPlacesOn21CellTrack) {
  HeadlessConsole console(true, false);
  ScreenContext context = RightBarWindow(console);
  for (auto [position, cell] : {std::pair{1, 1}, {100, 21}, {60, 13}, {2, 1}, {150, 21}}) {
    int p = position;
    SCROLLBAR(console, context, scrollbar_kind::kRight, 100, p);
    EXPECT_EQ(ThumbRow(console.Screen(), 80), 2 + cell) << position;
    EXPECT_EQ(p, std::min(position, 100));
  }
  const ScreenBuffer& screen = console.Screen();
  EXPECT_EQ(screen.At(2, 80), (Cell{24, 79}));
  EXPECT_EQ(screen.At(24, 80), (Cell{25, 79}));
  EXPECT_EQ(screen.At(3, 80), (Cell{176, 79}));
  EXPECT_EQ(screen.At(23, 80), (Cell{178, 49}));
  EXPECT_EQ(screen.At(1, 80).ch, ' ');  // the corners stay the frame's
  EXPECT_EQ(screen.At(25, 80).ch, ' ');
}

TEST(SCROLLBAR, RoundsHalvesToEven) {
  // total 42 on 21 cells: k = 2, position 5 is 2.5 -> 2, position 7 is 3.5 -> 4.
  EXPECT_EQ(ScrollThumbCell(42, 5, 21), 2);
  EXPECT_EQ(ScrollThumbCell(42, 7, 21), 4);
  EXPECT_EQ(ScrollThumbCell(42, -7, 21), 4);
  EXPECT_EQ(ScrollThumbCell(0, 0, 21), 1);  // total below 1 counts as 1; 0 as cell 1
}

TEST(SCROLLBAR, DrawnLine1OnFirstCell) {
  // The editor draws its bar with the line negated: line 1 of a text shorter
  // than the track (or of an empty one) must not push the thumb down.
  EXPECT_EQ(ScrollThumbCell(4, -1, 15), 1);
  EXPECT_EQ(ScrollThumbCell(1, -1, 15), 1);
  EXPECT_EQ(ScrollThumbCell(4, -2, 15), 8);
}

TEST(SCROLLBAR, NegativeIsOnlyDrawn) {
  HeadlessConsole console;
  ScreenContext context = RightBarWindow(console);
  console.MouseAt(10, 80, true);
  console.PeekKey();  // the button is down
  int p = -60;
  SCROLLBAR(console, context, scrollbar_kind::kRight, 100, p);
  EXPECT_EQ(p, -60);
  EXPECT_EQ(ThumbRow(console.Screen(), 80), 15);
}

TEST(SCROLLBAR, FollowsMouseAndArrows) {
  HeadlessConsole console;
  ScreenContext context = RightBarWindow(console);
  // A bottom bar over columns 10 to 34: S = 24, track columns 12 to 32.
  context.windowLeft = 10, context.windowRight = 34, context.windowBottom = 20;
  struct Case {
    int row, column;  // where the button goes down
    int start, position, buttons;
  };
  const Case cases[] = {
      {3, 24, 50, 62, 0},     // track cell 13 anywhere up the screen: 13 x 4.76 = 61.9
      {20, 12, 50, 1, 0},     // the first track cell is 1
      {20, 32, 50, 100, 0},   // the last is the total
      {20, 11, 50, 49, -1},   // the left arrow steps back
      {20, 33, 100, 100, 1},  // the right arrow, not past the total
      {20, 5, 50, 50, 0},     // off the bar
  };
  for (const Case& c : cases) {
    console.MouseAt(c.row, c.column, true).MouseAt(c.row, c.column, false);
    console.PeekKey();
    context.mouseButtons = 0;
    int p = c.start;
    SCROLLBAR(console, context, scrollbar_kind::kBottom, 100, p);
    EXPECT_EQ(p, c.position) << c.column;
    EXPECT_EQ(context.mouseButtons, c.buttons) << c.column;
    EXPECT_EQ(console.ScriptLeft(), 0u);
  }
  // Dragging: the thumb follows the pointer until the button comes up.
  console.MouseAt(20, 14, true).MouseAt(20, 20, true).MouseAt(20, 20, false);
  console.PeekKey();
  int p = 10;
  SCROLLBAR(console, context, scrollbar_kind::kBottom, 100, p);
  EXPECT_EQ(p, 43);  // cell 9: 42.86
  EXPECT_EQ(console.Screen().At(20, 20).ch, 178);
}

}  // namespace
}  // namespace qrv
