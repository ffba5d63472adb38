// Message-box flags to the alert's icon, buttons and default, and the button back to a result.
#include <gtest/gtest.h>

#include <string>

#include "shell/shell.h"
#include "shell/shell_internal.h"

namespace {

// A recording function stands in for the alert hook, so MessageBox and Alert run without showing a
// box. It stores its arguments in one shared record and answers with the button index a test put
// there. The fixture resets that record and installs the hook before each test.
struct AskRecord {
  std::string text, title, buttons;
  // -2 differs from the -1 that the tables expect for some icons and defaults, so a hook that
  // never ran cannot match them.
  int default_button = -2, fallback = -2, icon = -2, answer = 0;
  bool fail = false;
} ask;

int record_ask(const char* text, const char* title, const char* buttons, int def, int fallback,
               int icon)
{
  ask.text = text;
  ask.title = title;
  ask.buttons = buttons;
  ask.default_button = def;
  ask.fallback = fallback;
  ask.icon = icon;
  // A failure hands back the caller's own fallback, so the result then depends on what MessageBox
  // passed.
  return ask.fail ? fallback : ask.answer;
}

class MessageBoxes : public ::testing::Test {
protected:
  void SetUp() override
  {
    ask = AskRecord{};
    shell_alert_ask = record_ask;
  }
  void TearDown() override { shell_alert_ask = nullptr; }
};

TEST_F(MessageBoxes, FlagsChooseIconButtonsAndDefault) {
  const struct {
    unsigned flags;
    const char* buttons;
    // Default is a zero-based index: 0x200 gives 2, and 0x300 gives 3 even with three buttons,
    // while 0x400 gives -1.
    int icon, default_button;
  } cases[] = {
      {MB_ICONSTOP, "Okay", 9, 0},
      {MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2, "Yes|No", 8, 1},
      {MB_ICONEXCLAMATION | MB_OKCANCEL, "Okay|Cancel", 7, 0},
      {MB_ICONINFORMATION | MB_ABORTRETRYIGNORE | 0x200, "Abort|Retry|Ignore", 10, 2},
      {0x50 | MB_YESNOCANCEL | 0x300, "Yes|No|Cancel", -1, 3},
      {MB_RETRYCANCEL | 0x400, "Retry|Cancel", -1, -1},
      {9, "Okay", -1, 0},
      {0x52030, "Okay", 7, 0},
  };
  for (const auto& c : cases) {
    MessageBox(0, "text", "title", c.flags);
    EXPECT_EQ(ask.buttons, c.buttons) << std::hex << c.flags;
    EXPECT_EQ(ask.icon, c.icon) << std::hex << c.flags;
    EXPECT_EQ(ask.default_button, c.default_button) << std::hex << c.flags;
  }
}

TEST_F(MessageBoxes, ButtonIndexesGiveResultCodes) {
  const struct {
    unsigned set;
    // Index 3 lies past every set: it gives IDRETRY for abort/retry/ignore and the last button's
    // code for the others.
    int results[4];  // for indexes 0, 1, 2, 3
    int failed;      // when no box could be made
  } cases[] = {
      {MB_OK, {IDOK, IDOK, IDOK, IDOK}, IDOK},
      {MB_OKCANCEL, {IDOK, IDCANCEL, IDCANCEL, IDCANCEL}, IDCANCEL},
      {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE, IDRETRY}, IDABORT},
      {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL, IDCANCEL}, IDCANCEL},
      {MB_YESNO, {IDYES, IDNO, IDNO, IDNO}, IDNO},
      {MB_RETRYCANCEL, {IDRETRY, IDCANCEL, IDCANCEL, IDCANCEL}, IDCANCEL},
  };
  for (const auto& c : cases) {
    for (int i = 0; i < 4; i++) {
      ask.answer = i;
      EXPECT_EQ(MessageBox(0, "t", "t", c.set), c.results[i]) << "set " << c.set << " index " << i;
    }
    // The answer is still 3 here, but the fallback is returned instead: abort/retry/ignore must
    // now give IDABORT, not IDRETRY.
    ask.fail = true;
    EXPECT_EQ(MessageBox(0, "t", "t", c.set), c.failed) << "set " << c.set;
    shell_alert_ask = nullptr;
    EXPECT_EQ(MessageBox(0, "t", "t", c.set), c.failed) << "set " << c.set << " without a toolkit";
    // SetUp runs once per test, not per case, so the hook must be put back for the next set.
    shell_alert_ask = record_ask;
    ask.fail = false;
  }
}

TEST_F(MessageBoxes, AlertWritesTitleAndTextToStandardOutput) {
  testing::internal::CaptureStdout();
  ask.answer = 0;
  EXPECT_EQ(Alert("The text", "Title", MB_ICONSTOP), IDOK);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Title: The text\n");
  EXPECT_EQ(ask.text, "The text");
  EXPECT_EQ(ask.title, "Title");
}

}  // namespace
