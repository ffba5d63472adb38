// Blank 720 KB disk images written by the tests, and the names in their root directories.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

// A blank double-sided 720 KB disk with the boot sector's serial 12 34 56; ENTRY, when given,
// is an 8.3 name (11 characters) for the first entry of its root directory.
inline std::vector<unsigned char> blank_disk(const char* entry)
{
  std::vector<unsigned char> d(737280, 0);
  const unsigned char boot[30] = {0x60, 0x1C, 'P', 'L', 'I', 'X', 'A', ' ', 0x12, 0x34,
                                  0x56, 0x00, 0x02, 2, 1, 0, 2, 112, 0, 0xA0,
                                  0x05, 0xF9, 5, 0, 9, 0, 2, 0, 0, 0};
  std::copy(boot, boot + 30, d.begin());
  for (int fat : {1, 6}) {
    d[size_t(fat) * 512] = 0xF9;
    d[size_t(fat) * 512 + 1] = d[size_t(fat) * 512 + 2] = 0xFF;
  }
  if (entry) std::copy(entry, entry + 11, d.begin() + 11 * 512);  // root directory, sector 11
  return d;
}

// Writes blank_disk(ENTRY) to PATH.
inline void write_blank_disk(const std::filesystem::path& path, const char* entry)
{
  const std::vector<unsigned char> d = blank_disk(entry);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(d.data()), std::streamsize(d.size()));
}

// The 8.3 names in the root directory of a blank_disk image file.
inline std::set<std::string> root_names(const std::filesystem::path& p)
{
  std::ifstream in(p, std::ios::binary);
  std::vector<char> d((std::istreambuf_iterator<char>(in)), {});
  std::set<std::string> names;
  for (size_t e = 11 * 512; e < 18 * 512 && e + 32 <= d.size(); e += 32)
    if (d[e] != 0 && d[e] != char(0xE5)) names.insert(std::string(&d[e], 11));
  return names;
}
