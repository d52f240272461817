#include "platform/keys.h"

#include <gtest/gtest.h>

namespace qrv {
namespace {

// The PC's codes for F1..F12, written out as the keyboard reports them, so
// the helpers are checked against the numbers rather than their own rule.
struct FunctionKeyCase {
  int n;
  int plain, shifted, ctrl, alt;
};
const FunctionKeyCase kFunctionKeys[] = {
    {1, 59, 84, 94, 104},     {2, 60, 85, 95, 105},   {5, 63, 88, 98, 108},
    {9, 67, 92, 102, 112},    {10, 68, 93, 103, 113}, {11, 133, 135, 137, 139},
    {12, 134, 136, 138, 140},
};

TEST(FunctionKeys, FollowThePcKeyboard) {
  for (const FunctionKeyCase& c : kFunctionKeys) {
    SCOPED_TRACE(testing::Message() << "F" << c.n);
    EXPECT_EQ(scan::FunctionKey(c.n), c.plain);
    EXPECT_EQ(scan::ShiftFunctionKey(c.n), c.shifted);
    EXPECT_EQ(scan::CtrlFunctionKey(c.n), c.ctrl);
    EXPECT_EQ(scan::AltFunctionKey(c.n), c.alt);
    EXPECT_EQ(FunctionKey(c.n), (Key{0, static_cast<std::uint8_t>(c.plain)}));
  }
}

struct NamedKeyCase {
  Key key;
  Key expected;
};
const NamedKeyCase kNamedKeys[] = {
    {EnterKey(), {13, 28}},    {EscKey(), {27, 1}},           {TabKey(), {9, 15}},
    {BackspaceKey(), {8, 14}}, {KeypadEnterKey(), {13, 224}},
};

TEST(NamedKeys, CarryThePcCodes) {
  for (const NamedKeyCase& c : kNamedKeys) {
    EXPECT_EQ(c.key, c.expected) << int(c.expected.ascii) << "/" << int(c.expected.scan);
  }
}

}  // namespace
}  // namespace qrv
