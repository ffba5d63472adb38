// The low-level keyboard processor: the ST keyboard's own firmware, a 4 KB ROM at $F000, on
// an HD6301V1 core that runs a slice of cycles every scanline.
//
// Bytes the CPU writes to the keyboard ACIA reach the core's serial receiver a byte time
// later (ReceiveByte, then agenda_ikbd_process); bytes the firmware sends go through the
// keyboard buffer like the command interpreter's. A slice that overshoots its budget repays
// the overshoot over the next slices, at most 20 cycles each, so the core keeps an eighth of
// the CPU clock on average. A fetch outside the ROM and the internal RAM crashes the core and
// hands the keyboard to the command interpreter until the next reset.
#include "input/hd6301_internal.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/core.h"
#include "shell/shell.h"
#include "video/video.h"

THD6301 HD6301;

static void hd6301_trace_none(const char*, ...) {}
void (*hd6301_trace)(const char* fmt, ...) = hd6301_trace_none;

int hd6301_completed_transmission_to_MC6850 = 0;

using namespace hd6301;

THD6301::~THD6301() { hd6301_destroy(); }

void THD6301::Init()
{
  Initialised = Crashed = false;
  uint8_t* mem = hd6301_init();
  if (!mem) return;
  EasyStr path = RunDir + "/HD6301V1ST.img";
  FILE* f = std::fopen(path.c_str(), "rb");
  DEBUG_ONLY(unsigned checksum = 0;)
  if (f) {
    size_t n = std::fread(mem + 0xF000, 1, 0x1000, f);
    DEBUG_ONLY(for (size_t i = 0; i < n; i++) checksum += mem[0xF000 + i];)
    // The trace names the checks as written here.
    ASSERT(n==4096);
    ASSERT(checksum==HD6301_ROM_CHECKSUM);
    (void)n;
    std::fclose(f);
    Initialised = true;
    VQXConfig.HD6301RomOk = 1;
  } else {
    std::printf("6301 rom error %s %d %d %d\n", path.c_str(), int(VQXConfig.HD6301RomOk),
                int(Initialised), int(reinterpret_cast<intptr_t>(mem)));
    Initialised = false;
    VQXConfig.HD6301RomOk = 0;
    hd6301_destroy();
  }
  TRACE_LOG(LOGSECTION_IKBD, "6301 emu %d RAM %d file %s open %d checksum %d\n",
            int(VQXConfig.HD6301RomOk), ram != nullptr, path.c_str(), f != nullptr, checksum);
  if (!Initialised) {
    TRACE_OSD("NO HD6301");
    DEBUG_ONLY(VQXOption.HD6301Emu = 0;)
  }
}

void THD6301::ReceiveByte(uint8_t byte)
{
  ACIA_STRUCT& a = acia[NUM_ACIA_IKBD];
  TRACE_LOG(LOGSECTION_IKBD, "ACIA TDR->TDRS->IKBD RDRS $%X\n", byte);
  a.ByteWaitingTx = 0;
  // 7812.5 baud; the 72 Hz monitor's lines are shorter.
  int hbls = shifter_freq_at_start_of_vbl != 50 && screen_res == 2 ? 48 : 21;
  agenda_add(agenda_ikbd_process, hbls, byte);
  a.TDRS = a.TDR;
  a.LineTxBusy = 1;
}

void THD6301::ResetChip(int cold)
{
  TRACE_LOG(LOGSECTION_IKBD, "6301 Reset chip %d\n", cold);
  CustomProgram = 0;
  ResetProgram();
  if (VQXConfig.HD6301RomOk && VQXOption.HD6301Emu) {
    Crashed = false;
    hd6301_reset(cold);
  }
  if (VQXOption.SpecificHacks) std::memset(ST_Key_Down, 0, sizeof(ST_Key_Down));
}

void THD6301::ResetProgram()
{
  TRACE_LOG(LOGSECTION_IKBD, "6301 Reset ST program\n");
  CurrentCommand = -1;
  LastCommand = 255;
  CurrentParameter = 0;
  nParameters = 0;
}

uint8_t* hd6301_init()
{
  if (ram) {
    std::printf("ram already allocated\n");
    return ram;
  }
  ram = static_cast<uint8_t*>(std::calloc(0x10000, 1));  // no host bytes for the firmware to read
  if (!ram) {
    std::printf("Couldn't allocate ram: %s\n", std::strerror(errno));
    return nullptr;
  }
  std::printf("ram %d allocated OK\n", 0x10000);
  return ram;
}

