// The hard-drive table and what the GEMDOS layer derives from it: the mount table, the state
// checks after a mount change or a state load, and Dfree's numbers from a file-system query.
#include <gtest/gtest.h>

#include <filesystem>

#include "harness/test_paths.h"
#include "shell/shell.h"
#include "storage/plixdos_internal.h"

namespace {

namespace fs = std::filesystem;

// These tests set the global state of the hard-drive layer directly, call one function and compare
// what is left. The drive table in HardDiskMan is the source, and update_mount copies it into
// mount_flag and mount_path, so a change to the table counts only after that call.
// plixdos_check_paths then brings the current drive, program depth, folders and open searches back
// in line with the mounts. Since this state outlives a test, the fixture resets it after each one.
// The free-space numbers come from a function of its arguments alone and need no fixture.
class HardDiskTable : public ::testing::Test {
protected:
  void TearDown() override
  {
    // An empty manager has to come before update_mount, which would otherwise copy the old drives
    // into the mount table again.
    HardDiskMan = THardDiskManager();
    HardDiskMan.update_mount();
    plixdos_current_drive = 0;
    plixdos_Pexec_list_ptr = 0;
    for (EasyStr& p : mount_gemdos_path) p = "";
    // Tests leave made-up addresses and patterns in the search slots, which later tests must not
    // find.
    for (int i = 0; i < PLIXDOS_FSNEXT_SLOTS; i++) plixdos_free_search(i);
  }
};

TEST_F(HardDiskTable, NewDrivesTakeTheFirstFreeLetterAndUpdateMountCopiesThem)
{
  THardDiskManager& m = HardDiskMan;
  m = THardDiskManager();
  ASSERT_TRUE(m.NewDrive("/home/user/st/"));
  EXPECT_EQ(m.Drive[0].Letter, 'C');
  EXPECT_STREQ(m.Drive[0].Path.c_str(), "/home/user/st");
  // Moving the first drive to E frees C, so the next two drives take C and D, not the letters
  // after E.
  m.Drive[0].Letter = 'E';
  ASSERT_TRUE(m.NewDrive("/c"));
  ASSERT_TRUE(m.NewDrive("/d"));
  EXPECT_EQ(m.Drive[1].Letter, 'C');
  EXPECT_EQ(m.Drive[2].Letter, 'D');
  while (m.DriveCount < THardDiskManager::MAX_DRIVES) ASSERT_TRUE(m.NewDrive("/more"));
  // The table is full by now, so a further drive is refused.
  EXPECT_FALSE(m.NewDrive("/eleventh"));

  m.Drive[3].Letter = 'C';  // a second C: the first one counts
  // Hard drives start at C. A table entry with the letter B is kept but not mounted.
  m.Drive[4].Letter = 'B';
  m.update_mount();
  EXPECT_TRUE(mount_flag['C' - 'A']);
  EXPECT_STREQ(mount_path['C' - 'A'].c_str(), "/c");
  EXPECT_STREQ(mount_path['E' - 'A'].c_str(), "/home/user/st");
  EXPECT_FALSE(mount_flag['B' - 'A']);
  EXPECT_FALSE(m.IsMountedDrive('B'));
  // A letter without a drive gives the run folder, not an empty path.
  EXPECT_STREQ(m.GetMountedDrivePath('Y').c_str(), RunDir.c_str());

  m.DisableHardDrives = true;
  m.update_mount();
  for (int d = 2; d < 26; d++) EXPECT_FALSE(mount_flag[d]) << char('A' + d);
}

TEST_F(HardDiskTable, CheckPathsBringsStateBackInsideTheMountedFolders)
{
  const std::string dir = testpaths::make_temp_dir();
  fs::create_directory(dir + "/C");
  fs::create_directory(dir + "/C/GAMES");
  HardDiskMan = THardDiskManager();
  ASSERT_TRUE(HardDiskMan.NewDrive((dir + "/C").c_str()));
  HardDiskMan.update_mount();

  // Drive 5 is not mounted and 300 is no drive, so both fall back to 0. Drive 1 stays without a
  // mount entry, and 2 is the mounted C. The program depth is held between 0 and 76, so -3 becomes
  // 0 and 200 becomes 76.
  const struct {
    int current_drive, pexec_depth;
    int expected_drive, expected_depth;
  } cases[] = {{5, -3, 0, 0}, {2, 200, 2, 76}, {1, 4, 1, 4}, {300, 76, 0, 76}};
  for (const auto& k : cases) {
    plixdos_current_drive = k.current_drive;
    plixdos_Pexec_list_ptr = k.pexec_depth;
    mount_gemdos_path[2] = "\\GAMES";
    mount_gemdos_path[3] = "\\GAMES";  // D is not mounted: left alone
    // A dta other than 0 marks a search slot as in use, and a dropped search reads as 0. The three
    // patterns lie inside the drive, beside it, and above it by way of "..".
    plixdos_fsnext_struct[0].dta = 0x1000;
    plixdos_fsnext_struct[0].host_pattern = (dir + "/C/GAMES/*.*").c_str();
    plixdos_fsnext_struct[1].dta = 0x2000;
    plixdos_fsnext_struct[1].host_pattern = (dir + "/outside/*.*").c_str();
    plixdos_fsnext_struct[2].dta = 0x3000;
    // This one begins with the drive's own path, so comparing beginnings would let it pass.
    plixdos_fsnext_struct[2].host_pattern = (dir + "/C/../*.*").c_str();
    plixdos_check_paths();
    EXPECT_EQ(plixdos_current_drive, k.expected_drive);
    EXPECT_EQ(plixdos_Pexec_list_ptr, k.expected_depth);
    EXPECT_STREQ(mount_gemdos_path[2].c_str(), "\\GAMES");
    EXPECT_EQ(plixdos_fsnext_struct[0].dta, 0x1000u);
    EXPECT_EQ(plixdos_fsnext_struct[1].dta, 0u) << "a pattern outside every drive";
    EXPECT_EQ(plixdos_fsnext_struct[2].dta, 0u) << "a pattern climbing out";
  }
  // A current folder that no longer exists on the host falls back to the root, written as an empty
  // string.
  mount_gemdos_path[2] = "\\MISSING";
  plixdos_check_paths();
  EXPECT_STREQ(mount_gemdos_path[2].c_str(), "");
  fs::remove_all(dir);
}

TEST(PlixdosDfree, FreeSpaceIn64BitsCappedBelowWhatOldProgramsHandle)
{
  const struct {
    const char* what;
    bool ok;
    uint64_t avail, total, block;
    // Free space is capped at 65570952 bytes: with 4096-byte blocks that is 16008 clusters, with
    // 512-byte blocks 128068. Sectors stay at 512 bytes and the cluster takes up the block size,
    // at least one sector, so 4096 gives 8. A cluster of 2^27 bytes is larger than the cap, and
    // the division would give 0, so 1 is reported. A total past 32 bits becomes 0xFFFFFFFF.
    PlixdosDfree expected;
  } cases[] = {
      {"query failed", false, 0, 0, 0, {65536, 100000, 512, 2}},
      {"small free space", true, 1000, 5000, 4096, {1000, 5000, 512, 8}},
      {"block under 512 bytes", true, 1000, 5000, 256, {1000, 5000, 512, 1}},
      {"1 TB free", true, 268435456, 300000000, 4096, {65570952 / 4096, 300000000, 512, 8}},
      {"more blocks than 32 bits hold", true, uint64_t(1) << 33, uint64_t(1) << 34, 512,
       {65570952 / 512, 0xFFFFFFFF, 512, 1}},
      {"clusters larger than the cap", true, 10, 10, uint64_t(1) << 27, {1, 10, 512, 1 << 18}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    const PlixdosDfree q = plixdos_dfree_values(k.ok, k.avail, k.total, k.block);
    EXPECT_EQ(q.free, k.expected.free);
    EXPECT_EQ(q.total, k.expected.total);
    EXPECT_EQ(q.bytes_per_sector, k.expected.bytes_per_sector);
    EXPECT_EQ(q.sectors_per_cluster, k.expected.sectors_per_cluster);
  }
}

// Program levels: a full list drops its oldest entry; leaving a level closes the files opened
// at it and says whether its program was loaded from a host folder.
TEST_F(HardDiskTable, PexecListDropsTheOldestLevelAndClosesTheFilesOfTheLevelLeft)
{
  plixdos_Pexec_list_ptr = 0;
  // The list holds 76 levels, so the 77th call pushes out 0x100 and moves the others down by one.
  for (uint32_t i = 1; i <= 77; i++) plixdos_add_to_Pexec_list(i * 0x100);
  EXPECT_EQ(plixdos_Pexec_list_ptr, 76);
  EXPECT_EQ(plixdos_Pexec_list[0], 0x200u) << "the first level went";
  EXPECT_EQ(plixdos_Pexec_list[75], 77u * 0x100);

  plixdos_Pexec_list_ptr = 2;
  // An entry of 0 stands for a program TOS loaded, any other value for one from a host folder.
  // That is what the return value tells apart.
  plixdos_Pexec_list[0] = 0;
  plixdos_Pexec_list[1] = 0x4000;
  FILE* tmp = std::tmpfile();
  ASSERT_NE(tmp, nullptr);
  plixdos_file[7].open = true;
  plixdos_file[7].f = tmp;
  // The owner is the program depth at which the file was opened. Depth 2 is the level left first,
  // so only this slot may be closed by the first call.
  plixdos_file[7].owner = 2;
  plixdos_file[8].open = true;  // opened by the level below
  plixdos_file[8].owner = 1;
  EXPECT_TRUE(plixdos_mfree_from_Pexec_list()) << "a program loaded from a host folder";
  EXPECT_FALSE(plixdos_file[7].open);
  EXPECT_TRUE(plixdos_file[8].open);
  EXPECT_FALSE(plixdos_mfree_from_Pexec_list()) << "a program TOS loaded";
  // On an empty list the depth must stay at 0 and not go negative, since it serves as an index.
  EXPECT_FALSE(plixdos_mfree_from_Pexec_list()) << "an empty list";
  EXPECT_EQ(plixdos_Pexec_list_ptr, 0);
  // TearDown does not reset the file table, so the slot is put back here.
  plixdos_file[8] = plixdos_file_struct();
}

}  // namespace
