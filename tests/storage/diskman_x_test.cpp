// An archive of plain files unpacked onto an ST hard drive, with the two questions answered by
// XTest clicks on the real message boxes.
#include "tests/toolkit/x_fixture.h"

#include <X11/extensions/XTest.h>

#include <filesystem>

#include "shell/shell_internal.h"
#include "storage/storage.h"
#include "tests/storage/zip_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace floppy_fixture;

// Shared by the hook and the click steps: ask_on_screen shows this box, and the steps read its
// button windows while ask() is still waiting for an answer.
gwk_alert box;
Display* box_display = nullptr;
std::vector<std::string> titles;

// Installed as shell_alert_ask. The title is recorded before the box opens, so titles keeps the
// order in which the questions were asked.
int ask_on_screen(const char* text, const char* title, const char* buttons, int def, int fallback,
                  int)
{
  titles.push_back(title);
  return box.ask(box_display, text, title, buttons, def, fallback);
}

class DiskManX : public xt::XToolkit {
protected:
  std::string dir;
  EasyStr saved_write_dir;
  void SetUp() override
  {
    XToolkit::SetUp();
    char tmpl[] = "/tmp/plixa_dmx_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    saved_write_dir = WriteDir;
    WriteDir = dir.c_str();
    fs::create_directory(dir + "/C");
    HardDiskMan = THardDiskManager();
    ASSERT_TRUE(HardDiskMan.NewDrive((dir + "/C").c_str()));
    HardDiskMan.update_mount();
    box_display = dpy;
    titles.clear();
    shell_alert_ask = ask_on_screen;
  }
  void TearDown() override
  {
    shell_alert_ask = nullptr;
    // The drive list is emptied and remounted before remove_all, so C no longer points at a folder
    // that is about to vanish.
    HardDiskMan = THardDiskManager();
    HardDiskMan.update_mount();
    WriteDir = saved_write_dir;
    fs::remove_all(dir);
    XToolkit::TearDown();
  }
  // Clicks button INDEX of the box on screen when the step runs.
  void click_button(xt::Script& s, int index)
  {
    // The button's position is looked up when the step runs, since the box is not yet on screen
    // when the step is queued. The index is captured by value because click_button has returned by
    // then.
    s.then([=, this] {
      XWindowAttributes wa;
      XGetWindowAttributes(dpy, box.buttons[index].handle, &wa);
      int rx, ry;
      root_xy(box.buttons[index].handle, wa.width / 2, wa.height / 2, &rx, &ry);
      XTestFakeMotionEvent(dpy, scr, rx, ry, 0);
    });
    s.then([this] { XTestFakeButtonEvent(dpy, 1, True, 0); });
    s.then([this] { XTestFakeButtonEvent(dpy, 1, False, 0); });
  }
};

TEST_F(DiskManX, ExtractContentsAnsweredYesThenFilesExtractedAnsweredNo)
{
  const std::string zip = dir + "/demo.zip";
  write_zip(zip, {{"Demo/DEMO.PRG", text_bytes("program")}, {"Demo/DATA/PIC.PI1", text_bytes("pic")}});
  xt::Script s(dpy, host);
  // Both clicks are queued and started before the extraction, because that call does not return
  // until its boxes are answered.
  click_button(s, 0);  // "Extract Contents?": Yes
  click_button(s, 1);  // "Files Extracted": No
  s.start();
  DiskMan.ExtractArchiveToSTHardDrive(zip.c_str());
  EXPECT_TRUE(s.done());
  EXPECT_EQ(titles, (std::vector<std::string>{"Extract Contents?", "Files Extracted"}));
  EXPECT_EQ(read_file(dir + "/C/DEMO/DEMO.PRG"), text_bytes("program"));
  EXPECT_EQ(read_file(dir + "/C/DEMO/DATA/PIC.PI1"), text_bytes("pic"));
}

}  // namespace
