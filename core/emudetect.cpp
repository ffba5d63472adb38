// Emulator detection: the handshake on XBIOS 37, the register block at 0xFFC100, the
// Falcon-style palette at 0xFF9800 and the scanline renderer of the Falcon screens.
#include <cstdlib>
#include <cstring>

#include "core/core.h"
#include "cpu/cpu.h"
#include "input/input.h"
#include "shell/memory.h"
#include "shell/shell.h"
#include "storage/storage.h"
#include "support/easystr.h"
#include "video/draw.h"
#include "video/osd.h"
#include "video/video.h"

// Answers a program that asks whether it runs under emulation, then serves its requests.
// intercept_xbios triggers the handshake, which sets emudetect_called; until then long writes are
// refused, palette entries are not converted and no Falcon line is drawn. Byte registers report
// and change emulator state, while long writes pass the address of text in RAM. Palette writes
// fill emudetect_falcon_stpal and convert the entry into emudetect_falcon_pcpal, where the line
// renderer looks up its mode 1 colours.
bool snapshot_loaded;
bool emudetect_called;
bool emudetect_write_logs_to_printer;
bool emudetect_overscans_fixed;
// 0 is off, 1 reads screen memory as one-byte palette indexes, 2 as 16-bit colour words. The
// renderer also uses the value as its bytes per pixel.
uint8_t emudetect_falcon_mode;
// 1 gives 320 pixels a line, 2 gives 640.
uint8_t emudetect_falcon_mode_size = 1;
bool emudetect_falcon_extra_height;
uint32_t emudetect_falcon_stpal[256];
uint32_t emudetect_falcon_pcpal[256];

namespace {

constexpr uint32_t REGISTERS = 0xFFC100;
constexpr uint32_t FALCON_PALETTE = 0xFF9800;
// What the handshake leaves in D6 and D7: "PlixaEmu".
constexpr uint32_t ID_D6 = 0x506C6978, ID_D7 = 0x61456D75;

// Packs the digits after the second character of the version text, padded on the right: a lone "4"
// becomes "40" and returns 0x40, while "25" returns 0x25.
uint8_t minor_version_bcd()
{
  const char* v = plix_version_text;
  if (std::strlen(v) < 2) return 0;
  char digits[8] = {};
  int n = 0;
  for (const char* p = v + 2; *p >= '0' && *p <= '9' && n < 6; p++) digits[n++] = *p;
  while (n < 2) digits[n++] = '0';
  const int x = std::atoi(digits);
  return uint8_t(((x / 10) << 4) | (x % 10));
}

// 1000 ticks per second is 100 percent and 500 is 200 percent; zero or less reads as 100, which
// avoids a division by zero.
int run_speed_percent()
{
  return run_speed_ticks_per_second > 0 ? 100000 / run_speed_ticks_per_second : 100;
}

uint8_t byte_of(uint32_t v, int k) { return uint8_t(v >> (8 * k)); }

// RAM is stored byte-reversed, so higher addresses lie lower in host memory. The signed 64-bit
// cast keeps the negated index from wrapping to a large positive one.
uint8_t ram_byte(uint32_t a) { return Mem_End_minus_1[-int64_t(a)]; }

}  // namespace

void emudetect_init()
{
  std::memset(emudetect_falcon_stpal, 0, sizeof emudetect_falcon_stpal);
  std::memset(emudetect_falcon_pcpal, 0, sizeof emudetect_falcon_pcpal);
}

// Also run by a byte write to register 0x04, after which the program must repeat the handshake.
// snapshot_loaded keeps its value.
void emudetect_reset()
{
  emudetect_called = false;
  emudetect_write_logs_to_printer = false;
  emudetect_init();
  emudetect_falcon_mode = 0;
  emudetect_falcon_mode_size = 1;
}

bool emudetect_handshake()
{
  r[6] = int32_t(ID_D6);
  r[7] = int32_t(ID_D7);
  r[8] = int32_t(REGISTERS);
  emudetect_called = true;
  emudetect_init();
  // Returns from the trap here, so TOS's own handler does not run for this call.
  M68000.PerformRte();
  return true;
}

uint8_t emudetect_io_read_b(uint32_t address)
{
  const int now = time_now();
  switch (address - REGISTERS) {
    case 0x00: return uint8_t(plix_version_text[0] - '0');
    case 0x01: return minor_version_bcd();
    case 0x02: return uint8_t(slow_motion);
    case 0x03: return uint8_t(slow_motion_speed / 10);
    case 0x04: return uint8_t(fast_forward);
    case 0x05: return uint8_t(n_cpu_cycles_per_second / 1000000);
    case 0x06: return 0;
    case 0x07: return snapshot_loaded;
    case 0x08: return uint8_t(run_speed_percent() >> 8);
    case 0x09: return uint8_t(run_speed_percent());
    case 0x0A:
    case 0x0B: return 0;  // the actual speed is not reported
    // Multi-byte values are served high byte first: offset 0x0C gives bits 24 to 31, 0x0F bits 0
    // to 7.
    case 0x0C: case 0x0D: case 0x0E: case 0x0F:
      return byte_of(uint32_t(now), 3 - int(address - REGISTERS - 0x0C));
    case 0x10: case 0x11: case 0x12: case 0x13:
      return byte_of(uint32_t(cpu_time_of_last_vbl), 3 - int(address - REGISTERS - 0x10));
    case 0x14: case 0x15: case 0x16: case 0x17:
      return byte_of(uint32_t(cpu_timer_at_start_of_hbl), 3 - int(address - REGISTERS - 0x14));
    case 0x18: return uint8_t(scan_y >> 8);
    case 0x19: return uint8_t(scan_y);
    case 0x1A: return emudetect_write_logs_to_printer;
    case 0x1B: return emudetect_falcon_mode;
    case 0x1C: return uint8_t(emudetect_falcon_mode_size - 1 + (emudetect_falcon_extra_height ? 2 : 0));
    case 0x1D: return emudetect_overscans_fixed;
    case 0x1E:
    case 0x1F: return 0xFF;
    default: return 0;
  }
}

