// Status reads of the MFP's USART registers (19 SCR to 23 UDR of mfp_reg).
#include <gtest/gtest.h>

#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "core/core.h"
#include "harness/frames.h"
#include "input/input.h"
#include "input/port_io.h"
#include "video/video.h"

namespace {

class UsartRead : public ::testing::Test {
protected:
  void SetUp() override {
    for (int r = 19; r <= 23; ++r) mfp_reg[r] = 0;
    rs232_recv_byte = 0;
    rs232_recv_overrun = 0;
  }
  void TearDown() override { SetUp(); }
};

TEST_F(UsartRead, ErrorBitsAreSeenOnceThenCleared) {
  const struct {
    int reg;
    uint8_t stored, first, after;
  } cases[] = {
      {21, 0xC1, 0xC1, 0x81},  // RSR: overrun error
      {22, 0x41, 0x41, 0x01},  // TSR: underrun error
      {19, 0xFF, 0xFF, 0xFF},  // SCR as stored
      {20, 0x88, 0x88, 0x88},  // UCR as stored
  };
  for (const auto& c : cases) {
    mfp_reg[c.reg] = c.stored;
    EXPECT_EQ(RS232_ReadReg(c.reg), c.first) << "register " << c.reg;
    EXPECT_EQ(RS232_ReadReg(c.reg), c.after) << "register " << c.reg;
  }
}

TEST_F(UsartRead, RsrKeepsOverrunWhileAnotherIsPending) {
  mfp_reg[21] = 0xC1;
  rs232_recv_overrun = 1;
  RS232_ReadReg(21);
  EXPECT_EQ(mfp_reg[21], 0xC1);
}

TEST_F(UsartRead, UdrGivesTheReceivedByteAndEmptiesTheBuffer) {
  mfp_reg[21] = 0x81;  // receiver enabled, buffer full
  rs232_recv_byte = 0x5A;
  EXPECT_EQ(RS232_ReadReg(23), 0x5A);
  EXPECT_EQ(mfp_reg[21], 0x01);
}

}  // namespace

