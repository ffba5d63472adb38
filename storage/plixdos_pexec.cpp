// Pexec of programs on host folders. TOS makes the basepage (a nested Pexec 5); plixdos copies
// text and data from the host file behind it, applies the relocation table and then returns
// the basepage (mode 3) or turns the caller's call into TOS's "go" (mode 0). Lengths from the
// header are checked in 64 bits against the program's memory before anything is copied, and
// every byte reaches ST memory through the checked accesses. The Pexec list is the stack of
// program levels: 0 for a program TOS loaded, else the basepage plixdos must free.
#include <string>

#include "core/core.h"
#include "cpu/cpu.h"
#include "shell/memory.h"
#include "storage/plixdos_internal.h"
#include "support/debug.h"

int plixdos_Pexec_list_ptr = 0;
uint32_t plixdos_Pexec_list[76] = {};
bool plixdos_ignore_next_pexec4 = false;
FILE* plixdos_Pexec_file = nullptr;
uint32_t plixdos_Pexec_com = 0, plixdos_Pexec_env = 0;
int plixdos_Pexec_mode = 0;
bool STfile_read_error = false;
int32_t plixdos_Pexec_error = 0;

namespace {

// One byte of RAM below himem or of the TOS image; false for an address in neither.
bool st_string_byte(uint32_t ad, char* c) {
  if (ad < himem && Mem_End_minus_1) {
    *c = char(*(Mem_End_minus_1 - ad));
    return true;
  }
  if (Rom_End_minus_1 && ad >= rom_addr && ad - rom_addr < tos_len) {
    *c = char(*(Rom_End_minus_1 - (ad - rom_addr)));
    return true;
  }
  return false;
}

void close_program() {
  if (plixdos_Pexec_file) std::fclose(plixdos_Pexec_file);
  plixdos_Pexec_file = nullptr;
}

// Frees the basepage just made; the caller then gets ERROR (completion 224).
void free_new_basepage(uint32_t basepage, int32_t error) {
  sr = plixdos_save_sr | SR_IPL;
  plixdos_Pexec_error = error;
  plixdos_push_l(basepage);
  plixdos_push_w(0x49);
  plixdos_call_tos(224);
}

}  // namespace

EasyStr read_string_from_memory(uint32_t ad, int max_length) {
  std::string s;
  if (ad == 0) return EasyStr();
  for (int n = 0; n < max_length; ++n, ++ad) {
    char c;
    if (!st_string_byte(ad, &c) || c == 0) break;
    s += c;
  }
  return EasyStr(s.c_str());
}

void write_string_to_memory(uint32_t ad, const char* text) {
  if (ad < 8) return;
  for (;; ad++, text++) {
    m68k_poke(ad, uint8_t(*text));
    if (*text == 0) break;
  }
}

uint16_t STfile_read_word(FILE* f) {
  const int a = std::fgetc(f), b = std::fgetc(f);
  return uint16_t(((a & 0xFF) << 8) | (b & 0xFF));
}

uint32_t STfile_read_long(FILE* f) {
  STfile_read_error = false;
  uint32_t v = 0;
  for (int i = 0; i < 4; i++) {
    const int c = std::fgetc(f);
    if (c == EOF) {
      STfile_read_error = true;
      return 0;
    }
    v = (v << 8) | uint32_t(c);
  }
  return v;
}

// Missing bytes of a short file are zeros.
void STfile_read_to_ST_memory(FILE* f, uint32_t ad, uint32_t count) {
  for (uint32_t n = 0; n < count; n++) {
    const int c = std::fgetc(f);
    m68k_poke(ad + n, c == EOF ? 0 : uint8_t(c));
  }
}

void plixdos_add_to_Pexec_list(uint32_t basepage) {
  if (plixdos_Pexec_list_ptr < 0) plixdos_Pexec_list_ptr = 0;
  if (plixdos_Pexec_list_ptr >= 76) {
    for (int i = 0; i < 75; i++) plixdos_Pexec_list[i] = plixdos_Pexec_list[i + 1];
    plixdos_Pexec_list_ptr = 75;
  }
  TRACE_LOG(LOGSECTION_GEMDOS, "PExec ptr %d -> %d\n", plixdos_Pexec_list_ptr, plixdos_Pexec_list_ptr + 1);
  plixdos_Pexec_list[plixdos_Pexec_list_ptr++] = basepage;
}

