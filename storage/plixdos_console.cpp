// Console calls on forced standard handles: after Fforce binds handle 0, 1, 2 or 3 to a file on
// a host folder, the character calls of that handle read or write the file instead of TOS's
// device. A forcing whose file has been closed is dropped the first time a call finds it so.
#include "cpu/cpu.h"
#include "storage/plixdos_internal.h"

namespace {

// The open file standard handle STD is forced to; null (and the forcing cleared) when its
// slot is no longer open.
plixdos_file_struct* forced_file(int std) {
  const int h = plixdos_std_handle_forced_to[std];
  if (h == 0) return nullptr;
  if (!plixdos_handle_open(h)) {
    plixdos_std_handle_forced_to[std] = 0;
    return nullptr;
  }
  return &plixdos_file[h];
}

}  // namespace

// The character calls on a forced standard handle; false: the call goes to TOS.
bool plixdos_console_call(int fn, uint32_t a) {
  switch (fn) {
    case 0x01: case 0x07: case 0x08: {
      plixdos_file_struct* f = forced_file(0);
      if (!f) return false;
      const int c = std::fgetc(f->f);
      plixdos_answer(c == EOF ? 0 : c);
      return true;
    }
    case 0x06:
      if ((m68k_dpeek(a + 2) & 0xFF) != 0xFF) return false;
      return plixdos_console_call(0x01, a);
    case 0x0A:
      if (!forced_file(0)) return false;
      plixdos_answer(0);
      return true;
    case 0x0B:
      if (!forced_file(0)) return false;
      plixdos_answer(-1);
      return true;
    case 0x02: case 0x04: case 0x05: {
      plixdos_file_struct* f = forced_file(fn == 0x02 ? 1 : fn == 0x04 ? 2 : 3);
      if (!f) return false;
      std::fputc(m68k_dpeek(a + 2) & 0xFF, f->f);
      plixdos_answer(0);
      return true;
    }
    case 0x09: {
      plixdos_file_struct* f = forced_file(1);
      if (!f) return false;
      uint32_t ad = m68k_lpeek(a + 2);
      int32_t n = 0;
      for (; n < 32000; n++, ad++) {
        const uint8_t c = m68k_peek(ad);
        if (c == 0) break;
        std::fputc(c, f->f);
      }
      plixdos_answer(n);
      return true;
    }
    case 0x10: case 0x11: case 0x13: {
      if (!forced_file(fn == 0x10 ? 1 : fn == 0x11 ? 3 : 2)) return false;
      plixdos_answer(-1);
      return true;
    }
    case 0x03: {
      plixdos_file_struct* f = forced_file(2);
      if (!f) return false;
      plixdos_answer(std::fgetc(f->f) & 0xFF);
      return true;
    }
    case 0x12: {
      plixdos_file_struct* f = forced_file(2);
      if (!f) return false;
      const int c = std::fgetc(f->f);
      if (c != EOF) std::ungetc(c, f->f);
      plixdos_answer(c == EOF ? 0 : -1);
      return true;
    }
  }
  return false;
}

