// Saved-state files: history, the snapshot menu in each state, saving over with its backup,
// the reset and load backups, and refused files.
#include "shell/snapshot_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/core.h"
#include "core/snapshot.h"
#include "dialogs/dialogs.h"
#include "harness/machine_power.h"
#include "harness/test_paths.h"
#include "shell/memory.h"
#include "shell/shell.h"
#include "storage/storage.h"
#include "shell/shell_internal.h"
#include "storage/diskman.h"
#include "support/easystringlist.h"
#include "tests/storage/floppy_fixtures.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> history()
{
  std::vector<std::string> h;
  for (const EasyStr& e : StateHist) h.push_back(e.c_str());
  return h;
}

void set_history(const std::vector<std::string>& h)
{
  for (int i = 0; i < 10; i++) StateHist[i] = i < int(h.size()) ? h[size_t(i)].c_str() : "";
}

TEST(SnapshotHistory, MovesToTheTopClosesGapsAndDropsTheOldest)
{
  set_history({"/a.sts", "", "/B.sts", "/c.sts"});
  AddSnapShotToHistory("/b.sts");
  EXPECT_EQ(history(), (std::vector<std::string>{"/b.sts", "/a.sts", "/c.sts", "", "", "", "", "",
                                                 "", ""}))
      << "the same file in other case is not kept twice; the gap is closed";
  set_history({"/0", "/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9"});
  AddSnapShotToHistory("/new");
  EXPECT_EQ(history(), (std::vector<std::string>{"/new", "/0", "/1", "/2", "/3", "/4", "/5", "/6",
                                                 "/7", "/8"}));
  set_history({});
}

class SnapshotFiles : public ::testing::Test {
protected:
  void SetUp() override
  {
    dir_ = testpaths::make_temp_dir();
    write_dir_ = WriteDir;
    WriteDir = dir_.c_str();
    set_history({});
    LastSnapShot = "";
    power::power_on_machine();
    power::run_frames(2);
  }
  void TearDown() override
  {
    power::power_off();
    WriteDir = write_dir_;
    set_history({});
    LastSnapShot = "";
    on_rte = 0;
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string path(const char* name) const { return dir_ + "/" + name; }
  std::vector<std::pair<std::string, int>> menu() const
  {
    EasyStringList list(eslNoSort, eslNoSort);
    SnapShotGetOptions(&list);
    std::vector<std::pair<std::string, int>> items;
    for (int i = 0; i < list.NumStrings; i++)
      items.push_back({list[i].String, int(list[i].Data[0])});
    return items;
  }
  static std::string read(const std::string& p)
  {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static bool has(const std::vector<std::pair<std::string, int>>& m, int id)
  {
    for (auto& i : m)
      if (i.second == id) return true;
    return false;
  }

  std::string dir_;
  EasyStr write_dir_;
};

TEST_F(SnapshotFiles, TheMenuOffersWhatExists)
{
  auto m = menu();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0], (std::pair<std::string, int>{"Load Memory Snapshot", 200}));
  EXPECT_EQ(m[1], (std::pair<std::string, int>{"Save Memory Snapshot", 201}));

  LastSnapShot = path("game.sts").c_str();
  ASSERT_TRUE(SaveSnapShot(LastSnapShot.c_str(), -1, true));
  SnapShotProcess(205);  // Save Over: the old file becomes the backup
  m = menu();
  EXPECT_TRUE(has(m, 205));
  EXPECT_TRUE(has(m, 206));
  EXPECT_TRUE(has(m, 210)) << "the history entry";
  EXPECT_EQ(m.back().first, "game");

  // A save is refused during a disk operation, with the reason instead of the save items.
  on_rte = 2;
  m = menu();
  EXPECT_FALSE(has(m, 201));
  EXPECT_FALSE(has(m, 205));
  EXPECT_EQ(m[1].first, "Can't save snapshot because");
  EXPECT_EQ(m[2].first, "The ST is in the middle of a disk operation");
  on_rte = 0;

