#pragma once
// The PC speaker's sounds on a terminal: the bell rings once for a sound,
// which still lasts as long as the speaker's would have, so a routine that
// waits for its sound to end keeps its pace.

#include "platform/console.h"

namespace qrv {

// Turns the sound switch on (once at program start).
void EnableSound(Console& console);

// Length in milliseconds of the falling sweep from 1500 Hz to 200 Hz in
// 10 Hz steps: step 0 is the default short step, 1 to 19 are timer ticks
// (1/18.2 s) per step, larger values a busy loop of that many rounds.
int WarningToneMilliseconds(int step);
// The warning tone; silent while the sound switch is off.
void WarningTone(Console& console, int step = 0);

// One of the built-in short signals (the text editor asks for tune 11);
// silent while the sound switch is off, an unknown number does nothing.
void PlaySound(Console& console, int tune);

}  // namespace qrv
