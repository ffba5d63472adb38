// 720 KB FAT12 disk images written by the tests (2 sectors a cluster, 5 per FAT, 7 of root
// folder, data from sector 18), and the names in their root directories.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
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

// Sets the boot sector's last word so that its 256 words sum to 0x1234 (TOS boots it) when
// BOOTABLE, to one more otherwise.
inline void set_boot_checksum(std::vector<unsigned char>& d, bool bootable = true)
{
  uint16_t sum = 0;
  for (int i = 0; i < 255; i++) sum = uint16_t(sum + (d[size_t(2 * i)] << 8 | d[size_t(2 * i + 1)]));
  const uint16_t last = uint16_t(0x1234 - sum + (bootable ? 0 : 1));
  d[510] = uint8_t(last >> 8);
  d[511] = uint8_t(last);
}

// A file for fat_disk: its path ("NAME.EXT" or "FOLDER/NAME.EXT", upper case 8.3) and bytes.
using DiskFile = std::pair<std::string, std::vector<unsigned char>>;

// blank_disk(nullptr) holding FILES, in the order given; a folder is made at the first file
// in it (one cluster, so at most 30 files a folder).
inline std::vector<unsigned char> fat_disk(const std::vector<DiskFile>& files)
{
  std::vector<unsigned char> d = blank_disk(nullptr);
  auto set_fat = [&](int n, int v) {
    for (size_t base : {size_t(512), size_t(512 * 6)}) {
      unsigned char* p = &d[base + size_t(n) * 3 / 2];
      if (n & 1) {
        p[0] = uint8_t((p[0] & 0x0F) | (v << 4 & 0xF0));
        p[1] = uint8_t(v >> 4);
      } else {
        p[0] = uint8_t(v);
        p[1] = uint8_t((p[1] & 0xF0) | (v >> 8 & 0x0F));
      }
    }
  };
  auto cluster_at = [](int c) { return size_t(18 + (c - 2) * 2) * 512; };
  auto name83 = [](const std::string& name) {
    std::string n(11, ' ');
    if (name == "." || name == "..") return name + n.substr(name.size());
    const size_t dot = name.find('.');
    const std::string base = name.substr(0, dot), ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    std::copy_n(base.begin(), std::min<size_t>(base.size(), 8), n.begin());
    std::copy_n(ext.begin(), std::min<size_t>(ext.size(), 3), n.begin() + 8);
    return n;
  };
  // Where the next entry of each folder goes ("" the root).
  std::map<std::string, size_t> next_entry = {{"", size_t(11 * 512)}};
  auto entry = [&](const std::string& folder, const std::string& name, uint8_t attr, int cluster, size_t size) {
    const size_t at = next_entry[folder];
    next_entry[folder] += 32;
    std::memcpy(&d[at], name83(name).data(), 11);
    d[at + 11] = attr;
    d[at + 26] = uint8_t(cluster), d[at + 27] = uint8_t(cluster >> 8);
    for (int i = 0; i < 4; i++) d[at + 28 + size_t(i)] = uint8_t(size >> (8 * i));
  };
  int free_cluster = 2;
  for (const auto& [path, bytes] : files) {
    const size_t slash = path.find('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (!next_entry.count(folder)) {
      const int c = free_cluster++;
      set_fat(c, 0xFFF);
      entry("", folder, 0x10, c, 0);
      next_entry[folder] = cluster_at(c);
      entry(folder, ".", 0x10, c, 0);
      entry(folder, "..", 0x10, 0, 0);
    }
    const int clusters = int((bytes.size() + 1023) / 1024);
    entry(folder, name, 0, clusters ? free_cluster : 0, bytes.size());
    for (int i = 0; i < clusters; i++) set_fat(free_cluster + i, i + 1 < clusters ? free_cluster + i + 1 : 0xFFF);
    std::copy(bytes.begin(), bytes.end(), d.begin() + std::ptrdiff_t(cluster_at(free_cluster)));
    free_cluster += clusters;
  }
  return d;
}

// Writes the image D to PATH.
inline void write_disk(const std::filesystem::path& path, const std::vector<unsigned char>& d)
{
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(d.data()), std::streamsize(d.size()));
}

// Writes blank_disk(ENTRY) to PATH.
inline void write_blank_disk(const std::filesystem::path& path, const char* entry)
{
  write_disk(path, blank_disk(entry));
}

// Writes a double-sided 720 KB disk, empty but for a boot sector TOS takes as bootable, to PATH.
inline void write_boot_disk(const std::filesystem::path& path)
{
  std::vector<unsigned char> d(737280, 0);
  const unsigned char bpb[] = {0x60, 0x38, 'P', 'L', 'I', 'X', 'A', 0, 0x12, 0x34, 0x56,
                               0x00, 0x02, 2, 1, 0, 2, 112, 0, 0xA0, 0x05, 0xF9, 5, 0, 9, 0, 2, 0};
  std::copy(std::begin(bpb), std::end(bpb), d.begin());
  set_boot_checksum(d);
  write_disk(path, d);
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