bool plixdos_mfree_from_Pexec_list() {
  if (plixdos_Pexec_list_ptr <= 0 || plixdos_Pexec_list_ptr > 76) return false;
  for (int h = PLIXDOS_FIRST_HANDLE; h <= PLIXDOS_LAST_HANDLE; h++)
    if (plixdos_file[h].open && plixdos_file[h].owner == plixdos_Pexec_list_ptr)
      plixdos_close_file(&plixdos_file[h]);
  TRACE_LOG(LOGSECTION_GEMDOS, "PExec ptr %d -> %d\n", plixdos_Pexec_list_ptr, plixdos_Pexec_list_ptr - 1);
  plixdos_Pexec_list_ptr--;
  return plixdos_Pexec_list[plixdos_Pexec_list_ptr] != 0;
}

void plixdos_pexec_call() {
  const uint32_t a = plixdos_args;
  const int mode = m68k_dpeek(a + 2);
  if (mode == 4 || mode == 6) {
    if (plixdos_ignore_next_pexec4) plixdos_ignore_next_pexec4 = false;
    else plixdos_add_to_Pexec_list(0);
    return;
  }
  if (mode != 0 && mode != 3) return;
  plixdos_save_sr = sr;
  sr |= SR_IPL;
  if (!plixdos_get_file_path(m68k_lpeek(a + 4))) {
    plixdos_add_to_Pexec_list(0);
    plixdos_finished();
    return;
  }
  plixdos_Pexec_com = m68k_lpeek(a + 8);
  plixdos_Pexec_env = m68k_lpeek(a + 12);
  plixdos_Pexec_mode = mode;
  close_program();
  bool not_regular = false;
  if (plixdos_search_wildcard_PC_path() >= 0 && plixdos_host_ok(PC_filename))
    plixdos_Pexec_file = plixdos_open_host_file(PC_filename, PlixdosOpen::READ, &not_regular);
  if (!plixdos_Pexec_file) {
    r[0] = -33;
    plixdos_finished();
    plixdos_final_rte();
    return;
  }
  plixdos_push_l(plixdos_Pexec_env);
  plixdos_push_l(plixdos_Pexec_com);
  plixdos_push_l(0);
  plixdos_push_w(5);
  plixdos_push_w(0x4B);
  plixdos_call_tos(176);
}

void plixdos_Pexec() {
  FILE* f = plixdos_Pexec_file;
  if (r[0] < 0 || !f) {
    close_program();
    plixdos_finished();
    plixdos_final_rte();
    return;
  }
  const uint32_t bp = uint32_t(r[0]);
  if (STfile_read_word(f) != 0x601A) {
    close_program();
    free_new_basepage(bp, -66);
    return;
  }
  const uint32_t text = STfile_read_long(f), data = STfile_read_long(f), bss = STfile_read_long(f),
                 syms = STfile_read_long(f);
  std::fseek(f, 28, SEEK_SET);
  const uint64_t top = m68k_lpeek(bp + 4);
  const uint64_t need = uint64_t(bp) + 256 + uint64_t(text) + data + bss;
  if (STfile_read_error || top < need) {
    close_program();
    free_new_basepage(bp, -39);
    return;
  }
  const uint32_t start = bp + 256;
  if (start < mem_len && top <= mem_len && top > start)
    for (uint32_t ad = start; ad < uint32_t(top); ad++) m68k_poke(ad, 0);
  m68k_lpoke(bp + 8, start);
  m68k_lpoke(bp + 12, text);
  m68k_lpoke(bp + 16, start + text);
  m68k_lpoke(bp + 20, data);
  m68k_lpoke(bp + 24, start + text + data);
  m68k_lpoke(bp + 28, bss);
  STfile_read_to_ST_memory(f, start, text + data);
  std::fseek(f, long(28 + uint64_t(text) + data + syms), SEEK_SET);
  uint32_t offset = STfile_read_long(f);
  if (offset != 0 && !STfile_read_error) {
    uint64_t at = offset;
    for (;;) {
      m68k_lpoke(uint32_t(start + at), m68k_lpeek(uint32_t(start + at)) + start);
      int c;
      for (;;) {
        c = std::fgetc(f);
        if (c == 1) at += 254;
        else break;
      }
      if (c == 0 || c == EOF) break;
      if (c & 1) {
        close_program();
        plixdos_finished();
        exception(3, EA_WRITE, uint32_t(start + at + uint32_t(c)));
        return;
      }
      at += uint32_t(c);
    }
  }
  close_program();
  if (plixdos_Pexec_mode == 3) {
    r[0] = int32_t(bp);
    plixdos_finished();
    plixdos_final_rte();
    return;
  }
  plixdos_add_to_Pexec_list(bp);
  plixdos_ignore_next_pexec4 = true;
  const uint32_t a = plixdos_args;
  m68k_dpoke(a, 0x4B);
  m68k_dpoke(a + 2, tos_version <= 0x0103 ? 4 : 6);
  m68k_lpoke(a + 8, bp);
  plixdos_finished();
}
