// The real program under the free TOS: a disk in drive A that TOS has written is swapped,
// through the Disk Manager's drive menu, for another with the same boot sector, and the next
// write goes to the new disk's own directory.
#include "tests/shell/program_fixture.h"

#include "harness/floppy_images.h"

namespace {

using namespace progx;

// The AUTO program writes A:\FIRST.TXT and C:\READY, waits for C:\GO, writes A:\SECOND.TXT
// (again a second later while that is refused) and then C:\DONE.
TEST_F(PlixaProgram, ADiskSwappedInTheDiskManagerIsSeenBeforeTheNextWrite)
{
  if (!CopyTestTos("tos.img")) GTEST_SKIP() << "no TOS image";
  ASSERT_NE(screen.dpy(), nullptr);
  const fs::path c = fs::path(dir) / "c";
  fs::create_directories(c / "AUTO");
  fs::copy_file(testpaths::m68k_binary("boot/disk_swap_prog"), c / "AUTO" / "SWAP.PRG");
  const fs::path disks = fs::path(dir) / "disks";
  fs::create_directory(disks);
  write_blank_disk(disks / "one.st", nullptr);
  write_blank_disk(disks / "two.st", "OTHER   TXT");
  // Drive A holds one, its menu offers two from the history, and the Disk Manager is open.
  std::ofstream(dir + "/plixa.ini") << "[HardDrives]\nDrive_0_Path=" << c.string() << "\nDrive_0_Letter=C\n"
                                    << "[Disks]\nDisk_A_Name=one\nDisk_A_Path=" << (disks / "one.st").string()
                                    << "\nInsertHistoryName00=two\nInsertHistoryPath00=" << (disks / "two.st").string()
                                    << "\nHomeFolder=" << disks.string() << "\nCurrentFolder=" << disks.string()
                                    << "\nVisible=1\n[Options]\nOSDDisable=1\n";
  Program p(dir);
  p.Start({"tos.img", "RUN", "NOSOUND"});
  ASSERT_NE(MainWindow(p), 0u) << p.Output();
  const Window dm = screen.WaitFor("Disk Manager", p, 10);
  ASSERT_NE(dm, 0u);
  ASSERT_TRUE(wait_until([&] { return fs::exists(c / "READY"); }, 60000)) << "TOS did not write the first disk";
  std::this_thread::sleep_for(std::chrono::seconds(3));  // the motor stops: TOS polls the drives

  // A right click on drive A's name opens its menu; its last item is the disk from the history.
  XRaiseWindow(screen.dpy(), dm);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  xtest_click(screen.dpy(), dm, 63, 20, 3);
  Window menu = 0;
  ASSERT_TRUE(wait_until([&] { return (menu = screen.FindMenu()) != 0; })) << "no drive menu";
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  XWindowAttributes wa;
  ASSERT_TRUE(XGetWindowAttributes(screen.dpy(), menu, &wa));
  screen.Click(menu, 30, wa.height - 6);
  std::ofstream(c / "GO") << "go";  // the program writes at once
  ASSERT_TRUE(wait_until([&] { return fs::exists(c / "DONE"); }, 30000)) << "the second write never went in";

  screen.Close(screen.Find(MAIN_TITLE));
  EXPECT_EQ(p.Wait(20), 0);
  EXPECT_EQ(root_names(disks / "one.st").count("FIRST   TXT"), 1u);
  const std::set<std::string> two = root_names(disks / "two.st");
  EXPECT_EQ(two.count("FIRST   TXT"), 0u) << "the old disk's directory was written to the new one";
  EXPECT_EQ(two.count("OTHER   TXT"), 1u);
  EXPECT_EQ(two.count("SECOND  TXT"), 1u);
}

}  // namespace
