#include "cpu/tables.h"

// Not yet built: the instructions of this line; their slots stay unrecognised.
void m68k_fill_lines_8_to_d() {}
