// The real program given one disk image for both drives on its command line: drive A takes it,
// and drive B's refusal is shown in a box (and on standard output) before the main window.
#include "tests/shell/program_fixture.h"

#include "harness/floppy_images.h"

namespace {

using namespace progx;

TEST_F(PlixaProgram, OneImageForBothDrivesOnTheCommandLineIsRefusedForB)
{
  ASSERT_NE(screen.dpy(), nullptr);
  write_blank_disk(dir + "/game.st", nullptr);
  fs::create_hard_link(dir + "/game.st", dir + "/again.st");
  for (const char* second : {"game.st", "again.st"}) {
    SCOPED_TRACE(second);
    closed.clear();
    std::ofstream(dir + "/plixa.ini", std::ios::binary | std::ios::trunc) << "[Machine]\r\nROM_File=boot.img\r\n";
    Program p(dir);
    p.Start({"game.st", second});
    const Window main = MainWindow(p, {"Warning", "Disk Image Error"});
    EXPECT_NE(main, 0u) << p.Output();
    if (main) screen.Close(main);
    EXPECT_EQ(p.Wait(20), 0) << p.Output();
    EXPECT_EQ(closed.count("Disk Image Error"), 1u) << "the user is told";
    // The path as the command line gave it, or made absolute.
    const std::string said = std::string(second) + " is already in drive A. One disk image cannot be in both drives.";
    EXPECT_NE(p.Output().find("Disk Image Error: "), std::string::npos) << p.Output();
    EXPECT_NE(p.Output().find(said), std::string::npos) << p.Output();
    const std::string ini = read_file(dir + "/plixa.ini");
    EXPECT_NE(ini.find("Disk_A_Path="), std::string::npos) << ini;
    EXPECT_EQ(ini.find("Disk_B_Path=" + dir), std::string::npos) << "drive B stays empty\n" << ini;
  }
}

}  // namespace
