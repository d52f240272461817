// The editor never counts more used lines than its array holds, whatever
// the keys: the case a fault test found, then random keys over small and
// full arrays with the invariant checked after every key.

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "ui/text_editor_model.h"

namespace qrv {
namespace {

const Key kEnter = Key{13, scan::kEnter};
const Key kTab = Key{9, scan::kTab};

// What must hold after every key; empty when it does.
std::string BrokenInvariant(const EditText& text, int arraySize) {
  std::ostringstream why;
  if (text.maxLines() != arraySize) why << "array " << text.maxLines() << " of " << arraySize;
  if (text.lastUsed() < 0 || text.lastUsed() > text.maxLines()) {
    why << "last used " << text.lastUsed() << " of " << text.maxLines() << "; ";
  }
  if (text.line() < 1 || text.line() > text.maxLines()) {
    why << "cursor line " << text.line() << " of " << text.maxLines() << "; ";
  }
  if (text.column() < 1) why << "cursor column " << text.column() << "; ";
  return why.str();
}

TEST(EditLimits, EnterPastUsedAddsNoLine) {
  // 98 of 100 lines used; Ctrl-End goes to line 98, eighteen tabs in
  // overwrite mode walk the cursor to line 100, Ins, then Enter.
  std::vector<std::string> lines(100);
  for (int i = 0; i < 98; ++i) lines[static_cast<std::size_t>(i)] = "line " + std::to_string(i + 1);
  EditText text(lines, {-70, 8, 17, 71, false});
  text.HandleKey(ExtKey(scan::kCtrlEnd));
  ASSERT_EQ(text.line(), 98);
  for (int i = 0; i < 18; ++i) text.HandleKey(kTab);
  ASSERT_EQ(text.line(), 100);
  text.HandleKey(ExtKey(scan::kIns));
  ASSERT_TRUE(text.insertMode());
  text.TakeBeeps();
  text.HandleKey(kEnter);
  EXPECT_EQ(text.lastUsed(), 98);  // refused: the text as it was
  EXPECT_EQ(text.line(), 100);
  EXPECT_EQ(text.TakeBeeps(), 1);
  EXPECT_EQ(text.Text(98), "line 98");
  EXPECT_EQ(BrokenInvariant(text, 100), "");
}

TEST(EditLimits, AddingStopsAtLastLine) {
  // Each starts with the cursor on the array's last line and tries to add
  // a line there; the count stays at the size of the array.
  const Key kCtrlN = Key{14, 49};
  const struct {
    const char* name;
    std::vector<std::string> stored;
    int width;
    bool insert;
    std::vector<Key> keys;
  } cases[] = {
      {"Enter on a 1-line array", {""}, 10, true, {kEnter}},
      {"Enter after text on a 1-line array", {"abc"}, 10, true, {ExtKey(scan::kEnd), kEnter}},
      {"Enter below the text of a 2-line array", {"abc", ""}, 10, true, {kTab, kTab, kEnter}},
      {"Ctrl-N on a full array", {"a", "b"}, 10, true, {ExtKey(scan::kDown), kCtrlN}},
      {"typing through the width of the last line",
       {"a", "b"},
       4,
       true,
       {ExtKey(scan::kDown), ExtKey(scan::kEnd), CharKey('c'), CharKey('d'), CharKey('e'),
        CharKey('f'), CharKey('g')}},
      {"tabs in insert mode on the last line",
       {"a", "b"},
       10,
       true,
       {ExtKey(scan::kDown), kTab, kTab, kTab}},
  };
  for (const auto& c : cases) {
    EditText text(c.stored, {c.width, 4, 5, 20, c.insert});
    const int size = static_cast<int>(c.stored.size());
    for (const Key key : c.keys) {
      text.HandleKey(key);
      ASSERT_EQ(BrokenInvariant(text, size), "") << c.name;
    }
    EXPECT_LE(text.lastUsed(), size) << c.name;
  }
}

// The keys a user can give the editor, each as likely as the others.
std::vector<Key> EditorKeys() {
  std::vector<Key> keys = {CharKey('a'), CharKey('b'), CharKey(' '), CharKey('-'),
                           CharKey(':'), CharKey('_'), kEnter,       Key{8, scan::kBackspace},
                           kTab,         Key{20, 20},  Key{14, 49},  Key{25, 21}};
  for (const std::uint8_t s : {scan::kUp, scan::kDown, scan::kLeft, scan::kRight, scan::kCtrlLeft,
                               scan::kCtrlRight, scan::kHome, scan::kEnd, scan::kCtrlHome,
                               scan::kCtrlEnd, scan::kPgUp, scan::kPgDn, scan::kIns, scan::kDel}) {
    keys.push_back(ExtKey(s));
  }
  return keys;
}

TEST(EditLimits, RandomKeysStayInArray) {
  const std::vector<Key> keys = EditorKeys();
  const struct {
    int lines;
    int width;
    int filled;  // lines holding text at the start
  } shapes[] = {{1, 10, 0}, {1, 10, 1}, {2, 6, 2},      {3, 4, 3},      {5, 10, 4},
                {8, 0, 8},  {1, 0, 1},  {100, -70, 98}, {100, 20, 100}, {4, 1, 4}};
  for (const auto& shape : shapes) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
      std::mt19937 random(seed * 7919u + static_cast<unsigned>(shape.lines));
      std::vector<std::string> stored(static_cast<std::size_t>(shape.lines));
      for (int i = 0; i < shape.filled; ++i) {
        std::string line = "w";
        line += std::to_string(i);
        line += " xx";
        stored[static_cast<std::size_t>(i)] = line;
      }
      EditText text(stored, {shape.width, 4, 3, 12, seed % 2 == 0});
      std::string trail;
      for (int step = 0; step < 400; ++step) {
        const int pick = static_cast<int>(random() % (keys.size() + 2));
        if (pick == static_cast<int>(keys.size())) {
          text.MoveCursorBy(static_cast<int>(random() % 7) - 3, static_cast<int>(random() % 9) - 4);
          trail += "mouse ";
        } else if (pick == static_cast<int>(keys.size()) + 1) {
          text.JumpToLine(static_cast<int>(random() % 120));
          trail += "jump ";
        } else {
          const Key key = keys[static_cast<std::size_t>(pick)];
          text.HandleKey(key);
          trail += std::to_string(key.ascii) + "/" + std::to_string(key.scan) + " ";
        }
        const std::string broken = BrokenInvariant(text, shape.lines);
        ASSERT_EQ(broken, "") << shape.lines << " lines, width " << shape.width << ", seed " << seed
                              << ", step " << step << ": " << trail;
      }
    }
  }
}

}  // namespace
}  // namespace qrv