  // A history entry whose file is gone is not offered.
  fs::remove(path("game.sts"));
  EXPECT_FALSE(has(menu(), 210));
  // "Save Over" of a name without an extension makes no backup.
  LastSnapShot = path("plain").c_str();
  EXPECT_FALSE(has(menu(), 205));
  EXPECT_TRUE(SnapShotGetLastBackupPath().Empty());
}

TEST_F(SnapshotFiles, SaveOverKeepsABackupThatUndoPutsBack)
{
  LastSnapShot = path("s.sts").c_str();
  ASSERT_TRUE(SaveSnapShot(LastSnapShot.c_str(), -1, false));
  const std::string first = read(path("s.sts"));
  power::run_frames(3);
  SnapShotProcess(205);
  const std::string backup = SnapShotGetLastBackupPath().c_str();
  EXPECT_EQ(backup, path("s.stsbackup"));
  EXPECT_EQ(read(backup), first);
  EXPECT_NE(read(path("s.sts")), first);
  // Another file of the same name elsewhere: the backup does not go onto it.
  fs::create_directory(path("other"));
  const std::string other = path("other/s.sts");
  std::ofstream(other) << "other";
  LastSnapShot = other.c_str();
  auto m = menu();
  EXPECT_FALSE(has(m, 206));
  SnapShotProcess(206);
  EXPECT_EQ(read(other), "other");
  EXPECT_TRUE(fs::exists(backup));
  LastSnapShot = path("s.sts").c_str();
  SnapShotProcess(206);
  EXPECT_EQ(read(path("s.sts")), first);
  EXPECT_FALSE(fs::exists(backup));
}

TEST_F(SnapshotFiles, ResetAndLoadBackupsUndoEachOther)
{
  const std::string state = path("x.sts");
  ASSERT_TRUE(SaveSnapShot(state.c_str(), -1, false));
  GUISaveResetBackup();
  EXPECT_TRUE(fs::exists(path("auto_reset_backup.sts")));
  // A user load replaces the reset backup with the load backup, and drops the machine changes
  // the options window had waiting for a cold reset.
  LastSnapShot = state.c_str();
  OptionBox.NewMemConf0 = 2;
  OptionBox.NewMemConf1 = 3;
  OptionBox.NewMonitorSel = 1;
  OptionBox.NewROMFile = "other.img";
  ASSERT_TRUE(LoadSnapShot(state.c_str(), true, true, true, false));
  EXPECT_FALSE(OptionBox.NeedReset());
  EXPECT_FALSE(fs::exists(path("auto_reset_backup.sts")));
  EXPECT_TRUE(fs::exists(path("auto_loadsnapshot_backup.sts")));
  EXPECT_EQ(history()[0], state);
  // Its undo loads it, adds nothing to the history and deletes it.
  set_history({});
  LoadSnapShotById(208);
  EXPECT_FALSE(fs::exists(path("auto_loadsnapshot_backup.sts")));
  EXPECT_EQ(history()[0], "");
  // A reset backup made now deletes no load backup it does not have, and loads the same way.
  GUISaveResetBackup();
  LoadSnapShotById(207);
  EXPECT_FALSE(fs::exists(path("auto_reset_backup.sts")));
  EXPECT_FALSE(fs::exists(path("auto_loadsnapshot_backup.sts"))) << "no new load backup";
}

TEST_F(SnapshotFiles, FailuresChangeNothing)
{
  // A save into a folder that does not exist: no file, no history.
  EXPECT_FALSE(SaveSnapShot(path("none/s.sts").c_str(), -1, true));
  EXPECT_EQ(history()[0], "");
  // A corrupt file: refused, the machine and the history as they were.
  const std::string bad = path("bad.sts");
  std::ofstream(bad, std::ios::binary) << "not a state";
  std::vector<uint8_t> before;
  ASSERT_TRUE(snapshot_write(before));
  EXPECT_FALSE(LoadSnapShot(bad.c_str(), true, true, true, false));
  std::vector<uint8_t> after;
  ASSERT_TRUE(snapshot_write(after));
  EXPECT_TRUE(before == after);
  EXPECT_EQ(history()[0], "");
  EXPECT_FALSE(LoadSnapShot(path("missing.sts").c_str(), true, true, true, false));
  // A good save over an existing file replaces it whole.
  std::ofstream(path("ok.sts")) << "old";
  EXPECT_TRUE(SaveSnapShot(path("ok.sts").c_str(), -1, true));
  EXPECT_GT(fs::file_size(path("ok.sts")), 1000u);
  EXPECT_EQ(history()[0], path("ok.sts"));
}

