// TOS image files: the base address and the loaded ROM follow the file's bytes, and the
// keyboard tables found in it for pasting lie inside it.
#include <cstring>

#include "fuzz/fuzz.h"
#include "input/input.h"
#include "shell/memory.h"
#include "support/dynamic_array.h"

void fuzz::seeds(Seeds& out)
{
  Bytes high(0x30000, 0xFF);  // a 192 KB TOS starting with a branch over its header
  const uint8_t head[] = {0x60, 0x08, 0x01, 0x04, 0x00, 0xFC, 0x00, 0x30, 0x00, 0xFC, 0x00, 0x00};
  std::memcpy(high.data(), head, sizeof head);
  out.push_back(high);
  Bytes low(0x40000, 0x4E);  // a 256 KB TOS that names its base
  const uint8_t head2[] = {0x60, 0x2E, 0x02, 0x06, 0x00, 0xE0, 0x00, 0x30, 0x00, 0xE0, 0x00, 0x00};
  std::memcpy(low.data(), head2, sizeof head2);
  out.push_back(low);
  out.push_back(Bytes(head, head + sizeof head));
  out.push_back(Bytes(high.begin(), high.begin() + 150000));  // a TOS cut short
  // Caps Lock, shifted and unshifted key tables in that order, near the image's end.
  Bytes tables = high;
  const char* const rows[3] = {"QWERTYUIOP", "QWERTYUIOP", "qwertyuiop"};
  const char* const digits[3] = {"1234567890", "!@#$%^&*()", "1234567890"};
  for (int t = 0; t < 3; t++) {
    uint8_t* table = tables.data() + 0x30000 - 3 * 128 + t * 128;
    std::memset(table, 0, 128);
    table[1] = 27;
    std::memcpy(table + 2, digits[t], 10);
    std::memcpy(table + 0x10, rows[t], 10);
  }
  out.push_back(tables);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (!Rom && !make_Rom()) fuzz::fail("no ROM buffer");
  const std::string path = fuzz::scratch_file("tos.img", data, size);
  const int base = get_TOS_address(path.c_str());
  fuzz::check(base == 0 || base == 0xFC0000 || base == 0xE00000, "a base that is neither ROM space");
  const int result = load_TOS(path.c_str());
  fuzz::check((result == 0) == (base != 0), "loading disagrees with the base address");
  if (result != 0) return 0;
  fuzz::check(rom_addr == uint32_t(base) && tos_len == (base == 0xFC0000 ? 0x30000u : 0x40000u),
              "the ROM space does not follow the base");
  for (uint32_t i = 0; i < tos_len; i++) {
    const uint8_t want = i < size ? data[i] : 0xFF;
    // The two NOPs patched into TOS 1.06 and 1.62 are the only bytes allowed to differ.
    if (i >= 0x576 && i < 0x57A && (tos_version == 0x106 || tos_version == 0x162)) continue;
    if (Rom_End_minus_1[-int64_t(i)] != want) fuzz::fail("a ROM byte differs from the file");
  }
  const bool cut = tos_version >= 0x100 && size < 0x30000;
  fuzz::check(tos_cut_short_warning(path.c_str()).empty() != cut, "a cut TOS not reported, or a whole one reported");
  uint32_t unshifted = 0, shifted = 0;
  if (GetTOSKeyTableAddresses(&unshifted, &shifted))
    fuzz::check(unshifted + 128 <= tos_len && shifted + 128 <= tos_len, "a key table beyond the image");
  DynamicArray<uint32_t> chars;
  GetAvailablePressChars(&chars);
  return 0;
}
