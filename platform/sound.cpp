#include "platform/sound.h"

#include <cmath>
#include <vector>

namespace qrv {

namespace {

constexpr int kSweepSteps = (1500 - 200) / 10 + 1;
constexpr double kTickMilliseconds = 1000.0 / 18.2;
// The short step the sweep was tuned to on a PC: about a quarter second in all.
constexpr double kShortStepMilliseconds = 2.0;
// One round of the busy loop on the machines the programs were written for.
constexpr double kLoopRoundMilliseconds = 0.001;

struct Note {
  int hertz;
  int milliseconds;
};

// The built-in tunes 1 to 12 as the speaker played them; a terminal can
// only ring its bell, so only their length counts here.
const std::vector<std::vector<Note>>& Tunes() {
  static const std::vector<std::vector<Note>> tunes = {
      {{880, 60}},
      {{440, 60}, {880, 60}},
      {{880, 60}, {440, 60}},
      {{262, 80}, {330, 80}, {392, 80}, {523, 120}},
      {{523, 80}, {392, 80}, {330, 80}, {262, 120}},
      {{1000, 30}},
      {{200, 150}},
      {{660, 40}, {0, 40}, {660, 40}},
      {{1200, 40}, {900, 40}, {600, 40}},
      {{600, 40}, {900, 40}, {1200, 40}},
      {{1500, 20}, {1000, 20}},
      {{300, 100}, {250, 100}},
  };
  return tunes;
}

}  // namespace

void EnableSound(Console& console) { console.SetSoundOn(true); }

int WarningToneMilliseconds(int step) {
  double perStep = kShortStepMilliseconds;
  if (step >= 1 && step <= 19) {
    perStep = step * kTickMilliseconds;
  } else if (step > 19) {
    perStep = step * kLoopRoundMilliseconds;
  }
  return static_cast<int>(std::lround(perStep * kSweepSteps));
}

void WarningTone(Console& console, int step) {
  if (console.SoundOn()) console.Beep();
  console.Sleep(WarningToneMilliseconds(step));
}

void PlaySound(Console& console, int tune) {
  if (tune < 1 || tune > static_cast<int>(Tunes().size())) return;
  int milliseconds = 0;
  for (const Note& note : Tunes()[static_cast<std::size_t>(tune - 1)])
    milliseconds += note.milliseconds;
  if (console.SoundOn()) console.Beep();
  console.Sleep(milliseconds);
}

}  // namespace qrv
