// Instruction fetch: the two-word prefetch queue, the choice of fetch image on every change
// of flow, and the post-instruction requests of the step (TM68000::Process, in cpu.h).
//
// Images are byte-reversed, so lpfetch walks down through host memory as pc walks up. The
// bound of each image lies where fetching runs off its end; for RAM it is 160 bytes into the
// 0xFF padding, so code running off the top of RAM first meets line-F opcodes, as on the ST.
#include "cpu/cpu_internal.h"

uint16_t prefetch_buf[2] = {0, 0};
bool prefetched_2 = false;
const uint16_t* lpfetch = nullptr;
const uint16_t* lpfetch_bound = nullptr;
bool m68k_fetch_io = false;
// Code in I/O: the ST address of the word the queue reads next, which the image pointer
// stands for elsewhere. Immediate operands move pc before their fetch, so pc cannot serve.
uint32_t m68k_io_fetch_address = 0;

namespace {

constexpr uint32_t PAL_START = 0xFF8240, PAL_END = 0xFF8260;  // fetchable palette words
constexpr uint32_t PAL_IMAGE_TOP = 0xFF828E;                  // ST address of the image's word 0

inline const uint16_t* ImageWord(const uint8_t* end_minus_2, uint32_t offset) {
  return reinterpret_cast<const uint16_t*>(end_minus_2 - offset);
}

// Where the word at a lies for fetching, with the bound of that image; false for addresses
// without an image (I/O outside the palette, empty and bus-error ranges).
bool FetchImage(uint32_t a, const uint8_t*& word, const uint8_t*& bound) {
  if (a < himem) {
    word = Mem_End_minus_2 - a;
    bound = Mem_End_minus_2 - (mem_len + 160);
  } else if (a >= rom_addr && a < 0xE40000) {
    word = Rom_End_minus_2 - (a - rom_addr);
    bound = Rom_End_minus_2 - (0xE40000 - rom_addr);
  } else if (a >= 0xFA0000 && a < 0xFC0000 && cart != nullptr) {
    word = Cart_End_minus_2 - (a - 0xFA0000);
    bound = Cart_End_minus_2 - CART_SIZE;
  } else if (tos_high && a >= 0xFC0000 && a < 0xFF0000) {
    word = Rom_End_minus_2 - (a - rom_addr);
    bound = Rom_End_minus_2 - (0xFF0000 - rom_addr);
  } else if (a >= PAL_START && a < PAL_END) {
    word = palette_exec_mem + (PAL_IMAGE_TOP - a);
    // one word below the image: compared, never read
    bound = reinterpret_cast<const uint8_t*>(reinterpret_cast<uintptr_t>(palette_exec_mem) - 2);
  } else {
    return false;
  }
  return true;
}

inline bool InIoZone(uint32_t a) { return a >= 0xFF8000 && !(a >= PAL_START && a < PAL_END); }

}  // namespace

void m68k_fetch_past_bound(bool had_2) {
  if (m68k_fetch_io) {
    ++lpfetch;  // stays at the bound
    if (!had_2) prefetch_buf[0] = io_read_w(m68k_io_fetch_address);
    m68k_io_fetch_address += 2;
    return;
  }
  exception(2, EA_FETCH, pc);
}

void m68k_prefetch_irc_slow() { prefetch_buf[1] = io_read_w(m68k_io_fetch_address); }

void TM68000::SetPC(uint32_t address) {
  pc_high_byte = address & 0xFF000000;
  pc = address & 0xFFFFFF;
  const uint8_t* word;
  const uint8_t* bound;
  m68k_fetch_io = false;
  if (!(pc & 1) && FetchImage(pc, word, bound)) {
    lpfetch = reinterpret_cast<const uint16_t*>(word);
    lpfetch_bound = reinterpret_cast<const uint16_t*>(bound);
  } else {
    // No image (or an odd address, which callers check first): the queue is filled from RAM
    // address 0 and the next fetch raises the bus error.
    lpfetch = lpfetch_bound = ImageWord(Mem_End_minus_2, 0);
    m68k_fetch_io = InIoZone(pc) && !(pc & 1) && !m68k_flat_ram;
  }
  PrefetchSetPC();
}

