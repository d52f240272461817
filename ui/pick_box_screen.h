#pragma once
// PICKBOX: a framed box of items in one or more columns with a highlight
// bar, moved by the cursor keys or by the items' hot letters, closed by
// Enter or one of the caller's exit keys.

#include <string>
#include <vector>

#include "ui/ui_session.h"

namespace qrv {

struct PickBoxRequest {
  bool saveArea = true;  // save the cells under the box and put them back on closing
  int top = 1, left = 1, bottom = 25, right = 80;  // the box, frame included
  int selection = 1;  // in: the item selected on opening; out: on closing
  int normalAttr = 0x07;
  int frameStyle = 1;  // 0 no line, 1 single, 2 double (others as DrawBox)
  int frameAttr = 0x07;
  int hotAttr = 0x0F;
  int barAttr = 0x70;
  int extKey = 0;    // out: scan code of an extended closing key, else 0
  int asciiKey = 0;  // out: character of a one-byte closing key (13 Enter, 27 Esc), else 0
  // Exit keys one after the other: a one-byte key as its character, an
  // extended key as a 0 byte and its scan code. Letters are upper-cased.
  std::string exitKeys;
  std::vector<std::string> items;  // item 1 is items[0]
  std::vector<int> hotPos;         // per item, the 1-based place of its hot letter (0 none)
};

// The geometry PICKBOX lays its items out in.
struct PickBoxLayout {
  int usableWidth = 0;       // W
  int rows = 1;              // R
  int itemWidth = 0;         // L
  int columns = 1;           // C
  int gap = 1;               // G
  int perPage = 1;           // P
  std::vector<int> columnX;  // X(1) .. X(C)
  // The cells of each column's items that lie inside the box: L, or fewer
  // when an item is longer than the box is wide, so that nothing is drawn
  // on the frame or past it.
  std::vector<int> cellWidth;
};
PickBoxLayout ComputePickBoxLayout(const PickBoxRequest& request);

// Runs the box until Enter or an exit key. The item in the top cell of the
// first column is kept in session.pickFirstShown between calls.
void PICKBOX(UiSession& session, PickBoxRequest& request);

// The exit-key text of the keys given, for PickBoxRequest::exitKeys.
std::string ExitKeyText(std::initializer_list<Key> keys);

}  // namespace qrv
