// The settings file: every owner's keys through a save and the next start's load, profile
// groups that are skipped, values out of range, and files that are no settings files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "core/options.h"
#include "dialogs/dialogs.h"
#include "input/input.h"
#include "shell/shell_internal.h"
#include "support/config_store.h"
#include "tests/storage/floppy_fixtures.h"
#include "video/draw.h"
#include "video/video.h"

namespace {

using namespace floppy_fixture;
namespace fs = std::filesystem;

// Runs SaveAllDialogData and LoadAllDialogData against a real plixa.ini in the test's folder and
// compares the global objects and the file's keys with what was set. SetUp points RunDir at that
// folder and fixes the screen size, and reset_objects gives the globals known start values. A
// round trip sets the globals, calls save, calls reset_objects and then load, so that what comes
// back can only have come from the file. The globals outlive each test, so those that
// reset_objects does not cover are put back by the test that changes them.
class Settings : public FloppyTest {
protected:
  EasyStr saved_run_dir;
  void SetUp() override
  {
    FloppyTest::SetUp();
    saved_run_dir = RunDir;
    RunDir = dir.c_str();
    // The hooks return constants, so the limits on the window size do not depend on the machine. A
    // saved width of 99999 has to come back as exactly 1024.
    shell_x.ScreenWidth = [] { return 1024; };
    shell_x.ScreenHeight = [] { return 768; };
    reset_objects();
  }
  void TearDown() override
  {
    reset_objects();
    shell_x.ScreenWidth = nullptr;
    shell_x.ScreenHeight = nullptr;
    RunDir = saved_run_dir;
    FloppyTest::TearDown();
  }
  // The start values of the objects the settings fill.
  static void reset_objects()
  {
    HardDiskMan = THardDiskManager();
    // Follows the replacement of the manager, so the mount state is worked out again from an empty
    // drive list and not left over from the drives of an earlier test.
    HardDiskMan.update_mount();
    // Differs from the folder every test expects after a load, so a load that leaves these two
    // untouched is noticed.
    DiskMan.HomeFolder = DiskMan.CurrentFolder = "///";
    DiskMan.Width = 500;
    DiskMan.Height = 400;
    DiskMan.DoubleClickAction = 2;
    DiskMan.CloseAfterIRR = DiskMan.EjectDisksWhenQuit = false;
    DiskMan.SecsPerTrackIdx = 1;
    for (auto& drive : DiskMan.InsertHistory)
      for (auto& e : drive) e = TDiskManager::_DM_INSERT_STRUCT();
    for (auto& q : DiskMan.QuickFol) q = "";
    num_connected_floppies = 2;
    floppy_instant_sector_access = true;
    plixdos_boot_drive = 2;
    BootDisk[0] = BootDisk[1] = "";
    for (auto& h : StateHist) h = "";
    LastSnapShot = "";
    InfoBox.Page = 3;
  }
  std::string ini() const { return dir + "/plixa.ini"; }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next load. Opening it this way also discards what the file held before.
  void write_ini(const std::string& text) const { std::ofstream(ini(), std::ios::binary) << text; }
  std::string read_ini() const
  {
    std::ifstream f(ini(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  // The defaults stand for a program start with no group skipped. A profile load passes first as
  // false, with or without a skip array. Each call makes its own store, so nothing is carried over
  // in memory from an earlier save.
  void load(bool* skip = nullptr, bool first = true)
  {
    ConfigStoreFile store(ini().c_str());
    LoadAllDialogData(first, ini().c_str(), skip, &store);
  }
  void save(bool final_save)
  {
    ConfigStoreFile store(ini().c_str());
    SaveAllDialogData(final_save, ini().c_str(), &store);
    // A failed ASSERT leaves only this helper; the test is marked as failed but goes on after the
    // call.
    ASSERT_TRUE(store.Close());
  }
  std::string disk(const std::string& name) { return make(name, fat12_image(80, 9, 2)); }
};

TEST_F(Settings, AFileWithoutKeysGivesTheStartValuesAndTheSnapshotFolder)
{
  load();
  // RunDir is the test's folder, so the default paths lie below it. The load also creates the
  // snapshot folder, as the next check shows.
  EXPECT_EQ(std::string(LastSnapShot.c_str()), dir + "/memory snapshots/");
  EXPECT_TRUE(fs::is_directory(dir + "/memory snapshots"));
  EXPECT_EQ(std::string(DiskMan.HomeFolder.c_str()), dir);
  EXPECT_EQ(std::string(DiskMan.CurrentFolder.c_str()), dir);
  EXPECT_EQ(DiskMan.Width, 500);
  EXPECT_EQ(DiskMan.Height, 400);
  EXPECT_EQ(DiskMan.DoubleClickAction, 2);
  EXPECT_EQ(int(num_connected_floppies), 2);
  EXPECT_TRUE(floppy_instant_sector_access);
  EXPECT_EQ(HardDiskMan.DriveCount, 0);
  EXPECT_EQ(plixdos_boot_drive, 2);
  EXPECT_FALSE(HardDiskMan.DisableHardDrives);
  EXPECT_EQ(std::string(DiskMan.ContentListsFol.c_str()), dir + "/contents");
}

TEST_F(Settings, EverythingSavedAtExitIsBackAtTheNextStart)
{
  const std::string a = disk("game.st"), b = disk("data.st");
  // These folders have to exist, because a load replaces a missing home or current folder by a
  // fallback. The quick folder and the drive path "/nowhere" need no such folder to come back.
  fs::create_directory(dir + "/home");
  fs::create_directory(dir + "/cur");
  fs::create_directory(dir + "/C");
  ASSERT_TRUE(DiskMan.InsertDisk(0, "Game", a.c_str()));
  ASSERT_TRUE(DiskMan.InsertDisk(1, "Data", b.c_str()));
  DiskMan.HomeFolder = (dir + "/home").c_str();
  DiskMan.CurrentFolder = (dir + "/cur").c_str();
  DiskMan.QuickFol[3] = "/quick";
  DiskMan.DoubleClickAction = 1;
  DiskMan.CloseAfterIRR = true;
  DiskMan.SecsPerTrackIdx = 4;
  DiskMan.Width = 640;
  // Done after both disks are in. With one drive connected, the disk in the second drive must
  // still be saved and put back.
  DiskMan.SetNumFloppies(1);
  floppy_instant_sector_access = false;
  // The trailing slash is there on purpose: the path is expected back without it.
  ASSERT_TRUE(HardDiskMan.NewDrive((dir + "/C/").c_str()));
  ASSERT_TRUE(HardDiskMan.NewDrive("/nowhere"));
  HardDiskMan.Drive[1].Letter = 'B';  // switched off
  plixdos_boot_drive = 1;
  HardDiskMan.DisableHardDrives = true;
  StateHist[4] = "/states/four.sts";
  // Written before the save, so the save meets a file that already holds a section of its own. It
  // must add to that file and not replace it.
  write_ini("[Foreign]\r\nKeep=me\r\n");
  save(true);
  EXPECT_TRUE(FloppyDrive[0].Empty()) << "the final save empties the drives";
  // Leaves the floppy drives alone, but the final save has already emptied them. The disks found
  // below were therefore inserted by the load.
  reset_objects();

  load();
  EXPECT_EQ(std::string(FloppyDrive[0].GetDisk().c_str()), a);
  EXPECT_EQ(std::string(FloppyDrive[0].DiskName.c_str()), "Game");
  EXPECT_EQ(std::string(FloppyDrive[1].GetDisk().c_str()), b);
  EXPECT_EQ(std::string(DiskMan.HomeFolder.c_str()), dir + "/home");
  EXPECT_EQ(std::string(DiskMan.CurrentFolder.c_str()), dir + "/cur");
  EXPECT_EQ(std::string(DiskMan.QuickFol[3].c_str()), "/quick");
  EXPECT_EQ(std::string(DiskMan.InsertHistory[0][0].Path.c_str()), a);
  EXPECT_EQ(std::string(DiskMan.InsertHistory[1][0].Name.c_str()), "Data");
  EXPECT_EQ(DiskMan.DoubleClickAction, 1);
  EXPECT_TRUE(DiskMan.CloseAfterIRR);
  EXPECT_EQ(DiskMan.SecsPerTrackIdx, 4);
  EXPECT_EQ(DiskMan.Width, 640);
  EXPECT_EQ(int(num_connected_floppies), 1);
  EXPECT_FALSE(floppy_instant_sector_access);
  ASSERT_EQ(HardDiskMan.DriveCount, 2);
  EXPECT_EQ(std::string(HardDiskMan.Drive[0].Path.c_str()), dir + "/C");
  EXPECT_EQ(HardDiskMan.Drive[0].Letter, 'C');
  EXPECT_EQ(HardDiskMan.Drive[1].Letter, 'B');
  EXPECT_EQ(plixdos_boot_drive, 1);
  EXPECT_TRUE(HardDiskMan.DisableHardDrives);
  // The flags are indexed by letter from 'A', so 2 is drive C. Drive[0] has that letter and is in
  // the list, yet stays unmounted because of the switch.
  EXPECT_FALSE(mount_flag[2]) << "all hard drives disabled";
  EXPECT_EQ(std::string(StateHist[4].c_str()), "/states/four.sts");
  // Sections of nobody survive.
  const std::string text = read_ini();
  EXPECT_NE(text.find("[Foreign]\r\nKeep=me\r\n"), std::string::npos);
}

TEST_F(Settings, OutOfRangeValuesLoadAsTheStartValues)
{
  // Two rules show in the rows. A boot drive outside 0 to 25, or a drive count other than 1 or 2,
  // gives the start value 2. A window size is moved to the nearest limit instead: 50 x 20 becomes
  // 202 x 170, and 99999 x 99999 becomes the screen's 1024 x 768.
  const struct {
    const char* keys;
    int boot_drive, floppies, width, height;
  } cases[] = {
      {"[HardDrives]\nBootDrive=26\n[Disks]\nNumFloppyDrives=3\nWidth=50\nHeight=20\n", 2, 2, 202, 170},
      {"[HardDrives]\nBootDrive=-1\n[Disks]\nNumFloppyDrives=0\nWidth=99999\nHeight=99999\n", 2, 2, 1024, 768},
      {"[HardDrives]\nBootDrive=25\n[Disks]\nNumFloppyDrives=1\nWidth=300\nHeight=250\n", 25, 1, 300, 250},
  };
  for (const auto& c : cases) {
    // Without this, a rejected value would leave what the row before had loaded, and the expected
    // start values would depend on the order of the rows.
    reset_objects();
    write_ini(c.keys);
    load();
    EXPECT_EQ(plixdos_boot_drive, c.boot_drive) << c.keys;
    EXPECT_EQ(int(num_connected_floppies), c.floppies) << c.keys;
    EXPECT_EQ(DiskMan.Width, c.width) << c.keys;
    EXPECT_EQ(DiskMan.Height, c.height) << c.keys;
  }
}

TEST_F(Settings, TheDriveListEndsAtItsFirstGapAndLosesTrailingSlashes)
{
  // There is no Drive_1_Path, so reading stops after drive 0 and "/three" is never reached, which
  // gives a count of 1.
  write_ini("[HardDrives]\nDrive_0_Path=/one/\nDrive_0_Letter=E\nDrive_2_Path=/three\n");
  load();
  ASSERT_EQ(HardDiskMan.DriveCount, 1);
  EXPECT_EQ(std::string(HardDiskMan.Drive[0].Path.c_str()), "/one");
  EXPECT_EQ(HardDiskMan.Drive[0].Letter, 'E');
  EXPECT_TRUE(mount_flag['E' - 'A']);
  // A drive made before the first load (the first-run wizard's) is kept.
  reset_objects();
  // The file still names "/one" as drive 0. The list is not empty when the load begins, so the
  // file's drives are neither added to it nor put in its place.
  ASSERT_TRUE(HardDiskMan.NewDrive("/wizard"));
  load();
  ASSERT_EQ(HardDiskMan.DriveCount, 1);
  EXPECT_EQ(std::string(HardDiskMan.Drive[0].Path.c_str()), "/wizard");
}

TEST_F(Settings, MissingFoldersFallBackToHomeAndTheProgramFolder)
{
  fs::create_directory(dir + "/home");
  // The home folder exists and only loses its slash. The current folder does not exist and takes
  // the home folder's value.
  write_ini("[Disks]\nHomeFolder=" + dir + "/home/\nCurrentFolder=" + dir + "/gone\n");
  load();
  EXPECT_EQ(std::string(DiskMan.HomeFolder.c_str()), dir + "/home");
  EXPECT_EQ(std::string(DiskMan.CurrentFolder.c_str()), dir + "/home");
  reset_objects();
  // With the home folder missing too, the fallback goes one step further, to RunDir.
  write_ini("[Disks]\nHomeFolder=" + dir + "/gone\nCurrentFolder=\n");
  load();
  EXPECT_EQ(std::string(DiskMan.HomeFolder.c_str()), dir);
  EXPECT_EQ(std::string(DiskMan.CurrentFolder.c_str()), "") << "the root stays the root";
}

TEST_F(Settings, ACommandLineDiskKeepsTheSavedDiskOfItsDriveOut)
{
  const std::string a = disk("a.st"), b = disk("b.st");
  write_ini("[Disks]\nDisk_A_Name=A\nDisk_A_Path=" + a + "\nDisk_B_Name=B\nDisk_B_Path=" + b + "\n");
  // A name here marks the drive as taken by the command line. The load only leaves drive 0 empty;
  // it does not insert this disk itself.
  BootDisk[0] = "/elsewhere.st";
  load();
  EXPECT_TRUE(FloppyDrive[0].Empty());
  EXPECT_EQ(std::string(FloppyDrive[1].GetDisk().c_str()), b);
  // A profile load is no start-up: the saved disk goes in.
  load(nullptr, false);
  // BootDisk[0] is still set at this point, so it is the false passed for first that lets the
  // saved disk in.
  EXPECT_EQ(std::string(FloppyDrive[0].GetDisk().c_str()), a);
}

TEST_F(Settings, EjectDisksWhenQuitSavesEmptyDrivesWithTheirNames)
{
  const std::string a = disk("a.st");
  ASSERT_TRUE(DiskMan.InsertDisk(0, "Alpha", a.c_str()));
  DiskMan.EjectDisksWhenQuit = true;
  {
    ConfigStoreFile store(ini().c_str());
    // Called directly and not through save(), so the keys can be read from the same store right
    // after the save.
    SaveAllDialogData(false, ini().c_str(), &store);
    EXPECT_EQ(std::string(store.GetStr("Disks", "Disk_A_Path", "?").c_str()), a) << "a profile keeps it";
    EXPECT_TRUE(FloppyDrive[0].NotEmpty());
  }
  save(true);
  ConfigStoreFile store(ini().c_str());
  // The default "?" tells a key that is missing from one that was written without a path.
  EXPECT_EQ(std::string(store.GetStr("Disks", "Disk_A_Path", "?").c_str()), "");
  EXPECT_EQ(std::string(store.GetStr("Disks", "Disk_A_Name", "?").c_str()), "Alpha");
}

TEST_F(Settings, AProfileLoadReadsOnlyTheGroupsItIsNotToldToSkip)
{
  const std::string a = disk("a.st");
  fs::create_directory(dir + "/prof");
  write_ini("[Main]\nSnapShotHistory0=/p.sts\nPasteSpeed=9\n[Disks]\nNumFloppyDrives=1\nDisk_A_Name=A\n"
            "Disk_A_Path=" + a + "\nCurrentFolder=" + dir + "/prof\n[HardDrives]\nDrive_0_Path=/p\n"
            "BootDrive=5\n[GeneralInfo]\nPage=7\n");
  StateHist[0] = "/mine.sts";
  // Indexed by the PSEC_ constants; true leaves a group out. Starting from all false, only the
  // three groups set below are skipped.
  bool skip[PSEC_SKIP_ROOM] = {};
  skip[PSEC_SNAP] = skip[PSEC_DISKEMU] = skip[PSEC_HARDDRIVES] = true;
  load(skip, false);
  EXPECT_EQ(std::string(StateHist[0].c_str()), "/mine.sts");
  EXPECT_EQ(int(num_connected_floppies), 2);
  EXPECT_TRUE(FloppyDrive[0].Empty());
  EXPECT_EQ(HardDiskMan.DriveCount, 0);
  EXPECT_EQ(plixdos_boot_drive, 2);
  EXPECT_EQ(InfoBox.Page, 3) << "the information window reads only at start-up";
  // Skipping works by group and not by section of the file. CurrentFolder stands in [Disks] beside
  // the skipped NumFloppyDrives, and PasteSpeed in [Main] beside the skipped snapshot history, yet
  // both are read.
  EXPECT_EQ(std::string(DiskMan.CurrentFolder.c_str()), dir + "/prof");
  EXPECT_EQ(PasteSpeed, 9);
  // reset_objects does not cover this global, so the loaded 9 would otherwise reach later tests.
  PasteSpeed = 2;
}

TEST_F(Settings, ScreenshotKeysAreWrittenOnlyWhenMissing)
{
  const bool full = ScreenShotUseFullName, add = ScreenShotAlwaysAddNum;
  ScreenShotUseFullName = true;
  write_ini("[Display]\nScreenShotUseFullName=7\n");
  load();
  EXPECT_TRUE(ScreenShotUseFullName) << "7 is not a setting";
  save(false);
  ConfigStoreFile store(ini().c_str());
  // The key was in the file, so the save leaves even its unusable 7 alone. The other key was
  // missing and is written. The default of -1 would show a key that is still absent.
  EXPECT_EQ(store.GetInt("Display", "ScreenShotUseFullName", -1), 7);
  EXPECT_EQ(store.GetInt("Display", "ScreenShotAlwaysAddNum", -1), 99);
  ScreenShotUseFullName = full;
  ScreenShotAlwaysAddNum = add;
}

TEST_F(Settings, TheMainWindowIsSavedWithoutTheBordersThatAutomaticBordersShow)
{
  const int saved_border = border, saved_res = screen_res, saved_size = WinSizeForRes[0];
  const uint8_t saved_side = SideBorderSize, saved_bottom = BottomBorderSize,
                saved_option = VQXOption.BorderSize;
  SideBorderSize = 32;
  BottomBorderSize = 40;
  VQXOption.BorderSize = 0;  // the top border of 30 lines
  // Reports a fixed window of 768 x 540 at 100, 50. Taking off the borders of the first case
  // leaves 640 x 400 at 164, 110.
  shell_x.MainWindowRect = [](int* l, int* t, int* w, int* h) {
    *l = 100;
    *t = 50;
    *w = 768;
    *h = 540;
    return true;
  };
  const struct {
    int border;
    int left, top, width, height;
  } cases[] = {
      // 640 x 400 doubles the low-resolution borders: 2 x 32 at the sides, 2 x 30 on top and
      // 2 x 40 below.
      {3, 100 + 64, 50 + 60, 768 - 128, 540 - 140},
      {2, 100, 50, 768, 540},  // borders on for good: the window as it is
  };
  screen_res = 0;
  WinSizeForRes[0] = 1;
  for (const auto& c : cases) {
    // Both cases save into the same file, so the second also shows that the position and size keys
    // are overwritten, unlike the screenshot keys.
    border = c.border;
    save(false);
    ConfigStoreFile store(ini().c_str());
    EXPECT_EQ(store.GetInt("Main", "Left", -1), c.left) << "border " << c.border;
    EXPECT_EQ(store.GetInt("Main", "Top", -1), c.top) << "border " << c.border;
    EXPECT_EQ(store.GetInt("Main", "Width", -1), c.width) << "border " << c.border;
    EXPECT_EQ(store.GetInt("Main", "Height", -1), c.height) << "border " << c.border;
    EXPECT_EQ(std::string(store.GetStr("Main", "Maximized", "?").c_str()), "0");
  }
  // TearDown does not clear this hook, so it is removed here, before later tests save.
  shell_x.MainWindowRect = nullptr;
  border = saved_border;
  screen_res = saved_res;
  WinSizeForRes[0] = saved_size;
  SideBorderSize = saved_side;
  BottomBorderSize = saved_bottom;
  VQXOption.BorderSize = saved_option;
}

TEST_F(Settings, FilesThatAreNoSettingsFilesAreRecognised)
{
  const struct {
    const char* what;
    // A std::string, because the binary row holds zero bytes. Its length is given as 10; taken as
    // a C string it would end after 6 bytes and lose the "[" that makes it look a little like a
    // section.
    std::string bytes;
    bool unusable;
  } cases[] = {
      {"missing", "", false},
      {"blank", " \r\n\r\n\t\n", false},
      {"settings", "[Main]\r\nPasteSpeed=3\r\n", false},
      {"binary", std::string("\x7f" "ELF\x02\x01\x00\x00[x", 10), true},
      {"CR-only lines", "[Main]\rPasteSpeed=3\r[Disks]\rWidth=5\r", true},
  };
  for (const auto& c : cases) {
    fs::remove(ini());
    if (std::string(c.what) != "missing") write_ini(c.bytes);
    ConfigStoreFile store(ini().c_str());
    EXPECT_EQ(SettingsFileUnusable(store), c.unusable) << c.what;
  }
  // The last case left a file under this name, and create_directory would throw on it.
  fs::remove(ini());
  fs::create_directory(ini());
  ConfigStoreFile store(ini().c_str());
  EXPECT_TRUE(SettingsFileUnusable(store)) << "a folder";
}

}  // namespace
