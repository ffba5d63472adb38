// Cartridge image files: taken only in their three forms with a known magic, and then placed
// byte for byte, the rest of the slot 0xFF.
#include <cstring>

#include "fuzz/fuzz.h"
#include "shell/memory.h"

void fuzz::seeds(Seeds& out)
{
  Bytes headed(CART_SIZE + 4, 0x11);
  const uint8_t zero_magic[] = {0, 0, 0, 0, 0xAB, 0xCD, 0xEF, 0x42};
  std::memcpy(headed.data(), zero_magic, sizeof zero_magic);
  out.push_back(headed);
  Bytes half(CART_SIZE / 2, 0x22);
  std::memcpy(half.data(), zero_magic + 4, 4);
  out.push_back(half);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const std::string path = fuzz::scratch_file("cart.stc", data, size);
  const uint8_t* before = cart;
  if (load_cart(path.c_str()) != 0) {
    fuzz::check(cart == before, "a refused cartridge replaced the one in the slot");
    return 0;
  }
  const size_t start = size == CART_SIZE + 4 ? 4 : 0;
  fuzz::check(size == CART_SIZE + 4 || size == CART_SIZE || size == CART_SIZE / 2,
              "a cartridge of another length was taken");
  const uint32_t magic = uint32_t(data[start]) << 24 | data[start + 1] << 16 | data[start + 2] << 8 | data[start + 3];
  fuzz::check(magic == 0xABCDEF42 || magic == 0xFA52235F, "a cartridge without its magic was taken");
  for (size_t k = 0; k < CART_SIZE; k++) {
    const uint8_t want = k < size - start ? data[start + k] : 0xFF;
    if (Cart_End_minus_1[-int64_t(k)] != want) fuzz::fail("a cartridge byte differs from the file");
  }
  free_cart();
  return 0;
}
