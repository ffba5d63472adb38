// The keyboard processor's output: mouse packets in each mode, absolute and joystick
// interrogation packets updated in place, the frame's pointer scaling, and the byte pacing
// through the keyboard ACIA.
#include "input/ikbd_fixture.h"

#include "input/hd6301_internal.h"
#include "input/ikbd_internal.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"

// Pointer capture and the mouse speed belong to the shell.
extern int plix_mousemode;

namespace {

class IkbdReports : public IkbdTest {
protected:
  // Puts the pointer on the capture centre, so a test's first frame sees no motion. Both buttons
  // are released before the remembered presses are dropped; otherwise a click left by an earlier
  // test would show up in the first report.
  void SetUp() override
  {
    IkbdTest::SetUp();
    plix_mousemode = 1;
    window_mouse_centre_x = window_mouse_centre_y = 100;
    HostPointerMoved(100, 100);
    HostMouseButton(0, false);
    HostMouseButton(1, false);
    HostMouseForgetPresses();
  }
  void TearDown() override
  {
    plix_mousemode = 0;
    IkbdTest::TearDown();
  }
  // One frame with the host pointer moved by (DX, DY) from the capture centre.
  void frame_with_motion(int dx, int dy)
  {
    // The host reports absolute positions, so the motion is added to the centre; IKBD_VBL then
    // turns the difference into a report.
    HostPointerMoved(window_mouse_centre_x + dx, window_mouse_centre_y + dy);
    IKBD_VBL();
  }
};

// Does nothing; it only takes up agenda slots in the pacing test.
void dummy_entry(int) {}

TEST_F(IkbdReports, RelativePacketsSplitMotionAtTheStepLimit)
{
  struct Case {
    int dx, dy, buttons, limit;
    Bytes packets;
  };
  // The header is 0xF8 with the buttons in bits 0 and 1. Both axes are split side by side until
  // both are used up: (-20, 5) with limit 15 gives (-15, 5), then (-5, 0). Negative steps are
  // two's complement, so -15 is 0xF1 and -10 is 0xF6. A button without motion still gives one
  // packet.
  const Case cases[] = {
      {40, 0, 0, 15, {0xF8, 0x0F, 0x00, 0xF8, 0x0F, 0x00, 0xF8, 0x0A, 0x00}},
      {-20, 5, 1, 15, {0xF9, 0xF1, 0x05, 0xF9, 0xFB, 0x00}},
      {3, -40, 0, 15, {0xF8, 0x03, 0xF1, 0xF8, 0x00, 0xF1, 0xF8, 0x00, 0xF6}},
      {0, 0, 2, 15, {0xFA, 0x00, 0x00}},
      {30, 0, 3, 30, {0xFB, 0x1E, 0x00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "motion " << c.dx << "," << c.dy << " limit " << c.limit);
    ikbd_mouse_move(c.dx, c.dy, c.buttons, c.limit);
    EXPECT_EQ(ikbd_take(), c.packets);
  }
}

TEST_F(IkbdReports, KeycodeMouseSendsCursorKeysThenButtons)
{
  // Keycode mode with a delta of 3 on each axis. A motion of 7 gives two presses of cursor right,
  // 0x4D, each followed by its release, 0xCD. The button codes come last: 0x74 and 0x75 are
  // presses, and 0xF4 and 0xF5 the same keys up.
  ikbd_send({0x0A, 0x03, 0x03});
  ikbd_mouse_move(7, 0, 0, 15);
  EXPECT_EQ(ikbd_take(), (Bytes{0x4D, 0xCD, 0x4D, 0xCD, 0xF4, 0xF5}));
  ikbd_mouse_move(-4, -5, 2, 15);
  EXPECT_EQ(ikbd_take(), (Bytes{0x4B, 0xCB, 0x48, 0xC8, 0x74, 0xF5}));
  // Motion equal to the delta, here y = 3, is not enough for a key.
  ikbd_mouse_move(2, 3, 1, 15);
  EXPECT_EQ(ikbd_take(), (Bytes{0xF4, 0x75})) << "motion within the deltas is dropped";
}

TEST_F(IkbdReports, AbsoluteMouseIsClampedAndReportedOnRequest)
{
  // The maxima are 0x0140 = 320 and 0x00C8 = 200, and the position starts in the middle, at (160,
  // 100). Moving by (500, -10) stops x at 320 and leaves y at 90 = 0x5A.
  ikbd_send({0x09, 0x01, 0x40, 0x00, 0xC8});
  EXPECT_EQ(ikbd.abs_x, 160);
  ikbd_mouse_move(500, -10, 0, 15);
  EXPECT_EQ(keyboard_buffer_length, 0) << "motion alone sends nothing";
  ikbd_send({0x0D});
  ikbd_scanlines(31);
  EXPECT_EQ(ikbd_take(), (Bytes{0xF7, 0x00, 0x01, 0x40, 0x00, 0x5A}));
  ikbd_mouse_move(-1000, 1000, 0, 15);
  // The move before this ran into the limits at x = 0 and y = 200. Command 0x0E replaces that with
  // (0x20, 0x30) before 0x0D in the same string asks for the position.
  ikbd_send({0x0E, 0x00, 0x00, 0x20, 0x00, 0x30, 0x0D});
  ikbd_scanlines(31);
  EXPECT_EQ(ikbd_take(), (Bytes{0xF7, 0x00, 0x00, 0x20, 0x00, 0x30})) << "position loaded by 0x0E";
}

TEST_F(IkbdReports, UnsentAbsolutePacketIsUpdatedInPlace)
{
  ikbd_send({0x09, 0x01, 0x40, 0x00, 0xC8, 0x87});  // a status reply ahead keeps it waiting
  ikbd_report_abs_mouse(4);
  ikbd_mouse_move(10, 20, 0, 15);
  // The waiting packet collects the button bits, 4 | 8 = 0x0C, and takes the newest position: 160
  // + 10 = 0xAA and 100 + 20 = 0x78. No second packet is queued.
  ikbd_report_abs_mouse(8);
  Bytes expected = {0xF6, 0x07, 0, 0, 0, 0, 0, 0, 0xF7, 0x0C, 0x00, 0xAA, 0x00, 0x78};
  EXPECT_EQ(ikbd_pending(), expected);

  // Once its header has gone out the packet is no longer touched.
  ikbd_scanlines(20 + 19 * 8);
  // Of the 14 bytes queued, the eight status bytes and the 0xF7 header have left. The next report
  // must therefore append a whole packet, since changing the five bytes left would mix two
  // reports.
  ASSERT_EQ(keyboard_buffer_length, 5);
  ikbd_report_abs_mouse(1);
  EXPECT_EQ(ikbd_pending(), (Bytes{0x0C, 0x00, 0xAA, 0x00, 0x78, 0xF7, 0x01, 0x00, 0xAA, 0x00, 0x78}));
}

TEST_F(IkbdReports, TwoInterrogationsBeforeTheFirstGoesOutGiveOnePacket)
{
  // The eight status bytes from 0x87 keep the first joystick packet waiting while the second is
  // made. The one packet that results carries the later stick state, 0x02 and 0x88, and nothing of
  // 0x81.
  ikbd_send({0x15, 0x87});
  stick[0] = 0x81;
  ikbd_send_joystick_message(-1);
  stick[0] = 0x02;
  stick[1] = 0x88;
  ikbd_send_joystick_message(-1);
  Bytes expected = {0xF6, 0x07, 0, 0, 0, 0, 0, 0, 0xFD, 0x02, 0x88};
  EXPECT_EQ(ikbd_pending(), expected);
}

TEST_F(IkbdReports, JoystickPacketsKeepFireOnlyWithAJoystickInPort0)
{
  // Bit 7 of a stick is fire and the low bits are directions. The argument picks the packet: 0
  // gives header 0xFE, 1 gives 0xFF, and -1 gives 0xFD with both sticks.
  stick[0] = 0x84;
  stick[1] = 0x81;
  ikbd_send_joystick_message(0);
  ikbd_send_joystick_message(1);
  ikbd_send_joystick_message(-1);
  EXPECT_EQ(ikbd_take(), (Bytes{0xFE, 0x04, 0xFF, 0x01, 0xFD, 0x04, 0x01}))
      << "fire bits belong to the mouse";
  ikbd.port0_is_joystick = true;
  ikbd_send_joystick_message(-1);
  EXPECT_EQ(ikbd_take(), (Bytes{0xFD, 0x84, 0x81}));
}

TEST_F(IkbdReports, MouseSpeedScalesBeforeDividing)
{
  struct Case {
    int speed, motion, sent;
  };
  // The speed is in tenths and the product is cut toward zero: 3 * 15 / 10 = 4. Dividing first
  // would give 3. Motion that would shrink to nothing still sends one step with its sign, as with
  // 9 * 1 / 10, so slow movement is not lost.
  const Case cases[] = {
      {10, 7, 7}, {5, 1, 1}, {5, -1, -1}, {5, 7, 3}, {15, 3, 4}, {20, 7, 14}, {1, 9, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed << " motion " << c.motion);
    mouse_speed = c.speed;
    frame_with_motion(c.motion, 0);
    EXPECT_EQ(ikbd_take(), (Bytes{0xF8, c.sent & 0xFF, 0x00}));
    // The next frame measures its motion from the centre, so a pointer left where it was would
    // report the same motion again.
    EXPECT_EQ(host_pointer_x, window_mouse_centre_x) << "the pointer goes back to the centre";
  }
  mouse_speed = 10;
  frame_with_motion(0, 0);
  EXPECT_EQ(keyboard_buffer_length, 0) << "no motion, no packet";
  // Command 0x0F turns the y axis round, so a motion of 5 down goes out as -5 = 0xFB.
  ikbd_send({0x0F});
  frame_with_motion(2, 5);
  EXPECT_EQ(ikbd_take(), (Bytes{0xF8, 0x02, 0xFB})) << "y counts upward";
}

TEST_F(IkbdReports, MouseButtonsInEachMode)
{
  // Host button 0 is the left one and sets bit 1 of the header; host button 1 sets bit 0.
  HostMouseButton(0, true);
  IKBD_VBL();
  EXPECT_EQ(ikbd_take(), (Bytes{0xFA, 0x00, 0x00})) << "relative: a motionless packet";
  HostMouseButton(0, false);
  IKBD_VBL();
  EXPECT_EQ(ikbd_take(), (Bytes{0xF8, 0x00, 0x00}));

  // Absolute mode again, with 0x07 0x01 asking for a report on presses. The packet has 0x04 for
  // left down or 0x01 for right down, then the middle position, 160 = 0xA0 and 100 = 0x64.
  ikbd_send({0x09, 0x01, 0x40, 0x00, 0xC8, 0x07, 0x01});
  HostMouseButton(0, true);
  IKBD_VBL();
  EXPECT_EQ(ikbd_take(), (Bytes{0xF7, 0x04, 0x00, 0xA0, 0x00, 0x64})) << "absolute: a press";
  HostMouseButton(0, false);
  IKBD_VBL();
  EXPECT_EQ(keyboard_buffer_length, 0) << "releases are not reported with action 1";
  HostMouseButton(1, true);
  IKBD_VBL();
  EXPECT_EQ(ikbd_take(), (Bytes{0xF7, 0x01, 0x00, 0xA0, 0x00, 0x64}));
  // Let go before the action changes, so that no release of this button turns up among the key
  // codes below.
  HostMouseButton(1, false);
  IKBD_VBL();

  ikbd_send({0x07, 0x04});
  HostMouseButton(0, true);
  IKBD_VBL();
  HostMouseButton(0, false);
  IKBD_VBL();
  EXPECT_EQ(ikbd_take(), (Bytes{0x74, 0xF4})) << "action 4: buttons as keys";
}

// A click whose press and release both come between two frames: the press is held for one
// report, the release follows in the next; a button held on stays held.
TEST_F(IkbdReports, AClickWithinOneFrameReachesTheSt)
{
  const struct {
    const char* what;
    bool left, right;
    int header;
  } cases[] = {{"left", true, false, 0xFA}, {"right", false, true, 0xF9}, {"both", true, true, 0xFB}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Press and release come with no frame between them, so the frame finds the button already up
    // and depends on the remembered press.
    for (int b : {0, 1})
      if (b ? c.right : c.left) {
        HostMouseButton(b, true);
        HostMouseButton(b, false);
      }
    IKBD_VBL();
    EXPECT_EQ(ikbd_take(), (Bytes{c.header, 0x00, 0x00})) << "the press";
    IKBD_VBL();
    EXPECT_EQ(ikbd_take(), (Bytes{0xF8, 0x00, 0x00})) << "its release";
    IKBD_VBL();
    EXPECT_EQ(keyboard_buffer_length, 0);
  }
  HostMouseButton(0, true);
  // Remembering presses must not cut a real hold short: mousek keeps bit 1, the left button, until
  // the host releases it.
  for (int frame = 0; frame < 3; frame++) {
    IKBD_VBL();
    EXPECT_EQ(mousek, 2) << "held, frame " << frame;
  }
  HostMouseButton(0, false);
  IKBD_VBL();
  EXPECT_EQ(mousek, 0);
  // Throws away the packets made by the hold before the model is switched.
  ikbd_take();

  // The low-level processor reads the buttons itself: the press lasts until a read showed it.
  VQXOption.HD6301Emu = 1;
  HostMouseButton(1, true);
  HostMouseButton(1, false);
  for (int frame = 0; frame < 2; frame++) {
    IKBD_VBL();
    EXPECT_EQ(mousek, 1) << "not read yet, frame " << frame;
  }
  // This read is what ends the press. The two frames before it left mousek at 1, and the next
  // frame clears it although the host released the button long before.
  EXPECT_EQ(hd6301::port2_read(), 0x02);
  IKBD_VBL();
  EXPECT_EQ(mousek, 0) << "read once, then released";
}

TEST_F(IkbdReports, FireButtonModesReportEveryFrame)
{
  // In this mode a frame gives two bytes, the fire bit and then the directions, even with nothing
  // changed. After 0x18 it gives six bytes, with all bits set while fire is down and clear once it
  // is up.
  ikbd_send({0x17, 0x01});
  HostMouseButton(1, true);  // fire of stick 1
  IKBD_VBL();
  EXPECT_EQ(ikbd_take(), (Bytes{0x01, 0x00}));
  ikbd_send({0x18});
  IKBD_VBL();
  EXPECT_EQ(ikbd_take(), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  HostMouseButton(1, false);
  IKBD_VBL();
  EXPECT_EQ(ikbd_take(), (Bytes{0, 0, 0, 0, 0, 0}));
}

TEST_F(IkbdReports, JoystickEventModeSendsChangesAtThePollLine)
{
  ikbd_send({0x14});
  HostMouseButton(1, true);
  IKBD_VBL();
  // The frame does not send the change itself. It queues the send for stick 1 at the poll line, so
  // the packet appears after the agenda has run past that line.
  int pos = agenda_get_queue_pos(ikbd_send_joystick_message);
  // A position of -1 means not queued and must not be used as an index below.
  ASSERT_GE(pos, 0);
  EXPECT_EQ(agenda[pos].time - hbl_count, ikbd_joy_poll_line);
  EXPECT_EQ(agenda[pos].param, 1);
  ikbd_scanlines(ikbd_joy_poll_line + 1);
  EXPECT_EQ(ikbd_take(), (Bytes{0xFF, 0x80}));
}

TEST_F(IkbdReports, FullBufferKeepsTheFirstBytes)
{
  // Writes one byte more than the buffer holds. If the extra byte pushed out the oldest, front
  // would be 1; if it replaced the newest, back would be one higher.
  for (int i = 0; i <= KEYBOARD_BUFFER_SIZE; i++) keyboard_buffer_write(uint8_t(i));
  Bytes out = ikbd_take();
  ASSERT_EQ(out.size(), size_t(KEYBOARD_BUFFER_SIZE));
  EXPECT_EQ(out.front(), 0);
  EXPECT_EQ(out.back(), (KEYBOARD_BUFFER_SIZE - 1) & 0xFF);
}

TEST_F(IkbdReports, BytesReachTheAciaOneByteTimeApart)
{
  for (int freq : {50, 72}) {
    SCOPED_TRACE(freq);
    shifter_freq = freq;
    int byte_lines = ACIAClockToHBLS(2);  // divide by 64: 19 or 42 scanlines less one
    // The -1 ends the argument list and is not sent.
    keyboard_buffer_write_string(0x11, 0x22, 0x33, -1);
    std::vector<int> arrivals;
    Bytes received;
    // The limit of 200 lines ends the loop if a byte never arrives; the size check after it then
    // fails.
    for (int line = 1; line <= 200 && received.size() < 3; line++) {
      ikbd_scanlines(1);
      if (acia[NUM_ACIA_IKBD].rx_not_read) {
        arrivals.push_back(line);
        received.push_back(acia[NUM_ACIA_IKBD].data);
        EXPECT_TRUE(acia[NUM_ACIA_IKBD].irq);
        EXPECT_EQ(mfp_reg[MFPR_GPIP] & 0x10, 0) << "GPIP 4 low while the ACIA interrupts";
        // Plays the part of the program reading the data register. Without it the flag would stay
        // set, the same byte would be counted on the next line, and the following one would be an
        // overrun.
        acia[NUM_ACIA_IKBD].rx_not_read = false;
        acia[NUM_ACIA_IKBD].irq = false;
      }
    }
    EXPECT_EQ(received, (Bytes{0x11, 0x22, 0x33}));
    ASSERT_EQ(arrivals.size(), 3u);
    // The first byte takes one line more than the gap between later bytes.
    EXPECT_EQ(arrivals[0], byte_lines + 2);
    EXPECT_EQ(arrivals[1] - arrivals[0], byte_lines + 1);
    EXPECT_EQ(arrivals[2] - arrivals[1], byte_lines + 1);
  }
}

TEST_F(IkbdReports, UnreadByteIsOverrun)
{
  keyboard_buffer_write_string(0x11, 0x22, -1);
  // Long enough for both bytes. The second leaves the buffer too, but the unread first byte stays
  // in the data register.
  ikbd_scanlines(60);
  EXPECT_EQ(acia[NUM_ACIA_IKBD].data, 0x11);
  EXPECT_EQ(acia[NUM_ACIA_IKBD].overrun, 1u);
  EXPECT_EQ(keyboard_buffer_length, 0);
}

// While the agenda is full the pacing step cannot be queued; the bytes must still go out
// once there is room.
TEST_F(IkbdReports, PacingRestartsAfterTheAgendaWasFull)
{
  // Fills every slot with entries due 10000 lines ahead, too far off to run and free a slot during
  // the test.
  for (int i = 0; i < AGENDA_CAPACITY; i++) agenda_add(dummy_entry, 10000, 0);
  keyboard_buffer_write(0x11);
  // The byte is in the buffer, but nothing is queued to move it on.
  EXPECT_EQ(agenda_get_queue_pos(agenda_keyboard_replace), -1);
  agenda_delete(dummy_entry);

  keyboard_buffer_write(0x22);
  ikbd_scanlines(25);
  EXPECT_EQ(acia[NUM_ACIA_IKBD].data, 0x11) << "a later byte restarts the chain";

  // The register and the buffer are emptied first, so that 0x33 is neither an overrun nor queued
  // behind 0x22.
  acia[NUM_ACIA_IKBD].rx_not_read = false;
  ikbd_take();
  for (int i = 0; i < AGENDA_CAPACITY; i++) agenda_add(dummy_entry, 10000, 0);
  keyboard_buffer_write(0x33);
  agenda_delete(dummy_entry);
  // Room has been made but no byte is written after it, so the frame work alone has to restart the
  // pacing.
  IKBD_VBL();
  ikbd_scanlines(25);
  EXPECT_EQ(acia[NUM_ACIA_IKBD].data, 0x33) << "the frame work restarts it without new bytes";
}

}  // namespace

// The frame's modifier resync: a held host Shift reaches the ST only while the main window can
// take keys, and asking that (an X round trip) waits until a modifier is held.
TEST_F(IkbdReports, HeldModifiersNeedTheWindowToTakeKeys)
{
  static bool can_take;
  static int asked;
  const auto saved = shell_x.CanGetKeys;
  const uint8_t saved_code = key_table[VK_LSHIFT];
  // Sets the mapping for this test, and the old code goes back at the end because the table is
  // shared.
  key_table[VK_LSHIFT] = ST_KEY_LSHIFT;
  shell_x.CanGetKeys = [] {
    asked++;
    return can_take;
  };
  const struct {
    bool held, can_take, st_down;
    // The rows depend on their order: the second puts the ST's Shift down, and the third checks
    // that it comes up again when the window stops taking keys although the host key is still
    // held. The first shows that nothing is asked while no modifier is held.
    int asked;
  } cases[] = {{false, false, false, 0}, {true, true, true, 1}, {true, false, false, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "held " << c.held << ", window takes keys " << c.can_take);
    SetKeyState(VK_LSHIFT, c.held, false);
    can_take = c.can_take;
    asked = 0;
    IKBD_VBL();
    EXPECT_EQ(ST_Key_Down[ST_KEY_LSHIFT] != 0, c.st_down);
    EXPECT_EQ(asked, c.asked);
  }
  // One more frame with Shift up, while the mapping is still in place, leaves no modifier down for
  // later tests.
  SetKeyState(VK_LSHIFT, false, false);
  IKBD_VBL();
  key_table[VK_LSHIFT] = saved_code;
  shell_x.CanGetKeys = saved;
}
