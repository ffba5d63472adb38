// A user-mode 68000 program (plixdos_calls.s) makes GEMDOS calls on host folders mapped as C
// and D: every D0 it kept is checked, then the host folders themselves. Its bad names try to
// leave drive C by "..", "/", other drive letters and links; the sibling folder and the
// links' targets must stay unread and unchanged.
#include <chrono>
#include <set>

#include "core/core.h"
#include "cpu/cpu.h"
#include "storage/plixdos_internal.h"
#include "tests/storage/plixdos_fixture.h"

namespace {

using namespace plixdos_fixture;

struct Expected {
  const char* call;
  int32_t d0;
};

// In the program's order.
const Expected kResults[] = {
    {"Dgetdrv at boot: C", 2},
    {"Dsetdrv(D) goes to TOS", -32},
    {"Dgetdrv after Dsetdrv(D)", 3},
    {"Dsetdrv(C)", -32},
    {"Dcreate C:\\SUB", 0},
    {"Dcreate of an existing folder", -34},
    {"Dsetpath \\SUB", 0},
    {"Dsetpath to a missing folder", -34},
    {"Dgetpath", 0},
    {"Fcreate of a relative lower-case name", 6},
    {"Fwrite 10 bytes", 10},
    {"Fseek mode 0", 3},
    {"Fseek mode 1", 5},
    {"Fseek mode 2", 9},
    {"Fseek to exactly the end", 10},
    {"Fseek past the end", -64},
    {"Fseek mode 3", -64},
    {"Fdatime write", 0},
    {"Fdatime read", 0},
    {"Fclose", 0},
    {"Fopen mode 0", 6},
    {"Fread past the end", 10},
    {"Fdatime read on another handle", 0},
    {"Fclose", 0},
    {"Fattrib set read-only", 1},
    {"Fattrib read", 1},
    {"Fopen of a read-only file for writing", -36},
    {"Fopen of a read-only file for reading", 6},
    {"Fwrite through a read-only file", -36},
    {"Fclose", 0},
    {"Fcreate over a read-only file", -36},
    {"Fdelete of a read-only file", -36},
    {"Frename", 0},
    {"Frename to another drive", -46},
    {"Frename onto an existing name", -36},
    {"Fattrib clear read-only", 0},
    {"Fdelete", 0},
    {"Fopen of a folder", -34},
    {"Fopen of a missing file", -33},
    {"Fcreate of a volume label", 0},
    {"Dsetpath \\", 0},
    {"Ddelete", 0},
    {"Ddelete of a missing folder", -34},
    {"Dcreate C:\\FOLDER", 0},
    {"list mask 0: last D0", -49},
    {"list mask 0: entries", 2},
    {"list mask $10: last D0", -49},
    {"list mask $10: entries", 3},
    {"list mask $08: last D0", -49},
    {"list mask $08: entries", 1},
    {"Dfree current drive", 0},
    {"Dfree D:", 0},
    {"Dfree of drive 27 goes to TOS", -32},
    {"Fcreate C:\\CON.TXT", 6},
    {"Fforce(1, file)", 0},
    {"Cconws into the file", 11},
    {"Fforce(1, 50) goes to TOS", -32},
    {"Fforce(9, file) goes to TOS", -32},
    {"Fclose(1) closes the forced file", 0},
    {"Fwrite on the closed handle goes to TOS", -32},
    {"Fopen C:\\..\\..\\X", -33},
    {"Fopen ..\\X from the root", -33},
    {"Fopen C:\\A/../../X", -33},
    {"Fopen C:/ETC", -33},
    {"Fopen 1:\\X goes to TOS", -32},
    {"Fopen [:\\X goes to TOS", -32},
    {"Dsetdrv(200)", -32},
    {"Fopen X on drive 200 goes to TOS", -32},
    {"Dgetdrv after Dsetdrv(200)", 200},
    {"Dsetdrv(C)", -32},
    {"Fopen of a 300-character name", -33},
    {"Fcreate of a name of control characters", 6},
    {"Fclose", 0},
    {"Fopen of a link to a file outside", -33},
    {"Fopen through a link to a folder outside", -33},
    {"Fcreate through a dangling link", -34},
    {"Fdelete of a link to a file outside", -33},
    {"Frename onto a dangling link", -36},
    {"Fattrib of a link to a file outside", -33},
    {"Dcreate through a link to a folder outside", -34},
    {"list through a link: last D0", -33},
    {"list through a link: entries", 0},
    {"Fsfirst", 0},
    {"Fsnext on a copy of the DTA", -49},
    {"Fsnext on the DTA itself", 0},
};

// The names and attributes a listing left at AT, N entries of 15 bytes.
std::set<std::string> listed(uint32_t at, int n)
{
  std::set<std::string> names;
  for (int i = 0; i < n; i++, at += 15) names.insert(ram_string(at + 1) + "/" + std::to_string(ram_byte(at)));
  return names;
}

bool writable(const fs::path& p)
{
  return (fs::status(p).permissions() & fs::perms::owner_write) != fs::perms::none;
}

using PlixdosCalls = PlixdosMachine;

TEST_F(PlixdosCalls, UserProgramServedFromHostFoldersAndKeptInsideThem)
{
  write_file(c / "A.TXT", "hello");
  write_file(c / "B.DAT", "bee");
  fs::permissions(c / "B.DAT", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  write_file(c / "long_name_file.txt", "x");
  write_file(outside / "SECRET.TXT", "secret");
  write_file(base / "X", "up");
  fs::create_directory_symlink("../outside", c / "LINKOUT");
  fs::create_symlink("../outside/SECRET.TXT", c / "LINKFILE");
  fs::create_symlink("../outside/NEWFILE", c / "DANGLE");

  Run("storage/plixdos_calls");
  if (HasFatalFailure()) return;

  for (size_t i = 0; i < std::size(kResults); i++)
    EXPECT_EQ(Result(int(i)), kResults[i].d0) << i << ": " << kResults[i].call;
  EXPECT_EQ(power::read_ram_long(RESULTS + 4 * std::size(kResults)), 0u) << "more results than calls";

  EXPECT_EQ(ram_string(0x22000), "\\SUB");
  EXPECT_EQ(ram_word(0x22100), 0x1234);
  EXPECT_EQ(ram_word(0x22102), 0x5678);
  EXPECT_NE(ram_word(0x22106), 0) << "the host date of the file";
  EXPECT_EQ(ram_string(0x22200).substr(0, 10), "0123456789");
  EXPECT_EQ(power::read_ram_long(0x22308), 512u) << "bytes per sector";
  EXPECT_GT(power::read_ram_long(0x22300), 0u) << "free clusters";
  EXPECT_EQ(listed(0x23000, 2), (std::set<std::string>{"A.TXT/0", "B.DAT/1"}));
  EXPECT_EQ(listed(0x23400, 3), (std::set<std::string>{"A.TXT/0", "B.DAT/1", "FOLDER/16"}));
  EXPECT_EQ(listed(0x23800, 1), (std::set<std::string>{"PLIXDISK.MNT/9"}));

  std::set<std::string> host;
  for (const auto& e : fs::directory_iterator(c)) host.insert(e.path().filename().string());
  EXPECT_EQ(host, (std::set<std::string>{"A.TXT", "B.DAT", "long_name_file.txt", "FOLDER", "CON.TXT",
                                         "\x01\x1F", "LINKOUT", "LINKFILE", "DANGLE"}));
  EXPECT_EQ(read_file(c / "CON.TXT"), "hello, file");
  EXPECT_EQ(read_file(c / "A.TXT"), "hello");
  EXPECT_FALSE(writable(c / "B.DAT")) << "B.DAT stays read-only";
  EXPECT_TRUE(fs::is_empty(d));
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(outside)) out.insert(e.path().filename().string());
  EXPECT_EQ(out, (std::set<std::string>{"SECRET.TXT"}));
  EXPECT_EQ(read_file(outside / "SECRET.TXT"), "secret");
  EXPECT_TRUE(writable(outside / "SECRET.TXT")) << "the link's target keeps its attribute";
  EXPECT_EQ(read_file(base / "X"), "up");
}

// With all 100 search slots bound, a new search takes over the one started earliest; the DTA
// that lost it then ends with -49.
TEST_F(PlixdosCalls, SearchesBeyondTheSlotsTakeOverTheOldest)
{
  write_file(c / "A.TXT", "a");
  write_file(c / "B.TXT", "b");
  PowerOn("storage/plixdos_calls");
  constexpr uint32_t ARGS = 0x30000, DTAS = 0x31000;
  write_ram(ARGS, {0, 0x4E, 0, 0, 0, 0, 0, 0});  // Fsfirst, mask 0
  const int order[] = {5, 0, 7};                  // hbl_count of the first three searches
  for (int i = 0; i <= PLIXDOS_FSNEXT_SLOTS; i++) {
    hbl_count = i < 3 ? order[i] : 10 + i;
    plixdos_dta = DTAS + 64 * uint32_t(i);
    plixdos_filename = "C:\\*.TXT";
    PC_filename = (c / "*.TXT").string();
    plixdos_fsfirst(ARGS);
    ASSERT_EQ(r[0], 0) << "search " << i;
  }
  EXPECT_EQ(plixdos_fsnext_struct[1].dta, DTAS + 64 * uint32_t(PLIXDOS_FSNEXT_SLOTS)) << "the earliest";
  EXPECT_EQ(ram_byte(DTAS + 64 * uint32_t(PLIXDOS_FSNEXT_SLOTS) + 4), 1);
  plixdos_dta = DTAS + 64;  // lost its slot
  plixdos_fsnext();
  EXPECT_EQ(r[0], -49);
  plixdos_dta = DTAS;  // still has its own
  plixdos_fsnext();
  EXPECT_EQ(r[0], 0);
}

// A search goes on from the folder as it is: a folder changed between two Fsnext calls is
// read again, so an entry renamed away meanwhile ends the search instead of it going on past.
TEST_F(PlixdosCalls, ASearchSeesTheFolderChangedBetweenItsCalls)
{
  for (const char* name : {"A.TXT", "B.TXT", "C.TXT"}) write_file(c / name, name);
  // Its time stamp an hour back: as read, the folder holds no recent change.
  const auto an_hour_ago = fs::last_write_time(c) - std::chrono::hours(1);
  fs::last_write_time(c, an_hour_ago);
  PowerOn("storage/plixdos_calls");
  constexpr uint32_t ARGS = 0x30000, DTA = 0x31000;
  write_ram(ARGS, {0, 0x4E, 0, 0, 0, 0, 0, 0});  // Fsfirst, mask 0
  plixdos_dta = DTA;
  plixdos_filename = "C:\\*.TXT";
  PC_filename = (c / "*.TXT").string();
  plixdos_fsfirst(ARGS);
  ASSERT_EQ(r[0], 0);
  const std::string next = plixdos_fsnext_struct[ram_byte(DTA + 4)].next_name.c_str();
  ASSERT_FALSE(next.empty());
  fs::rename(c / next, c / "RENAMED.DAT");
  plixdos_fsnext();
  EXPECT_EQ(r[0], -49) << "went on to " << ram_string(DTA + 30);
}

}  // namespace