void TM68000::PrefetchSetPC() {
  if (m68k_fetch_io) {
    prefetch_buf[0] = io_read_w(pc);
    prefetch_buf[1] = io_read_w(pc + 2);
    m68k_io_fetch_address = pc + 2;
    prefetched_2 = true;
    HasPrefetchedOpcode = false;  // a call target in I/O keeps no stale first word
    return;
  }
  prefetch_buf[0] = *lpfetch;
  // The last word of an image has nothing above it to prefetch.
  prefetch_buf[1] = (lpfetch - 1 > lpfetch_bound) ? *(lpfetch - 1) : 0xFFFF;
  prefetched_2 = true;
  if (HasPrefetchedOpcode) {
    prefetch_buf[0] = PrefetchedOpcode;
    HasPrefetchedOpcode = false;
  }
  --lpfetch;
}

uint16_t TM68000::FetchForCall(uint32_t address) {
  const uint32_t a = address & 0xFFFFFF;
  const uint8_t* word;
  const uint8_t* bound;
  if ((a & 1) || !FetchImage(a, word, bound)) word = Mem_End_minus_2;
  CallFetchPointer = word;
  prefetched_2 = false;
  PrefetchedOpcode = m68k_image_w(word);
  HasPrefetchedOpcode = true;
  return PrefetchedOpcode;
}

uint16_t TM68000::RefetchIr() {
  if (m68k_fetch_io)
    prefetch_buf[0] = io_read_w(pc);
  else
    prefetch_buf[0] = *(lpfetch + 1);
  return prefetch_buf[0];
}

void m68k_post_instruction() {
  const int n = ioaccess & IOACCESS_NUMBER_MASK;
  if (n == TRACE_BIT_JUST_SET) {
    if (!m68k_flat_ram) {
      m68k_trace();  // runs the next instruction and does its post-instruction work
      return;
    }
    // The flat test machine steps single instructions: the trace stays for the next one.
    ioaccess &= ~IOACCESS_NUMBER_MASK;
  }
  if (n) m68k_deferred_write();
  m68k_post_requests();
}

void m68k_post_requests() {
  if (ioaccess & IOACCESS_FLAG_DELAY_MFP2)
    ioaccess = (ioaccess & ~IOACCESS_FLAG_DELAY_MFP2) | IOACCESS_FLAG_FOR_CHECK_INTRS;
  else if (ioaccess & IOACCESS_FLAG_DELAY_MFP)
    ioaccess |= IOACCESS_FLAG_DELAY_MFP2;
  if (ioaccess & IOACCESS_INTERCEPT_OS2)
    ioaccess = (ioaccess & ~IOACCESS_INTERCEPT_OS2) | IOACCESS_FLAG_FOR_CHECK_INTRS;
  else if (ioaccess & IOACCESS_INTERCEPT_OS)
    ioaccess |= IOACCESS_INTERCEPT_OS2;
  if (!m68k_flat_ram) {  // the flat test machine has no chips to ask
    if (ioaccess & IOACCESS_FLAG_FOR_CHECK_INTRS) check_for_interrupts_pending();
    if (ioaccess & IOACCESS_FLAG_DO_BLIT) Blitter_Start_Now();
  }
  ioaccess &= IOACCESS_FLAG_DELAY_MFP2 | IOACCESS_INTERCEPT_OS2;
}

#if PLIX_DEBUG_BUILD
void m68k_process_debug_start() {
  M68000.PcAtStart = pc;
  M68000.PreviousIr = ir;
  M68000.nInstructions++;
  ASSERT(prefetched_2);  // the previous instruction left the queue full
}

void m68k_process_debug_end() { M68000.IrcFetched = false; }
#endif
