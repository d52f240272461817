/*
 * Runs ShowHelp with a temporary help file whose one topic belongs to another field, then checks
 * row 25 while the error waits and after a key has answered it. The fixture makes that file's
 * folder the current directory for the length of each test.
 */
#include "ui/show_help.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ui_fixture.h"

namespace qrv {
namespace {

using test::Fixture;
using test::Trimmed;

// A league folder whose help file has no topic for the field asked about.
class NoHelpTopic : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    // The process id keeps test programs running at the same time out of each other's folders.
    folder_ = std::filesystem::temp_directory_path() / ("qrv_help_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "QRV.HLP") << "*SCHEDULE\n!WEEK\nThe week to edit.\n";
    std::filesystem::current_path(folder_);
    f.session.screenName = "SCHEDULE";
    f.session.helpKey = "GAMES";
    f.session.prompt = "Enter the number of games";
  }
  void TearDown() override {
    // Step out first: the folder is the working directory until here.
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }
  Fixture f;
  std::filesystem::path previous_, folder_;
};

TEST_F(NoHelpTopic, FailureShownAsError) {
  EXPECT_THROW(ShowHelp(f.session), ScriptExhausted);  // waiting on the error message
  EXPECT_EQ(Trimmed(f.Row(25)), "No help available for this field.   [ENTER]");
  EXPECT_EQ(f.Attr(25, 1), 0x0C);
  EXPECT_EQ(f.console.beeps(), 1);
}

TEST_F(NoHelpTopic, PromptPrintedAgain) {
  // This key answers the error message, so the call returns instead of throwing.
  f.console.Type("x");
  ShowHelp(f.session);
  EXPECT_EQ(Trimmed(f.Row(25)), "Enter the number of games");
  EXPECT_EQ(f.Attr(25, 1), 0x0A);
  EXPECT_EQ(f.session.pen, 0x0F);
}

}  // namespace
}  // namespace qrv
