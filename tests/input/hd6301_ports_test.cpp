// The HD6301's ports as the firmware sees them (keyboard matrix, mouse buttons, quadrature
// lines, joysticks) and its serial link to the keyboard ACIA with the link's timing.
#include "input/hd6301_fixture.h"

namespace {

using namespace hd6301;

class Hd6301Ports : public Hd6301Test {};

TEST_F(Hd6301Ports, MatrixRowsReadLowForHeldKeysOnSelectedColumns)
{
  // Port numbers follow the processor: a set bit in a ddr field makes that line an output, a clear
  // bit an input. The p fields hold the levels driven on the outputs.
  struct Case {
    const char* what;
    int key;
    uint8_t ddr1, ddr3, p3, ddr4, p4, ddr2, p2;  // written through the register window
    uint8_t want;
  };
  // A held key shows as a 0 in its row bit, and only while its column is an output driven low and
  // port 2 bit 0 is high. For $1C, port 4 at 0xEF pulls bit 4 low and port 1 reads 0xDF, bit 5
  // clear. The cases after it each break one condition and must read 0xFF.
  const Case cases[] = {
      {"$3B: row 0, column 1 on port 3 bit 2", 0x3B, 0, 0xFF, 0xFB, 0xFF, 0xFF, 0x01, 0x01, 0xFE},
      {"$3B with port 3 bit 1 low instead", 0x3B, 0, 0xFF, 0xFD, 0xFF, 0xFF, 0x01, 0x01, 0xFF},
      {"$1D: row 4, column 0 on port 3 bit 1", 0x1D, 0, 0xFF, 0xFD, 0xFF, 0xFF, 0x01, 0x01, 0xEF},
      {"$1C: row 5, column 11 on port 4 bit 4", 0x1C, 0, 0xFF, 0xFF, 0xFF, 0xEF, 0x01, 0x01, 0xDF},
      {"column driven high", 0x1C, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x01, 0xFF},
      {"column an input", 0x1C, 0, 0xFF, 0xFF, 0xEF, 0xEF, 0x01, 0x01, 0xFF},
      {"row an output", 0x3B, 0x01, 0xFF, 0xFB, 0xFF, 0xFF, 0x01, 0x01, 0xFF},
      {"port 2 bit 0 driven low", 0x3B, 0, 0xFF, 0xFB, 0xFF, 0xFF, 0x01, 0x00, 0xFF},
      {"no key held", 0, 0, 0xFF, 0x00, 0xFF, 0x00, 0x01, 0x01, 0xFF},
  };
  for (const Case& c : cases) {
    // SetUp runs again for each case with no TearDown between, so keys and registers of the last
    // case do not leak into this one.
    SetUp();
    // Key 0 stands for no key held and must not mark entry 0 of the table.
    if (c.key) ST_Key_Down[c.key] = 1;
    mem_putb(DDR1, c.ddr1);
    mem_putb(DDR2, c.ddr2);
    mem_putb(P2, c.p2);
    mem_putb(DDR3, c.ddr3);
    mem_putb(P3, c.p3);
    mem_putb(DDR4, c.ddr4);
    mem_putb(P4, c.p4);
    EXPECT_EQ(mem_getb(P1), c.want) << c.what;
  }
}

TEST_F(Hd6301Ports, MouseButtonsPullPort2LinesLow)
{
  // Bit 0 of mousek pulls port 2 bit 2 low and bit 1 pulls bit 1 low. The whole byte is compared:
  // with a button held the other bits read 0 too, so mousek 2 gives 0x04, not 0xFD.
  const std::pair<int, uint8_t> cases[] = {{0, 0xFF}, {2, 0x04}, {1, 0x02}, {3, 0x00}};
  for (auto [buttons, want] : cases) {
    mousek = buttons;
    EXPECT_EQ(mem_getb(P2), want) << "mousek " << buttons;
  }
}

TEST_F(Hd6301Ports, QuadratureLinesStepFasterForLargerMotion)
{
  struct Read {
    uint32_t cycles;
    uint8_t want;  // low nibble of port 4: XA XB YA YB
  };
  struct Case {
    const char* what;
    int dx, dy;
    std::vector<Read> reads;
  };
  // A step needs more cycles than the interval: +20 still reads 0 at 1000, steps at 1001 and again
  // at 2002, which is 1001 later. The interval for +1 is 14000, not twenty times that of +20.
  const std::vector<Case> cases = {
      {"+20: a step per 1000 cycles", 20, 0, {{1000, 0x0}, {1001, 0x2}, {1500, 0x2}, {2002, 0x3}}},
      {"+1: a step per 14000 cycles", 1, 0, {{14000, 0x0}, {14001, 0x2}}},
      {"-20 steps the other way", -20, 0, {{1001, 0x1}}},
      {"vertical motion on bits 2-3", 0, 20, {{1001, 0x8}}},
      {"no motion", 0, 0, {{50000, 0x0}}},
  };
  for (const Case& c : cases) {
    SetUp();
    mem_putb(DDR2, 0x01);
    mem_putb(P2, 0x01);  // port 2 bit 0 high: mouse, not joysticks
    HD6301.FrameMouseDX = int16_t(c.dx);
    HD6301.FrameMouseDY = int16_t(c.dy);
    // The reads of a case build on each other, so their cycle counts must rise.
    for (const Read& r : c.reads) {
      cpu.cycles = r.cycles;
      EXPECT_EQ(mem_getb(P4) & 0x0F, r.want) << c.what << " at " << r.cycles;
    }
    // With no stick held the upper nibble stays high, whatever the mouse lines do.
    EXPECT_EQ(mem_getb(P4) & 0xF0, 0xF0);
  }
}

TEST_F(Hd6301Ports, JoysticksReadWithPort2Bit0DrivenLow)
{
  mem_putb(DDR2, 0x01);
  mem_putb(P2, 0x00);
  mouse_x_counter = 0x66666666;
  stick[1] = 0x02;  // down
  // The upper nibble is stick 1 inverted: 0x02 gives 0xD. The lower nibble still shows the mouse,
  // as stick 0 is idle; the counter ends in binary 10, hence 0x2.
  EXPECT_EQ(mem_getb(P4), 0xD2) << "joystick 1 high, the mouse lines low";
  stick[0] = 0x01;  // up
  stick[1] = 0x08;  // right
  // Now both nibbles are inverted sticks: 0x08 gives 7 and 0x01 gives E.
  EXPECT_EQ(mem_getb(P4), 0x7E);
  // A read also stores its result in the register file.
  EXPECT_EQ(iram[P4], 0x7E);
  EXPECT_EQ(mouse_x_counter, 0xCCCCCCCCu) << "joystick 0 resets the mouse lines";
  mem_putb(P2, 0x01);
  EXPECT_EQ(mem_getb(P4), 0xF0) << "with port 2 bit 0 high the sticks are not read";
}

TEST_F(Hd6301Ports, CpuByteReachesTheCoreAByteTimeAfterTheWrite)
{
  struct Case {
    int freq, res, lines;
  };
  // The byte must be absent after the given number of scanlines and present one later: the 22nd at
  // 50 and 60 Hz, the 49th at 72 Hz.
  const Case cases[] = {{50, 0, 21}, {60, 0, 21}, {72, 2, 48}};
  for (const Case& c : cases) {
    SetUp();
    shifter_freq = shifter_freq_at_start_of_vbl = c.freq;
    screen_res = c.res;
    acia_io_write_b(0xFFFC02, 0x80);
    EXPECT_EQ(acia[NUM_ACIA_IKBD].LineTxBusy, 1);
    scanlines(c.lines);
    EXPECT_EQ(mem_getb(TRCSR) & TRCSR_RDRF, 0) << c.freq << " Hz";
    scanlines(1);
    EXPECT_EQ(mem_getb(TRCSR) & TRCSR_RDRF, TRCSR_RDRF) << c.freq << " Hz";
    EXPECT_EQ(mem_getb(RDR), 0x80);
    EXPECT_EQ(acia[NUM_ACIA_IKBD].LineTxBusy, 0);
  }
}

TEST_F(Hd6301Ports, CoreByteHoldsTheAciaReceiveLineAByteTime)
{
  // This direction takes one scanline less than the other: the byte lands on the 21st at 50 Hz and
  // the 48th at 72 Hz.
  const std::pair<int, int> cases[] = {{50, 20}, {72, 47}};
  for (auto [freq, lines] : cases) {
    SetUp();
    shifter_freq = freq;
    screen_res = freq == 72 ? 2 : 0;
    mem_putb(TDR, 0x5A);
    ACIA_STRUCT& a = acia[NUM_ACIA_IKBD];
    EXPECT_EQ(a.LineRxBusy, 1);
    scanlines(lines);
    EXPECT_EQ(a.SR & 0x01, 0) << freq << " Hz";
    scanlines(1);
    EXPECT_EQ(a.SR & 0x01, 0x01) << freq << " Hz";
    EXPECT_EQ(a.RDR, 0x5A);
  }
}

TEST_F(Hd6301Ports, TdrWrittenWhileTheAciaReceivesWaitsWithTdreLow)
{
  ACIA_STRUCT& a = acia[NUM_ACIA_IKBD];
  mem[0xF000] = mem[0xF001] = 0x01;  // NOPs
  mem_putb(TDR, 0x11);
  EXPECT_TRUE(mem_getb(TRCSR) & TRCSR_TDRE) << "the first byte goes out at once";
  mem_putb(TDR, 0x22);
  EXPECT_EQ(a.ByteWaitingRx, 1);
  EXPECT_FALSE(mem_getb(TRCSR) & TRCSR_TDRE);
  scanlines(20);
  EXPECT_FALSE(mem_getb(TRCSR) & TRCSR_TDRE);
  scanlines(1);
  EXPECT_EQ(a.RDR, 0x11);
  // The end of the byte time alone is not enough for these checks: the core has to run before TDRE
  // is looked at again.
  steps();
  EXPECT_TRUE(mem_getb(TRCSR) & TRCSR_TDRE);
  EXPECT_EQ(a.ByteWaitingRx, 0);
  EXPECT_EQ(a.RDRS, 0x22) << "the waiting byte follows on the line";
  EXPECT_EQ(txinterrupts, 1);
}

TEST_F(Hd6301Ports, SecondByteBeforeRdrIsReadOverrunsAndIsLost)
{
  hd6301_transmit_byte(0x11);
  EXPECT_EQ(mem_getb(TRCSR) & (TRCSR_RDRF | TRCSR_ORFE), TRCSR_RDRF);
  hd6301_transmit_byte(0x22);
  EXPECT_EQ(mem_getb(TRCSR) & (TRCSR_RDRF | TRCSR_ORFE), TRCSR_RDRF | TRCSR_ORFE);
  // RDR keeps the first byte and 0x22 is dropped. Reading TRCSR and then RDR clears both flags,
  // which the next check relies on.
  EXPECT_EQ(mem_getb(RDR), 0x11);
  EXPECT_EQ(mem_getb(TRCSR) & (TRCSR_RDRF | TRCSR_ORFE), 0);
  hd6301_transmit_byte(0x33);
  EXPECT_EQ(mem_getb(RDR), 0x33) << "the receiver works on after the overrun";
}

TEST_F(Hd6301Ports, TrcsrWritesKeepTheLowBitsAndMayAskForATransmitInterrupt)
{
  mem_putb(TRCSR, 0xFF);
  // The stored byte is checked directly; the top two bits, RDRF and ORFE, are not writable.
  EXPECT_EQ(iram[TRCSR], 0x3F);
  EXPECT_EQ(txinterrupts, 1) << "TDRE and TIE written with the line free";
  txinterrupts = 0;
  // With the line marked busy, the same TDRE and TIE bits must not raise a request.
  acia[NUM_ACIA_IKBD].LineRxBusy = 1;
  mem_putb(TRCSR, TRCSR_TDRE | TRCSR_TIE | TRCSR_RE);
  EXPECT_EQ(txinterrupts, 0);
}

}  // namespace
