#pragma once
// The terminal's description from the terminfo database (through ncursesw),
// kept apart because term.h defines macros with everyday names.

#include <string>

namespace qrv::terminfo {

// Loads the description of $TERM for the terminal on fd; false with a
// message when there is none.
bool Load(int fd, std::string& error);
void Unload();

// A string capability ("" when absent), a number (-1), a flag.
std::string String(const char* name);
int Number(const char* name);
bool Flag(const char* name);
// A string capability with one numeric parameter filled in.
std::string WithParameter(const char* name, int parameter);

// The capability without its padding marks ("$<50>", "$<5*/>"): those are
// delays for tputs to make, and written as they stand they print on screen.
std::string WithoutPadding(std::string capability);

}  // namespace qrv::terminfo