bool emudetect_io_write_b(uint32_t address, uint8_t byte)
{
  const uint32_t reg = address - REGISTERS;
  // An address below the block wraps to a huge offset and is refused here too.
  if (reg >= 0x20) return false;
  switch (reg) {
    case 0x04: emudetect_reset(); break;
    case 0x05:
      // Limits the clock to 8 to 128 MHz. It is only a request: adopt_requested_clock applies it
      // at the frame end, so register 0x05 reads the old clock until then.
      new_n_cpu_cycles_per_second = byte <= 8 ? 8000000u : byte <= 128 ? byte * 1000000u : 128000000u;
      break;
    case 0x07: snapshot_loaded = byte != 0; break;
    case 0x08:
    case 0x09: {
      // Each half takes effect at once, joined to the other half of the current speed. At 100
      // percent (0x0064), writing 0xC8 to 0x09 gives 200 percent, or 500 ticks.
      int p = run_speed_percent() & 0xFFFF;
      p = reg == 0x08 ? (p & 0x00FF) | (byte << 8) : (p & 0xFF00) | byte;
      run_speed_ticks_per_second = p > 50 ? 100000 / p : 2000;
      break;
    }
    case 0x1A: emudetect_write_logs_to_printer = byte != 0; break;
    case 0x1B:
      if (byte <= 2 && !extended_monitor && screen_res <= 1 && BytesPerPixel > 1)
        emudetect_falcon_mode = byte;
      break;
    case 0x1C:
      // Bit 0 is the size less one and bit 1 the extra height, the same layout register 0x1C reads
      // back.
      emudetect_falcon_mode_size = uint8_t((byte & 1) + 1);
      emudetect_falcon_extra_height = (byte & 2) != 0;
      draw_set_jumps_and_source();
      break;
    case 0x1D: emudetect_overscans_fixed = byte != 0; break;
    default: break;
  }
  return true;
}

bool emudetect_io_write_l(uint32_t address, uint32_t value)
{
  if (!emudetect_called) return false;
  const uint32_t at = value & 0xFFFFFF;
  if (address == REGISTERS) {
    EasyStr name = read_string_from_memory(at, 500);
    int numbers[10], count = 0;
    // Up to ten decimal strings follow the name, each ended by a zero byte, and an empty one ends
    // the list. "1", "82", "10" mean one side, 82 tracks, 10 sectors; a missing or out-of-range
    // number gets its own default.
    uint32_t p = at + uint32_t(name.Length()) + 1;
    while (count < 10) {
      EasyStr number = read_string_from_memory(p & 0xFFFFFF, 16);
      if (number.Empty()) break;
      numbers[count++] = std::atoi(number.c_str());
      p += uint32_t(number.Length()) + 1;
    }
    const int sides = count > 0 && (numbers[0] == 1 || numbers[0] == 2) ? numbers[0] : 2;
    const int tracks = count > 1 && numbers[1] >= 10 && numbers[1] <= 86 ? numbers[1] : 80;
    const int sectors = count > 2 && numbers[2] >= 1 && numbers[2] <= 26 ? numbers[2] : 9;
    if (emudetect_disk_name_ok(name.c_str())) GUIEmudetectCreateDisk(name, sides, tracks, sectors);
    return true;
  }
  if (address == REGISTERS + 0xF0 && emudetect_write_logs_to_printer) {
    EasyStr text = read_string_from_memory(at, 500);
    for (const char* c = text.c_str(); *c; c++) STPort[1].OutputByte(uint8_t(*c));
    STPort[1].OutputByte(13);
    STPort[1].OutputByte(10);
    return true;
  }
  return false;
}

bool emudetect_disk_name_ok(const char* name)
{
  if (!name[0] || name[0] == '.') return false;
  if (std::strstr(name, "..")) return false;
  // The unsigned cast keeps characters from 128 up from comparing as negative and being refused as
  // control codes.
  for (const char* c = name; *c; c++)
    if (*c == '/' || *c == '\\' || *c == ':' || (unsigned char)*c < 32 || *c == 127) return false;
  return true;
}

uint8_t emudetect_palette_read_b(uint32_t address)
{
  const uint32_t a = address - FALCON_PALETTE;
  return byte_of(emudetect_falcon_stpal[a >> 2], int(a & 3));
}

