// The tool windows' X tests: the toolkit fixture with the program's GUI on top (colours,
// icons, the main window and the dialogs' X side), a scratch folder for a window's store
// folder, and a helper to find a dialog's widgets.
#pragma once

#include "tests/toolkit/x_fixture.h"

#include <filesystem>
#include <string>

#include "harness/test_paths.h"
#include "input/input.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "shell/shell_x11.h"

class DialogX : public xt::XToolkit {
protected:
  void SetUp() override
  {
    XToolkit::SetUp();
    InstallShellX();
    InitColoursAndIcons();
    ASSERT_EQ(MakeGUI(), 1);
    init_DirID_to_text();
  }
  void TearDown() override
  {
    CleanupGUI();
    shell_x = TShellX{};
    XToolkit::TearDown();
    if (!dir.empty()) std::filesystem::remove_all(dir);
  }
  // The test's scratch folder, made by store_folder and removed after the GUI.
  std::string dir;
  // An empty folder NAME in the scratch folder, made on the first call.
  std::string store_folder(const char* name)
  {
    if (dir.empty()) dir = testpaths::make_temp_dir();
    const std::string path = dir + "/" + name;
    std::filesystem::create_directory(path);
    return path;
  }
  // Shows BOX at the screen's corner and lets it draw; false when it did not open.
  template <class Box>
  bool open_at_corner(Box& box)
  {
    box.Show();
    if (box.Handle == 0) return false;
    XMoveWindow(dpy, box.Handle, 0, 0);
    pump(200);
    return true;
  }
  // The first live widget with ID, in any window: for ids unique in the window under test.
  static gwk* by_id(int id)
  {
    for (gwk* g = gwk::first_gwk; g; g = g->next)
      if (g->display && g->id == id) return g;
    return nullptr;
  }
  void focus(Window w)
  {
    XSetInputFocus(dpy, w, RevertToParent, CurrentTime);
    XSync(dpy, False);
    pump(30);
  }
  static bool mapped(Window w)
  {
    XWindowAttributes wa;
    return XGetWindowAttributes(XD, w, &wa) && wa.map_state == IsViewable;
  }
};