// A state whose disk has moved: found in the disk manager's home folder without a question;
// elsewhere the user is asked: No loads the state and keeps what the drive holds, Cancel
// changes nothing.
TEST_F(SnapshotFiles, AMovedDiskIsFoundOrAskedFor)
{
  const floppy_fixture::Bytes img = floppy_fixture::fat12_image(80, 9, 2);
  auto write = [&](const std::string& p) {
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(img.data()),
                                             std::streamsize(img.size()));
  };
  fs::create_directory(path("home"));
  fs::create_directory(path("away"));
  const EasyStr home = DiskMan.HomeFolder;
  DiskMan.HomeFolder = path("home").c_str();
  write(path("a.st"));
  write(path("b.st"));
  ASSERT_EQ(FloppyDrive[0].SetDisk(path("a.st").c_str()), 0);
  floppy_mediach[0] = 0;  // the state's machine has seen its disk
  const std::string state = path("s.sts");
  ASSERT_TRUE(SaveSnapShot(state.c_str(), -1, false));
  ASSERT_EQ(FloppyDrive[0].SetDisk(path("b.st").c_str()), 0);

  static std::vector<std::string> asked;
  static int answer;
  shell_alert_ask = [](const char*, const char* title, const char*, int, int, int) {
    asked.push_back(title);
    return answer;
  };
  fs::rename(path("a.st"), path("home/a.st"));
  asked.clear();
  EXPECT_TRUE(LoadSnapShot(state.c_str(), false, true, true, false));
  EXPECT_TRUE(asked.empty());
  EXPECT_STREQ(FloppyDrive[0].ImagePath.c_str(), path("home/a.st").c_str());

  ASSERT_EQ(FloppyDrive[0].SetDisk(path("b.st").c_str()), 0);
  fs::rename(path("home/a.st"), path("away/a.st"));
  std::vector<uint8_t> before;
  ASSERT_TRUE(snapshot_write(before));
  answer = 2;  // Cancel
  EXPECT_FALSE(LoadSnapShot(state.c_str(), false, true, true, false));
  ASSERT_EQ(asked, std::vector<std::string>{"Cannot Find Disk"});
  std::vector<uint8_t> after;
  ASSERT_TRUE(snapshot_write(after));
  EXPECT_TRUE(before == after) << "a load given up changes nothing";
  EXPECT_STREQ(FloppyDrive[0].ImagePath.c_str(), path("b.st").c_str());

  answer = 1;  // No
  EXPECT_TRUE(LoadSnapShot(state.c_str(), false, true, true, false));
  EXPECT_STREQ(FloppyDrive[0].ImagePath.c_str(), path("b.st").c_str()) << "the drive keeps its disk";

  // Yes: the selector finds it where it went, and the ST sees no disk change.
  static std::string located;
  shell_x.LocateFile = [](const char*, const char*, const char*, int,
                          int (*)(const char*, struct stat*), const char*) {
    return EasyStr(located.c_str());
  };
  located = path("away/a.st");
  answer = 0;
  asked.clear();
  EXPECT_TRUE(LoadSnapShot(state.c_str(), false, true, true, false));
  EXPECT_STREQ(FloppyDrive[0].ImagePath.c_str(), located.c_str());
  EXPECT_EQ(floppy_mediach[0], 0);
  // Yes, then nothing chosen: "Carry On Regardless?" Yes goes on without the disk.
  ASSERT_EQ(FloppyDrive[0].SetDisk(path("b.st").c_str()), 0);
  fs::rename(path("away/a.st"), path("a2.st"));
  located = "";
  asked.clear();
  EXPECT_TRUE(LoadSnapShot(state.c_str(), false, true, true, false));
  EXPECT_EQ(asked, (std::vector<std::string>{"Cannot Find Disk", "Carry On Regardless?"}));
  EXPECT_STREQ(FloppyDrive[0].ImagePath.c_str(), path("b.st").c_str());
  shell_x.LocateFile = nullptr;

  shell_alert_ask = nullptr;
  FloppyDrive[0].RemoveDisk(false);
  DiskMan.HomeFolder = home;
}

