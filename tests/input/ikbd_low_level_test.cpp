// The keyboard buffer and ACIA side of the low-level model, where the HD6301 core produces
// the bytes: the receive shift and data register images, their timing and overrun, and the
// frame's mouse motion handed to the core.
#include "input/ikbd_fixture.h"

namespace {

class IkbdLowLevel : public IkbdTest {
protected:
  void SetUp() override
  {
    IkbdTest::SetUp();
    VQXOption.HD6301Emu = 1;
    VQXConfig.HD6301RomOk = 1;
    HD6301.Crashed = false;
    ACIA_Reset(NUM_ACIA_IKBD, true);  // the register images of this model
    hd6301_completed_transmission_to_MC6850 = 0;
  }
  void TearDown() override
  {
    VQXConfig.HD6301RomOk = 0;
    IkbdTest::TearDown();
  }
  ACIA_STRUCT& a = acia[NUM_ACIA_IKBD];
};

TEST_F(IkbdLowLevel, BytesMoveThroughTheReceiveRegistersTwentyLinesApart)
{
  keyboard_buffer_write(0x11);
  keyboard_buffer_write(0x22);
  EXPECT_EQ(a.RDRS, 0x11) << "the first byte starts arriving at once";
  EXPECT_EQ(a.LineRxBusy, 1);
  ikbd_scanlines(20);
  EXPECT_EQ(a.SR & 0x01, 0);
  ikbd_scanlines(1);
  EXPECT_EQ(a.RDR, 0x11);
  EXPECT_EQ(a.SR & 0x81, 0x81) << "receive full, and the interrupt with CR bit 7";
  EXPECT_EQ(mfp_reg[MFPR_GPIP] & 0x10, 0);
  EXPECT_EQ(hd6301_completed_transmission_to_MC6850, 1);
  EXPECT_EQ(a.RDRS, 0x22) << "the next byte follows on the line";
  ikbd_scanlines(21);
  EXPECT_EQ(a.RDR, 0x11) << "unread: the second byte is lost";
  EXPECT_EQ(a.overrun, 1u);
  EXPECT_EQ(a.LineRxBusy, 0);
}

TEST_F(IkbdLowLevel, MonochromeAt72HzTakesLongerPerByte)
{
  shifter_freq = 72;
  screen_res = 2;
  keyboard_buffer_write(0x33);
  ikbd_scanlines(47);
  EXPECT_EQ(a.SR & 0x01, 0);
  ikbd_scanlines(1);
  EXPECT_EQ(a.RDR, 0x33);
}

TEST_F(IkbdLowLevel, CpuBytesGoToTheCoreAndFreeTheTransmitter)
{
  a.CR = 0x20;  // transmit interrupt enabled
  a.SR = 0;
  a.LineTxBusy = 1;
  agenda_ikbd_process(0x80);
  EXPECT_EQ(a.SR & 0x82, 0x82);
  EXPECT_EQ(a.LineTxBusy, 0);
  EXPECT_EQ(ikbd.command_read_count, 0) << "the interpreter does not see the byte";
}

TEST_F(IkbdLowLevel, MouseMotionIsClampedForTheCore)
{
  ikbd_mouse_move(100, -7, 0, 15);
  EXPECT_EQ(HD6301.FrameMouseDX, 20);
  EXPECT_EQ(HD6301.FrameMouseDY, -7);
  screen_res = 1;
  ikbd_mouse_move(-100, 35, 0, 15);
  EXPECT_EQ(HD6301.FrameMouseDX, -40);
  EXPECT_EQ(HD6301.FrameMouseDY, 35);
  EXPECT_EQ(keyboard_buffer_length, 0);
}

TEST_F(IkbdLowLevel, ResetWithoutTheRomFallsBackToTheInterpreter)
{
  VQXConfig.HD6301RomOk = 0;
  ikbd_reset(true);
  EXPECT_EQ(VQXOption.HD6301Emu, 0);
  ikbd_send({0x87});
  EXPECT_EQ(ikbd_take().size(), 8u);
}

}  // namespace
