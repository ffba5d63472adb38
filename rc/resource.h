// Embedded images: the icon strips, the TOS country flags and the ST character set as BMP
// files, and the on-screen display's font, all drawn in this folder as text and turned into
// their formats at compile time. X-free, so the headless display reads the font too.
#pragma once

// The 16-, 32- and 64-pixel icon strips: BMP, 8 bits, 256-entry palette, pixels at 1078.
extern "C" unsigned char* Get_icon16_bmp();  // 1056 x 16, 66 icons
extern "C" unsigned char* Get_icon32_bmp();  // 352 x 32, 11 icons
extern "C" unsigned char* Get_icon64_bmp();  // 192 x 64, 3 icons
extern "C" unsigned char* Get_tos_flags_bmp();  // 160 x 12, 8 bits: ten 16 x 12 flags
// 640 x 98, 1 bit, palette black then white, pixels at 62: 16 x 16 cells, 40 a row, character
// c (32-255) in cell c - 32.
extern "C" unsigned char* Get_st_charset_bmp();
// 30720 bytes: 120 glyphs of 32 rows of two little-endian words, bit 31 the leftmost column;
// the first word the outline (drawn black), the second the body (drawn in the text colour).
extern "C" unsigned char* Get_charset_blk();
