// ST RAM, ROM and cartridge buffers in the byte-reversed layout the processor reads.
#include "shell/memory.h"

#include <cstdlib>
#include <cstring>

#include "cpu/cpu.h"

// Allocates and frees the RAM and ROM buffers, releases the cartridge, and keeps the end pointers
// through which ST addresses are turned into host addresses. Both RAM builders go through
// AllocateRam and record their bank sizes only after it succeeds. ROM pointers depend on tos_len,
// so a TOS loader sets that first and then calls make_Rom again.
uint8_t* Mem = nullptr;
uint8_t* Mem_End = nullptr;
uint8_t* Mem_End_minus_1 = nullptr;
uint8_t* Mem_End_minus_2 = nullptr;
uint8_t* Mem_End_minus_4 = nullptr;
uint32_t mem_len = 0;
uint32_t himem = 0;
uint32_t bank_length[2] = {0, 0};

const int mmu_bank_length_from_config[5] = {0x20000, 0x80000, 0x200000, 0, 0x700000};
uint8_t mmu_memory_configuration = 0;
int mmu_bank_length[2] = {0, 0};
bool mmu_confused = false;

uint8_t* Rom = nullptr;
uint8_t* Rom_End = nullptr;
uint8_t* Rom_End_minus_1 = nullptr;
uint8_t* Rom_End_minus_2 = nullptr;
uint8_t* Rom_End_minus_4 = nullptr;
uint32_t rom_addr = 0xFC0000;
uint32_t tos_len = 0x30000;
bool tos_high = true;
uint16_t tos_version = 0;

uint8_t* cart = nullptr;
uint8_t* Cart_End_minus_1 = nullptr;
uint8_t* Cart_End_minus_2 = nullptr;
uint8_t* Cart_End_minus_4 = nullptr;

// A replacement must return memory that std::free accepts, because the block is released with it.
void* (*ram_allocate)(size_t bytes) = std::malloc;

static bool AllocateRam(uint32_t bytes) {
  uint8_t* block = static_cast<uint8_t*>(ram_allocate(size_t(bytes) + MEM_EXTRA_BYTES));
  if (block == nullptr) return false;
  // Released only once the new block exists, so a failed allocation leaves RAM and its pointers
  // untouched.
  std::free(Mem);
  Mem = block;
  // The first bytes of the block are the highest ST addresses: the padding above RAM.
  std::memset(Mem, 0xFF, MEM_EXTRA_BYTES);
  std::memset(Mem + MEM_EXTRA_BYTES, 0, bytes);
  mem_len = bytes;
  // With 0x100000 bytes, ST address 0 is Mem[0x10013F] and the last RAM byte, 0xFFFFF, is
  // Mem[320], just past the padding.
  Mem_End = Mem + bytes + MEM_EXTRA_BYTES;
  Mem_End_minus_1 = Mem_End - 1;
  Mem_End_minus_2 = Mem_End - 2;
  Mem_End_minus_4 = Mem_End - 4;
  std::memset(palette_exec_mem, 0, sizeof(palette_exec_mem));
  himem = mem_len;
  mmu_confused = false;
  return true;
}

uint32_t make_Mem(uint8_t bank0, uint8_t bank1) {
  // Codes above 4 would index past the table, so they become 1 (512 KB).
  if (bank0 > 4) bank0 = 1;
  if (bank1 > 4) bank1 = 1;
  uint32_t len0 = uint32_t(mmu_bank_length_from_config[bank0]);
  uint32_t len1 = uint32_t(mmu_bank_length_from_config[bank1]);
  if (!AllocateRam(len0 + len1)) return 0;
  // Codes 1 and 1 give 5, with 0x100000 bytes in total.
  mmu_memory_configuration = uint8_t(bank0 * 4 + bank1);
  bank_length[0] = len0;
  bank_length[1] = len1;
  mmu_bank_length[0] = int(len0);
  mmu_bank_length[1] = int(len1);
  return mem_len;
}

uint32_t make_Mem_size(uint32_t bytes) {
  if (!AllocateRam(bytes)) return 0;
  bank_length[0] = bytes;
  bank_length[1] = 0;
  mmu_bank_length[0] = int(bytes);
  mmu_bank_length[1] = 0;
  return mem_len;
}

void free_Mem() {
  std::free(Mem);
  Mem = Mem_End = Mem_End_minus_1 = Mem_End_minus_2 = Mem_End_minus_4 = nullptr;
  mem_len = himem = 0;
}

void GetCurrentMemConf(uint8_t out[2]) {
  for (int j = 0; j < 2; j++) {
    // Stays 1 when the length matches no table entry, as an exact size may; an empty bank gives 3.
    out[j] = 1;
    for (int k = 0; k < 5; k++) {
      if (uint32_t(mmu_bank_length_from_config[k]) == bank_length[j]) {
        out[j] = uint8_t(k);
        break;
      }
    }
  }
}

static void SetRomPointers() {
  // Measured from tos_len, not the buffer size: a 0x30000 image has its first byte at
  // Rom[0x2FFFF].
  Rom_End = Rom + tos_len;
  Rom_End_minus_1 = Rom_End - 1;
  Rom_End_minus_2 = Rom_End - 2;
  Rom_End_minus_4 = Rom_End - 4;
}

bool make_Rom() {
  if (Rom == nullptr) {
    Rom = static_cast<uint8_t*>(std::malloc(ROM_BUFFER_SIZE));
    if (Rom == nullptr) return false;
    std::memset(Rom, 0xFF, ROM_BUFFER_SIZE);
  }
  SetRomPointers();
  return true;
}

void free_Rom() {
  std::free(Rom);
  Rom = Rom_End = Rom_End_minus_1 = Rom_End_minus_2 = Rom_End_minus_4 = nullptr;
}

void free_cart() {
  std::free(cart);
  // Nulling the pointers makes a repeated call harmless, as std::free ignores null.
  cart = Cart_End_minus_1 = Cart_End_minus_2 = Cart_End_minus_4 = nullptr;
}