void hd6301_destroy()
{
  std::free(ram);
  ram = nullptr;
}

void hd6301_reset(int cold)
{
  HD6301_TRACE("6301 emu cpu reset\n");
  if (!ram) return;
  processor_reset();
  cpu.reset_mark = 255;
  cpu.cycles = 0;
  if (cold) std::memset(ram, 0, 0x100);
  hd6301_completed_transmission_to_MC6850 = 0;
  Crashed6301 = 0;
  iram[TRCSR] = TRCSR_TDRE;
  ExecutingInt = 0;
  cpu.running = 1;
}

int hd6301_run_cycles(int budget)
{
  if (!ram) return -1;
  const uint32_t start = cpu.cycles;
  if (cpu.running != 1) {
    HD6301_TRACE("6301 starting cpu\n");
    cpu.running = 1;
  }
  if ((iram[TRCSR] & TRCSR_WU) && !acia[NUM_ACIA_IKBD].LineTxBusy) {
    iram[TRCSR] &= uint8_t(~TRCSR_WU);
    HD6301_TRACE("6301 waking up (PC %X cycles %d ACT %d)\n", regs.pc, int(cpu.cycles),
                 time_now());
  }
  // Outside the internal RAM and the ROM the firmware has nothing to run: start it again.
  if (regs.pc < 0x80 || (regs.pc >= 0x100 && regs.pc < 0xF000)) {
    HD6301_TRACE("PC out of range, resetting chip\n");
    processor_reset();
  }
  if (give_back) {
    int g = give_back > 20 ? 20 : give_back;
    budget -= g;
    give_back -= g;
  }
  // An interrupt routine runs on to its RTI past the budget, up to a bound: code loaded by
  // an ST program may never return, and then goes on in later slices.
  int run = 0;
  while (!Crashed6301 &&
         (run < budget || (ExecutingInt == EXECUTING_INT && run < INTERRUPT_SLICE_LIMIT))) {
    instr_exec();
    run = int(cpu.cycles - start);
  }
  if (ExecutingInt && run < INTERRUPT_SLICE_LIMIT) ASSERT(ExecutingInt==FINISHED_EXECUTING_INT);
  ExecutingInt = 0;
  if (Crashed6301) return -1;  // a stopped core owes nothing: its restart gets a normal slice
  give_back += run - budget;
  return run;
}

namespace {

// Block layout: little-endian fields of the register record, the processor record, RAM
// $80-$FF, then the register window.
struct BlockIo {
  uint8_t* p;
  bool save;
  void u8(uint8_t& v)
  {
    if (save) *p = v;
    else v = *p;
    p++;
  }
  void u16(uint16_t& v)
  {
    if (save) {
      p[0] = uint8_t(v);
      p[1] = uint8_t(v >> 8);
    } else {
      v = uint16_t(p[0] | p[1] << 8);
    }
    p += 2;
  }
  void u32(uint32_t& v)
  {
    uint16_t lo = uint16_t(v), hi = uint16_t(v >> 16);
    u16(lo);
    u16(hi);
    v = uint32_t(hi) << 16 | lo;
  }
  void zeros(int n)
  {
    if (save) std::memset(p, 0, size_t(n));
    p += n;
  }
  void bytes(uint8_t* v, int n)
  {
    if (save) std::memcpy(p, v, size_t(n));
    else std::memcpy(v, p, size_t(n));
    p += n;
  }
};

}  // namespace

int hd6301_load_save(int save, uint8_t* buffer)
{
  ASSERT(buffer);
  ASSERT(ram);
  if (!ram || !buffer) return 0;
  BlockIo io{buffer, save != 0};
  io.u8(regs.a);
  io.u8(regs.b);
  io.zeros(2);
  io.u16(regs.x);
  io.u16(regs.sp);
  io.u16(regs.pc);
  uint16_t reserved_word = 0;
  io.u16(reserved_word);
  io.u8(regs.ccr);
  io.zeros(3);
  io.u16(cpu.reserved);
  io.u16(cpu.reset_mark);
  io.u32(cpu.cycles);
  uint32_t running = uint32_t(cpu.running);
  io.u32(running);
  cpu.running = int32_t(running);
  HD6301_TRACE(save ? "6301 Snapshot - save RAM\n" : "Snapshot - load RAM\n");
  io.bytes(ram + 0x80, 0x80);
  io.bytes(iram, IREG_COUNT);
  return int(io.p - buffer);
}
