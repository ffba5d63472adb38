// A 68000 program drives the keyboard processor through the keyboard ACIA: it sends
// commands, reads the replies, then receives the reports of synthetic host input.
#include <gtest/gtest.h>

#include "core/core.h"
#include "harness/frames.h"
#include "input/host_keyboards.h"
#include "input/input.h"
#include "shell/memory.h"
#include "shell/shell.h"

extern int plix_mousemode;

namespace {

// The count is a long at 0x1FFC, in the four bytes just below the buffer it counts, which starts
// at 0x2000.
constexpr uint32_t RECEIVED = 0x2000, RECEIVED_COUNT = 0x1FFC;

std::vector<int> received()
{
  std::vector<int> out;
  uint32_t n = frames::read_ram_long(RECEIVED_COUNT);
  // RAM is stored backwards in host memory, so ST address A is read at index -A. The 0x1000 bound
  // keeps a wild count in RAM from running the loop away.
  for (uint32_t i = 0; i < n && i < 0x1000; i++) out.push_back(Mem_End_minus_1[-int64_t(RECEIVED + i)]);
  return out;
}

class IkbdMachine : public ::testing::Test {
protected:
  void SetUp() override
  {
    frames::setup_machine(50, 7, "input/ikbd_machine");
    // The interpreter is chosen before ikbd_reset, so the reset and the replies that follow come
    // from that model.
    VQXOption.HD6301Emu = 0;
    agenda_clear();
    ACIA_Reset(NUM_ACIA_IKBD, true);
    ACIA_Reset(NUM_ACIA_MIDI, true);
    keyboard_buffer_length = 0;
    disable_input_vbl_count = 0;
    ikbd_reset(true);
    hostkeys::use(hostkeys::uk(), 0);
  }
  void TearDown() override
  {
    plix_mousemode = 0;
    hostkeys::release();
    agenda_clear();
    keyboard_buffer_length = 0;
    frames::teardown_machine();
    VQXOption.Init();
  }
};

TEST_F(IkbdMachine, ProgramReadsRepliesAndReports)
{
  // Eight frames have to cover the whole exchange, including the 0xF1 that arrives 50 ms after the
  // reset command.
  frames::run_frames(8);
  const std::vector<int> replies = {
      0xF6, 0x07, 0x05, 0, 0, 0, 0, 0,           // button action
      0xF6, 0x0A, 0x04, 0x02, 0, 0, 0, 0,        // keycode mouse
      0xFC, 0x26, 0x12, 0x31, 0x23, 0x59, 0x58,  // clock
      0xF6, 0x20, 0xBB, 0xCC, 0, 0, 0, 0,        // memory read
      0xF1,                                      // reset, 50 ms later
  };
  EXPECT_EQ(received(), replies);
  EXPECT_EQ(acia[NUM_ACIA_IKBD].overrun, 0u) << "the program kept up with the line";

  plix_mousemode = 1;
  // The pointer lands 5 right of and 3 below the centre, which gives the packet 0xF8, 0x05, 0x03.
  window_mouse_centre_x = window_mouse_centre_y = 100;
  HostPointerMoved(105, 103);
  frames::run_frames(1);
  // The second argument is true for a release: make code 0x1E, then 0x1E | 0x80 = 0x9E.
  HostKeyEvent(38, false);
  HostKeyEvent(38, true);
  frames::run_frames(2);
  // The program's buffer keeps growing, so the new reports are expected after the earlier replies.
  std::vector<int> expected = replies;
  expected.insert(expected.end(), {0xF8, 0x05, 0x03, 0x1E, 0x9E});
  EXPECT_EQ(received(), expected);
}

}  // namespace
