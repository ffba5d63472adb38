// ST memory images: RAM, the TOS ROM buffer and the cartridge, all stored byte-reversed.
// The byte at ST address a lies a bytes below X_End_minus_1; a host little-endian word or long
// read a bytes below X_End_minus_2 or X_End_minus_4 yields the big-endian ST value at a.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// RAM: mem_len bytes plus 320 bytes of 0xFF above the top, so reads that run past the end
// of RAM see all ones.
constexpr uint32_t MEM_EXTRA_BYTES = 320;
extern uint8_t* Mem;
extern uint8_t* Mem_End;
extern uint8_t* Mem_End_minus_1;
extern uint8_t* Mem_End_minus_2;
extern uint8_t* Mem_End_minus_4;
extern uint32_t mem_len;
extern uint32_t himem;  // first address that is not RAM
extern uint32_t bank_length[2];

// Bank sizes by configuration code: 128 KB, 512 KB, 2 MB, none, 7 MB.
extern const int mmu_bank_length_from_config[5];
extern uint8_t mmu_memory_configuration;  // bank 0 code x 4 + bank 1 code
extern int mmu_bank_length[2];
extern bool mmu_confused;  // MMU banks differ from the installed RAM

// TOS ROM: a 256 KB buffer; 192 KB images sit at 0xFC0000, 256 KB ones at 0xE00000.
constexpr uint32_t ROM_BUFFER_SIZE = 0x40000;
extern uint8_t* Rom;
extern uint8_t* Rom_End;
extern uint8_t* Rom_End_minus_1;
extern uint8_t* Rom_End_minus_2;
extern uint8_t* Rom_End_minus_4;
extern uint32_t rom_addr;
extern uint32_t tos_len;
extern bool tos_high;  // the ROM lies at 0xFC0000
extern uint16_t tos_version;

// Cartridge: 128 KB at 0xFA0000, null when none is inserted.
constexpr uint32_t CART_SIZE = 0x20000;
extern uint8_t* cart;
extern uint8_t* Cart_End_minus_1;
extern uint8_t* Cart_End_minus_2;
extern uint8_t* Cart_End_minus_4;

// memory.cpp
// The RAM block's allocator (malloc; tests put a failing one in its place).
extern void* (*ram_allocate)(size_t bytes);
// Allocates RAM for two bank codes and returns mem_len; 0 when the allocation failed (the
// previous block is then kept).
uint32_t make_Mem(uint8_t bank0, uint8_t bank1);
// RAM of an exact size (a 16 MB image for the processor's flat test configuration).
uint32_t make_Mem_size(uint32_t bytes);
void free_Mem();
void GetCurrentMemConf(uint8_t out[2]);
// The ROM buffer, allocated once; false when out of memory.
bool make_Rom();
void free_Rom();
void free_cart();

// memory_images.cpp: 0 loaded, 1 failed with nothing changed.
int get_TOS_address(const char* path);
int load_TOS(const char* path);
// After a load: what to tell the user when the image's header names TOS 1.00 or later but the
// file is shorter than a 192 KB ROM, else empty.
std::string tos_cut_short_warning(const char* path);
int load_cart(const char* path);
