// Multiply and divide: handlers installed in the line-8 and line-C tables, and the
// data-dependent division times.
#pragma once

#include <cstdint>

void m68k_mulu();
void m68k_muls();
void m68k_divu();
void m68k_divs();

int getDivu68kCycles(uint32_t dividend, uint16_t divisor);
int getDivs68kCycles(int32_t dividend, int16_t divisor);
