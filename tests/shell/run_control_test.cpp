// Fast forward and slow motion against the run state, the key-state shims, the nice value of
// a run and the machine changes of a cold reset.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <filesystem>
#include <fstream>

#include "core/core.h"
#include "dialogs/dialogs.h"
#include "harness/test_paths.h"
#include "input/ikbd_internal.h"
#include "input/input.h"
#include "video/video.h"
#include "shell/memory.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"

namespace {

// Drives the shell's functions through the program's own global variables: a test sets the state,
// calls the function and reads the variables back. That state outlives a test, so the fixtures set
// it before and reset it after. Two hooks stand in for the outside: count_post takes the request
// to run, and an alert hook answers with the fallback and keeps the title. A cold reset takes its
// pending changes from OptionBox, where -1 or an empty name means none.
int posted = 0;
// Sets the flag as well as counting, so that a test can see whether the release withdraws the
// request.
void count_post()
{
  posted++;
  RunMessagePosted = true;
}

class HeldControls : public ::testing::Test {
protected:
  void SetUp() override
  {
    posted = 0;
    shell_x = TShellX{};
    shell_x.PostRunMessage = count_post;
    fast_forward = slow_motion = 0;
    RunMessagePosted = false;
  }
  void TearDown() override
  {
    shell_x = TShellX{};
    runstate = 2;
    fast_forward = slow_motion = 0;
  }
};

// Run state 0 is running, 1 a stop pending, 2 stopped. The control's state is 1 when pressed
// during a run, 3 when the press asked for the run or took over a stop, and -1 once its release
// has asked for a stop. First row: a press at 2 gives state 3 and one post; the run is on (0) at
// the release, so the run state becomes 1 and the control -1.
TEST_F(HeldControls, PressAndReleaseAgainstEachRunState) {
  // One row per run state at the press, with the run state at the release.
  const struct {
    const char* name;
    int runstate_at_press, state_after_press, posts, runstate_at_release, runstate_after,
        state_after;
  } cases[] = {
      {"stopped, released once running: stops again", 2, 3, 1, 0, 1, -1},
      {"stopped, released before the start: no start", 2, 3, 1, 2, 2, 0},
      {"running: stays running", 0, 1, 0, 0, 0, 0},
      {"stop pending: taken over", 1, 3, 0, 0, 1, -1},
  };
  for (int slow = 0; slow < 2; slow++) {
    for (const auto& c : cases) {
      // Called by hand because GoogleTest runs it once per test, while each row needs the count,
      // the flag and both controls back at zero.
      SetUp();
      int& state = slow ? slow_motion : fast_forward;
      runstate = c.runstate_at_press;
      if (slow) slow_motion_change(true);
      else fast_forward_change(true, false);
      EXPECT_EQ(state, c.state_after_press) << c.name;
      EXPECT_EQ(posted, c.posts) << c.name;
      runstate = c.runstate_at_release;
      if (slow) slow_motion_change(false);
      else fast_forward_change(false, false);
      EXPECT_EQ(runstate, c.runstate_after) << c.name;
      EXPECT_EQ(state, c.state_after) << c.name;
      if (c.state_after_press == 3) EXPECT_FALSE(RunMessagePosted) << c.name << ": run request kept";
    }
  }
}

TEST_F(HeldControls, APressDuringItsOwnPendingStopCancelsTheStop) {
  // These are the values a release leaves in the first row above; the new press must put the run
  // state back to 0 before the stop goes through.
  runstate = 1;
  fast_forward = -1;
  fast_forward_change(true, false);
  EXPECT_EQ(runstate, 0);
  EXPECT_EQ(fast_forward, 3);
}

TEST_F(HeldControls, ADoubleClickOnFastForwardSticks) {
  runstate = 0;
  // With the last press at 0, the one at 1000 is too late to count as the second of a pair.
  ff_doubleclick_time = 0;
  fast_forward_stuck_down = false;
  // The arguments are 2 for a press or 3 for a release, the mouse button, and the time in
  // milliseconds.
  FastForwardButton(2, 1, 1000);
  FastForwardButton(3, 1, 1050);
  EXPECT_EQ(fast_forward, 0) << "a single click ends with its release";
  FastForwardButton(2, 1, 1150);  // within 200 ms of the first press
  FastForwardButton(3, 1, 1200);
  EXPECT_EQ(fast_forward, 1) << "a double click stays on after the release";
  FastForwardButton(2, 1, 5000);
  EXPECT_EQ(fast_forward, 0) << "the next press ends it";
  FastForwardButton(3, 1, 5050);
  FastForwardButton(2, 3, 9000);
  EXPECT_TRUE(flashlight_flag) << "the right button brings the searchlight";
  FastForwardButton(3, 3, 9050);
  EXPECT_FALSE(flashlight_flag);
  EXPECT_FALSE(fast_forward_stuck_down);
}

TEST(KeyState, SidesAndCombinedModifiers) {
  UNIX_get_fake_VKs();
  VK_LSHIFT = 50;
  VK_RSHIFT = 62;
  VK_LCONTROL = 37;
  VK_RCONTROL = 105;
  VK_LMENU = 64;
  VK_RMENU = 108;
  std::memset(KeyState, 0, sizeof KeyState);
  SetKeyState(VK_RSHIFT, true);
  EXPECT_EQ(GetKeyState(VK_SHIFT), -1);
  EXPECT_EQ(GetKeyState(VK_LSHIFT), 0);
  EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
  SetKeyState(VK_LMENU, true, true);
  // The top bit says the key is down and the low bit comes from the third argument. The value is
  // negative but not -1, so the next check asks only for less than zero.
  EXPECT_EQ(uint16_t(KeyState[VK_LMENU]), 0x8001);
  EXPECT_LT(GetKeyState(VK_LMENU), 0);
  EXPECT_EQ(GetKeyState(VK_MENU), -1);
  const LRModifierStates m = GetLRModifierStates();
  EXPECT_FALSE(m.LShift);
  EXPECT_TRUE(m.RShift);
  EXPECT_TRUE(m.LAlt);
  EXPECT_FALSE(m.RCtrl);
  SetKeyState(VK_RSHIFT, false);
  EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
  // The one record: the keyboard code's key events land in it too.
  HostKeyEvent(VK_LCONTROL, false);
  EXPECT_EQ(GetKeyState(VK_CONTROL), -1);
  // The second argument is true for a release; the false above was the press.
  HostKeyEvent(VK_LCONTROL, true);
  std::memset(KeyState, 0, sizeof KeyState);
}

TEST(KeyState, MouseButtonsFromThePointer) {
  shell_x = TShellX{};
  // Bit n - 1 stands for button n: 4 is 1 << 2, the right button, and the 2 used below is button
  // 2, the middle one.
  shell_x.PointerButtons = [] { return 4; };  // X button 3
  EXPECT_EQ(GetKeyState(VK_RBUTTON), -1);
  EXPECT_EQ(GetKeyState(VK_LBUTTON), 0);
  EXPECT_EQ(GetKeyState(VK_MBUTTON), 0);
  shell_x.PointerButtons = [] { return 2; };
  EXPECT_EQ(GetKeyState(VK_MBUTTON), -1);
  shell_x = TShellX{};
}

TEST(RunPriority, RaisedWhereAllowedAndRestoredAfterTheRun) {
  // getpriority can return -1 as a real nice value, so only errno, cleared beforehand, tells a
  // failure.
  errno = 0;
  const int start = getpriority(PRIO_PROCESS, 0);
  ASSERT_EQ(errno, 0);
  RaisePriorityForRun();
  errno = 0;
  const int during = getpriority(PRIO_PROCESS, 0);
  EXPECT_LE(during, start) << "the nice value went up";
  RestorePriorityAfterRun();
  // Without the right to raise the priority, the value during the run equals the start value and
  // must simply stay there.
  EXPECT_EQ(getpriority(PRIO_PROCESS, 0), during < start ? start : during);
  EXPECT_NE(getpriority(PRIO_PROCESS, 0), 20);
}

std::string shown_title;

class ColdReset : public ::testing::Test {
protected:
  void SetUp() override
  {
    shown_title = "";
    // Answering with the fallback lets the reset go on with nobody there to press a button.
    shell_alert_ask = [](const char*, const char* title, const char*, int, int fallback, int) {
      shown_title = title;
      return fallback;
    };
    ASSERT_NE(make_Mem(1, 1), 0u);
    ASSERT_TRUE(make_Rom());
    OptionBox.NewMemConf0 = OptionBox.NewMemConf1 = OptionBox.NewMonitorSel = -1;
    OptionBox.NewROMFile = "";
    extended_monitor = 0;
  }
  void TearDown() override
  {
    shell_alert_ask = nullptr;
    free_Mem();
    free_Rom();
    extended_monitor = 0;
    mfp_gpip_no_interrupt = 0xF7;
    screen_res = 0;
  }
};

// Bank codes 0, 1 and 2 are 128 KB, 512 KB and 2 MB. Unequal banks are cut to the first one even
// with nothing pending: 512 + 128 KB ends as 0x80000, 512 KB. One bad code drops the whole
// request, so 2 with 9 leaves 1 MB.
TEST_F(ColdReset, MemoryChanges) {
  const struct {
    const char* name;
    uint8_t bank0, bank1;
    int new0, new1;
    uint32_t after;
  } cases[] = {
      {"512 KB + 128 KB becomes one bank", 1, 0, -1, -1, 0x80000},
      {"2 MB + 512 KB becomes one bank", 2, 1, -1, -1, 0x200000},
      {"1 MB stays", 1, 1, -1, -1, 0x100000},
      {"pending 2 MB + 2 MB", 1, 1, 2, 2, 0x400000},
      {"pending bank code out of the table: none", 1, 1, 7, 1, 0x100000},
      {"pending second bank out of the table: none", 1, 1, 2, 9, 0x100000},
  };
  for (const auto& c : cases) {
    ASSERT_NE(make_Mem(c.bank0, c.bank1), 0u);
    OptionBox.NewMemConf0 = c.new0;
    OptionBox.NewMemConf1 = c.new1;
    GUIColdResetChangeSettings();
    EXPECT_EQ(mem_len, c.after) << c.name;
    // A refused request is cleared too, so the next cold reset does not try it again.
    EXPECT_EQ(OptionBox.NewMemConf0, -1) << c.name;
  }
}

TEST_F(ColdReset, ARamChangeThatCannotBeHadKeepsTheOldRam) {
  // A marker near the end of RAM: the size alone would not show that the old contents survived.
  Mem_End_minus_1[-0x1000] = 0x5A;
  OptionBox.NewMemConf0 = 4;
  OptionBox.NewMemConf1 = 4;
  ram_allocate = [](size_t) -> void* { return nullptr; };
  testing::internal::CaptureStdout();
  GUIColdResetChangeSettings();
  testing::internal::GetCapturedStdout();
  // Put back at once, since the next make_Mem needs a working allocator.
  ram_allocate = std::malloc;
  EXPECT_EQ(mem_len, 0x100000u);
  EXPECT_EQ(Mem_End_minus_1[-0x1000], 0x5A) << "the old RAM was lost";
  EXPECT_EQ(OptionBox.NewMemConf0, -1);
  EXPECT_STREQ(shown_title.c_str(), "Out Of Memory");
}

TEST_F(ColdReset, MonitorChanges) {
  const struct {
    int sel;
    bool colour;
    int res, ext, width;
  } cases[] = {
      {0, true, 0, 0, 480},  {1, false, 0, 0, 480},  {5, true, 0, 1, 640},
      {3, false, 2, 1, 1024}, {12, true, 0, 0, 480},  // out of the table: none
  };
  for (const auto& c : cases) {
    SetUp();
    // Bit 7 set means a colour monitor, so 0xF7 is colour and 0x77 monochrome.
    mfp_gpip_no_interrupt = c.colour ? 0x77 : 0xF7;  // the opposite of the expected monitor
    // An unknown selection must change nothing, so this row starts with the monitor it expects to
    // keep.
    if (c.sel == 12) mfp_gpip_no_interrupt = 0xF7;
    em_width = 480;
    screen_res = 0;
    OptionBox.NewMonitorSel = c.sel;
    GUIColdResetChangeSettings();
    EXPECT_EQ(bool(mfp_gpip_no_interrupt & 0x80), c.colour) << c.sel;
    EXPECT_EQ(screen_res, c.res) << c.sel;
    EXPECT_EQ(extended_monitor, c.ext) << c.sel;
    EXPECT_EQ(em_width, c.width) << c.sel;
    EXPECT_EQ(OptionBox.NewMonitorSel, -1) << c.sel;
  }
}

TEST_F(ColdReset, ABadTosKeepsTheOldOne) {
  const std::string dir = testpaths::make_temp_dir();
  const std::string bad = dir + "/bad.img";
  std::ofstream(bad, std::ios::binary) << "not a tos image at all";
  ROMFile = "old.img";
  OptionBox.NewROMFile = bad.c_str();
  testing::internal::CaptureStdout();
  GUIColdResetChangeSettings();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Cannot Load TOS"), std::string::npos) << out;
  EXPECT_STREQ(ROMFile, "old.img");
  // The pending name is dropped after the failure, while ROMFile still names the old image.
  EXPECT_TRUE(OptionBox.NewROMFile.Empty());
  std::filesystem::remove_all(dir);
}

}  // namespace
