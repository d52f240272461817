/*
 * Looks up what the terminal named by TERM can do, through the terminfo calls of curses. Load must
 * succeed first; until then, and after Unload, the queries answer as if the terminal had no
 * capabilities: an empty string, -1 or false.
 */
#include "platform/terminfo.h"

#include <curses.h>
#include <term.h>

#include <cstdlib>

namespace qrv::terminfo {

namespace {
TERMINAL* loaded = nullptr;

// tigetstr answers null for a capability the terminal lacks and -1 for a name that is no string
// capability; both become null here.
const char* Raw(const char* name) {
  if (loaded == nullptr) return nullptr;
  const char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return nullptr;
  return s;
}
}  // namespace

bool Load(int fd, std::string& error) {
  // The old entry goes first, so a failed Load leaves nothing loaded.
  Unload();
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == 0) {
    error = "TERM is not set, so the terminal type is unknown";
    return false;
  }
  int status = 0;
  // Given a status pointer, setupterm returns its failure instead of printing a message and ending
  // the program.
  if (setupterm(term, fd, &status) != OK) {
    error = status == 0 ? std::string("the terminal type \"") + term + "\" is not known here"
                        : std::string("no terminal description database was found");
    return false;
  }
  loaded = cur_term;
  return true;
}

void Unload() {
  if (loaded != nullptr) {
    del_curterm(loaded);
    loaded = nullptr;
  }
}

std::string String(const char* name) {
  const char* s = Raw(name);
  return s ? std::string(s) : std::string();
}

// A capability that is absent gives -1 as well, and a name that is not numeric gives -2, so
// callers should test for a negative value.
int Number(const char* name) { return loaded ? tigetnum(name) : -1; }

bool Flag(const char* name) { return loaded && tigetflag(name) > 0; }

std::string WithParameter(const char* name, int parameter) {
  const char* s = Raw(name);
  if (!s) return {};
  // tiparm's result lies in storage that its next call reuses, hence the copy.
  const char* filled = tiparm(s, parameter);
  return filled ? std::string(filled) : std::string();
}

}  // namespace qrv::terminfo
