/*
 * Draws the fixed parts of a screen and writes text into its rows, straight into the session's
 * ScreenBuffer. DrawScreenFrame clears the whole screen, so it has to come before the title, key
 * line and values. It also leaves the frame colour in session.pen, which Print and
 * ClearMessageLine use until something else sets it.
 */
#include "ui/screen_frame.h"

#include <string>

namespace qrv {

namespace {

void HorizontalBorder(ScreenBuffer& screen, int row, std::uint8_t left, std::uint8_t right,
                      std::uint8_t attr) {
  screen.Put(row, 1, {left, attr});
  screen.Fill(row, 2, row, kScreenColumns - 1, {205, attr});
  screen.Put(row, kScreenColumns, {right, attr});
}

}  // namespace

void DrawScreenFrame(UiSession& session) {
  ScreenBuffer& screen = session.Screen();
  const std::uint8_t attr = Palette::OnBlack(session.palette.frameColor);
  session.pen = attr;
  screen.Clear(attr);
  HorizontalBorder(screen, 1, 201, 187, attr);
  // The sides run through row 22 as well; the divider is drawn after them so that its end
  // characters replace the plain ones there.
  for (int row = 2; row <= 23; ++row) {
    screen.Put(row, 1, {186, attr});
    screen.Put(row, kScreenColumns, {186, attr});
  }
  HorizontalBorder(screen, 22, 204, 185, attr);
  HorizontalBorder(screen, 24, 200, 188, attr);

  // The outline leaves columns 23 to 62 of row 3 free, exactly the kTitleWidth cells that
  // WriteTitle fills.
  screen.Fill(2, 22, 2, 63, {220, kTitleBoxAttr});
  screen.Put(3, 22, {219, kTitleBoxAttr});
  screen.Put(3, 63, {219, kTitleBoxAttr});
  screen.Fill(4, 22, 4, 63, {223, kTitleBoxAttr});

  if (!session.texts.frameKeyLine.empty()) WriteKeyLine(session, session.texts.frameKeyLine);
}

void ClearWorkArea(UiSession& session) {
  session.Screen().Fill(kWorkTop, 2, kWorkBottom, 79, {' ', kWorkAreaAttr});
}

void ClearMessageLine(UiSession& session) {
  ScreenBuffer& screen = session.Screen();
  screen.Fill(kMessageRow, 1, kMessageRow, kScreenColumns, {' ', session.pen});
  screen.cursorRow = kMessageRow;
  screen.cursorColumn = 1;
}

std::string Centred(std::string_view text, int width) {
  if (static_cast<int>(text.size()) >= width) return std::string(text.substr(0, width));
  // An odd blank goes to the right: 5 characters in 40 get 17 blanks before and 18 after.
  const int before = (width - static_cast<int>(text.size())) / 2;
  std::string line(static_cast<std::size_t>(before), ' ');
  line += text;
  line.resize(static_cast<std::size_t>(width), ' ');
  return line;
}

void WriteTitle(UiSession& session, std::string_view title) {
  session.Screen().Write(kTitleRow, kTitleColumn, Centred(title, kTitleWidth),
                         session.palette.TitleAttr());
}

void WriteKeyLine(UiSession& session, std::string_view keys) {
  // 78 characters from column 2 end at column 79, so a long key line can't overwrite the frame's
  // right side.
  session.Screen().Write(kKeyLineRow, 2, keys.substr(0, 78), kValueAttr);
}

void ShowValue(UiSession& session, int row, int column, std::string_view text) {
  session.Screen().Write(row, column, text, kValueAttr);
}

void Print(UiSession& session, int row, int column, std::string_view text) {
  session.Screen().Write(row, column, text, session.pen);
}

void PrintLabel(UiSession& session, int row, int column, std::string_view text) {
  session.Screen().Write(row, column, text, Palette::OnBlack(session.palette.labelColor));
}

}  // namespace qrv
