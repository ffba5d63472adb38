// The IKBD command interpreter: status replies, resets and their 50 ms window, the
// time-of-day clock in BCD and the memory commands bounded to the processor's RAM.
#include "input/ikbd_fixture.h"

namespace {

using IkbdCommands = IkbdTest;

// The reply is compared whole, so padding zeros and length count: a status reply is 0xF6 and seven
// more bytes.
struct ReplyCase {
  const char* what;
  Bytes input;
  Bytes reply;
};

TEST_F(IkbdCommands, StatusRepliesFollowTheSettings)
{
  // An inquiry is the setting's command with bit 7 set, but it reports the mode in force: 0x88
  // after 0x0A answers 0x0A. In the last case 0x22 swallows two 0x87 bytes as its address and only
  // the third is answered.
  const ReplyCase cases[] = {
      {"button action", {0x07, 0x05, 0x87}, {0xF6, 0x07, 0x05, 0, 0, 0, 0, 0}},
      {"relative mouse", {0x08, 0x88}, {0xF6, 0x08, 0, 0, 0, 0, 0, 0}},
      {"absolute mouse with maxima",
       {0x09, 0x01, 0x40, 0x00, 0xC8, 0x89},
       {0xF6, 0x09, 0x01, 0x40, 0x00, 0xC8, 0, 0}},
      {"keycode mouse with deltas", {0x0A, 0x04, 0x02, 0x8A}, {0xF6, 0x0A, 0x04, 0x02, 0, 0, 0, 0}},
      {"keycode deltas below 2 become 1", {0x0A, 0x00, 0x01, 0x88}, {0xF6, 0x0A, 1, 1, 0, 0, 0, 0}},
      {"threshold", {0x0B, 0x03, 0x04, 0x8B}, {0xF6, 0x0B, 0x03, 0x04, 0, 0, 0, 0}},
      {"scale", {0x0C, 0x05, 0x06, 0x8C}, {0xF6, 0x0C, 0x05, 0x06, 0, 0, 0, 0}},
      {"y origin at the bottom", {0x0F, 0x8F}, {0xF6, 0x0F, 0, 0, 0, 0, 0, 0}},
      {"y origin at the top", {0x0F, 0x10, 0x90}, {0xF6, 0x10, 0, 0, 0, 0, 0, 0}},
      {"mouse disabled", {0x12, 0x92}, {0xF6, 0x12, 0, 0, 0, 0, 0, 0}},
      {"mouse enabled", {0x92}, {0xF6, 0x00, 0, 0, 0, 0, 0, 0}},
      {"joystick event mode", {0x94}, {0xF6, 0x14, 0, 0, 0, 0, 0, 0}},
      {"joystick interrogation mode", {0x15, 0x95}, {0xF6, 0x15, 0, 0, 0, 0, 0, 0}},
      {"joysticks off report as event mode", {0x1A, 0x94}, {0xF6, 0x14, 0, 0, 0, 0, 0, 0}},
      {"joystick keycode mode with its parameters",
       {0x19, 1, 2, 3, 4, 5, 6, 0x99},
       {0xF6, 0x19, 1, 2, 3, 4, 5, 6}},
      {"joysticks disabled", {0x1A, 0x9A}, {0xF6, 0x1A, 0, 0, 0, 0, 0, 0}},
      {"joysticks enabled", {0x9A}, {0xF6, 0x00, 0, 0, 0, 0, 0, 0}},
      {"answered while paused: any byte resumes", {0x13, 0x87}, {0xF6, 0x07, 0, 0, 0, 0, 0, 0}},
      {"unknown and unlisted bytes are dropped", {0x00, 0x8D, 0x91, 0x96, 0x23, 0x87},
       {0xF6, 0x07, 0, 0, 0, 0, 0, 0}},
      {"controller execute eats its address", {0x22, 0x87, 0x87, 0x87},
       {0xF6, 0x07, 0, 0, 0, 0, 0, 0}},
  };
  for (const ReplyCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Settings outlive a case, so each starts from a cold reset; otherwise the button action 0x05
    // would show up in later 0x87 replies.
    ikbd_reset(true);
    for (int b : c.input) agenda_ikbd_process(b);
    EXPECT_EQ(ikbd_take(), c.reply);
  }
}

TEST_F(IkbdCommands, PauseHoldsOutputUntilAnyByte)
{
  // The reply has to be queued before the pause, since a byte sent after 0x13 would end it.
  ikbd_send({0x87});
  ikbd_send({0x13});
  EXPECT_TRUE(ikbd.output_paused);
  ikbd_scanlines(200);
  EXPECT_EQ(keyboard_buffer_length, 8) << "nothing reaches the ACIA while paused";
  EXPECT_GE(agenda_get_queue_pos(agenda_keyboard_replace), 0) << "the pacing step keeps going";
  ikbd_send({0x11});
  ikbd_scanlines(18);  // the step comes round once within a byte time
  EXPECT_EQ(keyboard_buffer_length, 7);
}

TEST_F(IkbdCommands, ResetRepliesF1FiftyMillisecondsLaterAfterRestoringDefaults)
{
  // Moves the mouse mode, deltas and button action off their defaults, so the checks below can
  // tell that the reset restored them, and leaves the output paused.
  ikbd_send({0x0A, 0x05, 0x05, 0x07, 0x03, 0x13});
  ikbd_send({0x80, 0x02});
  EXPECT_EQ(ikbd.mouse_report_mode, 10) << "0x80 with another parameter does nothing";
  ikbd_send({0x80, 0x01});
  EXPECT_EQ(ikbd.mouse_report_mode, 8) << "defaults at once";
  EXPECT_EQ(ikbd.keycode_delta_x, 3);
  EXPECT_TRUE(ikbd.reset_pending);
  // An entry due in n scanlines runs at the n+1-th scanline event.
  ikbd_scanlines(MILLISECONDS_TO_HBLS(50));
  // At 8 MHz and 512 cycles a line, 50 ms are 781 scanlines, so the reply is still missing here
  // and comes with the 782nd.
  EXPECT_EQ(keyboard_buffer_length, 0);
  ikbd_scanlines(1);
  EXPECT_EQ(ikbd_take(), (Bytes{0xF1}));
  EXPECT_FALSE(ikbd.reset_pending);
  EXPECT_EQ(ikbd.button_action_byte, 0);
}

TEST_F(IkbdCommands, WarmResetReleasesHeldKeysAfterItsReply)
{
  ST_Key_Down[0x1E] = 1;
  ST_Key_Down[0x2A] = 1;
  ikbd_send({0x80, 0x01});
  ikbd_scanlines(MILLISECONDS_TO_HBLS(50) + 1);
  // A release is the key code with bit 7 set: 0x1E gives 0x9E and 0x2A gives 0xAA, in order of key
  // code and after the 0xF1.
  EXPECT_EQ(ikbd_take(), (Bytes{0xF1, 0x9E, 0xAA}));
}

TEST_F(IkbdCommands, ColdResetEmptiesTheBufferWithoutReply)
{
  ikbd_send({0x87});
  ST_Key_Down[0x10] = 1;
  ikbd_reset(true);
  EXPECT_EQ(keyboard_buffer_length, 0);
  EXPECT_EQ(ST_Key_Down[0x10], 0);
  // Well past the 782 scanlines a warm reset needs, so a late 0xF1 would be caught.
  ikbd_scanlines(2000);
  EXPECT_EQ(keyboard_buffer_length, 0);
}

// Programs that switch the mouse off right after a reset expect it back on: the processor's
// ROM only takes those commands after it has finished resetting.
TEST_F(IkbdCommands, CommandSequencesInsideTheResetWindowTurnTheMouseBackOn)
{
  struct Case {
    const char* what;
    Bytes after_reset;
    int mouse_mode, joystick_mode;
  };
  // Modes are the command bytes in decimal: 8 is 0x08, 18 is 0x12, 20 is 0x14 and 26 is 0x1A. The
  // 1, 1 after 0x0B are its parameters. A recognised pair ends in mouse mode 8 and joystick mode
  // 20 even when it asked for both off; with 0x87 in between, 0x12 and 0x1A take effect as sent.
  const Case cases[] = {
      {"0x08 0x0B 0x14", {0x08, 0x0B, 1, 1, 0x14}, 8, 20},
      {"0x08 0x14", {0x08, 0x14}, 8, 20},
      {"0x12 0x14", {0x12, 0x14}, 8, 20},
      {"0x12 0x1A", {0x12, 0x1A}, 8, 20},
      {"0x12 alone stays off", {0x12}, 18, 20},
      {"a broken sequence stays off", {0x12, 0x87, 0x1A}, 18, 26},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ikbd_reset(true);
    ikbd_send({0x80, 0x01});
    // No scanline passes between the reset and these bytes, so they all fall inside the window.
    for (int b : c.after_reset) agenda_ikbd_process(b);
    ikbd_scanlines(MILLISECONDS_TO_HBLS(50) + 1);
    EXPECT_EQ(ikbd.mouse_report_mode, c.mouse_mode);
    EXPECT_EQ(ikbd.joystick_mode, c.joystick_mode);
    ikbd_take();
  }
}

TEST_F(IkbdCommands, FireButtonMonitoringEndsWithAnyByte)
{
  ikbd_send({0x18});
  // 101 is not a command byte, unlike the modes 20 and 26; it marks monitoring, during which keys
  // are disabled.
  EXPECT_EQ(ikbd.joystick_mode, 101);
  EXPECT_TRUE(ikbd_keys_disabled());
  ikbd_send({0x11});
  // Monitoring ends with the joysticks off (26), not in the mode held before it.
  EXPECT_EQ(ikbd.joystick_mode, 26);
  EXPECT_FALSE(ikbd_keys_disabled());
}

TEST_F(IkbdCommands, ClockSetAndReadInBcd)
{
  // Fields go in as year, month, day, hour, minute, second, two decimal digits to a byte. No frame
  // runs before 0x1C, so the seconds read back unchanged.
  ikbd_send({0x1B, 0x26, 0x12, 0x31, 0x23, 0x59, 0x58, 0x1C});
  EXPECT_EQ(ikbd_take(), (Bytes{0xFC, 0x26, 0x12, 0x31, 0x23, 0x59, 0x58}));
}

TEST_F(IkbdCommands, ClockSetNormalisesItsFields)
{
  struct Case {
    const char* what;
    Bytes set;
    Bytes read;
  };
  // Digits are checked one nibble at a time before the ranges: against a clock at 59 minutes 59
  // seconds, 0x5A keeps the old 9 and gives 0x59, while 0xF0 keeps the old 5 and gives 0x50.
  const Case cases[] = {
      {"day 31 in February becomes 1", {0x27, 0x02, 0x31, 0x10, 0x20, 0x30},
       {0x27, 0x02, 0x01, 0x10, 0x20, 0x30}},
      {"a non-digit nibble keeps the clock's digit", {0x27, 0x02, 0x03, 0x10, 0x5A, 0xF0},
       {0x27, 0x02, 0x03, 0x10, 0x59, 0x50}},
      {"month 13 becomes 1, hour 24 becomes 0", {0x27, 0x13, 0x05, 0x24, 0x00, 0x00},
       {0x27, 0x01, 0x05, 0x00, 0x00, 0x00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The clock is not put back between cases, and rejected digits are filled from it, so the
    // expected values depend on this start.
    ikbd.clock[0] = 0x99;  // a known current value: 99-12-31 23:59:59
    ikbd.clock[1] = 0x12;
    ikbd.clock[2] = 0x31;
    ikbd.clock[3] = 0x23;
    ikbd.clock[4] = 0x59;
    ikbd.clock[5] = 0x59;
    agenda_ikbd_process(0x1B);
    for (int b : c.set) agenda_ikbd_process(b);
    EXPECT_EQ(Bytes(ikbd.clock, ikbd.clock + 6), c.read);
  }
}

TEST_F(IkbdCommands, ClockTicksOncePerSecondOfFramesAndCarries)
{
  ikbd_send({0x1B, 0x99, 0x12, 0x31, 0x23, 0x59, 0x59});
  // At 50 Hz the second is complete on the 50th frame, so 49 must leave the clock alone. The next
  // one carries through every field, and year 99 wraps to 00.
  for (int f = 0; f < 49; f++) IKBD_VBL();
  EXPECT_EQ(ikbd.clock[5], 0x59);
  IKBD_VBL();
  EXPECT_EQ(Bytes(ikbd.clock, ikbd.clock + 6), (Bytes{0x00, 0x01, 0x01, 0x00, 0x00, 0x00}));

  ikbd_send({0x1B, 0x24, 0x02, 0x28, 0x23, 0x59, 0x59});
  // The length of a second follows the frequency at the start of the frame.
  shifter_freq_at_start_of_vbl = 60;
  for (int f = 0; f < 60; f++) IKBD_VBL();
  EXPECT_EQ(Bytes(ikbd.clock, ikbd.clock + 6), (Bytes{0x24, 0x03, 0x01, 0x00, 0x00, 0x00}))
      << "February always has 28 days; a 60 Hz second is 60 frames";
}

TEST_F(IkbdCommands, MemoryLoadAndReadStayInsideTheProcessorRam)
{
  // A load is 0x20, address high and low, a count, then that many bytes. A read returns six bytes
  // behind 0xF6 0x20.
  ikbd_send({0x20, 0x00, 0x80, 6, 1, 2, 3, 4, 5, 6});
  ikbd_send({0x21, 0x00, 0x80});
  EXPECT_EQ(ikbd_take(), (Bytes{0xF6, 0x20, 1, 2, 3, 4, 5, 6}));

  // Data below 0x80 is counted but not stored; reads outside 0x80-0xFF give 0.
  ikbd_send({0x20, 0x00, 0x7E, 4, 0xA1, 0xA2, 0xA3, 0xA4});
  // All four bytes were consumed, including the two not stored; otherwise the next command would
  // be taken as data.
  EXPECT_EQ(ikbd.command_read_count, 0);
  ikbd_send({0x21, 0x00, 0x7E});
  // 0x7E and 0x7F read 0, 0xA3 and 0xA4 landed at 0x80 and 0x81, and the 3 and 4 are left from the
  // first load, so the order of these steps matters.
  EXPECT_EQ(ikbd_take(), (Bytes{0xF6, 0x20, 0, 0, 0xA3, 0xA4, 3, 4}));

  ikbd_send({0x20, 0x00, 0xFE, 4, 0xB1, 0xB2, 0xB3, 0xB4});
  ikbd_send({0x21, 0x00, 0xFC});
  // From 0xFC: two untouched bytes, 0xB1 and 0xB2 at 0xFE and 0xFF, then zeros for the two
  // addresses beyond.
  EXPECT_EQ(ikbd_take(), (Bytes{0xF6, 0x20, 0, 0, 0xB1, 0xB2, 0, 0}))
      << "nothing is written or read past 0xFF";
  ikbd_send({0x21, 0xFF, 0x80});
  EXPECT_EQ(ikbd_take(), (Bytes{0xF6, 0x20, 0, 0, 0, 0, 0, 0})) << "the high address byte counts";
}

TEST_F(IkbdCommands, EmptyMemoryLoadLeavesTheInterpreterReady)
{
  // With a count of 0 no data follows, so the 0x87 below must be read as a command and not
  // swallowed.
  ikbd_send({0x20, 0x00, 0x80, 0x00});
  EXPECT_EQ(ikbd.command_read_count, 0);
  ikbd_send({0x87});
  EXPECT_EQ(ikbd_take().size(), 8u);
}

TEST_F(IkbdCommands, JoystickCommandsSetTheirModes)
{
  // The stick has to be moved before 0x14, as the report checked next is triggered by the command
  // itself.
  stick[1] = 0x01;
  ikbd_send({0x14});
  EXPECT_EQ(ikbd_take(), (Bytes{0xFF, 0x01})) << "event mode reports a stick already moved";
  EXPECT_TRUE(ikbd.port0_is_joystick);
  EXPECT_EQ(ikbd.mouse_report_mode, 18);

  ikbd_send({0x17, 0x05});
  EXPECT_EQ(ikbd.joystick_mode, 100);
  // The parameter 5 is stored as ten times its value.
  EXPECT_EQ(ikbd.monitor_rate, 50);

  for (bool colour : {true, false}) {
    SCOPED_TRACE(colour ? "colour" : "monochrome");
    // Bit 7 tells the monitors apart: set for colour, clear for monochrome. The reply is due after
    // 20 or 32 scanlines and so appears on the 21st or 33rd.
    mfp_gpip_no_interrupt = colour ? 0xF7 : 0x77;
    int delay = colour ? 20 : 32;
    stick[0] = 0x02;
    ikbd_send({0x15, 0x16, 0x16});
    ikbd_scanlines(delay);
    EXPECT_EQ(keyboard_buffer_length, 0);
    ikbd_scanlines(1);
    // The packet is 0xFD, stick 0, stick 1; the 0x01 is still the position set at the top of the
    // test.
    EXPECT_EQ(ikbd_take(), (Bytes{0xFD, 0x02, 0x01})) << "one packet for two requests";
  }
  mfp_gpip_no_interrupt = 0xF7;

  ikbd_send({0x1A});
  EXPECT_EQ(ikbd.joystick_mode, 26);
  // Turning the joysticks off also clears a held position.
  EXPECT_EQ(stick[1], 0);
  ikbd_send({0x16});
  // A queue position of -1 means the step is not scheduled.
  EXPECT_EQ(agenda_get_queue_pos(ikbd_send_joystick_message), -1)
      << "no interrogation while the joysticks are off";
}

}  // namespace
