// The program's tool windows as a user first sees them, with the free TOS running: the Disk
// Manager (its drives, buttons and a folder of disks, folders and links) and the Options
// window's page list show pictures, never the numbered tile that stands in for a missing icon,
// and the icons' transparent colour lets the window show through.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

// Xlib's macros must come after GoogleTest's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "harness/test_paths.h"
#include "harness/x_pixels.h"
#include "rc/icon_tile.h"
#include "tests/shell/program_fixture.h"

namespace {

using namespace progx;

uint32_t tile_colour(char c) { return c == 'd' ? 0x808080 : c == 'l' ? 0xE0E0E0 : 0x000000; }

// Where the picture shows a numbered tile of any index at 16, 32 or 64 pixels: "index at x,y",
// or "" when it shows none.
std::string find_tile(const Picture& p)
{
  for (int scale : {1, 2, 4}) {
    const int side = 14 * scale;  // the tile's frame and face
    for (int y = 0; y + side <= p.h; y++) {
      for (int x = 0; x + side <= p.w; x++) {
        if (p.at(x, y) != 0x808080 || p.at(x + side - 1, y + side - 1) != 0x808080 ||
            p.at(x + scale, y + scale) != 0xE0E0E0)
          continue;
        for (int index = 0; index < 66; index++) {
          bool same = true;
          for (int ty = 0; ty < side && same; ty++)
            for (int tx = 0; tx < side && same; tx++)
              same = p.at(x + tx, y + ty) ==
                     tile_colour(rc::icon_tile_pixel(index, tx + scale, ty + scale, scale));
          if (same)
            return std::to_string(index) + " at " + std::to_string(x) + "," + std::to_string(y);
        }
      }
    }
  }
  return "";
}

TEST_F(PlixaProgram, TheDiskManagerAndTheOptionsPagesShowNoNumberedTile) {
  if (!CopyTestTos("test.img")) GTEST_SKIP() << "no TOS image";
  ASSERT_NE(screen.dpy(), nullptr);
  // A folder with every kind of entry the Disk Manager lists.
  const std::string disks = dir + "/disks";
  fs::create_directories(disks + "/games");
  write_boot_disk(disks + "/boot.st");
  write_boot_disk(disks + "/locked.msa");
  fs::permissions(disks + "/locked.msa", fs::perms::owner_read);
  std::ofstream(disks + "/set.zip") << "PK";
  fs::create_symlink(disks + "/boot.st", disks + "/boot link.st");
  fs::create_directory_symlink(disks + "/games", disks + "/games link");
  std::ofstream(dir + "/plixa.ini") << "[Disks]\nHomeFolder=" << disks << "\nCurrentFolder=" << disks
                                    << "\n[Options]\nPage=9\n";
  Program p(dir);
  p.Start({"test.img", "RUN"});
  const Window main = MainWindow(p);
  ASSERT_NE(main, 0u) << p.Output();
  std::this_thread::sleep_for(std::chrono::seconds(2));  // TOS on its way
  XWindowAttributes wa;
  ASSERT_TRUE(XGetWindowAttributes(screen.dpy(), main, &wa));

  // The tool bar's buttons, 20 pixels wide from the right edge: Disk Manager, then Options.
  const struct {
    const char* title;
    int button_x;
  } windows[] = {{"Disk Manager", wa.width - 20}, {"Options", wa.width - 66}};
  for (const auto& w : windows) {
    screen.Click(main, w.button_x + 10, 10);
    const Window win = screen.WaitFor(w.title, p, 10);
    ASSERT_NE(win, 0u) << w.title;
    // Drawn after its exposure: read once two readings half a second apart agree.
    Picture pic = read_window(screen.dpy(), win);
    for (int i = 0; i < 40; i++) {
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      const Picture again = read_window(screen.dpy(), win);
      if (!again.empty() && again.px == pic.px) break;
      pic = again;
    }
    ASSERT_GT(pic.w, 100) << w.title;
    // The window is drawn: its grey face is there.
    EXPECT_NE(std::find(pic.px.begin(), pic.px.end(), 0xC0C0C0u), pic.px.end()) << w.title;
    EXPECT_EQ(find_tile(pic), "") << w.title << " shows a numbered tile";
    const auto key = std::find(pic.px.begin(), pic.px.end(), 0xFFC080u);
    EXPECT_EQ(key, pic.px.end()) << w.title << " shows the icons' transparent colour at "
                                 << (key - pic.px.begin()) % pic.w << ","
                                 << (key - pic.px.begin()) / pic.w;
    screen.Close(win);  // it may cover the tool bar
  }
  screen.Close(main);
  EXPECT_EQ(p.Wait(20), 0);
}

}  // namespace