void emudetect_palette_write_b(uint32_t address, uint8_t byte)
{
  // The address must lie in the 1024 bytes from FALCON_PALETTE. 0xFF9805 gives entry 1, byte 1,
  // held in bits 8 to 15.
  const uint32_t a = address - FALCON_PALETTE;
  const int n = int(a >> 2), k = int(a & 3);
  uint32_t& e = emudetect_falcon_stpal[n];
  e = (e & ~(0xFFu << (8 * k))) | (uint32_t(byte & 0xFE) << (8 * k));
  emudetect_falcon_palette_convert(n);
}

void emudetect_falcon_palette_convert(int n)
{
  if (BytesPerPixel <= 1 || !emudetect_called || n < 0 || n > 255) return;
  const uint32_t e = emudetect_falcon_stpal[n];
  // Byte 2 of an entry is stored and reads back but has no part in the colour.
  emudetect_falcon_pcpal[n] = colour_convert(byte_of(e, 0), byte_of(e, 1), byte_of(e, 3));
}

namespace {

// One host pixel of DEPTH bytes at D.
inline unsigned char* put_pixel(unsigned char* d, uint32_t c, int depth)
{
  switch (depth) {
    case 1: *d = uint8_t(c); return d + 1;
    case 2: std::memcpy(d, &c, 2); return d + 2;
    case 3: d[0] = uint8_t(c); d[1] = uint8_t(c >> 8); d[2] = uint8_t(c >> 16); return d + 3;
    default: std::memcpy(d, &c, 4); return d + 4;
  }
}

// COUNT units of the border colour, as the renderers write borders: longs.
unsigned char* put_border(unsigned char* d, int count, uint32_t colour, int depth)
{
  // One long covers four pixels at depth 1 and two at depth 2, so a remainder of the count is
  // dropped.
  int units = depth == 1 ? count / 4 : depth == 2 ? count / 2 : count;
  uint32_t c = colour;
  if (depth == 1) c = (c & 0xFF) * 0x01010101u;
  else if (depth == 2) c = (c & 0xFFFF) | (c << 16);
  for (int i = 0; i < units; i++) {
    std::memcpy(d, &c, 4);
    d += depth == 3 ? 3 : 4;
  }
  return d;
}

}  // namespace

void emudetect_falcon_draw_scanline(int left, int picture, int right, int hscroll)
{
  if (!emudetect_called || !draw_lock || !emudetect_falcon_mode) return;
  const uint32_t source = shifter_draw_pointer & 0xFFFFFF;
  // Bytes in one line: mode 2 at size 2 gives 2 * 2 * 320 = 1280.
  const uint32_t line = uint32_t(emudetect_falcon_mode) * emudetect_falcon_mode_size * 320;
  if (source + line + uint32_t(emudetect_falcon_mode) * uint32_t(hscroll & 15) > mem_len) return;
  const int depth = BytesPerPixel < 1 ? 1 : BytesPerPixel > 4 ? 4 : BytesPerPixel;
  // A 320-pixel line is doubled both ways when the blit source is wider than the picture with its
  // borders.
  const int repeat = emudetect_falcon_mode_size == 1 &&
                             draw_blit_source_rect.right > 2 * SideBorderSize + 320
                         ? 2
                         : 1;
  const uint32_t border_colour = emudetect_falcon_mode == 1 ? emudetect_falcon_pcpal[0] : 0xFFFFFFFFu;
  if (picture > int(line)) picture = int(line);
  for (int y = 0; y < repeat; y++) {
    unsigned char* d = draw_dest_ad;
    d = put_border(d, repeat * left, border_colour, depth);
    // Restarts at the same source on each pass, so a doubled line shows identical rows. The scroll
    // skips 0 to 15 whole pixels.
    uint32_t s = source + uint32_t(emudetect_falcon_mode) * uint32_t(hscroll & 15);
    for (int x = 0; x < picture; x++) {
      uint32_t c;
      if (emudetect_falcon_mode == 1) {
        c = emudetect_falcon_pcpal[ram_byte(s)];
        s++;
      } else {
        const uint32_t w = uint32_t(ram_byte(s) << 8 | ram_byte(s + 1));
        s += 2;
        const uint32_t red = w >> 11, green = (w >> 5) & 63, blue = w & 31;
        // The word is 5-6-5. A 5-5-5 host loses green's lowest bit, turning 0xFFFF into 0x7FFF;
        // deeper hosts get 0xF8FCF8 before the final shift.
        if (depth == 2)
          c = rgb555 ? (red << 10) | ((green & 0x3E) << 4) | blue : w;
        else if (depth >= 3)
          c = ((red << 19) | (green << 10) | (blue << 3)) << rgb32_bluestart_bit;
        else
          c = 0;
      }
      for (int k = 0; k < repeat; k++) d = put_pixel(d, c, depth);
    }
    put_border(d, repeat * right, border_colour, depth);
    // Moves on once per row drawn, so a doubled line advances the destination by two host lines.
    draw_dest_ad += draw_line_length;
  }
}
