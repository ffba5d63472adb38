// TOS and cartridge image files: checked, then copied byte-reversed into their buffers.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/options.h"
#include "cpu/cpu.h"
#include "shell/memory.h"

namespace {

constexpr uint32_t CART_MAGIC = 0xABCDEF42;       // ST cartridge
constexpr uint32_t CART_DIAG_MAGIC = 0xFA52235F;  // diagnostic cartridge, started at once

// The first MAX bytes of a regular file (all of a shorter one), or false when it cannot be
// read. *SIZE gets the file's length. Devices and FIFOs are refused before anything is read,
// so that neither an endless nor a blocking file can hold the program.
bool ReadFile(const char* path, std::vector<uint8_t>& out, size_t max, off_t* size = nullptr) {
  if (path == nullptr || *path == 0) return false;
  int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return false;
  }
  if (size) *size = st.st_size;
  out.assign(size_t(st.st_size) < max ? size_t(st.st_size) : max, 0);
  size_t got = 0;
  while (got < out.size()) {
    ssize_t n = read(fd, out.data() + got, out.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += size_t(n);
  }
  close(fd);
  out.resize(got);  // a file cut short while it is read gives what was there
  return true;
}

uint32_t BigLong(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Base address of a TOS image from its first bytes, 0 when it is not one.
int TosAddress(const std::vector<uint8_t>& file) {
  // Every image holds its 12-byte header: branch, version, reset address, base.
  if (file.size() < 12) return 0;
  if (file[0] == 0x60 && file[1] == 0x08) return 0xFC0000;
  const uint32_t base = BigLong(&file[8]) & 0xFFFFFF;
  return (base == 0xFC0000 || base == 0xE00000) ? int(base) : 0;
}

}  // namespace

int get_TOS_address(const char* path) {
  std::vector<uint8_t> file;
  return ReadFile(path, file, 12) ? TosAddress(file) : 0;
}

// The length of the file load_TOS last took.
size_t tos_file_bytes = 0;

int load_TOS(const char* path) {
  std::vector<uint8_t> file;
  if (Rom == nullptr || !ReadFile(path, file, ROM_BUFFER_SIZE)) return 1;
  const int base = TosAddress(file);
  if (base == 0) return 1;
  tos_file_bytes = file.size();
  tos_high = base == 0xFC0000;
  tos_len = tos_high ? 0x30000 : 0x40000;
  rom_addr = uint32_t(base);
  make_Rom();  // end pointers for the new length
  std::memset(Rom, 0xFF, ROM_BUFFER_SIZE);
  const size_t n = file.size() < tos_len ? file.size() : tos_len;
  for (size_t i = 0; i < n; i++) Rom_End_minus_1[-int64_t(i)] = file[i];
  tos_version = uint16_t(Rom_End_minus_1[-2] << 8 | Rom_End_minus_1[-3]);
  // TOS 1.06 and 1.62: two NOPs over a timing-dependent instruction.
  if (VQXOption.SpecificHacks && (tos_version == 0x106 || tos_version == 0x162)) {
    const uint8_t nops[4] = {0x4E, 0x71, 0x4E, 0x71};
    for (int i = 0; i < 4; i++) Rom_End_minus_1[-int64_t(0x576 + i)] = nops[i];
  }
  return 0;
}

std::string tos_cut_short_warning(const char* path) {
  // Small test ROMs are filled out with $FF too, but no TOS from 1.00 on is that short.
  constexpr size_t SMALLEST_TOS = 0x30000;
  if (tos_version < 0x100 || tos_file_bytes >= SMALLEST_TOS) return "";
  return std::string(path) + " holds " + std::to_string(tos_file_bytes) + " bytes, less than the " +
         std::to_string(SMALLEST_TOS) + " of a TOS ROM: the file may be cut short.";
}

int load_cart(const char* path) {
  std::vector<uint8_t> file;
  off_t size = 0;
  if (!ReadFile(path, file, CART_SIZE + 4, &size) || off_t(file.size()) != size) return 1;
  size_t start = 0;
  if (file.size() == CART_SIZE + 4) {
    if (BigLong(&file[0]) != 0) return 1;  // the header must be zero
    start = 4;
  } else if (file.size() != CART_SIZE && file.size() != CART_SIZE / 2) {
    return 1;
  }
  const uint32_t magic = BigLong(&file[start]);
  if (magic != CART_MAGIC && magic != CART_DIAG_MAGIC) return 1;
  uint8_t* block = static_cast<uint8_t*>(std::malloc(CART_SIZE));
  if (block == nullptr) return 1;
  free_cart();
  cart = block;
  std::memset(cart, 0xFF, CART_SIZE);
  Cart_End_minus_1 = cart + CART_SIZE - 1;
  Cart_End_minus_2 = cart + CART_SIZE - 2;
  Cart_End_minus_4 = cart + CART_SIZE - 4;
  for (size_t k = start; k < file.size(); k++) Cart_End_minus_1[-int64_t(k - start)] = file[k];
  // Code running from the slot must see the new contents.
  if (pc >= 0xFA0000 && pc < 0xFC0000) M68000.SetPC(pc | pc_high_byte);
  if (magic == CART_DIAG_MAGIC) M68000.SetPC(0xFA0004);
  return 0;
}
