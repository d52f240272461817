/*
 * Scripts keys and clicks into a console and checks what reading, peeking and polling the mouse
 * give back, down to the exception once the script runs dry.
 */
#include "platform/headless_console.h"

#include <gtest/gtest.h>

namespace qrv {
namespace {

TEST(Headless, KeysComeOutInScriptOrder) {
  HeadlessConsole console;
  console.Type("a").Keys({FunctionKey(10), EnterKey()});
  EXPECT_EQ(console.ReadKey().key, CharKey('a'));
  EXPECT_EQ(console.ReadKey().key, ExtKey(scan::kF10));
  EXPECT_EQ(console.ReadKey().key.Text(), "\r");
  EXPECT_THROW(console.ReadKey(), ScriptExhausted);
}

TEST(Headless, PeekKeepsKeyOneMouseEach) {
  HeadlessConsole console;
  console.Click(5, 10).Type("x");
  EXPECT_FALSE(console.PeekKey());
  EXPECT_TRUE(console.Mouse().left);
  EXPECT_EQ(console.Mouse().row, 5);
  EXPECT_FALSE(console.PeekKey());
  // One click shows as a press and then as a release, with a peek that finds no key before each.
  EXPECT_FALSE(console.Mouse().left);
  ASSERT_TRUE(console.PeekKey());
  EXPECT_EQ(console.PeekKey()->key, CharKey('x'));
  EXPECT_EQ(console.TakeKey()->key, CharKey('x'));
  EXPECT_FALSE(console.TakeKey());
}

TEST(Headless, EndlessEmptyPollingFails) {
  HeadlessConsole console;
  // No exit but the throw ends this loop.
  EXPECT_THROW(
      for (;;) console.PeekKey(), ScriptExhausted);
}

TEST(ExtendedKeyText, IsZeroThenScanCode) {
  const std::string text = FunctionKey(1).Text();
  ASSERT_EQ(text.size(), 2u);
  EXPECT_EQ(text[0], '\0');
  EXPECT_EQ(text[1], 59);
}

}  // namespace
}  // namespace qrv