namespace {

// The USART in a machine: the word time from timer D, the transmitter and receiver on the
// agenda, breaks and the modem lines.
class Usart : public ::testing::Test {
protected:
  void SetUp() override
  {
    frames::setup_machine(50, 7, "core/idle_machine");
    agenda_clear();
    mfp_reset(true);
    VQXOption.SpecificHacks = 0;
    for (int ch = 0; ch < 16; ch++)
      mfp_time_of_start_of_last_interrupt[ch] = time_add(time_now(), -1000);
    rs232_recv_overrun = 0;
    rs232_bits_per_word = 10;
    UpdateBaud = false;
    port_line_calls = port_line_calls_system;
  }
  void TearDown() override
  {
    STPort[2].Close();
    STPort[2].Type = PORTTYPE_NONE;
    port_line_calls = port_line_calls_system;
    shifter_freq = 50;
    VQXOption.Init();
    frames::teardown_machine();
  }
  // N scanline events of the agenda.
  void lines(int n)
  {
    for (int i = 0; i < n; i++)
      if (agenda_due(hbl_count++)) agenda_process();
  }
  void open_loopback()
  {
    STPort[2].Type = PORTTYPE_LOOP;
    EasyStr text, title;
    ASSERT_TRUE(STPort[2].Create(text, title, false));
  }
};

// Lines per word from timer D: 64-bit products, never below one line, and a stopped timer
// moves nothing.
TEST_F(Usart, WordTimeInScanlines)
{
  struct Case {
    int freq;
    bool div16;
    int field, data, bits;
    int lines;
  };
  const Case cases[] = {
      {50, true, 1, 2, 10, 8},          // 9600 baud
      {72, true, 1, 2, 10, 18},
      {50, false, 1, 1, 10, 1},         // 0.26 lines: one line at least
      {72, true, 7, 0, 11, 131557},     // 200 x 256 x 16: past 32 bits before the division
      {50, false, 3, 20, 9, 18},
      {50, true, 0, 2, 10, int(CpuNormalHz)},  // timer stopped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.freq << " Hz field " << c.field << " data " << c.data);
    shifter_freq = c.freq;
    mfp_reg[MFPR_TDDR] = uint8_t(c.data);
    rs232_bits_per_word = c.bits;
    RS232_CalculateBaud(c.div16, uint8_t(c.field), false);
    EXPECT_EQ(rs232_hbls_per_word, c.lines);
  }
}

TEST_F(Usart, TransmitterSendsOnlyWhenEnabledAndLoopsBackInternally)
{
  open_loopback();
  rs232_hbls_per_word = 3;
  mfp_write_reg(MFPR_RSR, 1);
  // Disabled: nothing is sent or queued.
  mfp_write_reg(MFPR_TSR, 0);
  mfp_write_reg(MFPR_UDR, 'a');
  EXPECT_FALSE(STPort[2].AreBytesToRead());
  EXPECT_EQ(agenda_length, 0);
  // Enabled: out through the port, buffer empty again after one word.
  mfp_write_reg(MFPR_TSR, 1);
  mfp_write_reg(MFPR_UDR, 'b');
  EXPECT_FALSE(mfp_reg[MFPR_TSR] & 0x80);
  EXPECT_TRUE(STPort[2].AreBytesToRead());
  lines(4);
  EXPECT_TRUE(mfp_reg[MFPR_TSR] & 0x80);
  lines(4);
  EXPECT_EQ(RS232_ReadReg(MFPR_UDR), 'b');
  // Internal loopback (TSR bits 1 and 2): nothing reaches the port.
  STPort[2].Reset();
  mfp_write_reg(MFPR_TSR, 7);
  mfp_write_reg(MFPR_UDR, 'c');
  EXPECT_FALSE(STPort[2].AreBytesToRead());
  lines(5);
  EXPECT_TRUE(mfp_reg[MFPR_RSR] & 0x80);
  EXPECT_EQ(RS232_ReadReg(MFPR_UDR), 'c');
}

// A second byte before UDR is read is lost; the read after it shows the overrun and raises the
// receive-error interrupt when that is enabled.
TEST_F(Usart, OverrunIsSeenAtTheNextRead)
{
  open_loopback();
  rs232_hbls_per_word = 2;
  mfp_write_reg(MFPR_RSR, 1);
  mfp_write_reg(MFPR_IERA, 0x08);  // receive error
  STPort[2].OutputByte('x');
  STPort[2].OutputByte('y');
  lines(12);
  EXPECT_FALSE(mfp_reg[MFPR_IPRA] & 0x08);
  EXPECT_EQ(RS232_ReadReg(MFPR_UDR), 'x');
  EXPECT_TRUE(mfp_reg[MFPR_RSR] & 0x40);
  EXPECT_TRUE(mfp_reg[MFPR_IPRA] & 0x08);
}

int break_calls = 0;
int counting_break(int, bool on)
{
  break_calls += on ? 1 : 100;
  return 0;
}
int fake_modem_bits = 0;
int fake_get_modem(int, int* bits)
{
  *bits = fake_modem_bits;
  return 0;
}

// A break reaches the line and raises the transmit-error interrupt once per word time; its end
// restarts the transmitter.
TEST_F(Usart, BreakTimingAndModemLines)
{
  int master, slave;
  char name[128];
  ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
  close(slave);
  port_line_calls.Break = counting_break;
  port_line_calls.GetModem = fake_get_modem;
  STPort[2].Type = PORTTYPE_COM;
  STPort[2].PortDev[PORTIO_SERIAL] = name;
  EasyStr text, title;
  ASSERT_TRUE(STPort[2].Create(text, title, false));
  rs232_hbls_per_word = 1;  // the shortest word: the boundary still waits a line
  mfp_write_reg(MFPR_IERA, 0x02);  // transmit error
  mfp_write_reg(MFPR_TSR, 1);
  mfp_write_reg(MFPR_TSR, 1 | 8);
  EXPECT_EQ(break_calls, 1);
  int raised = 0;
  for (int i = 0; i < 6; i++) {
    lines(2);
    if (mfp_reg[MFPR_IPRA] & 0x02) raised++;
    mfp_reg[MFPR_IPRA] = 0;
  }
  EXPECT_EQ(raised, 6);
  mfp_write_reg(MFPR_TSR, 1);
  EXPECT_EQ(break_calls, 101);
  EXPECT_EQ(agenda_get_queue_pos(agenda_serial_break_boundary), -1);

  // Modem lines into GPIP, active low: CTS always, carrier and ring from the line.
  const struct {
    int bits;
    uint8_t gpip;  // bits 1 carrier, 2 CTS, 6 ring
  } modem[] = {{0, 0x42}, {TIOCM_CAR, 0x40}, {TIOCM_RNG, 0x02}};
  for (const auto& m : modem) {
    fake_modem_bits = m.bits;
    RS232_VBL(0);
    EXPECT_EQ(mfp_reg[MFPR_GPIP] & 0x46, m.gpip) << m.bits;
  }
  STPort[2].Close();
  RS232_VBL(0);
  EXPECT_EQ(mfp_reg[MFPR_GPIP] & 0x46, 0x46) << "closed: every line inactive";
  open_loopback();
  RS232_VBL(0);
  EXPECT_EQ(mfp_reg[MFPR_GPIP] & 0x46, 0x42) << "no host device: CTS on";
  close(master);
}

}  // namespace
