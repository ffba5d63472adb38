// Powering the whole machine on headless from a TOS or test ROM image file, as start-up does,
// with the picture drawn into a 32-bit image in memory. The frames then run through the
// power-on harness (harness/machine_power.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace boot {

struct Setup {
  int model = 0;         // VQ_STE, VQ_STF, VQ_MEGA_ST4, VQ_STF_8MHZ
  bool colour = true;    // colour monitor (GPIP 7 high), else monochrome
  bool paced = false;    // frames paced to real time; else as fast as the host runs
  bool draw = true;      // every frame drawn into the memory image
};

// Allocates RAM (1 MB; 4 MB for the Mega ST4) and the ROM buffer, loads IMAGE, fills the
// decode tables and powers on. Returns "" when the machine stands at the ROM's first
// instruction, else what went wrong (nothing is left allocated then).
std::string power_on_image(const char* image, const Setup& setup = Setup());

// Inserts the disk image PATH in drive 0 (A) or 1 (B); "" or the reason it failed.
std::string insert_disk(int drive, const char* path);

// The drawn picture: its size and the colour of one pixel (0xRRGGBB).
int picture_width();
int picture_height();
uint32_t picture_pixel(int x, int y);
// The colour of pixel X of line Y of the ST screen (in the current resolution's pixels),
// wherever the borders put it in the picture.
uint32_t screen_pixel(int x, int y);

// ST RAM as the CPU sees it, address 0 first, and its installed size.
std::vector<uint8_t> ram_bytes(uint32_t address, uint32_t n);

// Ejects the disks, releases the image and frees RAM (power::power_off). False when a disk's
// changes could not be written back.
bool power_off();

}  // namespace boot
