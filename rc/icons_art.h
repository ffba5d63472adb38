// The 16-pixel icons, one letter per pixel (colours in bmp_build.h), each with its index in the
// strip, what it shows and where the program shows it; icons.md lists them all in one table.
// An icon that is another with a badge on it (a link, a lock) names that icon and its badge.
#pragma once

#include <string_view>

namespace rc {

template <int Size>
struct IconArt {
  int index;
  std::string_view rows[Size];
};

// A small picture laid over an icon; its '.' pixels keep the icon's own.
struct Badge {
  int w, h;
  const std::string_view* rows;
};

// Icon INDEX: icon BASE of the same strip with BADGE at (X, Y).
struct BadgedIcon {
  int index, base;
  const Badge* badge;
  int x, y;
};

inline constexpr IconArt<16> icons16_art[] = {
    // A yellow folder; folders in every folder view and file selector; New Folder; quick folders;
    // folder choosers' corner.
    {0,
     {"................", "................", "..kkkkk.........", ".kyyyyyk........",
      "kyyyyyyykkkkkkk.", "kywwwwwwwwwwwwyk", "kywyyyyyyyyyyyYk", "kywyyyyyyyyyyyYk",
      "kywyyyyyyyyyyyYk", "kywyyyyyyyyyyyYk", "kywyyyyyyyyyyyYk", "kywyyyyyyyyyyyYk",
      "kyYYYYYYYYYYYYYk", "kkkkkkkkkkkkkkkk", "................", "................"}},
    // A floppy drive with the letter A; no window at present.
    {2,
     {"..kkkkkkk.......", "..kwkkkwk.......", "..kkwwwkk.......", "..kkkkkkk.......",
      "..kkwwwkk.......", "kkkkwwwkkkkkkkkk", "klkwwwwwkllllllk", "kgkkkkkkkggggggk",
      "kggggggggggggggk", "kgkkkkkkkkkgnngk", "kgkkkkkkkkkggggk", "kggggggggggggggk",
      "kddddddddddddddk", "kkkkkkkkkkkkkkkk", "................", "................"}},
    // A floppy drive with the letter B; no window at present.
    {3,
     {"..kkkkkkk.......", "..kkkkkwk.......", "..kkwwwkk.......", "..kkkkkwk.......",
      "..kkwwwkk.......", "kkkkkkkwkkkkkkkk", "klkwwwwwkllllllk", "kgkkkkkkkggggggk",
      "kggggggggggggggk", "kgkkkkkkkkkgnngk", "kgkkkkkkkkkggggk", "kggggggggggggggk",
      "kddddddddddddddk", "kkkkkkkkkkkkkkkk", "................", "................"}},
    // A cartridge; no window at present.
    {4,
     {"................", "..kkkkkkkkkkkk..", "..kddddddddddk..", "..kdwwwwwwwwdk..",
      "..kdwbbbbbbwdk..", "..kdwbbbbbbwdk..", "..kdwwwwwwwwdk..", "..kddddddddddk..",
      "..kddddddddddk..", "..kkkkkkkkkkkk..", "...kyyyyyyyyk...", "...kykykykykk...",
      "...kyyyyyyyyk...", "...kkkkkkkkkk...", "................", "................"}},
    // A play button; no window at present.
    {5,
     {"................", ".....kkkkkk.....", "...kkbbbbbbkk...", "..kkbbbbbbbbkk..",
      "..kbbbbbbbbbbk..", ".kbbbbwwbbbbbbk.", ".kbbbbwwwbbbbbk.", ".kbbbbwwwwwbbbk.",
      ".kbbbbwwwwwbbbk.", ".kbbbbwwwbbbbbk.", ".kbbbbwwbbbbbbk.", "..kbbbbbbbbbbk..",
      "..kkbbbbbbbbkk..", "...kkbbbbbbkk...", ".....kkkkkk.....", "................"}},
    // Fast forward; tool bar: Fast Forward.
    {6,
     {"................", "................", "................", "..k.....k.......",
      "..kk....kk......", "..knk...knk.....", "..knnk..knnk....", "..knnnk.knnnk...",
      "..knnnnkknnnnk..", "..knnnk.knnnk...", "..knnk..knnk....", "..knk...knk.....",
      "..kk....kk......", "..k.....k.......", "................", "................"}},
    // A green arrow to the right; disk manager: Forward, Go To Disk; window icon of warning boxes.
    {7,
     {"................", "................", "........k.......", "........kk......",
      "........knk.....", "..kkkkkkknnk....", "..knnnnnnnnnk...", "..knnnnnnnnnnk..",
      "..kNNNNNNNNNNk..", "..kNNNNNNNNNk...", "..kkkkkkkNNk....", "........kNk.....",
      "........kk......", "........k.......", "................", "................"}},
    // A hard drive; Hard Drives window; the wizard's hard-drive folder chooser; window icon of
    // question boxes.
    {8,
     {"................", "................", "................", "................",
      "................", "...kkkkkkkkkkkk.", "..klllllllllldk.", ".klllllllllldkk.",
      "kkkkkkkkkkkkkdk.", "kggggggggggggkdk", "kgddddddggrrgkdk", "kggggggggggggkk.",
      "kkkkkkkkkkkkkk..", "................", "................", "................"}},
    // A house; disk manager: To home folder, the home folder in its menus; window icon of stop
    // boxes.
    {9,
     {".......kk.......", "......krrk..kk..", ".....krrrrk.kk..", "....krrrrrrkkk..",
      "...krrrrrrrrkk..", "..krrrrrrrrrrk..", ".krrrrrrrrrrrrk.", "kkkkkkkkkkkkkkkk",
      "..kwwwwwwwwwwk..", "..kwkkkwwkkkwk..", "..kwkbkwwkYkwk..", "..kwkkkwwkYkwk..",
      "..kwwwwwwkYkwk..", "..kwwwwwwkykwk..", "..kwwwwwwkYkwk..", "..kkkkkkkkkkkk.."}},
    // Information; tool bar: General Info; its window and page About; window icon of information
    // boxes.
    {10,
     {".....kkkkkk.....", "...kkbbbbbbkk...", "..kbbbbwwbbbbk..", ".kbbbbbwwbbbbbk.",
      ".kbbbbbbbbbbbbk.", "kbbbbbbbbbbbbbbk", "kbbbbwwwwbbbbbbk", "kbbbbbbwwbbbbbbk",
      "kbbbbbbwwbbbbbbk", "kbbbbbbwwbbbbbbk", "kbbbbbbwwbbbbbbk", ".kbbbbbwwbbbbbk.",
      ".kbbbbwwwwbbbbk.", "..kbbbbbbbbbbk..", "...kkbbbbbbkk...", ".....kkkkkk....."}},
    // A joystick; tool bar and Joysticks window; the device chooser's corner.
    {11,
     {"................", "......kkk.......", ".....krrrk......", ".....krrrk......",
      ".....krrrk......", "......kkk.......", ".......k........", ".......k........",
      ".......k........", ".......k........", "..kkkkkkkkkkk...", ".kdddddddddrdk..",
      ".kddddddddrrrk..", ".kdddddddddrdk..", "..kkkkkkkkkkk...", "................"}},
    // A plug; options: Ports page; the port device choosers' corner.
    {12,
     {"................", "....k.....k.....", "....k.....k.....", "....k.....k.....",
      "..kkkkkkkkkkk...", "..kgggggggglk...", "..kggggggggdk...", "..kggggggggdk...",
      "...kggggggdk....", "....kgggddk.....", ".....kkkkk......", ".......k........",
      ".......k........", "........k.......", ".........kk.....", "...........kkk.."}},
    // A screen with a status line; options: On Screen Display page.
    {13,
     {"................", ".kkkkkkkkkkkkkk.", ".kddddddddddddk.", ".kdccccccccccdk.",
      ".kdcccccCCcccdk.", ".kdccccCNNCccdk.", ".kdcccCNNNNCcdk.", ".kdccCNNNNNNCdk.",
      ".kdyyykrrrkwwdk.", ".kdyyykrrrkwwdk.", ".kddddddddddddk.", ".kkkkkkkkkkkkkk.",
      "......kddk......", "....kkkkkkkk....", "....kddddddk....", "....kkkkkkkk...."}},
    // A computer; main window icon; the wizard's window icon.
    {14,
     {"................", "..kkkkkkkkkkkk..", "..kddddddddddk..", "..kdBBBBBBBBdk..",
      "..kdBcccBBBBdk..", "..kdBcBBcBBBdk..", "..kdBcccBBBBdk..", "..kdBcBBBBBBdk..",
      "..kdBcBBBBBBdk..", "..kddddddddddk..", "..kkkkkkkkkkkk..", "................",
      "kkkkkkkkkkkkkkkk", "klglglglglglglgk", "kgggggggggggggdk", "kkkkkkkkkkkkkkkk"}},
    // A disk going into a drive; disk manager menus: Insert Into Drive, the insert history.
    {15,
     {"....kkkkkkkk....", "....kBBkggkk....", "....kBBkgkgk....", "....kBBkkkkk....",
      "....kBwwwwBk....", "....kBwkkwBk....", "....kBwwwwBk....", ".....kkkkkk.....",
      "......knnk......", "....kknnnnkk....", ".....knnnnk.....", "......knnk......",
      "kkkkkkkkkkkkkkkk", "kgkkkkkkkkkkkgnk", "kggggggggggggggk", "kkkkkkkkkkkkkkkk"}},
    // A circling arrow; tool bar: Reset.
    {16,
     {"................", ".....kkkkk......", "...kkrrrrrkk.k..", "..krrkkkkkrrkrk.",
      ".krrk.....krrrk.", ".krk.....krrrrk.", "krk.......kkkkk.", "krk.............",
      "krk.............", "krk.........kk..", ".krk.......krk..", ".krrk.....krrk..",
      "..krrkkkkkrrk...", "...kkrrrrrkk....", ".....kkkkk......", "................"}},
    // A yellow run triangle; tool bar: Run; macro files in the shortcuts window.
    {17,
     {"................", "................", "....k...........", "....kk..........",
      "....kyk.........", "....kyyk........", "....kyyyk.......", "....kyyyyk......",
      "....kyyyyyk.....", "....kyyyyk......", "....kyyyk.......", "....kyyk........",
      "....kyk.........", "....kk..........", "....k...........", "................"}},
    // A key cap; tool bar and Shortcuts window.
    {19,
     {"................", "................", ".kkkkkkkkkkkkkk.", ".klllllllllllldk",
      ".klwwwwwwwwwwgdk", ".klwwwkkwwwwwgdk", ".klwwkwwkwwwwgdk", ".klwwkkkkwwwwgdk",
      ".klwwkwwkwwwwgdk", ".klwwkwwkwwwwgdk", ".klwwwwwwwwwwgdk", ".klggggggggggddk",
      ".kddddddddddddk.", "..kkkkkkkkkkkkk.", "................", "................"}},
    // A memory chip; tool bar: Memory Snapshot; snapshot files and their chooser.
    {20,
     {"................", "..k.k.k.k.k.k...", "..k.k.k.k.k.k...", ".kkkkkkkkkkkkkk.",
      ".kdddddddddddk..", ".kdwddddddddddk.", ".kddddddddddddk.", ".kdddyyyyyyddk..",
      ".kddddddddddddk.", ".kddddddddddddk.", ".kkkkkkkkkkkkkk.", "..k.k.k.k.k.k...",
      "..k.k.k.k.k.k...", "................", "................", "................"}},
    // Eject; disk manager: Eject buttons, Remove Disk From Drive.
    {21,
     {"................", "................", ".......kk.......", "......kwwk......",
      ".....kwggdk.....", "....kwgggddk....", "...kwgggggddk...", "..kwgggggggddk..",
      ".kwgggggggggddk.", ".kkkkkkkkkkkkkk.", "................", ".kkkkkkkkkkkkkk.",
      ".kwgggggggggddk.", ".kddddddddddddk.", ".kkkkkkkkkkkkkk.", "................"}},
    // A spanner; tool bar and Options window; options: General page.
    {22,
     {"................", "..........kkk...", ".........kgggk..", "........kgkkgk..",
      "........kgk..k..", ".......kggk.....", "......kggk......", ".....kggk.......",
      "....kggk........", "...kggk.........", "..kggk..........", ".kggk...........",
      "kggk............", "kgk.............", ".k..............", "................"}},
    // A green arrow to the left; disk manager: Back.
    {23,
     {"................", "................", ".......k........", "......kk........",
      ".....knk........", "....knnkkkkkkk..", "...knnnnnnnnnk..", "..knnnnnnnnnnk..",
      "..kNNNNNNNNNNk..", "...kNNNNNNNNNk..", "....kNNkkkkkkk..", ".....kNk........",
      "......kk........", ".......k........", "................", "................"}},
    // A ROM chip with its window; options: TOS page; TOS and cartridge files and their choosers.
    {24,
     {"................", "..k.k.k.k.k.k...", "..k.k.k.k.k.k...", ".kkkkkkkkkkkkk..",
      ".kdddddddddddk..", ".kdwddkkkddddk..", ".kdddkbcbkdddk..", ".kddkbcbbbkddk..",
      ".kddkbbbbbkddk..", ".kdddkbbbkdddk..", ".kddddkkkddddk..", ".kdddddddddddk..",
      ".kkkkkkkkkkkkk..", "..k.k.k.k.k.k...", "..k.k.k.k.k.k...", "................"}},
    // A loudspeaker; options: Sound page; WAV files and their chooser.
    {25,
     {"................", "......kk.....k..", ".....kdk..k...k.", "....kddk...k..k.",
      "kkkkddgk.k..k..k", "kwwkdggk..k.k..k", "kwgkgggk..k.k..k", "kwgkgggk..k.k..k",
      "kwgkgggk..k.k..k", "kwgkdggk..k.k..k", "kkkkddgk.k..k..k", "....kddk...k..k.",
      ".....kdk..k...k.", "......kk.....k..", "................", "................"}},
    // A floppy disk; tool bar and Disk Manager window; disk images; New Disk Image.
    {26,
     {"................", ".kkkkkkkkkkkkk..", ".kBBkggggggkBBk.", ".kBBkggkkggkBBk.",
      ".kBBkggkkggkBBk.", ".kBBkggggggkBBk.", ".kBBBkkkkkkBBBk.", ".kBBBBBBBBBBBBk.",
      ".kBBwwwwwwwwBBk.", ".kBBwkkkkkkwBBk.", ".kBBwwwwwwwwBBk.", ".kBBwkkkkkkwBBk.",
      ".kBBwwwwwwwwBBk.", ".kBBwwwwwwwwBBk.", ".kkkkkkkkkkkkkk.", "................"}},
    // Two floppy disks; no window at present.
    {27,
     {".....kkkkkkkkkk.", ".....kBBkggkBBk.", ".....kBBkgkkBBkk", ".....kBBkkkkBBBk",
      ".....kBBBBBBBBBk", "kkkkkkkkkkwwwwBk", "kBBkggkBBkkkkwBk", "kBBkgkkBBkkwwwBk",
      "kBBkkkkBBBkkkwBk", "kBBBBBBBBBkwwwBk", "kBwwwwwwwBkkkkkk", "kBwkkkkkwBk.....",
      "kBwwwwwwwBk.....", "kBwkkkkkwBk.....", "kBwwwwwwwBk.....", "kkkkkkkkkkk....."}},
    // A parcel with a zip; disk manager: archives (read-only).
    {28,
     {"................", "................", "..kkkkkkkkkkkk..", ".kyyyyykkyyyyyk.",
      "kkkkkkkkkkkkkkkk", "kYYYYYkwwkYYYYYk", "kYYYYYkkkkYYYYYk", "kYYYYYkwwkYYYYYk",
      "kYYYYYkkkkYYYYYk", "kYYYYYkwwkYYYYYk", "kYYYYYkkkkYYYYYk", "kYYYYYkwwkYYYYYk",
      "kYYYYYkkkkYYYYYk", "kYYYYYYYYYYYYYYk", "kkkkkkkkkkkkkkkk", "................"}},
    // A sticking plaster; tool bar and Patches window.
    {29,
     {"................", "..........kkk...", ".........kgggk..", "........kggggk..",
      ".......kggwgk...", "......kgwwwgk...", ".....kgwdwdk....", "....kgwwwwk.....",
      "...kgwdwdk......", "...kgwwwgk......", "..kggwggk.......", "..kgggk.........",
      "..kgggk.........", "...kkk..........", "................", "................"}},
    // A MIDI socket; no window at present.
    {30,
     {"................", ".....kkkkkk.....", "...kkddddddkk...", "..kkdggggggdkk..",
      "..kdgggkkgggdk..", ".kdggkggggkggdk.", ".kdggggggggggdk.", ".kdggggggggggdk.",
      ".kdgkggggggkgdk.", ".kdggggggggggdk.", ".kdggggggggggdk.", "..kdggggggggdk..",
      "..kkdggkkggdkk..", "...kkddkkddkk...", ".....kkkkkk.....", "................"}},
    // A half-lit sun; options: Brightness/Contrast page.
    {31,
     {"................", ".....kkkkkk.....", "...kkyyyYYYkk...", "..kkyyyyYYYYkk..",
      "..kyyykkkkYYYk..", ".kyyykkwdkkYYYk.", ".kyykkwwddkkYYk.", ".kyykwwwdddkYYk.",
      ".kyykwwwdddkYYk.", ".kyykkwwddkkYYk.", ".kyyykkwdkkYYYk.", "..kyyykkkkYYYk..",
      "..kkyyyyYYYYkk..", "...kkyyyYYYkk...", ".....kkkkkk.....", "................"}},
    // A monitor showing a picture; options: Display page.
    {32,
     {"................", ".kkkkkkkkkkkkkk.", ".kllllllllllldk.", ".klkkkkkkkkkkdk.",
      ".klkccccccyckdk.", ".klkcccccccckdk.", ".klkccnncccckdk.", ".klkcnnnnCcckdk.",
      ".klknnnnnnnnkdk.", ".klkkkkkkkkkkdk.", ".kllllllllllldk.", ".kkkkkkkkkkkkkk.",
      "......kddk......", "....kkkkkkkk....", "....kddddddk....", "....kkkkkkkk...."}},
    // A globe; General Info: Links.
    {33,
     {"................", ".....kkkkkk.....", "...kkbbbcbbkk...", "..kkbnnncbbbkk..",
      "..kbnnnncbbnbk..", ".kbbbnnncbbbbbk.", ".kbbbbnbcbbbbbk.", ".kcccccccccccck.",
      ".kbbbbbbcnnnnbk.", ".kbbbbbbcnnnnbk.", ".kbbbbbbcbnnbbk.", "..kbbbbbcbnbbk..",
      "..kkbbbbcbbbkk..", "...kkbbbcbbkk...", ".....kkkkkk.....", "................"}},
    // A page of text; General Info: the read-me pages.
    {34,
     {"..kkkkkkkkk.....", "..kwwwwwwwkk....", "..kwwwwwwwkwk...", "..kwBBBBBwkkkk..",
      "..kwwwwwwwwwwk..", "..kwddddddddwk..", "..kwwwwwwwwwwk..", "..kwddddddddwk..",
      "..kwwwwwwwwwwk..", "..kwddddddddwk..", "..kwwwwwwwwwwk..", "..kwddddddddwk..",
      "..kwwwwwwwwwwk..", "..kwdddddwwwwk..", "..kwwwwwwwwwwk..", "..kkkkkkkkkkkk.."}},
    // A page with a question mark; General Info: FAQ.
    {35,
     {"..kkkkkkkkk.....", "..kwwwwwwwkk....", "..kwwwwwwwkwk...", "..kwwwwwwwkkkk..",
      "..kwwwbbbbwwwk..", "..kwwbbwwbbwwk..", "..kwwwwwwbbwwk..", "..kwwwwwbbwwwk..",
      "..kwwwwbbwwwwk..", "..kwwwwbbwwwwk..", "..kwwwwwwwwwwk..", "..kwwwwbbwwwwk..",
      "..kwwwwbbwwwwk..", "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..", "..kkkkkkkkkkkk.."}},
    // A printer; no window at present.
    {36,
     {"................", "....kkkkkkkk....", "....kwwwwwwk....", "....kwkkkkwk....",
      "....kwwwwwwk....", ".kkkkkkkkkkkkkk.", "kllllllllllllldk", "klggggggggggnndk",
      "klgggggggggggddk", "kldddddddddddddk", "kkkkkkkkkkkkkkkk", "..kwwwwwwwwwwk..",
      "..kwkkkkkkkwwk..", "..kwwwwwwwwwwk..", "..kkkkkkkkkkkk..", "................"}},
    // A clipboard; tool bar: Paste.
    {37,
     {"......kkkk......", ".kkkkkgggkkkkkk.", ".kYYYkkkkkkYYYk.", ".kYYwwwwwwwwYYk.",
      ".kYYwkkkkkkwYYk.", ".kYYwwwwwwwwYYk.", ".kYYwkkkkkwwYYk.", ".kYYwwwwwwwwYYk.",
      ".kYYwkkkkkkwYYk.", ".kYYwwwwwwwwYYk.", ".kYYwkkkwwwwYYk.", ".kYYwwwwwwwwYYk.",
      ".kYYYYYYYYYYYYk.", ".kkkkkkkkkkkkkk.", "................", "................"}},
    // A signpost; options: Startup and Paths pages.
    {38,
     {".......kk.......", "..kkkkkkkkkkk...", "..kwwwwwwwwwwk..", "..kwkkkkkkkwwwk.",
      "..kwwwwwwwwwwk..", "..kkkkkkkkkkk...", ".......kYk......", "...kkkkkkkkkkk..",
      "..kwwwwwwwwwwk..", ".kwwwkkkkkkkwk..", "..kwwwwwwwwwwk..", "...kkkkkkkkkkk..",
      ".......kYk......", ".......kYk......", ".....kkkkkkk....", "....knnnnnnnk..."}},
    // A mouse; no window at present.
    {39,
     {".......k........", "......k.........", ".......k........", "........k.......",
      "...kkkkkkkkk....", "..kwwwwkwwwwk...", "..kwwwwkwwwwk...", "..kwwwwkwwwwk...",
      "..kkkkkkkkkkk...", "..kgggggggggk...", "..kgggggggggk...", "..kgggggggggk...",
      "..kgggggggggk...", "...kgggggggk....", "....kkkkkkk.....", "................"}},
    // A keyboard; no window at present.
    {40,
     {"................", "................", "................", "................",
      "kkkkkkkkkkkkkkkk", "kgggggggggggggdk", "kgwkwkwkwkwkwgdk", "kgggggggggggggdk",
      "kggwkwkwkwkwggdk", "kgggggggggggggdk", "kgwkwwwwwwkwkgdk", "kgggggggggggggdk",
      "kddddddddddddddk", "kkkkkkkkkkkkkkkk", "................", "................"}},
    // A record button; no window at present.
    {41,
     {"................", ".....kkkkkk.....", "....kkrrrrkk....", "...krrrrrrrrk...",
      "..krrrrrrrrrrk..", ".kkrrwwwrrrrrkk.", ".krrrwwwrrrrrrk.", ".krrrwwrrrrrrrk.",
      ".krrrrrrrrrrrrk.", ".krrrrrrrrrrrrk.", ".kkrrrrrrrrrrkk.", "..krrrrrrrrrrk..",
      "...krrrrrrrrk...", "....kkrrrrkk....", ".....kkkkkk.....", "................"}},
    // A stop button; no window at present.
    {42,
     {"................", "................", "................", "...kkkkkkkkkk...",
      "...kbbbbbbbbk...", "...kbccbbbbbk...", "...kbcbbbbbbk...", "...kbbbbbbbbk...",
      "...kbbbbbbbbk...", "...kbbbbbbbbk...", "...kbbbbbbbbk...", "...kbbbbbbbbk...",
      "...kkkkkkkkkk...", "................", "................", "................"}},
    // A pause button; no window at present.
    {43,
     {"................", "................", "................", "...kkkk..kkkk...",
      "...kbbk..kbbk...", "...kbck..kbck...", "...kbbk..kbbk...", "...kbbk..kbbk...",
      "...kbbk..kbbk...", "...kbbk..kbbk...", "...kbbk..kbbk...", "...kbbk..kbbk...",
      "...kkkk..kkkk...", "................", "................", "................"}},
    // The circling arrow with a red dot; tool bar: Reset while a machine change waits.
    {44,
     {"................", ".....kkkkk......", "...kkrrrrrkk.k..", "..krrkkkkkrrkrk.",
      ".krrk.....krrrk.", ".krk.....krrrrk.", "krk.......kkkkk.", "krk....kk.......",
      "krk...krrk......", "krk...krrk..kk..", ".krk...kk..krk..", ".krrk.....krrk..",
      "..krrkkkkkrrk...", "...kkrrrrrkk....", ".....kkkkk......", "................"}},
    // A card with a person; options: Profiles page; profile files.
    {45,
     {"................", "................", "kkkkkkkkkkkkkkkk", "kbbbbbbbbbbbbbbk",
      "kkkkkkkkkkkkkkkk", "kwwwwwwwwwwwwwwk", "kwwkkkwwwwwwwwwk", "kwkyyykwkkkkkwwk",
      "kwkyyykwwwwwwwwk", "kwwkyykwkkkkwwwk", "kwkrrrrkwwwwwwwk", "kkrrrrrrkkkkkkwk",
      "kkrrrrrrkwwwwwwk", "kkkkkkkkkkkkkkkk", "................", "................"}},
    // The computer in its keyboard case; options: Machine page.
    {46,
     {"................", "................", "................", "................",
      "...kkkkkkkkkkkk.", "..kllllllllllldk", ".kggggggggggggdk", "kgwkwkwkwkwkggdk",
      "kgggggggggggkkdk", "kggwkwkwkwkgkdkk", "kgggggggggggggdk", "kgwkwwwwwwkgkgdk",
      "kgggggggggggggdk", "kddddddddddddddk", "kkkkkkkkkkkkkkkk", "................"}},
    // A tape cassette; options: Macros page; macro files.
    {47,
     {"................", "................", "kkkkkkkkkkkkkkkk", "kddddddddddddddk",
      "kdwwwwwwwwwwwwdk", "kdwrrrrrrrrrrwdk", "kdwwkkkwwkkkwwdk", "kdwkgwgkkgwgkwdk",
      "kdwwkkkwwkkkwwdk", "kdwwwwwwwwwwwwdk", "kddddddddddddddk", "kdddkkkkkkkkdddk",
      "kddkggggggggkddk", "kkkkkkkkkkkkkkkk", "................", "................"}},
    // A ticked box; check boxes; ticked menu items and list entries.
    {48,
     {"................", "................", "..kkkkkkkkkkkk..", "..kwwwwwwwwwwk..",
      "..kwwwwwwwwkwk..", "..kwwwwwwwkkwk..", "..kwwwwwwkkwwk..", "..kwkwwwkkwwwk..",
      "..kwkkwkkwwwwk..", "..kwwkkkwwwwwk..", "..kwwwkwwwwwwk..", "..kwwwwwwwwwwk..",
      "..kwwwwwwwwwwk..", "..kkkkkkkkkkkk..", "................", "................"}},
    // A dot; the chosen entry of a menu.
    {49,
     {"................", "................", "................", "................",
      "................", "......kkkk......", ".....kkkkkk.....", ".....kkkkkk.....",
      ".....kkkkkk.....", ".....kkkkkk.....", "......kkkk......", "................",
      "................", "................", "................", "................"}},
    // A menu with its drop-down arrow; disk manager: Disk Manager options.
    {50,
     {"................", "................", "..kkkkkkkkkkkk..", "..kwwwwwwwwwwk..",
      "..kwkkkkkkkkwk..", "..kwwwwwwwwwwk..", "..kwkkkkkkkkwk..", "..kwwwwwwwwwwk..",
      "..kwkkkkkkkkwk..", "..kwwwwwwwwwwk..", "..kkkkkkkkkkkk..", "................",
      "....kkkkkkkk....", ".....kkkkkk.....", "......kkkk......", ".......kk......."}},
    // The parcel with a disk coming out; disk manager: archives (read/write), Extract Disk Here.
    {57,
     {"................", "................", "..kkkkkkkkkkkk..", ".kyyyyykkyyyyyk.",
      "kkkkkkkkkkkkkkkk", "kYYYYYkkkkkkkkkk", "kYYYYYkkBkggkBBk", "kYYYYYkkBkgkgkBk",
      "kYYYYYkkBkkkkkBk", "kYYYYYkkBwwwwwBk", "kYYYYYkkBwkkkwBk", "kYYYYYkkBwwwwwBk",
      "kYYYYYkkBwkkkwBk", "kYYYYYYkBwwwwwBk", "kkkkkkkkkkkkkkkk", "................"}},
    // An empty box; check boxes; unticked menu items and list entries.
    {61,
     {"................", "................", "..kkkkkkkkkkkk..", "..kwwwwwwwwwwk..",
      "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..",
      "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..",
      "..kwwwwwwwwwwk..", "..kkkkkkkkkkkk..", "................", "................"}},
    // A frame with its corners pushed out; tool bar: Fullscreen.
    {62,
     {"kkkkk......kkkkk", "kkkk........kkkk", "kkk..........kkk", "kk.k........k.kk",
      "k...kkkkkkkk...k", "....kbbbbbbk....", "....kbbbbbbk....", "....kbbbbbbk....",
      "....kbbbbbbk....", "....kbbbbbbk....", "....kbbbbbbk....", "k...kkkkkkkk...k",
      "kk.k........k.kk", "kkk..........kkk", "kkkk........kkkk", "kkkkk......kkkkk"}},
    // A camera; tool bar: Take Screenshot.
    {63,
     {"................", "................", ".....kkkkk......", "....kdddddk.....",
      ".kkkkkkkkkkkkkk.", ".kggggggggggwgk.", ".kgggkkkkkgggdk.", ".kggkbbbbbkggdk.",
      ".kggkbcbbbkggdk.", ".kggkbbbbbkggdk.", ".kggkbbbbbkggdk.", ".kgggkkkkkgggdk.",
      ".kggggggggggggk.", ".kkkkkkkkkkkkkk.", "................", "................"}},
    // A ring; the other entries of a menu.
    {64,
     {"................", "................", "................", "................",
      "................", "......kkkk......", ".....k....k.....", ".....k....k.....",
      ".....k....k.....", ".....k....k.....", "......kkkk......", "................",
      "................", "................", "................", "................"}},
    // A magic wand; options: VQX page.
    {65,
     {"................", "............k...", "...y.......kyk..", ".........kkkyykk",
      ".........kyyyyyk", "..........kyyyk.", "..y......kyykyyk", "........wkkk.kkk",
      ".......kkk......", "......kkk.....y.", ".....kkk........", "....kkk.....y...",
      "...kkk..........", "..kkk...........", ".kkk............", ".kk............."}},
};

// A link arrow on a white card.
inline constexpr std::string_view link_badge_rows[] = {
    "kkkkkkk", "kwwkkkk", "kwwwkkk", "kwwkwkk", "kwkwwwk", "kkwwwwk", "kkkkkkk",
};
inline constexpr Badge link_badge{7, 7, link_badge_rows};
// A red cross on a white card: the link leads nowhere.
inline constexpr std::string_view broken_badge_rows[] = {
    "kkkkkkk", "kwwwwwk", "kwrwrwk", "kwwrwwk", "kwrwrwk", "kwwwwwk", "kkkkkkk",
};
inline constexpr Badge broken_badge{7, 7, broken_badge_rows};
// A padlock: the file is read-only.
inline constexpr std::string_view lock_badge_rows[] = {
    "..kkk..", ".k...k.", ".k...k.", "kkkkkkk", "kyyyyyk", "kyykyyk", "kyyyyyk", "kkkkkkk",
};
inline constexpr Badge lock_badge{7, 8, lock_badge_rows};
// A green arrow up.
inline constexpr std::string_view up_badge_rows[] = {
    "...k...", "..knk..", ".knnnk.", "knnnnnk", "kkknkkk", "..knk..", "..knk..", "..kkk..",
};
inline constexpr Badge up_badge{7, 8, up_badge_rows};
// A yellow star.
inline constexpr std::string_view star_badge_rows[] = {
    "...k...", "..kyk..", "kkkyykk", "kyyyyyk", ".kyyyk.", "kyykyyk", "kkk.kkk",
};
inline constexpr Badge star_badge{7, 7, star_badge_rows};

inline constexpr BadgedIcon icons16_badged[] = {
    // A folder with a green arrow up; the parent entry of the folder views.
    {1, 0, &up_badge, 6, 5},
    // A house with a star; disk manager: Make this folder your home folder.
    {18, 9, &star_badge, 9, 8},
    // A folder with a link arrow; links to folders.
    {51, 0, &link_badge, 0, 9},
    // A folder with a red cross; broken links to folders.
    {52, 0, &broken_badge, 0, 9},
    // A floppy disk with a link arrow; links to disk images.
    {53, 26, &link_badge, 0, 9},
    // A floppy disk with a red cross; broken links to disk images.
    {54, 26, &broken_badge, 0, 9},
    // The parcel with a link arrow; no window at present.
    {55, 28, &link_badge, 0, 9},
    // The parcel with a red cross; no window at present.
    {56, 28, &broken_badge, 0, 9},
    // A floppy disk with a padlock; disk manager: read-only disk images.
    {58, 26, &lock_badge, 9, 8},
    // The person card with a link arrow; links to profile files.
    {59, 45, &link_badge, 0, 9},
    // The person card with a red cross; no window at present.
    {60, 45, &broken_badge, 0, 9},
};

}  // namespace rc
