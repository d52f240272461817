/*
 * Checks that switching sound off silences the beep but keeps the wait, by comparing the console's
 * beep count and summed sleep time with the computed tone length.
 */
#include "platform/sound.h"

#include <gtest/gtest.h>

#include "platform/headless_console.h"

namespace qrv {
namespace {

// Records how long the sounds kept the program waiting.
class TimedConsole : public HeadlessConsole {
 public:
  // Adds up the requested time without pausing, so multi-second tones test instantly.
  void Sleep(int milliseconds) override { slept += milliseconds; }
  int slept = 0;
};

TEST(Sound, ToneSilentWhenOffButTimed) {
  TimedConsole console;
  WarningTone(console);
  EXPECT_EQ(console.beeps(), 0);
  EXPECT_EQ(console.slept, WarningToneMilliseconds(0));
  EXPECT_GT(console.slept, 100);
}

TEST(Sound, ToneRingsOnceWhenOn) {
  TimedConsole console;
  EnableSound(console);
  WarningTone(console, 0);
  EXPECT_EQ(console.beeps(), 1);
  EXPECT_EQ(console.slept, WarningToneMilliseconds(0));
}

TEST(Sound, ToneStepIsTimerTicks) {
  // 131 steps from 1500 Hz down to 200 Hz; a tick is 1/18.2 s.
  EXPECT_EQ(WarningToneMilliseconds(1), 7198);
  // Rounding comes after the steps are summed: 2 * 131 / 18.2 s is 14395.6 ms, whereas
  // whole-millisecond ticks of 55 would give 14410.
  EXPECT_EQ(WarningToneMilliseconds(2), 14396);
  EXPECT_LT(WarningToneMilliseconds(1000), WarningToneMilliseconds(1));
}

TEST(Sound, PlaySoundFollowsTheSwitch) {
  TimedConsole console;
  PlaySound(console, 11);
  EXPECT_EQ(console.beeps(), 0);
  EXPECT_GT(console.slept, 0);
  EnableSound(console);
  PlaySound(console, 11);
  EXPECT_EQ(console.beeps(), 1);
  // The total still holds both earlier waits, so code 99 is judged by the change: no beep and no
  // delay, even with sound on.
  const int before = console.slept;
  PlaySound(console, 99);
  EXPECT_EQ(console.beeps(), 1);
  EXPECT_EQ(console.slept, before);
}

}  // namespace
}  // namespace qrv