// The drives now hold the state's disks the other way round: each goes back to its drive,
// although one image may be in one drive only.
TEST_F(SnapshotFiles, AStateWithTheDisksTheOtherWayRoundPutsBothBack)
{
  const floppy_fixture::Bytes img = floppy_fixture::fat12_image(80, 9, 2);
  for (const char* name : {"a.st", "b.st"})
    std::ofstream(path(name), std::ios::binary).write(reinterpret_cast<const char*>(img.data()),
                                                      std::streamsize(img.size()));
  ASSERT_EQ(FloppyDrive[0].SetDisk(path("a.st").c_str()), 0);
  ASSERT_EQ(FloppyDrive[1].SetDisk(path("b.st").c_str()), 0);
  const std::string state = path("s.sts");
  ASSERT_TRUE(SaveSnapShot(state.c_str(), -1, false));
  FloppyDrive[0].RemoveDisk(false);
  FloppyDrive[1].RemoveDisk(false);
  ASSERT_EQ(FloppyDrive[0].SetDisk(path("b.st").c_str()), 0);
  ASSERT_EQ(FloppyDrive[1].SetDisk(path("a.st").c_str()), 0);

  static std::vector<std::string> asked;
  asked.clear();
  shell_alert_ask = [](const char*, const char* title, const char*, int, int, int) {
    asked.push_back(title);
    return 2;
  };
  EXPECT_TRUE(LoadSnapShot(state.c_str(), false, true, true, false));
  EXPECT_TRUE(asked.empty()) << asked.front();
  EXPECT_STREQ(FloppyDrive[0].ImagePath.c_str(), path("a.st").c_str());
  EXPECT_STREQ(FloppyDrive[1].ImagePath.c_str(), path("b.st").c_str());

  // A load that fails after its disks went in puts the drives' own disks back the same way.
  FloppyDrive[0].RemoveDisk(false);
  FloppyDrive[1].RemoveDisk(false);
  ASSERT_EQ(FloppyDrive[0].SetDisk(path("b.st").c_str()), 0);
  ASSERT_EQ(FloppyDrive[1].SetDisk(path("a.st").c_str()), 0);
  ASSERT_EQ(make_Mem(1, 3), 0x80000u);  // the state's RAM must be allocated again
  ram_allocate = [](size_t) -> void* { return nullptr; };
  EXPECT_FALSE(LoadSnapShot(state.c_str(), false, true, true, false));
  ram_allocate = std::malloc;
  shell_alert_ask = nullptr;
  EXPECT_STREQ(FloppyDrive[0].ImagePath.c_str(), path("b.st").c_str());
  EXPECT_STREQ(FloppyDrive[1].ImagePath.c_str(), path("a.st").c_str());
  FloppyDrive[0].RemoveDisk(false);
  FloppyDrive[1].RemoveDisk(false);
}

TEST(SnapshotFilter, FoldersAndStsFilesOnly)
{
  struct stat dir = {}, file = {};
  dir.st_mode = S_IFDIR;
  file.st_mode = S_IFREG;
  EXPECT_EQ(snapshot_parse_filename("/x", &dir), 50);
  EXPECT_EQ(snapshot_parse_filename("/a/GAME.STS", &file), 121);
  EXPECT_EQ(snapshot_parse_filename("/a/game.st", &file), 0);
}

}  // namespace
