// The shortcuts window on the test server, driven by XTest: a new file, a line made with
// "Add New", its inputs picked with a key and the middle button, an action and an ST key
// chosen; closing writes the file, and a click on its icon makes it active.
#include "tests/dialogs/dialog_x_fixture.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <filesystem>
#include <string>

#include "dialogs/dialogs.h"
#include "input/input.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "shell/shell_x11.h"
#include "support/config_store.h"

namespace fs = std::filesystem;

namespace {

class ShortcutBoxX : public DialogX {
protected:
  void SetUp() override
  {
    DialogX::SetUp();
    ShortcutBox.CutDir = store_folder("shortcuts").c_str();
    WriteDir = dir.c_str();
    ShortcutBox.CurrentCutSel = "";
    ShortcutBox.CurrentCutSelType = 0;
    CutFiles.DeleteAll();
    Cuts.DeleteAll(true);
    CurrentCuts.DeleteAll(true);
  }
  void TearDown() override
  {
    ShortcutBox.Hide();
    TShortcutBox::WindowShow = TShortcutBox::WindowHide = nullptr;
    CutFiles.DeleteAll();
    Cuts.DeleteAll(true);
    ShortcutBox.CurrentCutSel = "";
    ShortcutBox.CurrentCutSelType = 0;
    DialogX::TearDown();
  }
  gwk* control(int id) { return gwk::find(surface(), id); }
  Window surface()
  {
    for (gwk* g = gwk::first_gwk; g; g = g->next) {
      if (g->display && g->parent == ShortcutBox.Handle && g->is_container && g->id == 0) {
        // The frame holds the scroll area, whose surface holds the lines.
        for (gwk* s = gwk::first_gwk; s; s = s->next)
          if (s->display && s->parent == g->handle) return static_cast<gwk_scrollarea*>(s)->surface;
      }
    }
    return 0;
  }
};

TEST_F(ShortcutBoxX, NewFileLineInputsActionAndActivation)
{
  ASSERT_TRUE(open_at_corner(ShortcutBox));

  // "New Shortcuts": the prompt gets the name typed into it.
  gwk* new_but = gwk::find(ShortcutBox.Handle, 20000);
  ASSERT_NE(new_but, nullptr);
  xt::Script s(dpy, ShortcutBox.Handle);
  s.then([] {});
  for (KeySym k : {XK_BackSpace, XK_BackSpace, XK_BackSpace, XK_BackSpace, XK_BackSpace, XK_BackSpace,
                   XK_BackSpace, XK_BackSpace, XK_BackSpace, XK_BackSpace})
    s.then([this, k] { key(k, true); key(k, false); });
  for (KeySym k : {XK_g, XK_a, XK_m, XK_e, XK_slash, XK_o, XK_n, XK_e})
    s.then([this, k] { key(k, true); key(k, false); });
  s.then([this] { key(XK_Return, true); key(XK_Return, false); });
  s.start();
  click(new_but->handle, 10, 10);
  pump_until([&] { return s.done(); }, 5000);
  pump(200);
  const std::string file = dir + "/shortcuts/game-one.stcut";
  ASSERT_TRUE(fs::exists(file)) << "a \"/\" in the name stays inside the folder";
  EXPECT_STREQ(ShortcutBox.CurrentCutSel, file.c_str());
  EXPECT_EQ(ShortcutBox.CurrentCutSelType, 1);

  // "Add New" makes line 0.
  ASSERT_NE(control(9998), nullptr);
  click(control(9998)->handle, 10, 10);
  ASSERT_EQ(CurrentCuts.NumItems, 1);
  ASSERT_NE(control(0), nullptr);
  // Between the inputs and before the action: "+", "+" and "=".
  const char* const joins[3] = {"+", "+", "="};
  for (int k = 0; k < 3; k++) {
    auto* label = static_cast<gwk_button*>(control(90 + k));
    ASSERT_NE(label, nullptr) << k;
    const int tw = XTextWidth(gwk::font, joins[k], 1), th = gwk::font->ascent + gwk::font->descent;
    EXPECT_TRUE(shows_text(label->handle, (label->w - tw) / 2, (label->h - th) / 2 + gwk::font->ascent, joins[k],
                           label->w - (label->w - tw) / 2, label->col_back))
        << joins[k] << ": " << differs;
  }

  // The first input by a key, the second by the middle button.
  click(control(0)->handle, 10, 10);
  focus(control(0)->handle);
  type_key(XK_F1);
  pump(50);
  const int f1 = XKeysymToKeycode(dpy, XK_F1);
  EXPECT_EQ(CurrentCuts[0].Id[0], f1);
  EXPECT_EQ(CurrentCuts[0].Down, 2) << "a new input waits for a release";
  focus(control(1)->handle);
  move_to(control(1)->handle, 10, 10);
  press(2);
  release(2);
  pump(50);
  EXPECT_EQ(CurrentCuts[0].Id[1], 0x200);

  // The action drop-down: "Take Screenshot" is the third item of the list.
  auto* action = static_cast<gwk_dropdown*>(control(3));
  ASSERT_NE(action, nullptr);
  click(action->handle, 10, 10);
  pump(100);
  ASSERT_TRUE(action->dropped);
  const int row = action->inner_list.row_height;
  click(action->inner_list.handle, 20, int(2 * row - action->inner_list.scroll_y) + row / 2 + 1);
  pump(100);
  EXPECT_EQ(CurrentCuts[0].Action, CUT_TAKE_SCREENSHOT);
  XWindowAttributes wa;
  XGetWindowAttributes(dpy, control(4)->handle, &wa);
  EXPECT_EQ(wa.map_state, IsUnmapped) << "the ST key picker shows only for \"Press ST Key ->\"";

  // Back to "Press ST Key ->" (the first item) by the list's keys, and an ST key for it.
  click(action->handle, 10, 10);
  pump(100);
  ASSERT_TRUE(action->dropped);
  type_key(XK_Home);
  type_key(XK_Return);
  pump(100);
  EXPECT_EQ(CurrentCuts[0].Action, 0);
  XGetWindowAttributes(dpy, control(4)->handle, &wa);
  EXPECT_NE(wa.map_state, IsUnmapped);
  focus(control(4)->handle);
  type_key(XK_a);
  pump(50);
  EXPECT_EQ(CurrentCuts[0].PressKey, XKeysymToKeycode(dpy, XK_a));

  // Closing writes the file.
  ShortcutBox.Hide();
  pump(50);
  EXPECT_EQ(GetCSFInt("Shortcuts", "Shortcut0_ID1", 0, file.c_str()), f1);
  EXPECT_EQ(GetCSFInt("Shortcuts", "Shortcut0_ID2", 0, file.c_str()), 0x200);
  EXPECT_EQ(GetCSFInt("Shortcuts", "Shortcut0_Action", 99, file.c_str()), 0);
  EXPECT_EQ(GetCSFInt("Shortcuts", "Shortcut1_Action", 0, file.c_str()), 255);
  EXPECT_EQ(CutFiles.NumStrings, 0);

  // Reopened, a click on the file's icon makes it active at once.
  ASSERT_TRUE(open_at_corner(ShortcutBox));
  // The folder view is the first list in the window; its only item is the file.
  Window lv = 0;
  for (gwk* g = gwk::first_gwk; g; g = g->next)
    if (g->display && g->parent == ShortcutBox.Handle && g->x == 10 && g->y == 10) lv = g->handle;
  ASSERT_NE(lv, 0u);
  click(lv, 10, 10);  // the icon of the first row
  pump(100);
  ASSERT_EQ(CutFiles.NumStrings, 1);
  EXPECT_STREQ(CutFiles[0].String, file.c_str());
  EXPECT_EQ(ShortcutBox.CurrentCutSelType, 2);
  EXPECT_EQ(CurrentCuts.NumItems, 1) << "the edited file's shortcuts act from the window";
}

}  // namespace
