// The program run twice on one folder: the disk and hard-drive managers' settings come back
// after a clean exit as they were left, and a settings file that is none is never written.
#include "tests/shell/program_fixture.h"

namespace {

using namespace progx;

class ProgramSettings : public PlixaProgram {
protected:
  // Runs the program until its main window shows; the windows titled in WANT that showed by
  // then (waiting up to two seconds more for them), then a clean exit.
  std::set<std::string> run_and_quit(const std::set<std::string>& want,
                                     std::set<std::string> close = {"Warning"})
  {
    Program p(dir);
    p.Start({});
    const Window main = MainWindow(p, close);
    EXPECT_NE(main, 0u) << p.Output();
    std::set<std::string> shown;
    const auto end = Clock::now() + std::chrono::seconds(2);
    while (main && Clock::now() < end && shown.size() < want.size()) {
      for (const auto& t : want)
        if (screen.Find(t)) shown.insert(t);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (main) screen.Close(main);
    EXPECT_EQ(p.Wait(20), 0) << p.Output();
    output = p.Output();
    return shown;
  }
  std::string output;
};

TEST_F(ProgramSettings, DisksDrivesAndOpenWindowsAreBackAfterARestart)
{
  ASSERT_NE(screen.dpy(), nullptr);
  write_boot_disk(dir + "/game.st");
  fs::create_directory(dir + "/hd");
  std::ofstream(dir + "/plixa.ini", std::ios::binary)
      << "[Machine]\r\nROM_File=boot.img\r\n"
      << "[Disks]\r\nVisible=1\r\nDisk_A_Name=Game\r\nDisk_A_Path=" << dir << "/game.st\r\n"
      << "DoubleClickAction=1\r\nCurrentFolder=" << dir << "/hd\r\n"
      << "[HardDrives]\r\nDrive_0_Path=" << dir << "/hd/\r\nDrive_0_Letter=D\r\nBootDrive=3\r\n"
      << "Visible=1\r\n[Someone Else]\r\nKey=kept\r\n";
  const std::set<std::string> windows = {"Disk Manager", "Hard Drives"};
  EXPECT_EQ(run_and_quit(windows), windows) << output;
  const std::string ini = read_file(dir + "/plixa.ini");
  for (const std::string& line : std::vector<std::string>{"[Disks]", "Visible=1", "Disk_A_Path=" + dir + "/game.st", "Disk_A_Name=Game",
        "DoubleClickAction=1", "CurrentFolder=" + dir + "/hd", "Drive_0_Path=" + dir + "/hd",
        "Drive_0_Letter=D", "BootDrive=3", "Drive_1_Path=NOT ASSIGNED", "[Someone Else]",
        "Key=kept"})
    EXPECT_NE(ini.find(line + "\r\n"), std::string::npos) << line << " in\n" << ini;
  // The hard-drive manager is closed before the open windows are recorded.
  const size_t hd = ini.find("[HardDrives]");
  ASSERT_NE(hd, std::string::npos);
  EXPECT_EQ(ini.find("Visible=0", hd), ini.find("Visible=", hd)) << ini;

  EXPECT_EQ(run_and_quit(windows), std::set<std::string>{"Disk Manager"}) << output;
  EXPECT_NE(read_file(dir + "/plixa.ini").find("Disk_A_Path=" + dir + "/game.st\r\n"),
            std::string::npos);
}

TEST_F(ProgramSettings, ASettingsFileThatIsNoneStaysAsItWas)
{
  ASSERT_NE(screen.dpy(), nullptr);
  const std::string junk("\x7f" "ELF\x02\x01\x01\x00\x00\x00[Machine]\rROM_File=boot.img\r", 33);
  std::ofstream(dir + "/plixa.ini", std::ios::binary) << junk;
  // Without a readable file there is no TOS named: it is given on the command line.
  Program p(dir);
  p.Start({"boot.img"});
  const Window main = MainWindow(p, {"Warning", "Settings Not Saved"});
  ASSERT_NE(main, 0u) << p.Output();
  screen.Close(main);
  EXPECT_EQ(p.Wait(20), 0) << p.Output();
  EXPECT_NE(p.Output().find("settings will not be saved"), std::string::npos) << p.Output();
  EXPECT_EQ(closed.count("Settings Not Saved"), 1u) << "the user is told";
  EXPECT_EQ(read_file(dir + "/plixa.ini"), junk) << "not a byte changed";
}

TEST_F(ProgramSettings, TosBootsFromTheSavedDriveCWithAEmpty)
{
  const std::string tos = testpaths::tos_image();
  if (!fs::exists(tos)) GTEST_SKIP() << "no TOS image at " << tos;
  ASSERT_NE(screen.dpy(), nullptr);
  fs::copy_file(tos, dir + "/test.img");
  BootFromDriveC("test.img", "storage/plixdos_prog", "WRITER.PRG");
  Program p(dir);
  p.Start({"RUN"});
  const Window main = MainWindow(p);
  ASSERT_NE(main, 0u) << p.Output();
  const auto end = Clock::now() + std::chrono::seconds(90);
  while (!fs::exists(dir + "/c/OUT.TXT") && Clock::now() < end && p.Running())
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  screen.Close(main);
  EXPECT_EQ(p.Wait(20), 0) << p.Output();
  EXPECT_EQ(read_file(dir + "/c/OUT.TXT"), "written by a program");
}

}  // namespace
