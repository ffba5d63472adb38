#include "boot/boot_machine.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>

#include "core/core.h"
#include "cpu/cpu.h"
#include "harness/machine_power.h"
#include "shell/memory.h"
#include "shell/shell.h"
#include "storage/storage.h"
#include "video/osd.h"
#include "video/video.h"

namespace boot {

namespace {

// Bank codes: 512 KB + 512 KB as the settings default, 2 MB + 2 MB for the Mega ST4.
constexpr uint8_t BANK_512K = 1, BANK_2MB = 2;

}  // namespace

std::string power_on_image(const char* image, const Setup& setup)
{
  struct stat st;
  if (stat(image, &st) != 0) return std::string("cannot open ") + image + ": " + std::strerror(errno);
  if (!S_ISREG(st.st_mode)) return std::string(image) + " is not a TOS or ROM image";
  const long long size = st.st_size;
  // A ROM holds at least its header (branch, version, reset PC, base) and fits its space:
  // 192 KB at 0xFC0000, 256 KB at 0xE00000.
  const int base = get_TOS_address(image);
  const long room = base == 0xFC0000 ? 0x30000 : 0x40000;
  if (base == 0 || size < 12 || size > room)
    return std::string(image) + " is not a TOS or ROM image";

  VQXOption.Init();
  VQXOption.STModel = (uint8_t)setup.model;
  const uint8_t bank = setup.model == VQ_MEGA_ST4 ? BANK_2MB : BANK_512K;
  if (make_Mem(bank, bank) == 0 || !make_Rom()) {
    free_Mem();
    return "out of memory for RAM and ROM";
  }
  if (load_TOS(image) != 0) {
    free_Mem();
    return std::string(image) + " could not be loaded";
  }
  // As the program does: a state saved from here names the image, wherever it is loaded.
  char* full = realpath(image, nullptr);
  ROMFile = full ? full : image;
  std::free(full);
  power::set_run_switches(setup.colour, setup.paced, 1);  // every frame drawn, so any can be saved
  // The tests read the ST's own picture: nothing of the on-screen display over it.
  osd_disable = true;
  if (setup.draw && !mem_display_init(4)) {
    free_Mem();
    return "no memory for the picture";
  }
  power_on();
  prepare_cpu_boosted_event_plans();
  // As a run starts: the first frame is drawn too.
  init_screen();
  if (bad_drawing == 0) draw_begin();
  return "";
}

std::string insert_disk(int drive, const char* path)
{
  int err = FloppyDrive[drive].SetDisk(path);
  if (err == FIMAGE_OK) {
    floppy_mediach[drive] = 0;
    return "";
  }
  const char* why = err == FIMAGE_FILEDOESNTEXIST ? "no such file"
                    : err == FIMAGE_CANTOPEN      ? "cannot be opened"
                    : err == FIMAGE_INOTHERDRIVE  ? "already in the other drive"
                                                  : "not a disk image it can read";
  return std::string(path) + ": " + why;
}

int picture_width() { return draw_blit_source_rect.right - draw_blit_source_rect.left; }
int picture_height() { return draw_blit_source_rect.bottom - draw_blit_source_rect.top; }

uint32_t picture_pixel(int x, int y)
{
  if (!draw_output || !draw_output->Pixels || x < 0 || y < 0 || x >= picture_width() ||
      y >= picture_height())
    return 0;
  const uint8_t* p = draw_output->Pixels +
                     size_t(draw_blit_source_rect.top + y) * size_t(draw_output->LineLength) +
                     size_t(draw_blit_source_rect.left + x) * 4;
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v >> rgb32_bluestart_bit & 0xFFFFFF;
}

uint32_t screen_pixel(int x, int y)
{
  const int screen_width = screen_res == 0 ? 320 : 640;
  const int w = picture_width();
  if (w <= screen_width) return picture_pixel(x, y);
  // Bordered: the side borders are even, the top one as many lines as the frame draws.
  return picture_pixel(x + (w - screen_width) / 2, y - draw_first_scanline_for_border);
}

std::vector<uint8_t> ram_bytes(uint32_t address, uint32_t n)
{
  std::vector<uint8_t> out;
  out.reserve(n);
  for (uint32_t a = address; a < address + n && a < mem_len; a++) out.push_back(Mem_End_minus_1[-int64_t(a)]);
  return out;
}

bool power_off()
{
  bool saved = true;
  for (int d = 0; d < 2; d++)
    if (FloppyDrive[d].NotEmpty()) saved = FloppyDrive[d].RemoveDisk(false) && saved;
  mem_display_release();
  power::power_off();
  return saved;
}

}  // namespace boot
