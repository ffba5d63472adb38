// MFP 68901: the interrupt controller (priorities, in-service bits, end of interrupt), GPIP
// edges, the refusal window and the register block's decoding.
#include <gtest/gtest.h>

#include <csetjmp>

#include "core/core.h"
#include "cpu/cpu.h"
#include "cpu/neighbours.h"
#include "harness/frames.h"

namespace {

// Handlers lie 16 bytes apart, so pc alone tells which channel was taken: channel 13 gives 0x20D0.
constexpr uint32_t vector_handler(int channel) { return 0x2000 + 0x10 * (uint32_t)channel; }

// Joins an A register with the B register that follows it in mfp_reg, so that bit n of the result
// belongs to channel n. Channel 13, bit 5 of register A, becomes bit 13.
uint16_t reg_pair(int a_reg) { return (uint16_t)(mfp_reg[a_reg] << 8 | mfp_reg[a_reg + 1]); }
void set_reg_pair(int a_reg, uint16_t v)
{
  mfp_reg[a_reg] = (uint8_t)(v >> 8);
  mfp_reg[a_reg + 1] = (uint8_t)v;
}
// The interrupt priority level, bits 8 to 10 of the status register.
int cpu_mask() { return (sr >> 8) & 7; }

// A machine mid-frame with the MFP reset, vectors at 0x100 (VR 0x40) pointing at
// vector_handler(channel), every channel long past its last interrupt.
class Mfp : public ::testing::Test {
protected:
  void SetUp() override
  {
    frames::setup_machine(50, 0, "core/mfp_machine");
    VQXOption.SpecificHacks = 0;
    mfp_reset(true);
    mfp_init_timers();
    for (int ch = 0; ch < 16; ch++) {
      // Each vector is a long at four times its number: channel 13 uses vector 0x4D, at address
      // 0x134.
      frames::write_ram_long(4 * (0x40 + ch), vector_handler(ch));
      // Requests soon after a channel's last interrupt are refused, so a recent time here would
      // make unrelated tests lose theirs.
      mfp_time_of_start_of_last_interrupt[ch] = time_add(time_now(), -1000);
    }
    time_of_last_write_to_mfp_reg = time_add(time_now(), -1000);
    ioaccess = 0;
  }
  void TearDown() override
  {
    // Puts back the options and the word-access flag that tests change, since both are global and
    // would leak into the next test.
    VQXOption.Init();
    mfp_reset(true);
    io_word_access = false;
    frames::teardown_machine();
  }
  // Writes a register as the CPU would and forgets the delayed-check request.
  void write(int reg, uint8_t v)
  {
    mfp_write_reg(reg, v);
    ioaccess = 0;
  }
  // Opens every channel in both the enable and the mask registers. Bit 3 of vr chooses software
  // end of interrupt (0x48) or automatic (0x40), with the vectors starting at 0x40 either way.
  void enable_all(uint8_t vr)
  {
    write(MFPR_IERA, 0xFF);
    write(MFPR_IERB, 0xFF);
    write(MFPR_IMRA, 0xFF);
    write(MFPR_IMRB, 0xFF);
    write(MFPR_VR, vr);
  }
};

TEST_F(Mfp, PriorityScanTakesTheHighestAllowedChannel)
{
  // The 16-bit fields have one bit per channel, as in reg_pair. masked_out names the channels
  // whose mask bit is to be cleared.
  struct Case {
    const char* what;
    uint16_t pending, in_service, masked_out;
    int cpu_mask;
    bool software_eoi;
    int taken;  // -1: none
    uint16_t pending_after, in_service_after;
  };
  const Case cases[] = {
      {"highest first", 1 << 13 | 1 << 5, 0, 0, 0, true, 13, 1 << 5, 1 << 13},
      {"masked one skipped", 1 << 13 | 1 << 5, 0, 1 << 13, 0, true, 5, 1 << 13, 1 << 5},
      {"higher in service stops the scan", 1 << 13, 1 << 15, 0, 0, true, -1, 1 << 13, 1 << 15},
      {"nests over a lower one", 1 << 13, 1 << 8, 0, 0, true, 13, 0, 1 << 13 | 1 << 8},
      {"nests within register B", 1 << 6, 1 << 4, 0, 0, true, 6, 0, 1 << 6 | 1 << 4},
      {"lower in service stops the scan", 1 << 4, 1 << 6, 0, 0, true, -1, 1 << 4, 1 << 6},
      {"CPU mask 6 holds it", 1 << 13, 0, 0, 6, true, -1, 1 << 13, 0},
      {"CPU mask 5 lets it in", 1 << 13, 0, 0, 5, true, 13, 0, 1 << 13},
      {"automatic end of interrupt", 1 << 13 | 1 << 5, 0, 0, 0, false, 13, 1 << 5, 0},
      {"nothing pending", 0, 0, 0, 0, true, -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The framework has already run SetUp once and will run TearDown once more after the loop, so
    // both have to tolerate being repeated.
    SetUp();
    enable_all(c.software_eoi ? 0x48 : 0x40);
    // Inverted because a 1 in the mask register lets a channel through: masking out channel 13
    // writes 0xDF here.
    write(MFPR_IMRA, (uint8_t)~(c.masked_out >> 8));
    write(MFPR_IMRB, (uint8_t)~c.masked_out);
    // Stored directly, because a write through the register interface can only clear pending and
    // in-service bits, not set them.
    set_reg_pair(MFPR_IPRA, c.pending);
    set_reg_pair(MFPR_ISRA, c.in_service);
    // 0x2000 keeps the CPU in supervisor mode. The MFP interrupts at level 6, so a mask of 6 holds
    // it back and 5 does not.
    sr = (uint16_t)(0x2000 | c.cpu_mask << 8);
    uint32_t pc_before = pc;
    int now_before = time_now();

    mfp_check_for_interrupts();

    if (c.taken >= 0) {
      EXPECT_EQ(pc, vector_handler(c.taken));
      EXPECT_EQ(cpu_mask(), 6);
      // Taking the interrupt costs at least 56 cycles, but the start time recorded for the channel
      // is the moment before they are spent. The refusal window is measured from there.
      EXPECT_GE(time_diff(time_now(), now_before), 56);
      EXPECT_EQ(mfp_time_of_start_of_last_interrupt[c.taken], now_before);
    } else {
      EXPECT_EQ(pc, pc_before);
      EXPECT_EQ(cpu_mask(), c.cpu_mask);
    }
    EXPECT_EQ(reg_pair(MFPR_IPRA), c.pending_after);
    EXPECT_EQ(reg_pair(MFPR_ISRA), c.in_service_after);
    TearDown();
  }
}

// Delivery itself refuses what the scan does not filter: disabled channels, its own or a
// higher channel in service, register A in service for a B channel, a held-off check.
TEST_F(Mfp, DeliveryRefusals)
{
  struct Case {
    const char* what;
    int channel;
    uint16_t in_service;
    bool enabled;
    int ioaccess_bits;
    bool taken;
  };
  const Case cases[] = {
      {"free", 5, 0, true, 0, true},
      {"not enabled", 5, 0, false, 0, false},
      {"itself in service", 13, 1 << 13, true, 0, false},
      {"higher in service", 12, 1 << 14, true, 0, false},
      {"register A in service blocks B", 7, 1 << 8, true, 0, false},
      {"lower in service in register A", 14, 1 << 9, true, 0, true},
      {"check held off", 5, 0, true, IOACCESS_FLAG_DELAY_MFP2, false},
      {"operating-system intercept", 5, 0, true, IOACCESS_INTERCEPT_OS, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    enable_all(0x48);
    if (!c.enabled) write(c.channel >= 8 ? MFPR_IERA : MFPR_IERB, 0);
    // Pending is set by hand and mfp_interrupt is called directly, passing by the scan, so a
    // refusal can only come from the delivery code.
    set_reg_pair(MFPR_IPRA, (uint16_t)(1 << c.channel));
    set_reg_pair(MFPR_ISRA, c.in_service);
    // Has to follow the register setup, since the write helper clears ioaccess.
    ioaccess = c.ioaccess_bits;
    uint32_t pc_before = pc;
    mfp_interrupt(c.channel, time_now());
    EXPECT_EQ(pc != pc_before, c.taken);
    if (c.taken) {
      EXPECT_EQ(pc, vector_handler(c.channel));
    }
    TearDown();
  }
}

// With VR bit 3 the taken channel stays in service, blocking itself and lower channels until
// the handler clears its ISR bit; a VR write without bit 3 clears every in-service bit.
TEST_F(Mfp, SoftwareEndOfInterrupt)
{
  enable_all(0x48);
  // mfp_set_pending returns whether the channel's bit is pending afterwards, so a refused request
  // would stop the test here.
  ASSERT_TRUE(mfp_set_pending(13, time_now()));
  mfp_check_for_interrupts();
  EXPECT_EQ(pc, vector_handler(13));
  EXPECT_EQ(mfp_reg[MFPR_ISRA], 0x20);

  // Taking the interrupt raised the mask to 6. Lowering it leaves the in-service bit as the only
  // thing that can block the next one.
  sr = 0x2000;
  cpu_cycles -= 100;  // past the refusal window
  ASSERT_TRUE(mfp_set_pending(13, time_now()));
  // Channel 4 ranks below 13 and must be blocked along with it.
  ASSERT_TRUE(mfp_set_pending(4, time_now()));
  // pc still points at channel 13's handler, so it is moved away. Otherwise a second interrupt
  // wrongly taken would look the same as none.
  M68000.SetPC(0x1000);
  mfp_check_for_interrupts();
  EXPECT_EQ(pc, 0x1000u) << "blocked while in service";

  write(MFPR_ISRA, (uint8_t)~0x20);  // the handler's end of interrupt
  EXPECT_EQ(mfp_reg[MFPR_ISRA], 0);
  // Both 13 and 4 are still pending from before, and with the in-service bit gone the higher one
  // goes first.
  mfp_check_for_interrupts();
  EXPECT_EQ(pc, vector_handler(13));

  EXPECT_EQ(reg_pair(MFPR_ISRA), 1 << 13);
  write(MFPR_VR, 0x40);
  EXPECT_EQ(reg_pair(MFPR_ISRA), 0);
}

// The stored byte is ANDed with the written one: 0xA5 and 0xF0 leave 0xA0. A handler can thus
// clear its own bit by writing 0 there and 1 elsewhere, without reading the register first.
TEST_F(Mfp, PendingInServiceAndEnableWrites)
{
  struct Case {
    int reg;
    uint8_t before, written, after;
  };
  // Writing 0 clears a bit; writing 1 leaves it.
  const Case cases[] = {{MFPR_IPRA, 0xA5, 0xF0, 0xA0}, {MFPR_IPRB, 0xFF, 0x00, 0x00},
                        {MFPR_ISRA, 0x0F, 0xFF, 0x0F}, {MFPR_ISRB, 0x81, 0x7F, 0x01}};
  for (const Case& c : cases) {
    mfp_reg[c.reg] = c.before;
    write(c.reg, c.written);
    EXPECT_EQ(mfp_reg[c.reg], c.after) << "register " << c.reg;
  }

  // Disabling a channel drops its pending request.
  mfp_reg[MFPR_IPRA] = 0xFF;
  mfp_reg[MFPR_IPRB] = 0xFF;
  // 0x21 enables channels 13 and 8, so of the eight pending bits in register A only those two
  // survive.
  write(MFPR_IERA, 0x21);
  write(MFPR_IERB, 0x00);
  EXPECT_EQ(mfp_reg[MFPR_IPRA], 0x21);
  EXPECT_EQ(mfp_reg[MFPR_IPRB], 0x00);
  EXPECT_TRUE(mfp_interrupt_enabled[13]);
  EXPECT_TRUE(mfp_interrupt_enabled[8]);
  EXPECT_FALSE(mfp_interrupt_enabled[9]);
  EXPECT_FALSE(mfp_interrupt_enabled[6]);
}

// An AER bit of 0 makes the falling edge active, and 1 the rising edge. Only an active edge on an
// input whose channel is enabled sets the pending bit, but the request for a check does not depend
// on the channel being enabled.
TEST_F(Mfp, GpipInputEdges)
{
  struct Case {
    const char* what;
    int line;
    bool aer, output, enabled, from, to;
    bool pending, check_requested;
  };
  const Case cases[] = {
      {"falling edge, AER 0", 4, false, false, true, true, false, true, true},
      {"rising edge, AER 0", 4, false, false, true, false, true, false, false},
      {"rising edge, AER 1", 4, true, false, true, false, true, true, true},
      {"falling edge, AER 1", 4, true, false, true, true, false, false, false},
      {"monochrome detect, rising", 7, true, false, true, false, true, true, true},
      {"output line", 5, false, true, true, true, false, false, false},
      {"disabled channel still asks for a check", 5, false, false, false, true, false, false,
       true},
      {"no change", 3, false, false, true, false, false, false, false},
  };
  const int channel_of_line[8] = {0, 1, 2, 3, 6, 7, 14, 15};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    int ch = channel_of_line[c.line];
    uint8_t bit = (uint8_t)(1 << c.line);
    mfp_reg[MFPR_AER] = c.aer ? bit : 0;
    mfp_reg[MFPR_DDR] = c.output ? bit : 0;
    write(ch >= 8 ? MFPR_IERA : MFPR_IERB, c.enabled ? (uint8_t)(1 << (ch & 7)) : 0);
    // The starting level is stored directly, so that the only edge the MFP sees is the one made by
    // mfp_gpip_set_bit.
    mfp_reg[MFPR_GPIP] = c.from ? (uint8_t)(mfp_reg[MFPR_GPIP] | bit)
                                : (uint8_t)(mfp_reg[MFPR_GPIP] & ~bit);
    mfp_gpip_set_bit(c.line, c.to);
    EXPECT_EQ((mfp_reg[MFPR_GPIP] & bit) != 0, c.to);
    EXPECT_EQ((reg_pair(MFPR_IPRA) >> ch) & 1, c.pending ? 1 : 0);
    EXPECT_EQ((ioaccess & IOACCESS_FLAG_FOR_CHECK_INTRS) != 0, c.check_requested);
    TearDown();
  }
}

// A GPIP, AER or DDR write that makes an enabled line's current level active sets its
// pending bit at once.
TEST_F(Mfp, RegisterWritesThatActivateALine)
{
  // level is what the pin shows in GPIP, latch the value kept for output pins in
  // mfp_gpip_input_buffer. reg and value are the single write that may activate the line.
  struct Case {
    const char* what;
    uint8_t level, aer, ddr, latch;
    int reg;
    uint8_t value;
    bool enabled, pending;
  };
  const Case cases[] = {
      {"edge bit set under a high line", 0x20, 0x00, 0x00, 0, MFPR_AER, 0x20, true, true},
      {"edge bit cleared under a high line", 0x20, 0x20, 0x00, 0, MFPR_AER, 0x00, true, false},
      {"channel disabled", 0x20, 0x00, 0x00, 0, MFPR_AER, 0x20, false, false},
      {"output latch falls", 0x00, 0x00, 0x20, 0x20, MFPR_GPIP, 0x00, true, true},
      {"line turned to an active output", 0x20, 0x00, 0x00, 0x00, MFPR_DDR, 0x20, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    mfp_reg[MFPR_GPIP] = c.level;
    mfp_reg[MFPR_AER] = c.aer;
    mfp_reg[MFPR_DDR] = c.ddr;
    mfp_gpip_input_buffer = c.latch;
    // The channel is enabled before the write under test, because a disabled channel does not
    // become pending.
    write(MFPR_IERB, c.enabled ? 0x80 : 0);  // channel 7, GPIP 5
    write(c.reg, c.value);
    EXPECT_EQ((mfp_reg[MFPR_IPRB] & 0x80) != 0, c.pending);
    TearDown();
  }
  SetUp();
  // Output pins read back the latch, inputs their level.
  mfp_reg[MFPR_GPIP] = 0x0F;
  mfp_gpip_input_buffer = 0;
  write(MFPR_DDR, 0x81);
  write(MFPR_GPIP, 0xF0);
  // DDR 0x81 makes bits 7 and 0 outputs. They come from the latch, 0xF0 & 0x81 = 0x80, and the
  // inputs keep their level, 0x0F & 0x7E = 0x0E, which together give 0x8E.
  EXPECT_EQ(mfp_read_reg(MFPR_GPIP), 0x8E);
}

// The window is 20 cycles from the start of the channel's last interrupt, or 68 with the specific
// hacks on. A request timed 19 cycles before that start is refused as well.
TEST_F(Mfp, RequestsJustAfterAnInterruptStartedAreRefused)
{
  struct Case {
    bool hacks;
    int since_start;
    bool accepted;
  };
  const Case cases[] = {{false, 19, false}, {false, 20, true},  {false, -19, false},
                        {false, 0, false},  {true, 67, false},  {true, 68, true},
                        {true, 20, false},  {false, 5000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hacks " << c.hacks << " after " << c.since_start);
    SetUp();
    VQXOption.SpecificHacks = c.hacks;
    int start = time_now();
    mfp_time_of_start_of_last_interrupt[6] = start;
    EXPECT_EQ(mfp_set_pending(6, time_add(start, c.since_start)), c.accepted);
    EXPECT_EQ((mfp_reg[MFPR_IPRB] >> 6) & 1, c.accepted ? 1 : 0);
    // A refused request reports a bit that was already set.
    mfp_reg[MFPR_IPRB] |= 0x40;
    // The return value is therefore the state of the pending bit, and does not tell whether this
    // particular request was accepted.
    EXPECT_TRUE(mfp_set_pending(6, time_add(start, c.since_start)));
    TearDown();
  }
}

// An input raised again within the window of its interrupt being taken does not come back.
TEST_F(Mfp, GpipLineRaisedAgainTooSoonIsLost)
{
  // Automatic end of interrupt leaves no in-service bit, so the refusal window is what loses the
  // second request.
  enable_all(0x40);
  // The line starts high, so that pulling it low makes the falling edge that counts as active.
  mfp_reg[MFPR_GPIP] |= 0x10;
  mfp_gpip_set_bit(4, false);  // ACIA line asserted
  mfp_check_for_interrupts();
  ASSERT_EQ(pc, vector_handler(MFP_INT_ACIA));
  sr = 0x2000;
  mfp_gpip_set_bit(4, true);
  // Adding to cpu_cycles turns time back. Entry took 56 cycles, so giving back 46 leaves now 10
  // cycles after the start, inside the window of 20.
  cpu_cycles += 56 - 10;  // back to 10 cycles after the interrupt started
  mfp_gpip_set_bit(4, false);
  EXPECT_EQ(mfp_reg[MFPR_IPRB] & 0x40, 0);
}

// Runs f with a jump buffer installed; the exception number it raised, 0 when none.
template <class F>
int fault_of(F f)
{
  jmp_buf jb;
  jmp_buf* previous = pJmpBuf;
  // Cleared first, because a run without an exception leaves it alone and its 0 is then the
  // result.
  ExceptionObject.bombs = 0;
  pJmpBuf = &jb;
  if (setjmp(jb) == 0) f();
  // Reached both on a normal return and after a jump back to setjmp. previous is not changed after
  // setjmp, so its value is still defined after the jump, and the outer buffer is put back either
  // way.
  pJmpBuf = previous;
  return ExceptionObject.bombs;
}

// Registers sit on odd addresses, 0xFFFA13 being IMRA. A byte access to an even address is a bus
// error (2), but as half of a word access it reads 0xFF and costs nothing, so a word pays the 4
// wait cycles once. From 0xFFFA40 on, the accesses tried here fault.
TEST_F(Mfp, RegisterBlockDecoding)
{
  mfp_reg[MFPR_IMRA] = 0x5A;
  struct Case {
    uint32_t address;
    bool word;
    int fault;
    int value;  // -1: not checked
    int wait;
  };
  const Case reads[] = {
      {0xFFFA13, false, 0, 0x5A, 4},  {0xFFFA12, false, 2, -1, 0},
      {0xFFFA12, true, 0, 0xFF, 0},   {0xFFFA13, true, 0, 0x5A, 4},
      {0xFFFA31, false, 0, 0xFF, 4},  {0xFFFA3F, false, 0, 0xFF, 4},
      {0xFFFA41, false, 2, -1, 0},    {0xFFFA40, true, 2, -1, 0},
  };
  for (const Case& c : reads) {
    SCOPED_TRACE(testing::Message() << std::hex << "read " << c.address << " word " << c.word);
    // Starts the count on a multiple of 4 cycles, so that the wait measured below does not depend
    // on where the previous row ended.
    cpu_cycles &= ~3;
    int before = cpu_cycles;
    int value = -1;
    io_word_access = c.word;
    EXPECT_EQ(fault_of([&] { value = mfp_io_read_b(c.address); }), c.fault);
    io_word_access = false;
    if (c.fault) {
      EXPECT_EQ(ExceptionObject.address, c.address);
      EXPECT_EQ(ExceptionObject.action, EA_READ);
    } else {
      EXPECT_EQ(before - cpu_cycles, c.wait);
      if (c.value >= 0) {
        EXPECT_EQ(value, c.value);
      }
    }
  }

  // value is what IMRA must hold after the write, whatever address was written. The first row puts
  // 0x33 there and the later ones must leave it so.
  const Case writes[] = {{0xFFFA13, false, 0, 0x33, 4}, {0xFFFA12, false, 2, -1, 0},
                         {0xFFFA12, true, 0, 0x33, 0},  {0xFFFA33, false, 0, 0x33, 4},
                         {0xFFFA43, false, 2, -1, 0}};
  for (const Case& c : writes) {
    SCOPED_TRACE(testing::Message() << std::hex << "write " << c.address << " word " << c.word);
    ioaccess = 0;
    io_word_access = c.word;
    EXPECT_EQ(fault_of([&] { mfp_io_write_b(c.address, 0x33); }), c.fault);
    io_word_access = false;
    if (c.fault) {
      EXPECT_EQ(ExceptionObject.action, EA_WRITE);
    }
    if (c.value >= 0) {
      EXPECT_EQ(mfp_reg[MFPR_IMRA], c.value);
    }
  }
  // A register write delays the next interrupt check by one instruction.
  ioaccess = 0;
  mfp_io_write_b(0xFFFA13, 0x01);
  EXPECT_EQ(ioaccess, IOACCESS_FLAG_DELAY_MFP);
  EXPECT_EQ(time_of_last_write_to_mfp_reg, time_now());
  // With a check already requested, the write must not add the delay flag. The exact comparison
  // below would show it.
  ioaccess = IOACCESS_FLAG_FOR_CHECK_INTRS;
  mfp_io_write_b(0xFFFA13, 0x01);
  EXPECT_EQ(ioaccess, IOACCESS_FLAG_FOR_CHECK_INTRS);
}

// A timer's interrupt reaches the CPU's handler through the whole machine.
TEST(MfpMachine, TimerInterruptsReachTheHandler)
{
  frames::setup_machine(50, 5, "core/mfp_machine");
  mfp_reset(true);
  mfp_init_timers();
  // All sixteen vectors share one handler, which counts its runs in the long at 0x20C.
  for (int ch = 0; ch < 16; ch++) frames::write_ram_long(4 * (0x40 + ch), 0x1400);
  frames::write_ram_long(0x20C, 0);
  mfp_write_reg(MFPR_VR, 0x40);
  // 0x20 is channel 13, timer A. It must be enabled and unmasked for a timeout to get as far as
  // the CPU.
  mfp_write_reg(MFPR_IERA, 0x20);
  mfp_write_reg(MFPR_IMRA, 0x20);
  mfp_write_reg(MFPR_TADR, 0);      // 256
  mfp_write_reg(MFPR_TACR, 0x05);   // prescale 64: 53476 cycles
  ioaccess = 0;
  frames::run_frames(3);
  // Three frames of 160256 cycles hold 8 or 9 timeouts of 53476.
  uint32_t taken = frames::read_ram_long(0x20C);
  // 480768 cycles divided by 53476 is 8.99, so whether the ninth timeout falls inside the run
  // depends on the timer's starting phase.
  EXPECT_GE(taken, 8u);
  EXPECT_LE(taken, 9u);
  mfp_reset(true);
  frames::teardown_machine();
}

}  // namespace
