// I/O register map internals: the byte handlers of the 256-byte blocks that the dispatch in
// io_map.cpp hands accesses to. Each takes a full 24-bit address inside its block.
#pragma once

#include <cstdint>

#include "core/core.h"

// The bus error of an unmapped register; returns only when no jump buffer is installed.
void io_bus_error_read(uint32_t address);
void io_bus_error_write(uint32_t address);

inline bool io_model_is_ste() { return VQXOption.STModel == VQ_STE; }

// io_glue.cpp: MMU configuration and the STE joystick ports.
uint8_t mmu_io_read_b(uint32_t address);
void mmu_io_write_b(uint32_t address, uint8_t byte);
uint8_t joy_io_read_b(uint32_t address);
void joy_io_write_b(uint32_t address, uint8_t byte);

// io_sound.cpp: the YM2149 and the STE DMA sound and Microwire block.
uint8_t psg_io_read_b(uint32_t address);
void psg_io_write_b(uint32_t address, uint8_t byte);
uint8_t dma_sound_io_read_b(uint32_t address);
void dma_sound_io_write_b(uint32_t address, uint8_t byte);
