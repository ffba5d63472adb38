// The options window's object without its window: the pending machine changes, the TOS list
// and the settings keys.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/core.h"
#include "core/options.h"
#include "dialogs/dialogs.h"
#include "harness/test_paths.h"
#include "input/input.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "sound/sound.h"
#include "storage/storage.h"
#include "support/config_store.h"
#include "toolkit/toolkit.h"
#include "video/draw.h"
#include "video/osd.h"
#include "video/video.h"

namespace fs = std::filesystem;

namespace {

// Pins the table from a TOS header's country number to a flag index, where -1 means that there is
// no flag. The indexes don't follow the country order: country 7 gets flag 0, country 0 gets flag
// 1. A gap between two listed numbers (1, 2, 15), the byte's top value 255 and a negative number
// must all give -1 and not a neighbour's flag.
TEST(OptionBox, TosCountryBytePicksItsFlag) {
  const struct {
    int country, flag;
  } cases[] = {{0, 1},  {3, 4},  {5, 2},  {7, 0},  {9, 3},  {11, 5}, {13, 6},
               {17, 7}, {27, 8}, {39, 9}, {1, -1}, {2, -1}, {15, -1}, {255, -1}, {-1, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(TOptionBox::TOSLangToFlagIdx(c.country), c.flag) << "country " << c.country;
  }
}

// The stream is a temporary, so it is flushed and closed when the statement ends, and the caller
// can scan or load the file straight away. An existing file is replaced as a whole, which lets a
// test reuse one path for many contents.
void write_file(const std::string& path, const std::string& bytes)
{
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A TOS header of 32 bytes (or LEN): the branch that marks a 192 KB image, the version, the
// country byte and the packed date.
std::string tos_header(int version, int country, int day, int month, int year, size_t len = 32)
{
  // The buffer has at least 32 bytes even when a shorter image is asked for, because the lines
  // below write up to offset 0x1F. The cut to LEN comes last, so a 20-byte header keeps its branch
  // and version but loses the country and the date.
  std::string h(len < 32 ? 32 : len, '\0');
  h[0] = 0x60;
  h[1] = 0x08;
  // The version is stored high byte first: 0x104 becomes the bytes 01 04, which the list shows as
  // "1.04".
  h[2] = char(version >> 8);
  h[3] = char(version);
  h[0x1D] = char(country);
  // The day takes the low five bits, the month starts at bit 5 and the years since 1980 start at
  // bit 9. For 5/3/1990 that is 10 << 9 | 3 << 5 | 5 = 0x1465, stored as 14 65. Year 0 stands for
  // no date and gives 0 whatever the day and month are, since 0 - 1980 would be negative.
  const int date = year ? (year - 1980) << 9 | month << 5 | day : 0;
  h[0x1E] = char(date >> 8);
  h[0x1F] = char(date);
  h.resize(len);
  return h;
}

// Gives each test its own temporary folder, which is both the program folder and the write folder,
// a new options object and a machine with 512 KB. The program's settings are globals that outlive
// a test, so a test that depends on one sets it first.
class OptionBoxTest : public ::testing::Test {
protected:
  std::string dir;
  TOptionBox box;

  void SetUp() override
  {
    dir = testpaths::make_temp_dir();
    RunDir = WriteDir = dir.c_str();
    // No running image and version 0 are the neutral start. Without them an image or version set
    // by an earlier test would take part in the pending and selection checks.
    ROMFile = "";
    tos_version = 0;
    // A fatal failure here makes googletest skip the test body, so no test runs on a machine
    // without memory. TearDown still runs after it.
    ASSERT_NE(make_Mem(1, 3), 0u);  // 512 KB
  }
  void TearDown() override
  {
    free_Mem();
    // The error_code overload reports a failed removal through ec instead of throwing, so a
    // leftover folder doesn't turn into a test failure.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

// A choice is pending when it is valid and differs from what is running. Choosing the running
// value, or a value that isn't valid, must leave NeedReset false.
TEST_F(OptionBoxTest, ChoicesEqualToTheRunningMachineLeaveNothingPending) {
  // With the extended monitor off and bit 7 set, the running monitor is selection 0. That is why
  // ChooseMonitor(0) leaves nothing pending below while 1 and 5 do.
  extended_monitor = 0;
  mfp_gpip_no_interrupt |= 0x80;
  // The image doesn't have to exist, as the cases compare paths and no file is written here.
  // "tos.img" has to be completed with the program folder before it equals this full path.
  ROMFile = (dir + "/tos.img").c_str();
  const struct {
    std::function<void()> choose;
    bool pending;
  } cases[] = {
      {[&] { box.ChooseMemory(1, 1); }, true},   // 1 MB
      {[&] { box.ChooseMemory(1, 3); }, false},  // back to the 512 KB running
      {[&] { box.ChooseMemory(4, 4); }, true},
      {[&] { box.ChooseMemory(7, 1); }, false},  // not a bank code
      {[&] { box.ChooseMonitor(1); }, true},
      {[&] { box.ChooseMonitor(0); }, false},
      {[&] { box.ChooseMonitor(5); }, true},
      {[&] { box.ChooseMonitor(9); }, false},
      {[&] { box.ChooseTOS("TOS.IMG"); }, true},  // another name on a case-sensitive host
      {[&] { box.ChooseTOS("tos.img"); }, false},  // relative to the program folder
      {[&] { box.ChooseTOS(ROMFile); }, false},
  };
  for (size_t i = 0; i < std::size(cases); i++) {
    // A new object for each case, because a choice made earlier would stay pending and hide the
    // result of this one. The lambdas reach the box through the fixture, so they act on the object
    // assigned here.
    box = TOptionBox();
    cases[i].choose();
    EXPECT_EQ(box.NeedReset(), cases[i].pending) << "case " << i;
  }
  box = TOptionBox();
  box.ChooseTOS("TOS.IMG");
  EXPECT_EQ(std::string(box.NewROMFile.c_str()), dir + "/TOS.IMG");
  // The image chosen above is still pending, so NeedReset is true here whatever the memory fields
  // hold. The check that bank 1 alone doesn't count comes after the next assignment.
  box.NewMemConf1 = 2;  // not looked at without bank 0
  EXPECT_TRUE(box.NeedReset());
  // Emptying the image name removes the one real pending change. NewMemConf1 is still 2, so the
  // false that follows proves that a bank 1 code without a bank 0 code asks for no reset.
  box.NewROMFile = "";
  EXPECT_FALSE(box.NeedReset());
}

TEST_F(OptionBoxTest, MonitorAndMemoryOfTheMachineAndThePendingChange) {
  // With the extended monitor off, bit 7 alone decides: set gives 0, clear gives 1. With it on,
  // the width, height and planes decide, and the 640x400x4 row gets its 5 although bit 7 is set. A
  // size that isn't in the list, such as 333x200x2, falls back to selection 2, the one that
  // 800x600x1 has.
  const struct {
    int ext, gpip, w, h, planes, sel;
  } monitors[] = {{0, 0x80, 0, 0, 0, 0},       {0, 0, 0, 0, 0, 1},        {1, 0, 800, 600, 1, 2},
                  {1, 0, 1280, 960, 4, 8},     {1, 0x80, 640, 400, 4, 5}, {1, 0, 333, 200, 2, 2}};
  for (const auto& m : monitors) {
    extended_monitor = m.ext;
    // Replaces bit 7 and keeps the other seven bits of the register, which belong to other inputs.
    mfp_gpip_no_interrupt = uint8_t((mfp_gpip_no_interrupt & 0x7F) | m.gpip);
    em_width = m.w, em_height = m.h, em_planes = m.planes;
    EXPECT_EQ(TOptionBox::GetCurrentMonitorSel(), m.sel) << m.w << "x" << m.h << "x" << m.planes;
  }
  extended_monitor = 0;

  // Codes of -1 mean that no memory change is pending, so the running size picks the item: 0xA0000
  // is 640 KB and gives item 0, 0xE00000 is 14 MB and gives item 4. With codes present the running
  // size is ignored: all those rows run 512 KB, yet banks 1 and 1 give item 1 and banks 2 and 2
  // give item 3.
  const struct {
    uint32_t mem;
    int conf0, conf1, item;
  } memory[] = {{0xA0000, -1, -1, 0}, {0x100000, -1, -1, 1}, {0x280000, -1, -1, 2},
                {0x400000, -1, -1, 3}, {0xE00000, -1, -1, 4}, {0x80000, 1, 1, 1},
                {0x80000, 1, 3, 0},   {0x80000, 2, 2, 3},   {0x80000, 2, 3, 2},
                {0x80000, 0, 3, 4},   {0x80000, 4, 4, 4}};
  // The loop changes the length without allocating memory to match. It has to be put back before
  // TearDown, so that free_Mem sees the length that make_Mem set. The loop uses EXPECT and not
  // ASSERT, so a failing row can't leave the test before the restore.
  const uint32_t real = mem_len;
  for (const auto& c : memory) {
    mem_len = c.mem;
    box.NewMemConf0 = c.conf0, box.NewMemConf1 = c.conf1;
    EXPECT_EQ(box.MemorySelection(), c.item) << std::hex << c.mem << " " << c.conf0 << c.conf1;
  }
  mem_len = real;
}

// The program folder of the TOS list: four usable images (one through a relative link), and
// what the list leaves out.
class TosListTest : public OptionBoxTest {
protected:
  // A sibling of the program folder with the same name plus a suffix. The relative link below
  // relies on the two sharing a parent.
  std::string outside;

  void SetUp() override
  {
    // The base SetUp has to come first, as it makes the folder whose name the next line extends.
    OptionBoxTest::SetUp();
    outside = dir + "-outside";
    fs::create_directory(outside);
    // The values are picked for the sort tests. a.img and the linked e.img share version 1.04 and
    // country 7, so they tie on both, but their dates are five days apart, 5/3/1990 and 28/2/1990.
    write_file(dir + "/a.img", tos_header(0x104, 7, 5, 3, 1990));
    write_file(dir + "/B.ROM", tos_header(0x206, 3, 12, 12, 2000, 64));
    // A header with the branch and zeros elsewhere is still a usable image. It is listed with an
    // empty version and an empty date and comes first in the ascending sorts by version, country
    // and date.
    write_file(dir + "/c.img", tos_header(0, 0, 0, 0, 0));
    write_file(outside + "/e.img", tos_header(0x104, 7, 28, 2, 1990));
    // The link text is relative, so the system resolves it from the folder that holds the link: up
    // one level, then into the outside folder. Resolving it from the working directory would miss
    // the image.
    symlink(("../" + fs::path(outside).filename().string() + "/e.img").c_str(),
            (dir + "/rel.img").c_str());
    // The header is well formed and the name fits; it is the version 0x81AA that keeps this image
    // out of the list.
    write_file(dir + "/d.img", tos_header(0x81AA, 0, 1, 1, 1995));
    // Cut to 20 bytes, the file ends before the country byte at 0x1D, so those fields can't be
    // read from it.
    write_file(dir + "/short.img", tos_header(0x104, 7, 5, 3, 1990, 20));
    std::string bad = tos_header(0x104, 7, 5, 3, 1990);
    bad[0] = 0;  // neither the branch nor a known base
    write_file(dir + "/bad.img", bad);
    // Opening a FIFO for reading waits until a writer appears. A scan that opened this entry in
    // the ordinary way would hang, so the test also shows that the entry type is looked at first.
    mkfifo((dir + "/pipe.img").c_str(), 0600);
    fs::create_directory(dir + "/folder.img");
    // A good header under a name with the wrong extension: the name alone leaves it out.
    write_file(dir + "/notes.txt", tos_header(0x104, 7, 5, 3, 1990));
    symlink("/nonexistent/x.img", (dir + "/gone.img").c_str());
    // The 2100 characters can be stored as link text but are far too long for a single file name,
    // so the link can't be followed. The scan has to cope with the long text and leave the entry
    // out.
    symlink(std::string(2100, 'x').c_str(), (dir + "/long.img").c_str());
  }
  void TearDown() override
  {
    std::error_code ec;
    fs::remove_all(outside, ec);
    // The base class removes the program folder and frees the memory, so it has to be called from
    // here; the outside folder isn't inside the program folder and needs its own removal.
    OptionBoxTest::TearDown();
  }
  std::vector<std::string> names(int sort, bool descend)
  {
    std::vector<std::string> out;
    for (const auto& e : TOptionBox::TOSScanFolder(dir.c_str(), sort, descend, 0, nullptr))
      out.push_back(e.name.c_str());
    return out;
  }
  // Counts the direct entries, links included, so that a test can prove how many links were added.
  size_t files() const
  {
    return size_t(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
  }
};

TEST_F(TosListTest, RowsShowVersionNameDateAndFlagOfUsableImagesOnly) {
  auto list = TOptionBox::TOSScanFolder(dir.c_str(), -3, false, 0, nullptr);
  // The expected path is the link's text joined to the folder, with the ".." left in. A path
  // cleaned of its ".." would not match.
  const std::string rel_target = dir + "/../" + fs::path(outside).filename().string() + "/e.img";
  // A row's text is version, name, date and full path, with a byte of value 1 between the fields.
  // The literals are split after each \x01 because a hex escape takes every hex digit that
  // follows: "\x01a" would be the single character 0x1A.
  const struct {
    const char* text;
    int flag;
  } rows[] = {{"1.04\x01" "a.img\x01" "5/3/1990\x01", 0},
              {"2.06\x01" "B.ROM\x01" "12/12/2000\x01", 4},
              {"\x01" "c.img\x01\x01", 1},
              {"1.04\x01" "rel.img\x01" "28/2/1990\x01", 0}};
  // Fatal on purpose, since the loop indexes the table by the list's length and a longer list
  // would run past its end.
  ASSERT_EQ(list.size(), std::size(rows));
  for (size_t i = 0; i < list.size(); i++) {
    const std::string path = i == 3 ? rel_target : dir + "/" + list[i].name.c_str();
    EXPECT_EQ(std::string(TOptionBox::TOSItemText(list[i]).c_str()), rows[i].text + path);
    EXPECT_EQ(TOptionBox::TOSLangToFlagIdx(list[i].country), rows[i].flag) << list[i].name.c_str();
  }
}

TEST_F(TosListTest, EverySortAndDescendingReversesTies) {
  using V = std::vector<std::string>;
  // Sort 0 is by version, 1 by country, 2 by date and -3 by name. Sort 1 uses the country number
  // and not the flag index: B.ROM (country 3, flag 4) comes before a.img (country 7, flag 0).
  // Names compare without regard to case, so B.ROM stands between a.img and c.img. Descending is
  // the ascending list turned round, so the tie a.img, rel.img becomes rel.img, a.img.
  const struct {
    int sort;
    bool descend;
    V order;
  } cases[] = {
      {0, false, V{"c.img", "a.img", "rel.img", "B.ROM"}},
      {0, true, V{"B.ROM", "rel.img", "a.img", "c.img"}},
      {1, false, V{"c.img", "B.ROM", "a.img", "rel.img"}},
      {2, false, V{"c.img", "rel.img", "a.img", "B.ROM"}},
      {2, true, V{"B.ROM", "a.img", "rel.img", "c.img"}},
      {-3, false, V{"a.img", "B.ROM", "c.img", "rel.img"}},
      {-3, true, V{"rel.img", "c.img", "B.ROM", "a.img"}},
  };
  for (const auto& c : cases) EXPECT_EQ(names(c.sort, c.descend), c.order) << c.sort << c.descend;
}

TEST_F(TosListTest, SelectionPrefersTheChoiceThenTheRunningVersionThenTheRunningImage) {
  const std::string a = dir + "/a.img", b = dir + "/B.ROM", c = dir + "/c.img";
  // The running image is a.img in all rows, so another result shows which rule came before it. In
  // the fourth row the requested name isn't listed and version 0x206 picks B.ROM, ahead of the
  // running image; in the fifth no listed image has version 0x300, and a.img is what remains.
  const struct {
    std::string rom, pending, select;
    int version;
    const char* want;
  } cases[] = {
      {a, "", "", 0x104, "a.img"},          // the running image
      {a, b, "", 0x104, "B.ROM"},           // the pending one
      {a, "", c, 0x104, "c.img"},           // asked for
      {a, "", dir + "/x.img", 0x206, "B.ROM"},  // not listed: the running version
      {a, "", dir + "/x.img", 0x300, "a.img"},  // nor that: the running image
  };
  for (const auto& k : cases) {
    ROMFile = k.rom.c_str();
    box.NewROMFile = k.pending.c_str();
    tos_version = uint16_t(k.version);
    TOSListPlan plan = box.TOSPlanList(dir.c_str(), k.select.c_str());
    ASSERT_FALSE(plan.link_running);
    // Checked before the cast below: a negative index turned into size_t would be a huge one and
    // read outside the entries.
    ASSERT_GE(plan.select, 0);
    EXPECT_STREQ(plan.entries[size_t(plan.select)].name.c_str(), k.want);
  }
}

TEST_F(TosListTest, RunningImageOutsideIsLinkedOnceUnderAFreeName) {
  write_file(outside + "/tos.img", tos_header(0x162, 1, 1, 1, 1992));
  // This takes the name the link would get. It isn't an image, so it can't be listed in the link's
  // place, and the link has to be called "tos(2).img".
  write_file(dir + "/tos.img", "taken, not an image");
  ROMFile = (outside + "/tos.img").c_str();
  const size_t before = files();
  // The first pass finds the running image missing and makes the link. The two later passes must
  // find that link and ask for no other, otherwise each refresh would add one more.
  for (int refresh = 0; refresh < 3; refresh++) {
    TOSListPlan plan = box.TOSPlanList(dir.c_str(), "");
    if (plan.link_running) {
      EXPECT_EQ(refresh, 0);
      EXPECT_TRUE(TOptionBox::TOSMakeLink(dir.c_str(), ROMFile));
      // The earlier plan was made before the link existed, so its entries lack it. Planning again
      // with the running image as the selection brings in the new entry.
      plan = box.TOSPlanList(dir.c_str(), ROMFile);
    }
    ASSERT_FALSE(plan.link_running);
    ASSERT_GE(plan.select, 0);
    EXPECT_STREQ(plan.entries[size_t(plan.select)].name.c_str(), "tos(2).img");
  }
  EXPECT_EQ(files(), before + 1);
  EXPECT_EQ(dlv_read_link((dir + "/tos(2).img").c_str()), ROMFile);

  // Images a link would not list get none.
  write_file(outside + "/tos.bin", tos_header(0x162, 1, 1, 1, 1992));
  // Three reasons for no link: the extension .bin, the version 0x81AA and a file that doesn't
  // exist. A link to any of them would be left out by the next scan, which would then ask for a
  // link again.
  write_file(outside + "/x.img", tos_header(0x81AA, 1, 1, 1, 1992));
  for (const std::string& rom : {outside + "/tos.bin", outside + "/x.img", outside + "/none.img"}) {
    ROMFile = rom.c_str();
    EXPECT_FALSE(box.TOSPlanList(dir.c_str(), "").link_running) << rom;
  }
  // The counter goes before the extension. The check is for any entry of that name, as notes.txt
  // isn't an image and still counts as taken, while a free name is used unchanged. The folder /x
  // doesn't have to exist.
  EXPECT_STREQ(TOptionBox::TOSLinkName(dir.c_str(), "/x/a.img").c_str(), "a(2).img");
  EXPECT_STREQ(TOptionBox::TOSLinkName(dir.c_str(), "/x/notes.txt").c_str(), "notes(2).txt");
  EXPECT_STREQ(TOptionBox::TOSLinkName(dir.c_str(), "/x/new.img").c_str(), "new.img");
}

// The settings keys: a file holding every row's text loads into the globals, and a save
// writes the same text back.
class OptionKeysTest : public OptionBoxTest {
protected:
  std::string ini;
  void SetUp() override
  {
    OptionBoxTest::SetUp();
    ini = dir + "/plixa.ini";
    // These are the folders named by the ScreenShotFol, MacroDir and ProfileDir rows. They have to
    // exist: a stored MacroDir that doesn't is replaced by the default folder on loading, and its
    // row would fail.
    fs::create_directory(dir + "/shots");
    fs::create_directory(dir + "/mac");
    fs::create_directory(dir + "/prof");
  }
  // Writes the text as the whole settings file, loads it and then calls VALUE, so the result is
  // the state after the load. SKIP marks the groups to leave alone. FIRST is true for the settings
  // file itself and false for a profile, which brings no command lines.
  long load_and_read(const std::string& text, const std::function<long()>& value,
                     bool* skip = nullptr, bool first = true)
  {
    write_file(ini, text);
    ConfigStoreFile store(ini.c_str());
    box.LoadData(first, &store, skip);
    return value();
  }
};

// One settings key, its text in the file and the state it must produce. Numbers, switches and
// strings all go through a long, so one loop can check them; a string row compares inside its
// lambda and wants 1.
struct KeyRow {
  const char *section, *key, *text;
  std::function<long()> value;
  long want;
  const char* saved;  // null: the text itself
};

TEST_F(OptionKeysTest, EveryKeyLoadsAndSavesItsText) {
  const std::string d = dir;
  const std::string shots = d + "/shots", mac = d + "/mac", prof = d + "/prof";
  auto str = [](const EasyStr& s, const std::string& want) { return long(want == s.c_str()); };
  // Some texts don't come back as loaded. HD6301Emu=1 loads as 0 without its ROM and is saved as
  // 0, and Prefer640x400=2 becomes 1. Channels=2 is checked through the bytes per sample, which
  // also depend on the Bits row: 16 / 8 * 2 = 4. STType under Machine and StType under Options
  // both set the same model, so the two rows must agree.
  const KeyRow rows[] = {
      {"Options", "CPUBoost", "16000000", [] { return long(n_cpu_cycles_per_second); }, 16000000, nullptr},
      {"Options", "ShowToolTips", "0", [] { return long(ShowTips); }, 0, nullptr},
      {"Machine", "ROM_Add_Dir", "/roms", [&] { return str(box.ROM_Add_Dir, "/roms"); }, 1, nullptr},
      {"Machine", "LastCartFile", "/carts/x.stc", [&] { return str(box.LastCartFile, "/carts/x.stc"); }, 1, nullptr},
      {"Machine", "Colour_Monitor", "0", [] { return long(mfp_gpip_no_interrupt & 0x80); }, 0, nullptr},
      {"Machine", "ExMonWidth", "800", [] { return long(em_width); }, 800, nullptr},
      {"Machine", "ExMonHeight", "600", [] { return long(em_height); }, 600, nullptr},
      {"Machine", "ExMonPlanes", "1", [] { return long(em_planes); }, 1, nullptr},
      {"Options", "NewMemConf0", "2", [&] { return long(box.NewMemConf0); }, 2, nullptr},
      {"Options", "NewMemConf1", "2", [&] { return long(box.NewMemConf1); }, 2, nullptr},
      {"Options", "NewMonitorSel", "1", [&] { return long(box.NewMonitorSel); }, 1, nullptr},
      {"Options", "NewROMFile", "/roms/t.img", [&] { return str(box.NewROMFile, "/roms/t.img"); }, 1, nullptr},
      {"Options", "TOSSortDescend", "1", [&] { return long(box.TOSSortDescend); }, 1, nullptr},
      {"Options", "TOSSort", "-3", [&] { return long(box.TOSSort); }, -3, nullptr},
      {"Machine", "ShiftSwitching", "1", [] { return long(EnableShiftSwitching); }, 1, nullptr},
      {"Machine", "KeyboardLanguage", "65537", [] { return long(KeyboardLangID); }, 0x10001, nullptr},
      {"Machine", "STType", "1", [] { return long(VQXOption.STModel); }, 1, nullptr},
      {"Options", "PauseWhenInactive", "1", [] { return long(PauseWhenInactive); }, 1, nullptr},
      {"Options", "DiskAccessFF", "1", [] { return long(floppy_access_ff); }, 1, nullptr},
      {"Options", "SlowMotionSpeed", "200", [] { return long(slow_motion_speed); }, 200, nullptr},
      {"Options", "MaxFastForward", "100", [] { return long(fast_forward_max_speed); }, 100, nullptr},
      {"Options", "HighPriority", "1", [] { return long(HighPriority); }, 1, nullptr},
      {"Options", "RunSpeed", "500", [] { return long(run_speed_ticks_per_second); }, 500, nullptr},
      {"Options", "StartOnClick", "1", [] { return long(StartEmuOnClick); }, 1, nullptr},
      {"Options", "AutoLoadSnapShot", "0", [] { return long(AutoLoadSnapShot); }, 0, nullptr},
      {"Options", "AutoSnapShotName", "mine", [] { return long(AutoSnapShotName == "mine"); }, 1, nullptr},
      {"Options", "SpecificHacks", "0", [] { return long(VQXOption.SpecificHacks); }, 0, nullptr},
      {"Options", "CaptureMouse", "0", [] { return long(VQXOption.CaptureMouse); }, 0, nullptr},
      {"Options", "HD6301Emu", "1", [] { return long(VQXOption.HD6301Emu); }, 0, "0"},  // no ROM
      {"Options", "StealthMode", "1", [] { return long(VQXOption.StealthMode); }, 1, nullptr},
      {"Options", "StType", "1", [] { return long(VQXOption.STModel); }, 1, nullptr},
      {"Display", "BorderSize", "2", [] { return long(VQXOption.BorderSize); }, 2, nullptr},
      {"Sound", "PsgMod", "1", [] { return long(VQXOption.PsgMod); }, 1, nullptr},
      {"Sound", "PsgFixedVolume", "1", [] { return long(VQXOption.PsgFixedVolume); }, 1, nullptr},
      {"Sound", "PsgFilter", "0", [] { return long(VQXOption.PsgFilter); }, 0, nullptr},
      {"Sound", "Microwire", "1", [] { return long(VQXOption.Microwire); }, 1, nullptr},
      {"Options", "OsdDriveInfo", "0", [] { return long(VQXOption.OsdDriveInfo); }, 0, nullptr},
      {"Options", "OsdImageName", "1", [] { return long(VQXOption.OsdImageName); }, 1, nullptr},
      {"Options", "FrameSkip", "2", [] { return long(frameskip); }, 2, nullptr},
      {"Options", "DrawFSMode", "3", [] { return long(draw_fs_blit_mode); }, 3, nullptr},
      {"Display", "FSDoVsync", "1", [] { return long(FSDoVsync); }, 1, nullptr},
      {"Display", "Prefer640x400", "2", [] { return long(prefer_res_640_400); }, 1, "1"},
      {"Display", "ResChangeResize", "0", [] { return long(ResChangeResize); }, 1, "1"},
      {"Options", "InterlaceMode", "1", [] { return long(draw_fs_fx); }, 1, nullptr},
      {"Display", "WinSizeLowRes", "1", [] { return long(WinSizeForRes[0]); }, 1, nullptr},
      {"Display", "WinSizeMedRes", "2", [] { return long(WinSizeForRes[1]); }, 2, nullptr},
      {"Display", "WinSizeHighRes", "1", [] { return long(WinSizeForRes[2]); }, 1, nullptr},
      {"Display", "EightBitInFS", "1", [] { return long(display_option_8_bit_fs); }, 1, nullptr},
      {"Options", "Brightness", "20", [] { return long(brightness); }, 20, nullptr},
      {"Options", "Contrast", "-10", [] { return long(contrast); }, -10, nullptr},
      {"Options", "Hz_1_256", "72", [] { return long(prefer_pc_hz[0][1]); }, 72, nullptr},
      {"Options", "Hz_2", "75", [] { return long(prefer_pc_hz[1][2]); }, 75, nullptr},
      {"Options", "DoAsyncBlit", "1", [] { return long(Disp.DoAsyncBlit); }, 1, nullptr},
      {"Options", "ScreenShotFol", shots.c_str(), [&] { return str(ScreenShotFol, shots); }, 1, nullptr},
      {"Options", "ScreenShotMinSize", "1", [] { return long(Disp.ScreenShotMinSize); }, 1, nullptr},
      {"Options", "ScreenShotFormat", "1", [] { return long(ScreenShotFormat); }, 1, nullptr},
      {"Options", "SoundMode", "2", [] { return long(sound_mode); }, 2, nullptr},
      {"Options", "LastSoundMode", "3", [] { return long(sound_last_mode); }, 3, nullptr},
      {"Sound", "TimeMethod", "2", [] { return long(sound_time_method); }, 2, nullptr},
      {"Display", "BorderLastChosen", "1", [] { return long(border_last_chosen); }, 1, nullptr},
      {"Options", "OSDDiskLight", "0", [] { return long(osd_show_disk_light); }, 0, nullptr},
      {"Options", "OSDPlasma", "255", [] { return long(osd_show_plasma); }, 255, nullptr},
      {"Options", "OSDSpeed", "7", [] { return long(osd_show_speed); }, 7, nullptr},
      {"Options", "OSDIcons", "0", [] { return long(osd_show_icons); }, 0, nullptr},
      {"Options", "OSDCPU", "10", [] { return long(osd_show_cpu); }, 10, nullptr},
      {"Options", "OSDScroller", "0", [] { return long(osd_show_scrollers); }, 0, nullptr},
      {"Options", "OSDDisable", "1", [] { return long(osd_disable); }, 1, nullptr},
      {"Options", "OSDOldPos", "1", [] { return long(osd_old_pos); }, 1, nullptr},
      {"Sound", "Freq", "44100", [] { return long(sound_chosen_freq); }, 44100, nullptr},
      {"Sound", "Bits", "16", [] { return long(sound_num_bits); }, 16, nullptr},
      {"Sound", "Channels", "2", [] { return long(sound_bytes_per_sample); }, 4, "2"},
      {"Sound", "WriteAhead", "5", [] { return long(psg_write_n_screens_ahead); }, 5, nullptr},
      {"Sound", "WAVOutputFile", "/tmp/o.wav", [] { return long(WAVOutputFile == "/tmp/o.wav"); }, 1, nullptr},
      {"Sound", "RecordWarnOverwrite", "0", [&] { return long(box.RecordWarnOverwrite); }, 0, nullptr},
      {"Sound", "WAVOutputDir", "/tmp", [&] { return str(box.WAVOutputDir, "/tmp"); }, 1, nullptr},
      {"Sound", "Library", "0", [] { return long(x_sound_lib); }, 0, nullptr},
      {"Sound", "RtAudioUnsigned8Bit", "1", [] { return long(rt_unsigned_8bit); }, 1, nullptr},
      {"Sound", "PADevice", "card", [] { return long(sound_device_name == "card"); }, 1, nullptr},
      {"Sound", "InternalSpeaker", "0", [] { return long(sound_internal_speaker); }, 0, nullptr},
      {"MIDI", "Port_1_Type", "4", [] { return long(STPort[1].Type); }, 4, nullptr},
      {"MIDI", "Port_2_Dev_3", "/dev/zero", [] { return long(STPort[2].PortDev[3] == "/dev/zero"); }, 1, nullptr},
      {"MIDI", "Port_0_Allow_2_In", "0", [] { return long(STPort[0].AllowIO[2][1]); }, 0, nullptr},
      {"MIDI", "Port_0_Allow_1_Out", "0", [] { return long(STPort[0].AllowIO[1][0]); }, 0, nullptr},
      {"MIDI", "Port_1_PipeInput", "/p", [] { return long(STPort[1].PipeInput == "/p"); }, 1, nullptr},
      {"MIDI", "Port_1_File", "/out.prn", [] { return long(STPort[1].File == "/out.prn"); }, 1, nullptr},
      {"MIDI", "InSpeed", "50", [] { return long(MIDI_in_speed); }, 50, nullptr},
      {"Options", "MacroDir", mac.c_str(), [&] { return str(box.MacroDir, mac); }, 1, nullptr},
      {"Options", "MacroSel", "m.mac", [&] { return str(box.MacroSel, "m.mac"); }, 1, nullptr},
      {"Options", "ProfileDir", prof.c_str(), [&] { return str(box.ProfileDir, prof); }, 1, nullptr},
      {"Options", "ProfileSel", "p.ini", [&] { return str(box.ProfileSel, "p.ini"); }, 1, nullptr},
      {"Options", "LastIconPath", "/icons/", [&] { return str(box.LastIconPath, "/icons/"); }, 1, nullptr},
      {"Options", "LastIconSchemePath", "/s/", [&] { return str(box.LastIconSchemePath, "/s/"); }, 1, nullptr},
      {"Paths", "Path0", "web \"[URL]\"", [] { return long(Comlines[0] == "web \"[URL]\""); }, 1, nullptr},
      {"Options", "Page", "10", [&] { return long(box.Page); }, 10, nullptr},
  };
  std::string text;
  // Gathers the rows by section, so that each header is written once whatever the order of the
  // table. A row whose section isn't named here would not reach the file.
  for (const char* section : {"Options", "Machine", "Display", "Sound", "MIDI", "Paths"}) {
    text += std::string("[") + section + "]\n";
    for (const auto& r : rows) {
      if (strcmp(section, r.section) == 0) text += std::string(r.key) + "=" + r.text + "\n";
    }
  }
  // All keys are loaded together and checked afterwards, so a key that disturbs another one's
  // value shows up too.
  load_and_read(text, [] { return 0L; });
  for (const auto& r : rows) EXPECT_EQ(r.value(), r.want) << r.key;

  // Saved to a new file, because in the loaded one a key that SaveData forgot would still be found
  // with its old text.
  const std::string out = d + "/saved.ini";
  {
    // The scope ends the writing store before the file is opened again for the checks.
    ConfigStoreFile store(out.c_str());
    box.SaveData(true, &store);
    store.Close();
  }
  ConfigStoreFile saved(out.c_str());
  for (const auto& r : rows) {
    EXPECT_STREQ(saved.GetStr(r.section, r.key, "(missing)").c_str(), r.saved ? r.saved : r.text)
        << r.key;
  }
  // Keys only read or only written.
  EXPECT_STREQ(saved.GetStr("Machine", "Cart_Dir", "(missing)").c_str(), "(missing)");
  // The loaded text has no such key, so the 999 comes from the save. A stored value of 1 would
  // make the next load replace the chosen frequency, as the test below shows.
  EXPECT_STREQ(saved.GetStr("Options", "SoundLowQuality", "").c_str(), "999");
  // The saved banks are those of the running machine, codes 1 and 3 from SetUp, and not the
  // pending codes 2 and 2 that the table loaded.
  EXPECT_STREQ(saved.GetStr("Machine", "Mem_Bank_1", "").c_str(), "1");
  EXPECT_STREQ(saved.GetStr("Machine", "Mem_Bank_2", "").c_str(), "3");
}

TEST_F(OptionKeysTest, BadValuesLoadAsSafeOnes) {
  // Bad values end in two ways. Some are brought to the nearest limit: RunSpeed 0 becomes 100 and
  // 99999 becomes 2000, WriteAhead stays within 1 to 40. Others are refused, like FrameSkip=0,
  // which leaves the 8 set before the load. The bank codes stand or fall as a pair: a bank 1 code
  // of -2 also drops the valid bank 0 code. Slashes in the snapshot name become dashes, so
  // "../x/y" gives "..-x-y".
  const struct {
    const char* text;
    std::function<long()> value;
    long want;
  } cases[] = {
      {"[Options]\nNewMemConf0=5\nNewMemConf1=1\n", [&] { return long(box.NeedReset()); }, 0},
      {"[Options]\nNewMemConf0=1\nNewMemConf1=-2\n", [&] { return long(box.NewMemConf0); }, -1},
      {"[Options]\nNewMemConf0=-7\n", [&] { return long(box.NeedReset()); }, 0},
      {"[Options]\nNewMonitorSel=9\n", [&] { return long(box.NewMonitorSel); }, -1},
      {"[Options]\nNewMonitorSel=-5\n", [&] { return long(box.NewMonitorSel); }, -1},
      {"[Machine]\nSTType=4\n", [] { return long(VQXOption.STModel); }, 2},
      {"[Options]\nStType=200\n", [] { return long(VQXOption.STModel); }, 2},
      {"[Options]\nTOSSort=3\n", [&] { return long(box.TOSSort); }, 0},
      {"[MIDI]\nPort_0_Type=77\n", [] { return long(STPort[0].Type); }, 0},
      {"[Sound]\nBits=0\n", [] { return long(sound_num_bits); }, 8},
      {"[Sound]\nChannels=0\n", [] { return long(sound_bytes_per_sample); }, 1},
      {"[Options]\nRunSpeed=0\n", [] { return long(run_speed_ticks_per_second); }, 100},
      {"[Options]\nRunSpeed=99999\n", [] { return long(run_speed_ticks_per_second); }, 2000},
      {"[Options]\nSlowMotionSpeed=0\n", [] { return long(slow_motion_speed); }, 10},
      {"[Options]\nSlowMotionSpeed=9000\n", [] { return long(slow_motion_speed); }, 800},
      {"[Sound]\nWriteAhead=0\n", [] { return long(psg_write_n_screens_ahead); }, 1},
      {"[Sound]\nWriteAhead=1000\n", [] { return long(psg_write_n_screens_ahead); }, 40},
      {"[Options]\nMaxFastForward=-3\n", [] { return long(fast_forward_max_speed); }, 0},
      {"[Options]\nFrameSkip=0\n", [] { return long(frameskip); }, 8},
      {"[Options]\nFrameSkip=6\n", [] { return long(frameskip); }, 6},
      {"[Options]\nBrightness=200\n", [] { return long(brightness); }, 128},
      {"[Options]\nContrast=-2000000000\n", [] { return long(contrast); }, -128},
      {"[Options]\nCPUBoost=999999999\n", [] { return long(n_cpu_cycles_per_second); }, 128000000},
      {"[Options]\nCPUBoost=1\n", [] { return long(n_cpu_cycles_per_second == CpuNormalHz); }, 1},
      {"[Options]\nSpecificHacks=2\n", [] { return long(VQXOption.SpecificHacks); }, 0},
      {"[Display]\nBorderSize=-1\n", [] { return long(VQXOption.BorderSize); }, 0},
      {"[Options]\nAutoSnapShotName=../x/y\n", [] { return long(AutoSnapShotName == "..-x-y"); }, 1},
      {"[Options]\nAutoSnapShotName=\n", [] { return long(AutoSnapShotName == "auto"); }, 1},
      {"[Options]\nMacroDir=/nonexistent/m\n",
       [&] { return long(box.MacroDir == (RunDir + "/macros") && fs::is_directory(dir + "/macros")); }, 1},
      {"[Options]\nSoundLowQuality=1\n[Sound]\nFreq=44100\n",
       [] { return long(sound_chosen_freq); }, 25033},
  };
  for (const auto& c : cases) {
    // The rows that expect a refused value to change nothing want exactly these start values, for
    // example 2 after STType=4. Without the reset, the previous row or test would decide the
    // result.
    VQXOption.STModel = 2;
    sound_num_bits = 8, sound_num_channels = 1, sound_bytes_per_sample = 1;
    frameskip = 8;
    EXPECT_EQ(load_and_read(c.text, c.value), c.want) << c.text;
  }
  // The legacy keys are rewritten where they were.
  load_and_read("[Machine]\nCart_Dir=/carts\n[Options]\nSoundLowQuality=0\n", [] { return 0L; });
  {
    // Opens the file that the load above has already rewritten. The folder from Cart_Dir has to
    // survive this second load as "/carts/", and the old key has to be present but empty, as
    // GetStr would return "x" for a missing one.
    ConfigStoreFile store(ini.c_str());
    box.LoadData(true, &store, nullptr);
    EXPECT_STREQ(box.LastCartFile.c_str(), "/carts/");
    EXPECT_STREQ(store.GetStr("Machine", "Cart_Dir", "x").c_str(), "");
  }
}

// The recording's default file, and the bare name older settings files hold for it, lie in the
// write folder, wherever the program was started from; any other stored path is kept as stored.
TEST_F(OptionKeysTest, TheWavFileDefaultsToTheWriteFolder) {
  // Three forms lead to the default: no key, the bare st.wav and an empty value. Another bare
  // name, take.wav, stays relative, so the rule goes by that one name and not by the lack of a
  // folder.
  const struct {
    const char* text;
    std::string file;
  } cases[] = {
      {"[Sound]\n", dir + "/st.wav"},
      {"[Sound]\nWAVOutputFile=st.wav\n", dir + "/st.wav"},
      {"[Sound]\nWAVOutputFile=\n", dir + "/st.wav"},
      {"[Sound]\nWAVOutputFile=rec/take.wav\n", "rec/take.wav"},
      {"[Sound]\nWAVOutputFile=take.wav\n", "take.wav"},
      {"[Sound]\nWAVOutputFile=/music/take.wav\n", "/music/take.wav"},
  };
  for (const auto& c : cases) {
    // The file name is a global that the previous row has changed. The first row has no key at
    // all, so it would otherwise see that row's path.
    WAVOutputFile = "st.wav";  // the start value
    load_and_read(c.text, [] { return 0L; });
    EXPECT_STREQ(WAVOutputFile.c_str(), c.file.c_str()) << c.text;
  }
}

TEST_F(OptionKeysTest, ASkippedGroupKeepsItsValuesAndOnlyItsOwn) {
  // One key of each group, and the value it holds before the load.
  const struct {
    int group;
    const char* text;
    std::function<void()> before;
    std::function<long()> value;
    long old_value, new_value;
  } groups[] = {
      {PSEC_MACHINETOS, "[Options]\nTOSSort=2\n", [&] { box.TOSSort = 1; }, [&] { return long(box.TOSSort); }, 1, 2},
      {PSEC_MACRO, "[Options]\nMacroSel=new\n", [&] { box.MacroSel = "old"; }, [&] { return long(box.MacroSel == "new"); }, 0, 1},
      {PSEC_PORTS, "[MIDI]\nInSpeed=77\n", [] { MIDI_in_speed = 100; }, [] { return long(MIDI_in_speed); }, 100, 77},
      {PSEC_GENERAL, "[Options]\nRunSpeed=400\n", [] { run_speed_ticks_per_second = 1000; }, [] { return long(run_speed_ticks_per_second); }, 1000, 400},
      {PSEC_SOUND, "[Sound]\nWriteAhead=7\n", [] { psg_write_n_screens_ahead = 10; }, [] { return long(psg_write_n_screens_ahead); }, 10, 7},
      {PSEC_DISPFULL, "[Options]\nFrameSkip=3\n", [] { frameskip = 8; }, [] { return long(frameskip); }, 8, 3},
      {PSEC_STARTUP, "[Options]\nAutoLoadSnapShot=0\n", [] { AutoLoadSnapShot = true; }, [] { return long(AutoLoadSnapShot); }, 1, 0},
  };
  std::string all = "[Options]\n";
  for (const auto& g : groups) {
    // The header "[Options]\n" is 10 characters long, so +10 leaves just the key line. The groups
    // of this section thus share the single header written above.
    if (strncmp(g.text, "[Options]\n", 10) == 0) all += g.text + 10;
  }
  for (const auto& g : groups) {
    // The other sections follow with their own headers. Mixed in earlier, they would make the
    // Options lines after them belong to the wrong section.
    if (strncmp(g.text, "[Options]\n", 10) != 0) all += g.text;
  }
  for (const auto& skipped : groups) {
    // Cleared for each round and indexed by the group's PSEC number, so exactly one group is
    // skipped per load.
    bool skip[PSEC_SKIP_ROOM] = {};
    skip[skipped.group] = true;
    // Puts back the old values, which differ from those in the file. A group that still holds its
    // old value after the load was therefore left alone, and one with the new value was loaded.
    for (const auto& g : groups) g.before();
    write_file(ini, all);
    ConfigStoreFile store(ini.c_str());
    box.LoadData(false, &store, skip);
    for (const auto& g : groups) {
      EXPECT_EQ(g.value(), g.group == skipped.group ? g.old_value : g.new_value)
          << "group " << g.group << " with group " << skipped.group << " skipped";
    }
  }
  // A profile brings no command lines.
  Comlines[1] = "ftp";
  // FIRST is false here, as for a profile, and no group is skipped. The stored path must still not
  // replace the command line set above.
  load_and_read("[Paths]\nPath1=evil\n", [] { return 0L; }, nullptr, false);
  EXPECT_STREQ(Comlines[1].c_str(), "ftp");
}

}  // namespace
