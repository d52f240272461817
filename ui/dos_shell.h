#pragma once
// Alt+X: the user's shell in the terminal, with the screen and the current
// directory put back afterwards.

#include <string>

#include "ui/ui_session.h"

namespace qrv {

// Saves the screen, hands the terminal to $SHELL (or /bin/sh) until the user
// leaves it, then restores the screen and changes back to the directory the
// program was in.
void DosShell(UiSession& session);

// Runs the user's shell interactively on the terminal and waits for it,
// ignoring SIGINT and SIGQUIT meanwhile (they belong to the shell). Returns
// false when it could not be started.
bool RunInteractiveShell();

// Runs `shell` interactively, reading from `input` (the terminal, for
// RunInteractiveShell), taught EXIT in any case beside "exit" (bash and the
// POSIX shells); its exit status, 127 when it could not be started.
int RunShell(const std::string& shell, int input);

}  // namespace qrv
