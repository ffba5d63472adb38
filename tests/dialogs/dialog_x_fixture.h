// The tool windows' X tests: the toolkit fixture with the program's GUI on top (colours,
// icons, the main window and the dialogs' X side), and a helper to find a dialog's widgets.
#pragma once

#include "tests/toolkit/x_fixture.h"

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
