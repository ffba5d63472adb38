// Paths given relative to the folder the program was started from: a later start from another
// folder still finds the TOS image, the disk and the automatic saved state they named.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/shell/program_fixture.h"

namespace {

using namespace progx;

class KeptPaths : public PlixaProgram {};

TEST_F(KeptPaths, AStartFromAnotherFolderFindsWhatTheFirstWasGiven) {
  ASSERT_NE(screen.dpy(), nullptr);
  const std::string root = fs::canonical(dir).string();
  fs::create_directories(root + "/app");
  fs::create_directories(root + "/one");
  fs::create_directories(root + "/two/deeper");
  fs::create_directories(root + "/shared");
  fs::copy_file(root + "/boot.img", root + "/shared/boot.img");
  write_boot_disk(root + "/shared/disk.st");
  {
    Program p(root + "/one");
    p.argv0 = root + "/app/plixa";  // the settings and the automatic state live in app
    p.Start({"../shared/boot.img", "../shared/disk.st", "NOSOUND"});
    const Window main = MainWindow(p);
    ASSERT_NE(main, 0u) << p.Output();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    screen.Close(main);
    ASSERT_EQ(p.Wait(20), 0) << p.Output();
  }
  const std::string ini = read_file(root + "/app/plixa.ini");
  EXPECT_NE(ini.find("ROM_File=" + root + "/shared/boot.img"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Disk_A_Path=" + root + "/shared/disk.st"), std::string::npos) << ini;
  ASSERT_TRUE(fs::exists(root + "/app/auto.sts")) << "no automatic saved state";

  // From here "../shared" names nothing: a path kept as given would ask for the TOS again.
  Program p(root + "/two/deeper");
  p.argv0 = root + "/app/plixa";
  p.Start({"NOSOUND"});
  const Window main = MainWindow(p);
  ASSERT_NE(main, 0u) << "a box stood before the main window\n" << p.Output();
  EXPECT_EQ(p.Output().find("Error"), std::string::npos) << p.Output();
  screen.Close(main);
  EXPECT_EQ(p.Wait(20), 0) << p.Output();
  EXPECT_NE(read_file(root + "/app/plixa.ini").find("ROM_File=" + root + "/shared/boot.img"),
            std::string::npos);
}

}  // namespace
