#include "cpu/muldiv.h"

// Not yet built: multiply and divide.
void m68k_mulu() {}
void m68k_muls() {}
void m68k_divu() {}
void m68k_divs() {}
int getDivu68kCycles(uint32_t, uint16_t) { return 0; }
int getDivs68kCycles(int32_t, int16_t) { return 0; }
