// The colours the program keeps for itself on an 8-bit screen: stored into its own colormap
// at these indices, kept from the emulation's palette, and the only colours the icons use
// there. Entry 13 is the windows' background, 247 the selection's.
#pragma once

#include <cstdint>

struct StandardColour {
  int index;        // colormap entry
  uint32_t colour;  // 0xRRGGBB
};

constexpr int STANDARD_PALETTE_SIZE = 18;

constexpr StandardColour standard_palette[STANDARD_PALETTE_SIZE] = {
    {0, 0x000000},   {8, 0xFF0000},   {9, 0x00FF00},   {10, 0x0000FF},  {11, 0xFFFF00},
    {12, 0x00FFFF},  {13, 0xC0C0C0},  {14, 0xE0E0E0},  {15, 0xFF00FF},  {247, 0x0000C0},
    {248, 0x800000}, {249, 0x008000}, {250, 0x000080}, {251, 0x808000}, {252, 0x008080},
    {253, 0x800080}, {254, 0x808080}, {255, 0xFFFFFF}};
