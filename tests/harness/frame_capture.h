// Frames drawn headless into the memory display, and one of them saved as a BMP through the
// screenshot code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace frames {

// A 24-bit BMP read back: rows top-down, pixels 0xRRGGBB.
struct Bitmap {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// Runs the machine set up by setup_machine for N frames, drawing every frame into a memory
// display of DEPTH bytes per pixel, and saves the last one to PATH. False when no file was
// written.
bool capture_frame(int n, int depth, const std::string& path);

// Reads a 24-bit uncompressed BMP; an empty bitmap when the file is not one.
Bitmap read_bmp(const std::string& path);

}  // namespace frames
