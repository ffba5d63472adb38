// The ACIA pair: reset, byte timing in scanlines, status and data registers in both models,
// and the shared interrupt line into the MFP.
#include <gtest/gtest.h>

#include "core/core.h"
#include "cpu/cpu.h"
#include "cpu/neighbours.h"
#include "harness/frames.h"
#include "input/input.h"
#include "video/video.h"

namespace {

constexpr uint32_t IKBD_CONTROL = 0xFFFC00, IKBD_DATA = 0xFFFC02;
constexpr uint32_t MIDI_CONTROL = 0xFFFC04, MIDI_DATA = 0xFFFC06;

bool gpip4_high() { return (mfp_reg[MFPR_GPIP] & 0x10) != 0; }

// The scanline event's agenda step.
void scanlines(int n)
{
  for (int i = 0; i < n; i++)
    if (agenda_due(hbl_count++)) agenda_process();
}

class Acia : public ::testing::Test {
protected:
  void SetUp() override
  {
    frames::setup_machine(50, 7);
    VQXOption.SpecificHacks = 0;
    VQXOption.HD6301Emu = 0;
    agenda_clear();
    hbl_count = 0;
    mfp_reset(true);
    mfp_init_timers();
    acia[0] = acia[1] = ACIA_STRUCT{};
    ACIA_Reset(NUM_ACIA_IKBD, true);
    ACIA_Reset(NUM_ACIA_MIDI, true);
    // Long after any earlier byte.
    cpu_cycles -= 4000;
    ioaccess = 0;
  }
  void TearDown() override
  {
    VQXOption.Init();
    MIDI_in_speed = 100;
    agenda_clear();
    mfp_reset(true);
    frames::teardown_machine();
  }
  // The queued entry of a handler: its delay from now and parameter; false when none.
  bool queued(void (*handler)(int), int* delay, int* param = nullptr)
  {
    int pos = agenda_get_queue_pos(handler);
    if (pos < 0) return false;
    *delay = agenda[pos].time - hbl_count;
    if (param) *param = agenda[pos].param;
    return true;
  }
};

TEST_F(Acia, ColdResetState)
{
  for (int model = 0; model < 2; model++) {
    SCOPED_TRACE(model ? "low-level model" : "high-level model");
    VQXOption.HD6301Emu = model;
    agenda_add(agenda_acia_tx_delay_IKBD, 3, 0);
    agenda_add(agenda_acia_tx_delay_MIDI, 3, 0);
    ACIA_Reset(NUM_ACIA_IKBD, true);
    ACIA_Reset(NUM_ACIA_MIDI, true);
    EXPECT_EQ(agenda_length, 0) << "pending transmissions are cancelled";
    EXPECT_EQ(acia[NUM_ACIA_IKBD].clock_divide, 2u);
    EXPECT_EQ(acia[NUM_ACIA_MIDI].clock_divide, 1u);
    for (int n = 0; n < 2; n++) {
      EXPECT_TRUE(acia[n].rx_irq_enabled);
      EXPECT_FALSE(acia[n].tx_irq_enabled);
      EXPECT_FALSE(acia[n].irq);
    }
    EXPECT_EQ(acia_io_read_b(IKBD_CONTROL), 0x02) << "only transmit data empty";
    EXPECT_EQ(acia_io_read_b(MIDI_CONTROL), 0x02);
    if (model) {
      EXPECT_EQ(acia[NUM_ACIA_MIDI].CR, 0x80);
    }
  }
}

TEST_F(Acia, ByteTimeInScanlines)
{
  struct Case {
    int divide;
    bool midi_in;
    int freq, midi_speed, hbls;
  };
  const Case cases[] = {{1, false, 50, 100, 4},  {2, false, 50, 100, 18}, {2, false, 60, 100, 18},
                        {2, false, 72, 100, 41}, {1, false, 72, 100, 10}, {1, true, 50, 50, 8},
                        {1, true, 50, 100, 4},   {2, true, 72, 200, 20},  {1, false, 50, 50, 4}};
  int saved_freq = shifter_freq;
  for (const Case& c : cases) {
    shifter_freq = c.freq;
    MIDI_in_speed = c.midi_speed;
    EXPECT_EQ(ACIAClockToHBLS(c.divide, c.midi_in), c.hbls)
        << "divide " << c.divide << " midi in " << c.midi_in << " at " << c.freq << " Hz, speed "
        << c.midi_speed;
  }
  shifter_freq = saved_freq;
}

// Control bits 6-5 select the transmitter: only 01 raises the transmit interrupt, when the
// control is written with the register empty and again when a sent byte leaves it. 00 keeps it
// off, 10 turns RTS high and 11 sends a break, both without the interrupt.
TEST_F(Acia, OnlyTransmitControl01RaisesTheTransmitInterrupt)
{
  for (int model = 0; model < 2; model++) {
    for (int n : {NUM_ACIA_IKBD, NUM_ACIA_MIDI}) {
      for (int tx = 0; tx < 4; tx++) {
        SCOPED_TRACE(testing::Message() << (model ? "low-level" : "high-level") << " model, "
                                        << (n == NUM_ACIA_IKBD ? "keyboard" : "MIDI")
                                        << " ACIA, bits 6-5 = " << tx);
        SetUp();
        VQXOption.HD6301Emu = model;
        ACIA_Reset(NUM_ACIA_IKBD, true);
        ACIA_Reset(NUM_ACIA_MIDI, true);
        const uint32_t control = n == NUM_ACIA_IKBD ? IKBD_CONTROL : MIDI_CONTROL;
        const bool irq = tx == 1;
        // Divide 64 (keyboard) or 16 (MIDI), 8N1, receive interrupts on.
        acia_io_write_b(control, uint8_t(0x80 | (tx << 5) | 0x14 | (n == NUM_ACIA_IKBD ? 2 : 1)));
        EXPECT_EQ(acia[n].tx_irq_enabled, irq);
        EXPECT_EQ(gpip4_high(), !irq) << "after the control write";
        EXPECT_EQ(acia_io_read_b(control) & 0x80, irq ? 0x80 : 0);

        acia_io_write_b(control + 2, 0x80);
        // The low-level keyboard ACIA hands a byte on a free line straight to the keyboard
        // processor; the others hold the interrupt back while the byte is on the line.
        if (!(model && n == NUM_ACIA_IKBD))
          EXPECT_TRUE(gpip4_high()) << "no interrupt while the byte is sent";
        scanlines(50);
        cpu_cycles -= 50 * 512;
        EXPECT_EQ(gpip4_high(), !irq) << "after the byte left";
        EXPECT_EQ(acia_io_read_b(control) & 0x82, irq ? 0x82 : 0x02);
        TearDown();
      }
    }
  }
}

TEST_F(Acia, MasterResetTouchesOnlyItsAcia)
{
  acia_io_write_b(IKBD_CONTROL, 0x96);  // divide 64, receive interrupts
  acia_io_write_b(MIDI_CONTROL, 0xB5);  // divide 16, transmit interrupts: IRQ at once
  EXPECT_TRUE(acia[NUM_ACIA_MIDI].irq);
  EXPECT_FALSE(gpip4_high());

  acia_io_write_b(MIDI_CONTROL, 0x03);
  EXPECT_FALSE(acia[NUM_ACIA_MIDI].irq);
  EXPECT_FALSE(acia[NUM_ACIA_MIDI].tx_irq_enabled);
  EXPECT_EQ(acia[NUM_ACIA_MIDI].clock_divide, 1u);
  EXPECT_TRUE(gpip4_high()) << "the shared line is recomputed";
  EXPECT_EQ(acia[NUM_ACIA_IKBD].clock_divide, 2u);
  EXPECT_TRUE(acia[NUM_ACIA_IKBD].rx_irq_enabled);
}

// A keyboard byte: the transmit register empties 2 scanlines later, the keyboard processor
// receives the byte 5 scanlines later, and the transmit interrupt reaches the MFP.
TEST_F(Acia, KeyboardTransmitTiming)
{
  mfp_write_reg(MFPR_IERB, 0x40);
  mfp_write_reg(MFPR_IMRB, 0x40);
  acia_io_write_b(IKBD_CONTROL, 0xB6);  // transmit interrupts on
  EXPECT_FALSE(gpip4_high());
  mfp_reg[MFPR_IPRB] = 0;

  acia_io_write_b(IKBD_DATA, 0x80);
  EXPECT_TRUE(gpip4_high()) << "writing the data register clears the transmit IRQ";
  int delay = -1, param = -1;
  ASSERT_TRUE(queued(agenda_ikbd_process, &delay, &param));
  EXPECT_EQ(delay, 5);
  EXPECT_EQ(param, 0x80);

  const int status_after[] = {0x00, 0x00, 0x82};  // after 1, 2, 3 scanline events
  for (int expected : status_after) {
    scanlines(1);
    EXPECT_EQ(acia_io_read_b(IKBD_CONTROL), expected) << "at hbl " << hbl_count;
  }
  EXPECT_FALSE(gpip4_high());
  EXPECT_EQ(mfp_reg[MFPR_IPRB], 0x40) << "the ACIA channel is pending";
}

TEST_F(Acia, KeyboardBytesTooCloseReplaceEachOther)
{
  struct Case {
    int gap;  // cycles between the two writes, besides the 6-cycle wait of each
    int entries;
    int first_param;
  };
  const Case cases[] = {{400, 1, 0x22}, {496, 1, 0x22}, {512, 2, 0x11}, {3000, 2, 0x11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gap << " cycles apart");
    SetUp();
    acia_io_write_b(IKBD_DATA, 0x11);
    cpu_cycles -= c.gap;
    acia_io_write_b(IKBD_DATA, 0x22);
    int count = 0;
    for (int i = 0; i < agenda_length; i++) count += agenda[i].handler == agenda_ikbd_process;
    EXPECT_EQ(count, c.entries);
    int delay = -1, param = -1;
    ASSERT_TRUE(queued(agenda_ikbd_process, &delay, &param));
    EXPECT_EQ(delay, 5) << "timed from the first write";
    EXPECT_EQ(param, c.first_param);
    TearDown();
  }
}

// Right after a reset the time stamp of the last byte is that of the reset: a first byte
// written within 511 cycles of it has nothing to replace and must still be sent.
TEST_F(Acia, FirstKeyboardByteAfterResetIsSent)
{
  ACIA_Reset(NUM_ACIA_IKBD, true);
  acia[NUM_ACIA_IKBD].last_tx_write_time = time_now();
  cpu_cycles -= 100;
  acia_io_write_b(IKBD_DATA, 0x80);
  int delay = -1, param = -1;
  ASSERT_TRUE(queued(agenda_ikbd_process, &delay, &param)) << "the byte was dropped";
  EXPECT_EQ(param, 0x80);
}

TEST_F(Acia, MidiTransmitTiming)
{
  for (int freq : {50, 72}) {
    SCOPED_TRACE(testing::Message() << freq << " Hz");
    SetUp();
    shifter_freq = freq;
    int hbls = freq == 72 ? 10 : 4;
    acia_io_write_b(MIDI_DATA, 0x90);
    acia_io_write_b(MIDI_DATA, 0x40);  // still on the line: dropped
    int delay = -1;
    ASSERT_TRUE(queued(agenda_acia_tx_delay_MIDI, &delay));
    EXPECT_EQ(delay, hbls);
    EXPECT_EQ(agenda_length, 1);
    scanlines(hbls);
    EXPECT_EQ(acia_io_read_b(MIDI_CONTROL) & 0x02, 0);
    scanlines(1);
    EXPECT_EQ(acia_io_read_b(MIDI_CONTROL) & 0x02, 0x02);
    TearDown();
  }
}

TEST_F(Acia, DataReadsAndOverrun)
{
  struct Case {
    const char* what;
    bool unread;
    uint32_t overrun;
    bool rx_irq, tx_irq, irq;
    int status_before, status_after;
    uint32_t overrun_after;
  };
  const Case cases[] = {
      {"byte waiting", true, 0, true, false, true, 0x83, 0x02, 0},
      {"overrun pending is reported", true, 1, true, false, true, 0x83, 0xA3, 2},
      {"overrun reported clears", false, 2, true, false, true, 0xA3, 0x02, 0},
      {"overrun without receive interrupts", true, 1, false, false, false, 0x03, 0x23, 2},
      {"transmit interrupt stays", false, 0, false, true, true, 0x82, 0x82, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    ACIA_STRUCT& a = acia[NUM_ACIA_MIDI];
    a.rx_not_read = c.unread;
    a.overrun = c.overrun;
    a.rx_irq_enabled = c.rx_irq;
    a.tx_irq_enabled = c.tx_irq;
    a.irq = c.irq;
    a.data = 0x5C;
    EXPECT_EQ(acia_io_read_b(MIDI_CONTROL), c.status_before);
    EXPECT_EQ(acia_io_read_b(MIDI_DATA), 0x5C);
    EXPECT_FALSE(a.rx_not_read);
    EXPECT_EQ(a.overrun, c.overrun_after);
    EXPECT_EQ(acia_io_read_b(MIDI_CONTROL), c.status_after);
    EXPECT_EQ(gpip4_high(), !(c.status_after & 0x80));
    TearDown();
  }
}

TEST_F(Acia, LowLevelControlWriteChangesOnlyItsStatusImage)
{
  VQXOption.HD6301Emu = 1;
  ACIA_Reset(NUM_ACIA_IKBD, true);
  ACIA_Reset(NUM_ACIA_MIDI, true);
  acia_io_write_b(MIDI_CONTROL, 0xA1);  // transmit interrupts on
  EXPECT_EQ(acia[NUM_ACIA_MIDI].SR, 0x82);
  EXPECT_EQ(acia[NUM_ACIA_IKBD].SR, 0x02);
  EXPECT_FALSE(gpip4_high());
  acia_io_write_b(MIDI_CONTROL, 0x81);
  EXPECT_EQ(acia[NUM_ACIA_MIDI].SR, 0x02);
  EXPECT_TRUE(gpip4_high());

  // A byte out of the MIDI ACIA: transmit empty and its IRQ come back with the delay.
  acia_io_write_b(MIDI_CONTROL, 0xA1);
  acia_io_write_b(MIDI_DATA, 0x90);
  EXPECT_EQ(acia[NUM_ACIA_MIDI].SR, 0x00);
  EXPECT_TRUE(gpip4_high());
  scanlines(5);
  EXPECT_EQ(acia[NUM_ACIA_MIDI].SR, 0x82);
  EXPECT_FALSE(gpip4_high());
}

TEST_F(Acia, LowLevelStatusSettlesAfterTheLastByte)
{
  VQXOption.HD6301Emu = 1;
  struct Case {
    int n;
    bool hacks;
    uint8_t image;
    int since_tx, since_rx;
    int read;
  };
  const Case cases[] = {
      {NUM_ACIA_MIDI, false, 0x02, 150, 1000, 0x00},   {NUM_ACIA_MIDI, false, 0x02, -150, 1000, 0x00},
      {NUM_ACIA_MIDI, false, 0x02, 200, 1000, 0x02},   {NUM_ACIA_IKBD, true, 0x03, 1000, 10, 0x02},
      {NUM_ACIA_IKBD, false, 0x03, 1000, 10, 0x03},    {NUM_ACIA_IKBD, true, 0x03, 1000, 20, 0x03},
      {NUM_ACIA_MIDI, true, 0x03, 1000, 10, 0x03},
  };
  for (const Case& c : cases) {
    VQXOption.SpecificHacks = c.hacks;
    acia[c.n].SR = c.image;
    acia[c.n].last_tx_write_time = time_add(time_now(), -c.since_tx);
    acia[c.n].last_rx_read_time = time_add(time_now(), -c.since_rx);
    EXPECT_EQ(acia_io_read_b(c.n ? MIDI_CONTROL : IKBD_CONTROL), c.read)
        << "ACIA " << c.n << " hacks " << c.hacks << " tx " << c.since_tx << " rx " << c.since_rx;
    EXPECT_EQ(acia[c.n].SR, c.image) << "the image itself is left alone";
  }
}

TEST_F(Acia, LowLevelKeyboardByteWaitsWhileTheLineIsBusy)
{
  VQXOption.HD6301Emu = 1;
  ACIA_Reset(NUM_ACIA_IKBD, true);
  ACIA_STRUCT& a = acia[NUM_ACIA_IKBD];
  a.CR = 0x96;
  a.LineTxBusy = 1;
  a.last_tx_write_time = time_add(time_now(), -300);
  acia_io_write_b(IKBD_DATA, 0x1A);
  EXPECT_EQ(a.TDR, 0x1A);
  EXPECT_EQ(a.ByteWaitingTx, 1);
  EXPECT_EQ(a.SR & 0x02, 0) << "transmit register full while the byte waits";

  // Within 200 cycles of the last byte the byte in flight is replaced instead.
  a.ByteWaitingTx = 0;
  a.last_tx_write_time = time_add(time_now(), -100);
  agenda_add(agenda_ikbd_process, 21, 0x1A);
  acia_io_write_b(IKBD_DATA, 0x1B);
  ASSERT_EQ(agenda_length, 1) << "the byte in flight gives way to the new one";
  EXPECT_EQ(agenda[0].handler, agenda_ikbd_process);
  EXPECT_EQ(agenda[0].param, 0x1B);
  EXPECT_EQ(a.ByteWaitingTx, 0);
  EXPECT_EQ(a.SR & 0x02, 0x02);

  // A free line with transmit interrupts: the IRQ is raised at once.
  a.LineTxBusy = 0;
  a.CR = 0xB6;
  acia_io_write_b(IKBD_DATA, 0x1C);
  EXPECT_EQ(a.SR & 0x82, 0x82);
  EXPECT_FALSE(gpip4_high());
  EXPECT_EQ(a.last_tx_write_time, time_now());
}

TEST_F(Acia, RegisterBlockWaitsAndUnusedAddresses)
{
  struct Case {
    uint32_t address;
    bool word;
    int wait, value;
  };
  // 6 cycles, ending on the 4-cycle grid; a word access pays on its even byte.
  const Case cases[] = {{IKBD_CONTROL, false, 8, 0x02}, {IKBD_CONTROL, true, 8, 0x02},
                        {IKBD_CONTROL + 1, true, 0, 0xFF}, {IKBD_CONTROL + 1, false, 8, 0xFF},
                        {0xFFFC08, false, 8, 0xFF}, {0xFFFCFE, false, 8, 0xFF}};
  for (const Case& c : cases) {
    cpu_cycles &= ~3;
    int before = cpu_cycles;
    io_word_access = c.word;
    EXPECT_EQ(acia_io_read_b(c.address), c.value) << std::hex << c.address;
    io_word_access = false;
    EXPECT_EQ(before - cpu_cycles, c.wait) << std::hex << c.address << " word " << c.word;
  }
}

}  // namespace
