/*
 * Keeps one terminfo description in the pointer loaded, which Load fills and Unload frees. Lookups
 * depend on it: until a Load succeeds, strings come back empty, numbers as -1 and flags as false.
 * String capabilities, with or without a parameter, leave as copies stripped of their padding
 * marks.
 */
#include "terminal/terminfo.h"

#include <curses.h>
#include <term.h>

#include <cctype>
#include <cstdlib>

namespace qrv::terminfo {

namespace {
TERMINAL* loaded = nullptr;

const char* Raw(const char* name) {
  if (loaded == nullptr) return nullptr;
  const char* s = tigetstr(name);
  // tigetstr gives -1 as a pointer for a name that is not a string capability; it must not be
  // dereferenced.
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return nullptr;
  return s;
}
}  // namespace

bool Load(int fd, std::string& error) {
  Unload();
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == 0) {
    error = "TERM is not set, so the terminal type is unknown";
    return false;
  }
  int status = 0;
  // With status passed, setupterm reports a failure here instead of printing a message and ending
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

std::string WithoutPadding(std::string capability) {
  for (std::size_t at = capability.find("$<"); at != std::string::npos;
       at = capability.find("$<", at)) {
    const std::size_t close = capability.find('>', at + 2);
    if (close == std::string::npos) break;
    const std::string delay = capability.substr(at + 2, close - at - 2);
    const bool isDelay = !delay.empty() &&
                         delay.find_first_not_of("0123456789.*/") == std::string::npos &&
                         std::isdigit(static_cast<unsigned char>(delay[0]));
    if (isDelay) {
      // In "ab$<50>cd" at is 2 and close is 6, so five characters go and the search resumes at 2
      // in "abcd".
      capability.erase(at, close - at + 1);
    } else {
      at += 2;
    }
  }
  return capability;
}

std::string String(const char* name) {
  const char* s = Raw(name);
  return s ? WithoutPadding(s) : std::string();
}

int Number(const char* name) { return loaded ? tigetnum(name) : -1; }

bool Flag(const char* name) { return loaded && tigetflag(name) > 0; }

std::string WithParameter(const char* name, int parameter) {
  const char* s = Raw(name);
  if (!s) return {};
  const char* filled = tiparm(s, parameter);
  return filled ? WithoutPadding(filled) : std::string();
}

}  // namespace qrv::terminfo
