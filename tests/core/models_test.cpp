#include <gtest/gtest.h>

#include <cstring>

#include "core/core.h"
#include "cpu/cpu.h"
#include "harness/interrupt_masks.h"
#include "harness/machine_power.h"
#include "input/input.h"
#include "shell/memory.h"
#include "sound/sound.h"
#include "video/video.h"

namespace {

class Models : public ::testing::Test {
protected:
  void SetUp() override
  {
    VQXOption.Init();
    n_cpu_cycles_per_second = 0;
  }
  void TearDown() override
  {
    VQXOption.Init();
    SwitchSTType(VQ_STE);
  }
};

// Every model's timing, with and without the timing refinements, reaches the event plans.
TEST_F(Models, EachModelSwitchesItsTiming)
{
  struct Case {
    int model;
    bool hacks;
    int hbl_timing;
    double ratio;
    uint32_t hz;
    const char* name;
  };
  const Case cases[] = {
      {VQ_STE, false, 444, 3.2638541666666665, 8021312, "STE"},
      {VQ_STE, true, 444, 3.2638541666666665, 8021312, "STE"},
      {VQ_STF, false, 448, 3.2638541666666665, 8021248, "STF"},
      {VQ_STF, true, 452, 3.2638541666666665, 8021248, "STF"},
      {VQ_MEGA_ST4, false, 448, 3.2638541666666665, 8021248, "Mega ST4"},
      {VQ_MEGA_ST4, true, 452, 3.2638541666666665, 8021248, "Mega ST4"},
      {VQ_STF_8MHZ, false, 448, 3.2580973307291665, 8007100, "STF 8.0 MHZ"},
      {VQ_STF_8MHZ, true, 452, 3.2580973307291665, 8007100, "STF 8.0 MHZ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "model " << c.model << " hacks " << c.hacks);
    VQXOption.SpecificHacks = c.hacks;
    // Start from another model so that every value has to change.
    SwitchSTType(c.model == VQ_STF_8MHZ ? VQ_STE : VQ_STF_8MHZ);
    EXPECT_EQ(SwitchSTType(c.model), c.model);
    EXPECT_EQ(VQXOption.STModel, c.model);
    EXPECT_EQ(HblTiming, c.hbl_timing);
    EXPECT_DOUBLE_EQ(CpuMfpRatio, c.ratio);
    EXPECT_EQ(CpuNormalHz, c.hz);
    EXPECT_EQ(n_cpu_cycles_per_second, c.hz);
    EXPECT_STREQ(st_model_name[c.model], c.name);
    // The 50 and 60 Hz plans start at the model's first scanline; 72 Hz does not move.
    EXPECT_EQ(event_plan_50hz[0].time, c.hbl_timing);
    EXPECT_EQ(event_plan_60hz[0].time, c.hbl_timing);
    EXPECT_EQ(event_plan_50hz[1].time, c.hbl_timing + 512);
    EXPECT_EQ(event_plan_70hz[0].time, 200);
  }
}

// A boosted CPU clock survives a model change; the nominal one follows the model.
TEST_F(Models, BoostedClockIsKeptAcrossModelChanges)
{
  n_cpu_cycles_per_second = 16000000;
  SwitchSTType(VQ_STE);
  EXPECT_EQ(n_cpu_cycles_per_second, 16000000u);
  EXPECT_EQ(CpuNormalHz, 8021312u);
  n_cpu_cycles_per_second = 9999999;  // not a boost: the model's clock replaces it
  SwitchSTType(VQ_STF);
  EXPECT_EQ(n_cpu_cycles_per_second, 8021248u);
}

// A model number from a damaged settings file or state gets the STE rather than a read past
// the timing table.
TEST_F(Models, ModelOutOfRangeFallsBackToTheSte)
{
  for (int bad : {-1, 4, 255}) {
    SCOPED_TRACE(bad);
    SwitchSTType(VQ_STF_8MHZ);
    EXPECT_EQ(SwitchSTType(bad), VQ_STE);
    EXPECT_EQ(VQXOption.STModel, VQ_STE);
    EXPECT_EQ(HblTiming, 444);
    EXPECT_EQ(CpuNormalHz, 8021312u);
  }
}

// ---------------------------------------------------------------------------------------------
// Power-on and reset, on the test ROM.

class PowerOn : public ::testing::Test {
protected:
  void TearDown() override { power::power_off(); }
  // The ROM running a frame at mask 0, the MFP's vectors on its handlers.
  static void run_rom_open_to_the_mfp()
  {
    power::power_on_machine();
    power::set_rom_mask(0);
    power::run_frames(1);
    mfp_write_reg(MFPR_VR, power::MFP_VECTOR_BASE);
  }
};

uint8_t ram_byte(uint32_t a) { return Mem_End_minus_1[-(long)a]; }

// A cold start leaves RAM clear but for the reset header, the CPU at the ROM start in
// supervisor mode with interrupts masked, and the chips at their power-on values.
TEST_F(PowerOn, ColdStartReachesItsPostconditions)
{
  for (uint32_t base : {power::ROM_HIGH, power::ROM_LOW}) {
    SCOPED_TRACE(testing::Message() << std::hex << base);
    power::Setup s;
    s.rom_base = base;
    power::power_on_machine(s);
    // Dirty the machine, then power on again over it.
    std::memset(Mem + MEM_EXTRA_BYTES, 0xA5, mem_len);
    for (int i = 0; i < 16; i++) r[i] = 0x1234 + i;
    other_sp = 0x4321;
    sr = 0x0015;
    mfp_reg[MFPR_TADR] = 0x11;
    mfp_reg[MFPR_TDDR] = 0x44;
    psg_reg_select = 7;
    psg_reg[14] = 0;
    hbl_count = 999;
    dma_sound_volume = 3;
    MicroWire_Mask = 0;
    MicroWire_StartTime = 1234;
    power_on();

    EXPECT_EQ(pc, base);
    EXPECT_EQ(sr, 0x2700);
    for (int i = 0; i < 16; i++) EXPECT_EQ(r[i], 0) << "register " << i;
    EXPECT_EQ(other_sp, 0);
    // RAM 0-7 is the ROM's header: the reset PC there is the relocated start.
    EXPECT_EQ(power::read_ram_long(0), 0x60060104u);
    EXPECT_EQ(power::read_ram_long(4), base + 8);
    // _drvbits holds floppy drives A and B.
    EXPECT_EQ(power::read_ram_long(0x4C2), 3u);
    uint32_t dirty = 0;
    for (uint32_t a = 8; a < mem_len; a++) dirty += ram_byte(a) != 0 && (a < 0x4C2 || a > 0x4C5);
    EXPECT_EQ(dirty, 0u) << "RAM bytes left uncleared";
    EXPECT_EQ(Mem[0], 0xFF) << "the padding above RAM is kept";

    EXPECT_EQ(xbios2, mem_len - 0x8000);
    EXPECT_EQ(hbl_count, 0);
    EXPECT_EQ(disable_input_vbl_count, 150);
    for (int reg = MFPR_TADR; reg <= MFPR_TDDR; reg++) EXPECT_EQ(mfp_reg[reg], 0) << reg;
    EXPECT_EQ(mfp_reg[MFPR_AER], 4);
    EXPECT_EQ(mfp_reg[MFPR_TSR], 0x90);
    EXPECT_EQ(psg_reg_select, 0);
    EXPECT_EQ(psg_reg[14], 0xFF);
    EXPECT_EQ(dma_sound_volume, 40);
    EXPECT_EQ(dma_sound_mode, 0x80);
    EXPECT_EQ(MicroWire_Mask, 0x07FF);
    EXPECT_EQ(MicroWire_StartTime, 0) << "a Microwire transfer in progress ends";
    EXPECT_FALSE(hbl_pending);
    EXPECT_FALSE(cpu_stopped);
    power::power_off();
  }
}

// The background colour TOS comes up with depends on its version; code run from the palette
// registers sees the same value.
TEST_F(PowerOn, BackgroundColourFollowsTheTosVersion)
{
  struct Case {
    uint16_t tos;
    uint16_t colour0;
  };
  for (Case c : {Case{0x0000, 0x000}, Case{0x0100, 0x777}, Case{0x0104, 0x777},
                 Case{0x0106, 0xFFF}, Case{0x0206, 0xFFF}}) {
    SCOPED_TRACE(testing::Message() << std::hex << c.tos);
    power::Setup s;
    s.tos_version = c.tos;
    power::power_on_machine(s);
    EXPECT_EQ(STpal[0], c.colour0);
    for (int i = 1; i < 16; i++) EXPECT_EQ(STpal[i], 0);
    uint16_t exec_word;
    std::memcpy(&exec_word, palette_exec_mem + 0x4E, 2);  // 0xFF8240
    EXPECT_EQ(exec_word, c.colour0);
    power::power_off();
  }
}

// A colour monitor starts the machine at 60 Hz until TOS picks 50 Hz; monochrome at 72 Hz.
TEST_F(PowerOn, MonitorSetsTheStartingFrequency)
{
  struct Case {
    bool colour;
    int freq;
    int res;
    int frame_cycles;
  };
  for (Case c : {Case{true, 60, 0, 133604}, Case{false, 72, 2, 112224}}) {
    SCOPED_TRACE(c.colour);
    power::Setup s;
    s.colour = c.colour;
    power::power_on_machine(s);
    EXPECT_EQ(shifter_freq, c.freq);
    EXPECT_EQ(screen_res, c.res);
    power::Report rep = power::run_frames(2);
    EXPECT_EQ(rep.frames, 2);
    EXPECT_EQ(cpu_time_of_last_vbl, 2 * c.frame_cycles);
    power::power_off();
  }
}

// A warm reset keeps RAM and the timer data and restarts the ROM from the reset vector in RAM;
// a cold one clears both and starts at the ROM's first word.
TEST_F(PowerOn, WarmResetKeepsRamAndTimerDataColdResetClearsThem)
{
  power::power_on_machine();
  power::set_rom_mask(7);
  power::run_frames(1);
  ASSERT_EQ(power::read_ram_long(power::BOOT_COUNT), 1u);
  const uint8_t data[4] = {0x12, 0x34, 0x56, 0x78};
  for (int i = 0; i < 4; i++) mfp_reg[MFPR_TADR + i] = data[i];
  mfp_reg[MFPR_IERA] = 0x20;
  power::write_ram_long(0x10000, 0xCAFEF00D);

  reset_st(RESET_WARM | RESET_NOBACKUP);
  EXPECT_EQ(pc, power::ROM_HIGH + 8) << "restarts at the reset PC in RAM";
  EXPECT_EQ(power::read_ram_long(0x10000), 0xCAFEF00Du);
  for (int i = 0; i < 4; i++) EXPECT_EQ(mfp_reg[MFPR_TADR + i], data[i]) << "timer " << i;
  EXPECT_EQ(mfp_reg[MFPR_IERA], 0) << "the other MFP registers are reset";
  power::run_frames(1);
  EXPECT_EQ(power::read_ram_long(power::BOOT_COUNT), 2u) << "the ROM ran again over kept RAM";

  reset_st(RESET_NOBACKUP);
  EXPECT_EQ(pc, power::ROM_HIGH);
  EXPECT_EQ(power::read_ram_long(0x10000), 0u);
  for (int i = 0; i < 4; i++) EXPECT_EQ(mfp_reg[MFPR_TADR + i], 0) << "timer " << i;
  power::run_frames(1);
  EXPECT_EQ(power::read_ram_long(power::BOOT_COUNT), 1u);
}

// A reset asks a running emulation to stop unless told to keep it running; a stopped one
// stays stopped.
TEST_F(PowerOn, ResetStopsARunUnlessAskedNotTo)
{
  struct Case {
    int runstate_before;
    uint32_t flags;
    int runstate_after;
  };
  const Case cases[] = {
      {0, RESET_WARM | RESET_NOSTOP, 0}, {0, 0, 1}, {0, RESET_WARM, 1},
      {0, RESET_NOSTOP | RESET_NOBACKUP, 0}, {2, 0, 2}, {2, RESET_WARM, 2},
  };
  power::power_on_machine();
  for (Case c : cases) {
    SCOPED_TRACE(testing::Message() << "flags " << c.flags << " from " << c.runstate_before);
    runstate = c.runstate_before;
    reset_st(c.flags);
    EXPECT_EQ(runstate, c.runstate_after);
  }
}

// The ST's reset line alone (the RESET instruction) leaves RAM, the CPU registers and the
// keyboard ACIA as they are.
TEST_F(PowerOn, PeripheralResetLeavesTheCpuAlone)
{
  power::power_on_machine();
  power::run_frames(1);
  uint32_t pc_before = pc;
  int32_t a7 = r[15];
  acia[NUM_ACIA_IKBD].clock_divide = 1;
  psg_reg[7] = 0x3F;
  vbl_pending = true;
  reset_peripherals(false);
  EXPECT_EQ(pc, pc_before);
  EXPECT_EQ(r[15], a7);
  EXPECT_EQ(power::read_ram_long(power::BOOT_COUNT), 1u);
  EXPECT_EQ(acia[NUM_ACIA_IKBD].clock_divide, 1u) << "a warm reset keeps the keyboard ACIA";
  EXPECT_EQ(psg_reg[7], 0);
  EXPECT_FALSE(vbl_pending);
  reset_peripherals(true);
  EXPECT_EQ(acia[NUM_ACIA_IKBD].clock_divide, 2u) << "a cold reset resets it";
}

// The ROM idles at a mask: each frame then takes its VBL at masks below 4, and (almost) every
// line its HBL below 2, wherever the ROM lies.
TEST_F(PowerOn, VblAndHblFollowTheRomsInterruptMask)
{
  for (uint32_t base : {power::ROM_HIGH, power::ROM_LOW}) {
    for (masks::Case c : masks::CASES) {
      SCOPED_TRACE(testing::Message() << "mask " << c.mask << " ROM " << std::hex << base);
      power::Setup s;
      s.rom_base = base;
      power::power_on_machine(s);
      power::set_rom_mask(c.mask);
      power::run_frames(1);  // the ROM starts and takes what is pending from power-on
      power::Report rep = power::run_frames(4);
      EXPECT_EQ(rep.faults, 0);
      EXPECT_EQ(rep.vbl, c.vbl ? 4 : 0);
      if (c.hbl) {
        EXPECT_GE(rep.hbl, 4 * 263 - 8);  // 60 Hz: 263 lines a frame
        EXPECT_LE(rep.hbl, 4 * 263 + 1);
      } else {
        EXPECT_EQ(rep.hbl, 0);
      }
      power::power_off();
    }
  }
}

// The model's first scanline time reaches the running machine.
TEST_F(PowerOn, ModelTimingReachesTheFirstScanline)
{
  struct Case {
    int model;
    int first_line;
  };
  for (Case c : {Case{VQ_STE, 444}, Case{VQ_STF, 452}, Case{VQ_STF_8MHZ, 452}}) {
    SCOPED_TRACE(c.model);
    power::Setup s;
    s.model = c.model;
    power::power_on_machine(s);
    struct Seen {
      int first = -1;
    } seen;
    power::Hooks hooks;
    hooks.context = &seen;
    hooks.on_event = [](void (*handler)(), int time, void* context) {
      Seen* s = static_cast<Seen*>(context);
      if (handler == event_scanline && s->first < 0) s->first = time;
    };
    power::run_frames(1, hooks);
    EXPECT_EQ(seen.first, c.first_line);
    power::power_off();
  }
}

// A delay-mode timer set up on the powered machine interrupts the ROM at its period.
TEST_F(PowerOn, MfpTimerInterruptsAreCountedWithTheirPeriod)
{
  run_rom_open_to_the_mfp();
  mfp_write_reg(MFPR_IERA, 0x20);  // timer A
  mfp_write_reg(MFPR_IMRA, 0x20);
  mfp_write_reg(MFPR_TADR, 100);
  mfp_write_reg(MFPR_TACR, 7);  // divide by 200
  power::Report rep = power::run_frames(10);
  const int period = (int)(200 * 100 * CpuMfpRatio);
  EXPECT_NEAR(rep.timer[0].period, period, 2);
  EXPECT_GE(rep.timer[0].interrupts, rep.timer[0].timeouts - 1);
  EXPECT_LE(rep.timer[0].interrupts, rep.timer[0].timeouts);
  EXPECT_NEAR(rep.timer[0].timeouts, 10 * 133604 / period, 1);
  for (int t = 1; t < 4; t++) EXPECT_EQ(rep.timer[t].interrupts, 0) << "timer " << t;
}

// A reset vector into the I/O page faults while the queue is filled; the machine restarts at
// the ROM rather than taking the fault outside any instruction.
TEST_F(PowerOn, WarmResetThroughAFaultingVectorRestartsAtTheRom)
{
  power::power_on_machine();
  power::run_frames(1);
  power::write_ram_long(4, 0xFFFA80);  // past the MFP's registers: a bus error
  runstate = 2;
  reset_st(RESET_WARM | RESET_NOBACKUP);
  EXPECT_EQ(pc, power::ROM_HIGH);
  power::Report rep = power::run_frames(2);
  EXPECT_EQ(rep.faults, 0);
  EXPECT_EQ(power::read_ram_long(power::BOOT_COUNT), 2u) << "the ROM started again over kept RAM";
}

// A cold reset from inside a run that keeps running (as after a double bus error) restarts
// the machine and its time base, and the run goes on taking interrupts.
TEST_F(PowerOn, ColdResetDuringARunKeepsItRunning)
{
  power::power_on_machine();
  power::set_rom_mask(0);
  power::run_frames(2);
  struct Seen {
    int frames = 0;
  } seen;
  power::Hooks hooks;
  hooks.context = &seen;
  hooks.on_frame = [](void* context) {
    if (++static_cast<Seen*>(context)->frames == 1) {
      reset_st(RESET_NOSTOP | RESET_NOBACKUP);
      power::set_rom_mask(0);  // RAM was cleared with the rest
    }
  };
  power::Report rep = power::run_frames(4, hooks);
  EXPECT_EQ(rep.frames, 4);
  EXPECT_EQ(runstate, 2) << "the run ended only when its frames were done";
  EXPECT_EQ(rep.faults, 0);
  EXPECT_EQ(power::read_ram_long(power::BOOT_COUNT), 1u);
  EXPECT_EQ(power::read_ram_long(power::VBL_COUNT), 3u) << "the frames after the reset took VBLs";
  EXPECT_EQ(hbl_count, 3 * 263);
}

// A MIDI byte sent with the transmit interrupt on comes back as an ACIA interrupt one byte
// time later, in scanlines.
TEST_F(PowerOn, AciaByteTimeIsReportedInScanlines)
{
  run_rom_open_to_the_mfp();
  mfp_write_reg(MFPR_IERB, 0x40);  // GPIP 4: the ACIAs
  mfp_write_reg(MFPR_IMRB, 0x40);
  acia_io_write_b(0xFFFC04, 0x35);  // divide by 16, 8 bits, transmit interrupt on
  power::Report empty = power::run_frames(1);
  EXPECT_EQ(empty.acia, 1) << "the empty transmit register interrupts at once";
  int sent_at = hbl_count;
  acia_io_write_b(0xFFFC06, 0x55);
  power::Report rep = power::run_frames(1);
  ASSERT_EQ(rep.acia, 1);
  ASSERT_EQ(rep.acia_lines.size(), 1u);
  int byte_lines = ACIAClockToHBLS(1);
  EXPECT_GE(rep.acia_lines[0] - sent_at, byte_lines);
  EXPECT_LE(rep.acia_lines[0] - sent_at, byte_lines + 2);
}

// The ROM's interrupt count is RAM a program may overwrite: a jump to 2^28 adds no more
// scanlines than the report holds.
TEST_F(PowerOn, AHugeJumpOfTheAciaCountIsBounded)
{
  power::power_on_machine();
  power::Hooks hooks;
  hooks.on_frame = [](void*) { power::write_ram_long(power::ACIA_COUNT, 0x10000000); };
  power::Report rep = power::run_frames(2, hooks);
  EXPECT_LE(rep.acia_lines.size(), power::MAX_ACIA_LINES);
  EXPECT_FALSE(rep.acia_lines.empty());
}

}  // namespace
