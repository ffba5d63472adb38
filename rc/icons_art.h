// The 16-pixel icons, one letter per pixel (colours in bmp_build.h), each with its index in the
// strip, what it shows and where the program shows it. icons.md lists them all in one table.
#pragma once

#include <string_view>

namespace rc {

template <int Size>
struct IconArt {
  int index;
  std::string_view rows[Size];
};

inline constexpr IconArt<16> icons16_art[] = {
    {0,  // a yellow folder: folders in every folder view and file selector; New Folder; quick
      //  folders; folder choosers' corner
     {"................", "................", "..kkkkk.........", ".kyyyyyk........",
      "kyyyyyyykkkkkkk.", "kywwwwwwwwwwwwyk", "kywyyyyyyyyyyyYk", "kywyyyyyyyyyyyYk",
      "kywyyyyyyyyyyyYk", "kywyyyyyyyyyyyYk", "kywyyyyyyyyyyyYk", "kywyyyyyyyyyyyYk",
      "kyYYYYYYYYYYYYYk", "kkkkkkkkkkkkkkkk", "................", "................"}},
    {1,  // a folder with a green arrow up: the parent entry of the folder views
     {"................", "................", "..kkkkk.........", ".kyyyyyk........",
      "kyyyyyyykkkkkkk.", "kywwwwwwwkwwwwyk", "kywyyyyyknkyyyYk", "kywyyyyknnnkyyYk",
      "kywyyyknnnnnkyYk", "kywyyykkknkkkyYk", "kywyyyyyknkyyyYk", "kywyyyyyknkyyyYk",
      "kyYYYYYYkkkYYYYk", "kkkkkkkkkkkkkkkk", "................", "................"}},
    {2,  // a floppy drive with the letter A: no window at present
     {"..kkkkkkk.......", "..kwkkkwk.......", "..kkwwwkk.......", "..kkkkkkk.......",
      "..kkwwwkk.......", "kkkkwwwkkkkkkkkk", "klkwwwwwkllllllk", "kgkkkkkkkggggggk",
      "kggggggggggggggk", "kgkkkkkkkkkgnngk", "kgkkkkkkkkkggggk", "kggggggggggggggk",
      "kddddddddddddddk", "kkkkkkkkkkkkkkkk", "................", "................"}},
    {3,  // a floppy drive with the letter B: no window at present
     {"..kkkkkkk.......", "..kkkkkwk.......", "..kkwwwkk.......", "..kkkkkwk.......",
      "..kkwwwkk.......", "kkkkkkkwkkkkkkkk", "klkwwwwwkllllllk", "kgkkkkkkkggggggk",
      "kggggggggggggggk", "kgkkkkkkkkkgnngk", "kgkkkkkkkkkggggk", "kggggggggggggggk",
      "kddddddddddddddk", "kkkkkkkkkkkkkkkk", "................", "................"}},
    {4,  // a cartridge: no window at present
     {"................", "..kkkkkkkkkkkk..", "..kddddddddddk..", "..kdwwwwwwwwdk..",
      "..kdwbbbbbbwdk..", "..kdwbbbbbbwdk..", "..kdwwwwwwwwdk..", "..kddddddddddk..",
      "..kddddddddddk..", "..kkkkkkkkkkkk..", "...kyyyyyyyyk...", "...kykykykykk...",
      "...kyyyyyyyyk...", "...kkkkkkkkkk...", "................", "................"}},
    {5,  // a play button: no window at present
     {"................", ".....kkkkkk.....", "...kkbbbbbbkk...", "..kkbbbbbbbbkk..",
      "..kbbbbbbbbbbk..", ".kbbbbwwbbbbbbk.", ".kbbbbwwwbbbbbk.", ".kbbbbwwwwwbbbk.",
      ".kbbbbwwwwwbbbk.", ".kbbbbwwwbbbbbk.", ".kbbbbwwbbbbbbk.", "..kbbbbbbbbbbk..",
      "..kkbbbbbbbbkk..", "...kkbbbbbbkk...", ".....kkkkkk.....", "................"}},
    {6,  // fast forward: tool bar: Fast Forward
     {"................", "................", "................", "..k.....k.......",
      "..kk....kk......", "..knk...knk.....", "..knnk..knnk....", "..knnnk.knnnk...",
      "..knnnnkknnnnk..", "..knnnk.knnnk...", "..knnk..knnk....", "..knk...knk.....",
      "..kk....kk......", "..k.....k.......", "................", "................"}},
    {7,  // a green arrow to the right: disk manager: Forward, Go To Disk; window icon of warning
      //  boxes
     {"................", "................", "........k.......", "........kk......",
      "........knk.....", "..kkkkkkknnk....", "..knnnnnnnnnk...", "..knnnnnnnnnnk..",
      "..kNNNNNNNNNNk..", "..kNNNNNNNNNk...", "..kkkkkkkNNk....", "........kNk.....",
      "........kk......", "........k.......", "................", "................"}},
    {8,  // a hard drive: Hard Drives window; the wizard's hard-drive folder chooser; window icon of
      //  question boxes
     {"................", "................", "................", "................",
      "................", "...kkkkkkkkkkkk.", "..klllllllllldk.", ".klllllllllldkk.",
      "kkkkkkkkkkkkkdk.", "kggggggggggggkdk", "kgddddddggrrgkdk", "kggggggggggggkk.",
      "kkkkkkkkkkkkkk..", "................", "................", "................"}},
    {9,  // a house: disk manager: To home folder, the home folder in its menus; window icon of stop
      //  boxes
     {".......kk.......", "......krrk..kk..", ".....krrrrk.kk..", "....krrrrrrkkk..",
      "...krrrrrrrrkk..", "..krrrrrrrrrrk..", ".krrrrrrrrrrrrk.", "kkkkkkkkkkkkkkkk",
      "..kwwwwwwwwwwk..", "..kwkkkwwkkkwk..", "..kwkbkwwkYkwk..", "..kwkkkwwkYkwk..",
      "..kwwwwwwkYkwk..", "..kwwwwwwkykwk..", "..kwwwwwwkYkwk..", "..kkkkkkkkkkkk.."}},
    {10,  // information: tool bar: General Info; its window and page About; window icon of
      //  information boxes
     {".....kkkkkk.....", "...kkbbbbbbkk...", "..kbbbbwwbbbbk..", ".kbbbbbwwbbbbbk.",
      ".kbbbbbbbbbbbbk.", "kbbbbbbbbbbbbbbk", "kbbbbwwwwbbbbbbk", "kbbbbbbwwbbbbbbk",
      "kbbbbbbwwbbbbbbk", "kbbbbbbwwbbbbbbk", "kbbbbbbwwbbbbbbk", ".kbbbbbwwbbbbbk.",
      ".kbbbbwwwwbbbbk.", "..kbbbbbbbbbbk..", "...kkbbbbbbkk...", ".....kkkkkk....."}},
    {11,  // a joystick: tool bar and Joysticks window; the device chooser's corner
     {"................", "......kkk.......", ".....krrrk......", ".....krrrk......",
      ".....krrrk......", "......kkk.......", ".......k........", ".......k........",
      ".......k........", ".......k........", "..kkkkkkkkkkk...", ".kdddddddddrdk..",
      ".kddddddddrrrk..", ".kdddddddddrdk..", "..kkkkkkkkkkk...", "................"}},
    {12,  // a plug: options: Ports page; the port device choosers' corner
     {"................", "....k.....k.....", "....k.....k.....", "....k.....k.....",
      "..kkkkkkkkkkk...", "..kgggggggglk...", "..kggggggggdk...", "..kggggggggdk...",
      "...kggggggdk....", "....kgggddk.....", ".....kkkkk......", ".......k........",
      ".......k........", "........k.......", ".........kk.....", "...........kkk.."}},
    {13,  // a screen with a status line: options: On Screen Display page
     {"................", ".kkkkkkkkkkkkkk.", ".kddddddddddddk.", ".kdccccccccccdk.",
      ".kdcccccCCcccdk.", ".kdccccCNNCccdk.", ".kdcccCNNNNCcdk.", ".kdccCNNNNNNCdk.",
      ".kdyyykrrrkwwdk.", ".kdyyykrrrkwwdk.", ".kddddddddddddk.", ".kkkkkkkkkkkkkk.",
      "......kddk......", "....kkkkkkkk....", "....kddddddk....", "....kkkkkkkk...."}},
    {14,  // a computer: main window icon; the wizard's window icon
     {"................", "..kkkkkkkkkkkk..", "..kddddddddddk..", "..kdBBBBBBBBdk..",
      "..kdBcccBBBBdk..", "..kdBcBBcBBBdk..", "..kdBcccBBBBdk..", "..kdBcBBBBBBdk..",
      "..kdBcBBBBBBdk..", "..kddddddddddk..", "..kkkkkkkkkkkk..", "................",
      "kkkkkkkkkkkkkkkk", "klglglglglglglgk", "kgggggggggggggdk", "kkkkkkkkkkkkkkkk"}},
    {15,  // a disk going into a drive: disk manager menus: Insert Into Drive, the insert history
     {"....kkkkkkkk....", "....kBBkggkk....", "....kBBkgkgk....", "....kBBkkkkk....",
      "....kBwwwwBk....", "....kBwkkwBk....", "....kBwwwwBk....", ".....kkkkkk.....",
      "......knnk......", "....kknnnnkk....", ".....knnnnk.....", "......knnk......",
      "kkkkkkkkkkkkkkkk", "kgkkkkkkkkkkkgnk", "kggggggggggggggk", "kkkkkkkkkkkkkkkk"}},
    {16,  // a circling arrow: tool bar: Reset
     {"................", ".....kkkkk......", "...kkrrrrrkk.k..", "..krrkkkkkrrkrk.",
      ".krrk.....krrrk.", ".krk.....krrrrk.", "krk.......kkkkk.", "krk.............",
      "krk.............", "krk.........kk..", ".krk.......krk..", ".krrk.....krrk..",
      "..krrkkkkkrrk...", "...kkrrrrrkk....", ".....kkkkk......", "................"}},
    {17,  // a green run triangle: tool bar: Run; macro files in the shortcuts window
     {"................", "................", "....k...........", "....kk..........",
      "....knk.........", "....knnk........", "....knnnk.......", "....knnnnk......",
      "....knnnnnk.....", "....knnnnk......", "....knnnk.......", "....knnk........",
      "....knk.........", "....kk..........", "....k...........", "................"}},
    {18,  // a house with a star: disk manager: Make this folder your home folder
     {".......kk.......", "......krrk..kk..", ".....krrrrk.kk..", "....krrrrrrkkk..",
      "...krrrrrrrrkk..", "..krrrrrrrrrrk..", ".krrrrrrrrrrrrk.", "kkkkkkkkkkkkkkkk",
      "..kwwwwwwwwwkk..", "..kwkkkwwkkkyk..", "..kwkbkwwkkkyykk", "..kwkkkwwkyyyyyk",
      "..kwwwwwwkkyyyk.", "..kwwwwwwkyykyyk", "..kwwwwwwkkkwkkk", "..kkkkkkkkkkkk.."}},
    {19,  // a key cap: tool bar and Shortcuts window
     {"................", "................", ".kkkkkkkkkkkkkk.", ".klllllllllllldk",
      ".klwwwwwwwwwwgdk", ".klwwwkkwwwwwgdk", ".klwwkwwkwwwwgdk", ".klwwkkkkwwwwgdk",
      ".klwwkwwkwwwwgdk", ".klwwkwwkwwwwgdk", ".klwwwwwwwwwwgdk", ".klggggggggggddk",
      ".kddddddddddddk.", "..kkkkkkkkkkkkk.", "................", "................"}},
    {20,  // a memory chip: tool bar: Memory Snapshot; snapshot files and their chooser
     {"................", "..k.k.k.k.k.k...", "..k.k.k.k.k.k...", ".kkkkkkkkkkkkkk.",
      ".kdddddddddddk..", ".kdwddddddddddk.", ".kddddddddddddk.", ".kdddyyyyyyddk..",
      ".kddddddddddddk.", ".kddddddddddddk.", ".kkkkkkkkkkkkkk.", "..k.k.k.k.k.k...",
      "..k.k.k.k.k.k...", "................", "................", "................"}},
    {21,  // eject: disk manager: Eject buttons, Remove Disk From Drive
     {"................", "................", ".......kk.......", "......kwwk......",
      ".....kwggdk.....", "....kwgggddk....", "...kwgggggddk...", "..kwgggggggddk..",
      ".kwgggggggggddk.", ".kkkkkkkkkkkkkk.", "................", ".kkkkkkkkkkkkkk.",
      ".kwgggggggggddk.", ".kddddddddddddk.", ".kkkkkkkkkkkkkk.", "................"}},
    {22,  // a spanner: tool bar and Options window; options: General page
     {"................", "..........kkk...", ".........kgggk..", "........kgkkgk..",
      "........kgk..k..", ".......kggk.....", "......kggk......", ".....kggk.......",
      "....kggk........", "...kggk.........", "..kggk..........", ".kggk...........",
      "kggk............", "kgk.............", ".k..............", "................"}},
    {23,  // a green arrow to the left: disk manager: Back
     {"................", "................", ".......k........", "......kk........",
      ".....knk........", "....knnkkkkkkk..", "...knnnnnnnnnk..", "..knnnnnnnnnnk..",
      "..kNNNNNNNNNNk..", "...kNNNNNNNNNk..", "....kNNkkkkkkk..", ".....kNk........",
      "......kk........", ".......k........", "................", "................"}},
    {24,  // a ROM chip with its window: options: TOS page; TOS and cartridge files and their
      //  choosers
     {"................", "..k.k.k.k.k.k...", "..k.k.k.k.k.k...", ".kkkkkkkkkkkkk..",
      ".kdddddddddddk..", ".kdwddkkkddddk..", ".kdddkbcbkdddk..", ".kddkbcbbbkddk..",
      ".kddkbbbbbkddk..", ".kdddkbbbkdddk..", ".kddddkkkddddk..", ".kdddddddddddk..",
      ".kkkkkkkkkkkkk..", "..k.k.k.k.k.k...", "..k.k.k.k.k.k...", "................"}},
    {25,  // a loudspeaker: options: Sound page; WAV files and their chooser
     {"................", "......kk.....k..", ".....kdk..k...k.", "....kddk...k..k.",
      "kkkkddgk.k..k..k", "kwwkdggk..k.k..k", "kwgkgggk..k.k..k", "kwgkgggk..k.k..k",
      "kwgkgggk..k.k..k", "kwgkdggk..k.k..k", "kkkkddgk.k..k..k", "....kddk...k..k.",
      ".....kdk..k...k.", "......kk.....k..", "................", "................"}},
    {26,  // a floppy disk: tool bar and Disk Manager window; disk images; New Disk Image
     {"................", ".kkkkkkkkkkkkk..", ".kBBkggggggkBBk.", ".kBBkggkkggkBBk.",
      ".kBBkggkkggkBBk.", ".kBBkggggggkBBk.", ".kBBBkkkkkkBBBk.", ".kBBBBBBBBBBBBk.",
      ".kBBwwwwwwwwBBk.", ".kBBwkkkkkkwBBk.", ".kBBwwwwwwwwBBk.", ".kBBwkkkkkkwBBk.",
      ".kBBwwwwwwwwBBk.", ".kBBwwwwwwwwBBk.", ".kkkkkkkkkkkkkk.", "................"}},
    {27,  // two floppy disks: no window at present
     {".....kkkkkkkkkk.", ".....kBBkggkBBk.", ".....kBBkgkkBBkk", ".....kBBkkkkBBBk",
      ".....kBBBBBBBBBk", "kkkkkkkkkkwwwwBk", "kBBkggkBBkkkkwBk", "kBBkgkkBBkkwwwBk",
      "kBBkkkkBBBkkkwBk", "kBBBBBBBBBkwwwBk", "kBwwwwwwwBkkkkkk", "kBwkkkkkwBk.....",
      "kBwwwwwwwBk.....", "kBwkkkkkwBk.....", "kBwwwwwwwBk.....", "kkkkkkkkkkk....."}},
    {28,  // a parcel with a zip: disk manager: archives (read-only)
     {"................", "................", "..kkkkkkkkkkkk..", ".kyyyyykkyyyyyk.",
      "kkkkkkkkkkkkkkkk", "kYYYYYkwwkYYYYYk", "kYYYYYkkkkYYYYYk", "kYYYYYkwwkYYYYYk",
      "kYYYYYkkkkYYYYYk", "kYYYYYkwwkYYYYYk", "kYYYYYkkkkYYYYYk", "kYYYYYkwwkYYYYYk",
      "kYYYYYkkkkYYYYYk", "kYYYYYYYYYYYYYYk", "kkkkkkkkkkkkkkkk", "................"}},
    {29,  // a sticking plaster: tool bar and Patches window
     {"................", "..........kkk...", ".........kgggk..", "........kggggk..",
      ".......kggwgk...", "......kgwwwgk...", ".....kgwdwdk....", "....kgwwwwk.....",
      "...kgwdwdk......", "...kgwwwgk......", "..kggwggk.......", "..kgggk.........",
      "..kgggk.........", "...kkk..........", "................", "................"}},
    {30,  // a MIDI socket: no window at present
     {"................", ".....kkkkkk.....", "...kkddddddkk...", "..kkdggggggdkk..",
      "..kdgggkkgggdk..", ".kdggkggggkggdk.", ".kdggggggggggdk.", ".kdggggggggggdk.",
      ".kdgkggggggkgdk.", ".kdggggggggggdk.", ".kdggggggggggdk.", "..kdggggggggdk..",
      "..kkdggkkggdkk..", "...kkddkkddkk...", ".....kkkkkk.....", "................"}},
    {31,  // a half-lit sun: options: Brightness/Contrast page
     {"................", ".....kkkkkk.....", "...kkyyyYYYkk...", "..kkyyyyYYYYkk..",
      "..kyyykkkkYYYk..", ".kyyykkwdkkYYYk.", ".kyykkwwddkkYYk.", ".kyykwwwdddkYYk.",
      ".kyykwwwdddkYYk.", ".kyykkwwddkkYYk.", ".kyyykkwdkkYYYk.", "..kyyykkkkYYYk..",
      "..kkyyyyYYYYkk..", "...kkyyyYYYkk...", ".....kkkkkk.....", "................"}},
    {32,  // a monitor showing a picture: options: Display page
     {"................", ".kkkkkkkkkkkkkk.", ".kllllllllllldk.", ".klkkkkkkkkkkdk.",
      ".klkccccccyckdk.", ".klkcccccccckdk.", ".klkccnncccckdk.", ".klkcnnnnCcckdk.",
      ".klknnnnnnnnkdk.", ".klkkkkkkkkkkdk.", ".kllllllllllldk.", ".kkkkkkkkkkkkkk.",
      "......kddk......", "....kkkkkkkk....", "....kddddddk....", "....kkkkkkkk...."}},
    {33,  // a globe: General Info: Links
     {"................", ".....kkkkkk.....", "...kkbbbcbbkk...", "..kkbnnncbbbkk..",
      "..kbnnnncbbnbk..", ".kbbbnnncbbbbbk.", ".kbbbbnbcbbbbbk.", ".kcccccccccccck.",
      ".kbbbbbbcnnnnbk.", ".kbbbbbbcnnnnbk.", ".kbbbbbbcbnnbbk.", "..kbbbbbcbnbbk..",
      "..kkbbbbcbbbkk..", "...kkbbbcbbkk...", ".....kkkkkk.....", "................"}},
    {34,  // a page of text: General Info: the read-me pages
     {"..kkkkkkkkk.....", "..kwwwwwwwkk....", "..kwwwwwwwkwk...", "..kwBBBBBwkkkk..",
      "..kwwwwwwwwwwk..", "..kwddddddddwk..", "..kwwwwwwwwwwk..", "..kwddddddddwk..",
      "..kwwwwwwwwwwk..", "..kwddddddddwk..", "..kwwwwwwwwwwk..", "..kwddddddddwk..",
      "..kwwwwwwwwwwk..", "..kwdddddwwwwk..", "..kwwwwwwwwwwk..", "..kkkkkkkkkkkk.."}},
    {35,  // a page with a question mark: General Info: FAQ
     {"..kkkkkkkkk.....", "..kwwwwwwwkk....", "..kwwwwwwwkwk...", "..kwwwwwwwkkkk..",
      "..kwwwbbbbwwwk..", "..kwwbbwwbbwwk..", "..kwwwwwwbbwwk..", "..kwwwwwbbwwwk..",
      "..kwwwwbbwwwwk..", "..kwwwwbbwwwwk..", "..kwwwwwwwwwwk..", "..kwwwwbbwwwwk..",
      "..kwwwwbbwwwwk..", "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..", "..kkkkkkkkkkkk.."}},
    {36,  // a printer: no window at present
     {"................", "....kkkkkkkk....", "....kwwwwwwk....", "....kwkkkkwk....",
      "....kwwwwwwk....", ".kkkkkkkkkkkkkk.", "kllllllllllllldk", "klggggggggggnndk",
      "klgggggggggggddk", "kldddddddddddddk", "kkkkkkkkkkkkkkkk", "..kwwwwwwwwwwk..",
      "..kwkkkkkkkwwk..", "..kwwwwwwwwwwk..", "..kkkkkkkkkkkk..", "................"}},
    {37,  // a clipboard: tool bar: Paste
     {"......kkkk......", ".kkkkkgggkkkkkk.", ".kYYYkkkkkkYYYk.", ".kYYwwwwwwwwYYk.",
      ".kYYwkkkkkkwYYk.", ".kYYwwwwwwwwYYk.", ".kYYwkkkkkwwYYk.", ".kYYwwwwwwwwYYk.",
      ".kYYwkkkkkkwYYk.", ".kYYwwwwwwwwYYk.", ".kYYwkkkwwwwYYk.", ".kYYwwwwwwwwYYk.",
      ".kYYYYYYYYYYYYk.", ".kkkkkkkkkkkkkk.", "................", "................"}},
    {38,  // a signpost: options: Startup and Paths pages
     {".......kk.......", "..kkkkkkkkkkk...", "..kwwwwwwwwwwk..", "..kwkkkkkkkwwwk.",
      "..kwwwwwwwwwwk..", "..kkkkkkkkkkk...", ".......kYk......", "...kkkkkkkkkkk..",
      "..kwwwwwwwwwwk..", ".kwwwkkkkkkkwk..", "..kwwwwwwwwwwk..", "...kkkkkkkkkkk..",
      ".......kYk......", ".......kYk......", ".....kkkkkkk....", "....knnnnnnnk..."}},
    {39,  // a mouse: no window at present
     {".......k........", "......k.........", ".......k........", "........k.......",
      "...kkkkkkkkk....", "..kwwwwkwwwwk...", "..kwwwwkwwwwk...", "..kwwwwkwwwwk...",
      "..kkkkkkkkkkk...", "..kgggggggggk...", "..kgggggggggk...", "..kgggggggggk...",
      "..kgggggggggk...", "...kgggggggk....", "....kkkkkkk.....", "................"}},
    {40,  // a keyboard: no window at present
     {"................", "................", "................", "................",
      "kkkkkkkkkkkkkkkk", "kgggggggggggggdk", "kgwkwkwkwkwkwgdk", "kgggggggggggggdk",
      "kggwkwkwkwkwggdk", "kgggggggggggggdk", "kgwkwwwwwwkwkgdk", "kgggggggggggggdk",
      "kddddddddddddddk", "kkkkkkkkkkkkkkkk", "................", "................"}},
    {41,  // a record button: no window at present
     {"................", ".....kkkkkk.....", "....kkrrrrkk....", "...krrrrrrrrk...",
      "..krrrrrrrrrrk..", ".kkrrwwwrrrrrkk.", ".krrrwwwrrrrrrk.", ".krrrwwrrrrrrrk.",
      ".krrrrrrrrrrrrk.", ".krrrrrrrrrrrrk.", ".kkrrrrrrrrrrkk.", "..krrrrrrrrrrk..",
      "...krrrrrrrrk...", "....kkrrrrkk....", ".....kkkkkk.....", "................"}},
    {42,  // a stop button: no window at present
     {"................", "................", "................", "...kkkkkkkkkk...",
      "...kbbbbbbbbk...", "...kbccbbbbbk...", "...kbcbbbbbbk...", "...kbbbbbbbbk...",
      "...kbbbbbbbbk...", "...kbbbbbbbbk...", "...kbbbbbbbbk...", "...kbbbbbbbbk...",
      "...kkkkkkkkkk...", "................", "................", "................"}},
    {43,  // a pause button: no window at present
     {"................", "................", "................", "...kkkk..kkkk...",
      "...kbbk..kbbk...", "...kbck..kbck...", "...kbbk..kbbk...", "...kbbk..kbbk...",
      "...kbbk..kbbk...", "...kbbk..kbbk...", "...kbbk..kbbk...", "...kbbk..kbbk...",
      "...kkkk..kkkk...", "................", "................", "................"}},
    {44,  // the circling arrow with a red dot: tool bar: Reset while a machine change waits
     {"................", ".....kkkkk......", "...kkrrrrrkk.k..", "..krrkkkkkrrkrk.",
      ".krrk.....krrrk.", ".krk.....krrrrk.", "krk.......kkkkk.", "krk....kk.......",
      "krk...krrk......", "krk...krrk..kk..", ".krk...kk..krk..", ".krrk.....krrk..",
      "..krrkkkkkrrk...", "...kkrrrrrkk....", ".....kkkkk......", "................"}},
    {45,  // a card with a person: options: Profiles page; profile files
     {"................", "................", "kkkkkkkkkkkkkkkk", "kbbbbbbbbbbbbbbk",
      "kkkkkkkkkkkkkkkk", "kwwwwwwwwwwwwwwk", "kwwkkkwwwwwwwwwk", "kwkyyykwkkkkkwwk",
      "kwkyyykwwwwwwwwk", "kwwkyykwkkkkwwwk", "kwkrrrrkwwwwwwwk", "kkrrrrrrkkkkkkwk",
      "kkrrrrrrkwwwwwwk", "kkkkkkkkkkkkkkkk", "................", "................"}},
    {46,  // the computer in its keyboard case: options: Machine page
     {"................", "................", "................", "................",
      "...kkkkkkkkkkkk.", "..kllllllllllldk", ".kggggggggggggdk", "kgwkwkwkwkwkggdk",
      "kgggggggggggkkdk", "kggwkwkwkwkgkdkk", "kgggggggggggggdk", "kgwkwwwwwwkgkgdk",
      "kgggggggggggggdk", "kddddddddddddddk", "kkkkkkkkkkkkkkkk", "................"}},
    {47,  // a tape cassette: options: Macros page; macro files
     {"................", "................", "kkkkkkkkkkkkkkkk", "kddddddddddddddk",
      "kdwwwwwwwwwwwwdk", "kdwrrrrrrrrrrwdk", "kdwwkkkwwkkkwwdk", "kdwkgwgkkgwgkwdk",
      "kdwwkkkwwkkkwwdk", "kdwwwwwwwwwwwwdk", "kddddddddddddddk", "kdddkkkkkkkkdddk",
      "kddkggggggggkddk", "kkkkkkkkkkkkkkkk", "................", "................"}},
    {48,  // a ticked box: check boxes; ticked menu items and list entries
     {"................", "................", "..kkkkkkkkkkkk..", "..kwwwwwwwwwwk..",
      "..kwwwwwwwwkwk..", "..kwwwwwwwkkwk..", "..kwwwwwwkkwwk..", "..kwkwwwkkwwwk..",
      "..kwkkwkkwwwwk..", "..kwwkkkwwwwwk..", "..kwwwkwwwwwwk..", "..kwwwwwwwwwwk..",
      "..kwwwwwwwwwwk..", "..kkkkkkkkkkkk..", "................", "................"}},
    {49,  // a dot: the chosen entry of a menu
     {"................", "................", "................", "................",
      "................", "......kkkk......", ".....kkkkkk.....", ".....kkkkkk.....",
      ".....kkkkkk.....", ".....kkkkkk.....", "......kkkk......", "................",
      "................", "................", "................", "................"}},
    {50,  // a menu with its drop-down arrow: disk manager: Disk Manager options
     {"................", "................", "..kkkkkkkkkkkk..", "..kwwwwwwwwwwk..",
      "..kwkkkkkkkkwk..", "..kwwwwwwwwwwk..", "..kwkkkkkkkkwk..", "..kwwwwwwwwwwk..",
      "..kwkkkkkkkkwk..", "..kwwwwwwwwwwk..", "..kkkkkkkkkkkk..", "................",
      "....kkkkkkkk....", ".....kkkkkk.....", "......kkkk......", ".......kk......."}},
    {51,  // a folder with a link arrow: links to folders
     {"................", "................", "..kkkkk.........", ".kyyyyyk........",
      "kyyyyyyykkkkkkk.", "kywwwwwwwwwwwwyk", "kywyyyyyyyyyyyYk", "kywyyyyyyyyyyyYk",
      "kywyyyyyyyyyyyYk", "kkkkkkkyyyyyyyYk", "kwwkkkkyyyyyyyYk", "kwwwkkkyyyyyyyYk",
      "kwwkwkkYYYYYYYYk", "kwkwwwkkkkkkkkkk", "kkwwwwk.........", "kkkkkkk........."}},
    {52,  // a folder with a red cross: broken links to folders
     {"................", "................", "..kkkkk.........", ".kyyyyyk........",
      "kyyyyyyykkkkkkk.", "kywwwwwwwwwwwwyk", "kywyyyyyyyyyyyYk", "kywyyyyyyyyyyyYk",
      "kywyyyyyyyyyyyYk", "kkkkkkkyyyyyyyYk", "kwwwwwkyyyyyyyYk", "kwrwrwkyyyyyyyYk",
      "kwwrwwkYYYYYYYYk", "kwrwrwkkkkkkkkkk", "kwwwwwk.........", "kkkkkkk........."}},
    {53,  // a floppy disk with a link arrow: links to disk images
     {"................", ".kkkkkkkkkkkkk..", ".kBBkggggggkBBk.", ".kBBkggkkggkBBk.",
      ".kBBkggkkggkBBk.", ".kBBkggggggkBBk.", ".kBBBkkkkkkBBBk.", ".kBBBBBBBBBBBBk.",
      ".kBBwwwwwwwwBBk.", "kkkkkkkkkkkwBBk.", "kwwkkkkwwwwwBBk.", "kwwwkkkkkkkwBBk.",
      "kwwkwkkwwwwwBBk.", "kwkwwwkwwwwwBBk.", "kkwwwwkkkkkkkkk.", "kkkkkkk........."}},
    {54,  // a floppy disk with a red cross: broken links to disk images
     {"................", ".kkkkkkkkkkkkk..", ".kBBkggggggkBBk.", ".kBBkggkkggkBBk.",
      ".kBBkggkkggkBBk.", ".kBBkggggggkBBk.", ".kBBBkkkkkkBBBk.", ".kBBBBBBBBBBBBk.",
      ".kBBwwwwwwwwBBk.", "kkkkkkkkkkkwBBk.", "kwwwwwkwwwwwBBk.", "kwrwrwkkkkkwBBk.",
      "kwwrwwkwwwwwBBk.", "kwrwrwkwwwwwBBk.", "kwwwwwkkkkkkkkk.", "kkkkkkk........."}},
    {55,  // the parcel with a link arrow: no window at present
     {"................", "................", "..kkkkkkkkkkkk..", ".kyyyyykkyyyyyk.",
      "kkkkkkkkkkkkkkkk", "kYYYYYkwwkYYYYYk", "kYYYYYkkkkYYYYYk", "kYYYYYkwwkYYYYYk",
      "kYYYYYkkkkYYYYYk", "kkkkkkkwwkYYYYYk", "kwwkkkkkkkYYYYYk", "kwwwkkkwwkYYYYYk",
      "kwwkwkkkkkYYYYYk", "kwkwwwkYYYYYYYYk", "kkwwwwkkkkkkkkkk", "kkkkkkk........."}},
    {56,  // the parcel with a red cross: no window at present
     {"................", "................", "..kkkkkkkkkkkk..", ".kyyyyykkyyyyyk.",
      "kkkkkkkkkkkkkkkk", "kYYYYYkwwkYYYYYk", "kYYYYYkkkkYYYYYk", "kYYYYYkwwkYYYYYk",
      "kYYYYYkkkkYYYYYk", "kkkkkkkwwkYYYYYk", "kwwwwwkkkkYYYYYk", "kwrwrwkwwkYYYYYk",
      "kwwrwwkkkkYYYYYk", "kwrwrwkYYYYYYYYk", "kwwwwwkkkkkkkkkk", "kkkkkkk........."}},
    {57,  // the parcel with a disk coming out: disk manager: archives (read/write), Extract Disk
      //  Here
     {"................", "................", "..kkkkkkkkkkkk..", ".kyyyyykkyyyyyk.",
      "kkkkkkkkkkkkkkkk", "kYYYYYkkkkkkkkkk", "kYYYYYkkBkggkBBk", "kYYYYYkkBkgkgkBk",
      "kYYYYYkkBkkkkkBk", "kYYYYYkkBwwwwwBk", "kYYYYYkkBwkkkwBk", "kYYYYYkkBwwwwwBk",
      "kYYYYYkkBwkkkwBk", "kYYYYYYkBwwwwwBk", "kkkkkkkkkkkkkkkk", "................"}},
    {58,  // a floppy disk with a padlock: disk manager: read-only disk images
     {"................", ".kkkkkkkkkkkkk..", ".kBBkggggggkBBk.", ".kBBkggkkggkBBk.",
      ".kBBkggkkggkBBk.", ".kBBkggggggkBBk.", ".kBBBkkkkkkBBBk.", ".kBBBBBBBBBBBBk.",
      ".kBBwwwwwwwkkkk.", ".kBBwkkkkkkwBBk.", ".kBBwwwwwwkwBBk.", ".kBBwkkkkkkkkkkk",
      ".kBBwwwwwkyyyyyk", ".kBBwwwwwkyykyyk", ".kkkkkkkkkyyyyyk", ".........kkkkkkk"}},
    {59,  // the person card with a link arrow: links to profile files
     {"................", "................", "kkkkkkkkkkkkkkkk", "kbbbbbbbbbbbbbbk",
      "kkkkkkkkkkkkkkkk", "kwwwwwwwwwwwwwwk", "kwwkkkwwwwwwwwwk", "kwkyyykwkkkkkwwk",
      "kwkyyykwwwwwwwwk", "kkkkkkkwkkkkwwwk", "kwwkkkkkwwwwwwwk", "kwwwkkkrkkkkkkwk",
      "kwwkwkkrkwwwwwwk", "kwkwwwkkkkkkkkkk", "kkwwwwk.........", "kkkkkkk........."}},
    {60,  // the person card with a red cross: no window at present
     {"................", "................", "kkkkkkkkkkkkkkkk", "kbbbbbbbbbbbbbbk",
      "kkkkkkkkkkkkkkkk", "kwwwwwwwwwwwwwwk", "kwwkkkwwwwwwwwwk", "kwkyyykwkkkkkwwk",
      "kwkyyykwwwwwwwwk", "kkkkkkkwkkkkwwwk", "kwwwwwkkwwwwwwwk", "kwrwrwkrkkkkkkwk",
      "kwwrwwkrkwwwwwwk", "kwrwrwkkkkkkkkkk", "kwwwwwk.........", "kkkkkkk........."}},
    {61,  // an empty box: check boxes; unticked menu items and list entries
     {"................", "................", "..kkkkkkkkkkkk..", "..kwwwwwwwwwwk..",
      "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..",
      "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..", "..kwwwwwwwwwwk..",
      "..kwwwwwwwwwwk..", "..kkkkkkkkkkkk..", "................", "................"}},
    {62,  // a frame with its corners pushed out: tool bar: Fullscreen
     {"kkkkk......kkkkk", "kkkk........kkkk", "kkk..........kkk", "kk.k........k.kk",
      "k...kkkkkkkk...k", "....kbbbbbbk....", "....kbbbbbbk....", "....kbbbbbbk....",
      "....kbbbbbbk....", "....kbbbbbbk....", "....kbbbbbbk....", "k...kkkkkkkk...k",
      "kk.k........k.kk", "kkk..........kkk", "kkkk........kkkk", "kkkkk......kkkkk"}},
    {63,  // a camera: tool bar: Take Screenshot
     {"................", "................", ".....kkkkk......", "....kdddddk.....",
      ".kkkkkkkkkkkkkk.", ".kggggggggggwgk.", ".kgggkkkkkgggdk.", ".kggkbbbbbkggdk.",
      ".kggkbcbbbkggdk.", ".kggkbbbbbkggdk.", ".kggkbbbbbkggdk.", ".kgggkkkkkgggdk.",
      ".kggggggggggggk.", ".kkkkkkkkkkkkkk.", "................", "................"}},
    {64,  // a ring: the other entries of a menu
     {"................", "................", "................", "................",
      "................", "......kkkk......", ".....k....k.....", ".....k....k.....",
      ".....k....k.....", ".....k....k.....", "......kkkk......", "................",
      "................", "................", "................", "................"}},
    {65,  // a magic wand: options: VQX page
     {"................", "............k...", "...y.......kyk..", ".........kkkyykk",
      ".........kyyyyyk", "..........kyyyk.", "..y......kyykyyk", "........wkkk.kkk",
      ".......kkk......", "......kkk.....y.", ".....kkk........", "....kkk.....y...",
      "...kkk..........", "..kkk...........", ".kkk............", ".kk............."}},
};

}  // namespace rc
