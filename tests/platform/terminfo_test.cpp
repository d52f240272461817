/*
 * Checks that delay marks such as $<50> are cut from terminal capability strings, first on literal
 * samples, then on a loaded vt100 description, read between Load and Unload.
 */
#include "terminal/terminfo.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace qrv {
namespace {

TEST(Terminfo, DropsPaddingKeepsRest) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"\x1b[H\x1b[J$<50>", "\x1b[H\x1b[J"},
      {"\x1b[m\x0f$<2>", "\x1b[m\x0f"},
      {"\x1b[%i%p1%d;%p2%dH$<5>", "\x1b[%i%p1%d;%p2%dH"},
      {"a$<2.5*/>b$<10/>c", "abc"},
      {"$<>", "$<>"},
      {"$<x>", "$<x>"},
      {"price $<", "price $<"},
      {"\x1b[?1049h", "\x1b[?1049h"},
  };
  for (const auto& c : cases) EXPECT_EQ(terminfo::WithoutPadding(c.in), c.out) << c.in;
}

// A terminal whose description pads its clear string (vt100 waits 50 ms
// after it): the string handed to the screen holds no "$<".
TEST(Terminfo, PaddedCapsLoseDelays) {
  const char* before = std::getenv("TERM");
  // Copied because setenv may invalidate the pointer from getenv; afterwards before only tells
  // whether TERM was set.
  const std::string saved = before ? before : "";
  setenv("TERM", "vt100", 1);
  std::string error;
  const bool loaded = terminfo::Load(STDOUT_FILENO, error);
  // Restored ahead of the skip below, so a failed load leaves TERM unchanged too.
  if (before) {
    setenv("TERM", saved.c_str(), 1);
  } else {
    unsetenv("TERM");
  }
  if (!loaded) GTEST_SKIP() << error;
  for (const char* name : {"clear", "el", "ed", "sgr0", "rev", "bold"}) {
    const std::string value = terminfo::String(name);
    EXPECT_EQ(value.find("$<"), std::string::npos) << name;
  }
  EXPECT_EQ(terminfo::String("clear"), "\x1b[H\x1b[J");
  terminfo::Unload();
}

}  // namespace
}  // namespace qrv
