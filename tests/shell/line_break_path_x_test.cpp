// A TOS image and a disk image in a folder whose name holds a line break: the settings file
// holds one value a line, so the program could not remember either. Each is refused with a box
// saying so; the configured TOS starts instead and the settings keep naming it.
#include "tests/shell/program_fixture.h"

#include "harness/floppy_images.h"

namespace {

using namespace progx;

TEST_F(PlixaProgram, ATosOrDiskWhoseFolderNameHoldsALineBreakIsRefusedWithAMessage)
{
  ASSERT_NE(screen.dpy(), nullptr);
  const std::string odd = dir + "/two\nlines";
  fs::create_directory(odd);
  fs::copy_file(dir + "/boot.img", odd + "/tos.img");
  write_blank_disk(odd + "/game.st", nullptr);
  const std::string why = " cannot be used: its name holds a line break, which the settings file cannot store.";
  const struct {
    const char* what;
    std::string arg, title;
  } cases[] = {
      {"a TOS", odd + "/tos.img", "Error Loading OS"},
      {"a disk", odd + "/game.st", "Disk Image Error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    closed.clear();
    std::ofstream(dir + "/plixa.ini", std::ios::binary | std::ios::trunc) << "[Machine]\r\nROM_File=boot.img\r\n";
    Program p(dir);
    p.Start({c.arg});
    const Window main = MainWindow(p, {"Warning", c.title});
    EXPECT_NE(main, 0u) << p.Output();
    if (main) screen.Close(main);
    EXPECT_EQ(p.Wait(20), 0) << p.Output();
    EXPECT_EQ(closed.count(c.title), 1u) << "the user is told";
    EXPECT_NE(p.Output().find(c.title + ": " + c.arg + why), std::string::npos) << p.Output();
    const std::string ini = read_file(dir + "/plixa.ini");
    EXPECT_NE(ini.find("ROM_File=boot.img\r\n"), std::string::npos) << ini;
    EXPECT_EQ(ini.find("lines"), std::string::npos) << ini;
  }
}

}  // namespace
