// The icons drawn by hand, 16 x 16, one letter per pixel (colours in bmp_build.h). The strips
// index them by the number given with each; every other index shows a plain numbered tile.
#pragma once

#include <string_view>

namespace rc {

struct IconArt {
  int index;
  std::string_view rows[16];
};

inline constexpr IconArt icons16_art[] = {
    {6,  // fast forward
     {"................", "................", "................", "..k.....k.......",
      "..kk....kk......", "..knk...knk.....", "..knnk..knnk....", "..knnnk.knnnk...",
      "..knnnnkknnnnk..", "..knnnk.knnnk...", "..knnk..knnk....", "..knk...knk.....",
      "..kk....kk......", "..k.....k.......", "................", "................"}},
    {7,  // exclamation
     {".......kk.......", "......kyyk......", "......kyyk......", ".....kyyyyk.....",
      ".....kykkyk.....", "....kyykkyyk....", "....kyykkyyk....", "...kyyykkyyyk...",
      "...kyyykkyyyk...", "..kyyyykkyyyyk..", "..kyyyyyyyyyyk..", ".kyyyyykkyyyyyk.",
      ".kyyyyykkyyyyyk.", "kyyyyyyyyyyyyyyk", "kkkkkkkkkkkkkkkk", "................"}},
    {8,  // question
     {".....kkkkkk.....", "...kkbbbbbbkk...", "..kbbbwwwwbbbk..", ".kbbbwwbbwwbbbk.",
      ".kbbbwwbbwwbbbk.", "kbbbbbbbbwwbbbbk", "kbbbbbbbwwbbbbbk", "kbbbbbbwwbbbbbbk",
      "kbbbbbbwwbbbbbbk", "kbbbbbbwwbbbbbbk", "kbbbbbbbbbbbbbbk", ".kbbbbbwwbbbbbk.",
      ".kbbbbbwwbbbbbk.", "..kbbbbbbbbbbk..", "...kkbbbbbbkk...", ".....kkkkkk....."}},
    {9,  // stop
     {".....kkkkkk.....", "....krrrrrrk....", "...krrrrrrrrk...", "..krrrrrrrrrrk..",
      ".krrrrrrrrrrrrk.", "krrrrrrrrrrrrrrk", "krrwwwwwwwwwwrrk", "krrwwwwwwwwwwrrk",
      "krrwwwwwwwwwwrrk", "krrrrrrrrrrrrrrk", "krrrrrrrrrrrrrrk", ".krrrrrrrrrrrrk.",
      "..krrrrrrrrrrk..", "...krrrrrrrrk...", "....krrrrrrk....", ".....kkkkkk....."}},
    {10,  // information
     {".....kkkkkk.....", "...kkbbbbbbkk...", "..kbbbbwwbbbbk..", ".kbbbbbwwbbbbbk.",
      ".kbbbbbbbbbbbbk.", "kbbbbbbbbbbbbbbk", "kbbbbwwwwbbbbbbk", "kbbbbbbwwbbbbbbk",
      "kbbbbbbwwbbbbbbk", "kbbbbbbwwbbbbbbk", "kbbbbbbwwbbbbbbk", ".kbbbbbwwbbbbbk.",
      ".kbbbbwwwwbbbbk.", "..kbbbbbbbbbbk..", "...kkbbbbbbkk...", ".....kkkkkk....."}},
    {11,  // joystick
     {"................", "......kkk.......", ".....krrrk......", ".....krrrk......",
      ".....krrrk......", "......kkk.......", ".......k........", ".......k........",
      ".......k........", ".......k........", "..kkkkkkkkkkk...", ".kdddddddddrdk..",
      ".kddddddddrrrk..", ".kdddddddddrdk..", "..kkkkkkkkkkk...", "................"}},
    {14,  // program: a computer with its screen
     {"................", "..kkkkkkkkkkkk..", "..kddddddddddk..", "..kdBBBBBBBBdk..",
      "..kdBcccBBBBdk..", "..kdBcBBcBBBdk..", "..kdBcccBBBBdk..", "..kdBcBBBBBBdk..",
      "..kdBcBBBBBBdk..", "..kddddddddddk..", "..kkkkkkkkkkkk..", "................",
      "kkkkkkkkkkkkkkkk", "klglglglglglglgk", "kgggggggggggggdk", "kkkkkkkkkkkkkkkk"}},
    {16,  // reset: a circling arrow
     {"................", ".....kkkkk......", "...kkrrrrrkk.k..", "..krrkkkkkrrkrk.",
      ".krrk.....krrrk.", ".krk.....krrrrk.", "krk.......kkkkk.", "krk.............",
      "krk.............", "krk.........kk..", ".krk.......krk..", ".krrk.....krrk..",
      "..krrkkkkkrrk...", "...kkrrrrrkk....", ".....kkkkk......", "................"}},
    {17,  // run
     {"................", "................", "....k...........", "....kk..........",
      "....knk.........", "....knnk........", "....knnnk.......", "....knnnnk......",
      "....knnnnnk.....", "....knnnnk......", "....knnnk.......", "....knnk........",
      "....knk.........", "....kk..........", "....k...........", "................"}},
    {19,  // shortcuts: a key cap
     {"................", "................", ".kkkkkkkkkkkkkk.", ".klllllllllllldk",
      ".klwwwwwwwwwwgdk", ".klwwwkkwwwwwgdk", ".klwwkwwkwwwwgdk", ".klwwkkkkwwwwgdk",
      ".klwwkwwkwwwwgdk", ".klwwkwwkwwwwgdk", ".klwwwwwwwwwwgdk", ".klggggggggggddk",
      ".kddddddddddddk.", "..kkkkkkkkkkkkk.", "................", "................"}},
    {20,  // memory snapshot: a chip
     {"................", "..k.k.k.k.k.k...", "..k.k.k.k.k.k...", ".kkkkkkkkkkkkkk.",
      ".kdddddddddddk..", ".kdwddddddddddk.", ".kddddddddddddk.", ".kdddyyyyyyddk..",
      ".kddddddddddddk.", ".kddddddddddddk.", ".kkkkkkkkkkkkkk.", "..k.k.k.k.k.k...",
      "..k.k.k.k.k.k...", "................", "................", "................"}},
    {22,  // options: a spanner
     {"................", "..........kkk...", ".........kgggk..", "........kgkkgk..",
      "........kgk..k..", ".......kggk.....", "......kggk......", ".....kggk.......",
      "....kggk........", "...kggk.........", "..kggk..........", ".kggk...........",
      "kggk............", "kgk.............", ".k..............", "................"}},
    {26,  // disk manager: a floppy disk
     {"................", ".kkkkkkkkkkkkk..", ".kBBkggggggkBBk.", ".kBBkggkkggkBBk.",
      ".kBBkggkkggkBBk.", ".kBBkggggggkBBk.", ".kBBBkkkkkkBBBk.", ".kBBBBBBBBBBBBk.",
      ".kBBwwwwwwwwBBk.", ".kBBwkkkkkkwBBk.", ".kBBwwwwwwwwBBk.", ".kBBwkkkkkkwBBk.",
      ".kBBwwwwwwwwBBk.", ".kBBwwwwwwwwBBk.", ".kkkkkkkkkkkkkk.", "................"}},
    {29,  // patches: a sticking plaster
     {"................", "..........kkk...", ".........ksssk..", "........kssssk..",
      ".......ksswsk...", "......kswwwsk...", ".....kswdwdk....", "....kswwwwk.....",
      "...kswdwdk......", "...kswwwsk......", "..ksswssk.......", "..ksssk.........",
      "..ksssk.........", "...kkk..........", "................", "................"}},
    {37,  // paste: a clipboard
     {"......kkkk......", ".kkkkkgggkkkkkk.", ".kpppkkkkkkpppk.", ".kppwwwwwwwwppk.",
      ".kppwkkkkkkwppk.", ".kppwwwwwwwwppk.", ".kppwkkkkkwwppk.", ".kppwwwwwwwwppk.",
      ".kppwkkkkkkwppk.", ".kppwwwwwwwwppk.", ".kppwkkkwwwwppk.", ".kppwwwwwwwwppk.",
      ".kppppppppppppk.", ".kkkkkkkkkkkkkk.", "................", "................"}},
    {44,  // reset with a machine change pending: the arrow with a red dot
     {"................", ".....kkkkk......", "...kkrrrrrkk.k..", "..krrkkkkkrrkrk.",
      ".krrk.....krrrk.", ".krk.....krrrrk.", "krk.......kkkkk.", "krk....kk.......",
      "krk...krrk......", "krk...krrk..kk..", ".krk...kk..krk..", ".krrk.....krrk..",
      "..krrkkkkkrrk...", "...kkrrrrrkk....", ".....kkkkk......", "................"}},
    {48,  // check box, checked
     {"................", "................", "..kkkkkkkkkkkk..", "..kwwwwwwwwwwk..",
      "..kwwwwwwwwkwk..", "..kwwwwwwwkkwk..", "..kwwwwwwkkwwk..", "..kwkwwwkkwwwk..",
      "..kwkkwkkwwwwk..", "..kwwkkkwwwwwk..", "..kwwwkwwwwwwk..", "..kwwwwwwwwwwk..",
      "..kwwwwwwwwwwk..", "..kkkkkkkkkkkk..", "................", "................"}},
    {49,  // the chosen entry of a menu
     {"................", "................", "................", "................",
      "................", "......kkkk......", ".....kkkkkk.....", ".....kkkkkk.....",
      ".....kkkkkk.....", ".....kkkkkk.....", "......kkkk......", "................",
      "................", "................", "................", "................"}},
    {61,  // check box, not checked
     {"................", "................", "..kkkkkkkkkkkk..", "..kwwwwwwwwwwk..",
      "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..",
      "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..",
      "..kwwwwwwwwwwk..", "..kkkkkkkkkkkk..", "................", "................"}},
    {62,  // full screen: a frame with its corners pushed out
     {"kkkkk......kkkkk", "kkkk........kkkk", "kkk..........kkk", "kk.k........k.kk",
      "k...kkkkkkkk...k", "....kbbbbbbk....", "....kbbbbbbk....", "....kbbbbbbk....",
      "....kbbbbbbk....", "....kbbbbbbk....", "....kbbbbbbk....", "k...kkkkkkkk...k",
      "kk.k........k.kk", "kkk..........kkk", "kkkk........kkkk", "kkkkk......kkkkk"}},
    {63,  // screenshot: a camera
     {"................", "................", ".....kkkkk......", "....kdddddk.....",
      ".kkkkkkkkkkkkkk.", ".kggggggggggwgk.", ".kgggkkkkkgggdk.", ".kggkbbbbbkggdk.",
      ".kggkbcbbbkggdk.", ".kggkbbbbbkggdk.", ".kggkbbbbbkggdk.", ".kgggkkkkkgggdk.",
      ".kggggggggggggk.", ".kkkkkkkkkkkkkk.", "................", "................"}},
    {64,  // another entry of a menu: a hollow mark
     {"................", "................", "................", "................",
      "................", "......kkkk......", ".....k....k.....", ".....k....k.....",
      ".....k....k.....", ".....k....k.....", "......kkkk......", "................",
      "................", "................", "................", "................"}},
};

// Digits 0-9, 3 x 5, for the numbered tiles.
inline constexpr std::string_view digits3x5[10][5] = {
    {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"},
    {"###", "..#", "###", "#..", "###"}, {"###", "..#", ".##", "..#", "###"},
    {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"}, {"###", "..#", ".#.", ".#.", ".#."},
    {"###", "#.#", "###", "#.#", "###"}, {"###", "#.#", "###", "..#", "###"},
};

}  // namespace rc
