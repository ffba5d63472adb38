// The dialog X tests' fixture: the program's GUI (main window, tool bar, icons, colours) in this
// process on the test server, a scratch folder as the program and write folder, the dialogs'
// X side installed, and helpers that drive the windows' menus and the program's questions.
#pragma once

// GoogleTest's headers (through the toolkit fixture) before Xlib's macros.
#include "tests/toolkit/x_fixture.h"
#include "tests/storage/floppy_fixtures.h"

#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/dialogs.h"
#include "dialogs/diskman_window.h"
#include "shell/shell_internal.h"
#include "shell/shell_x11.h"

namespace dlgx {

class DialogsX : public xt::XToolkit {
public:
  // The program's questions: titles asked, and the answers given in turn (IDYES when none left).
  std::vector<std::string> asked;
  std::vector<int> answers;

protected:
  std::string dir;
  EasyStr saved_run_dir, saved_write_dir;

  void SetUp() override;
  void TearDown() override;

  std::string path(const std::string& name) const { return dir + "/" + name; }
  std::string disk(const std::string& name, int tracks = 80, int spt = 9, int sides = 2);
  // Clicks the item labelled LABEL (stored with "&" marks) of the open popup menu; false when
  // no menu is open or it holds no such item. THEN starts as the click ends: the steps that
  // answer the modal dialog the item opens.
  bool choose(const char* label, xt::Script* then = nullptr);
  // The click that opens a menu, as a script step: menus grab the pointer when they open.
  void open_menu_on(Window win, int x, int y, unsigned button);
  void click_in_script(xt::Script& s, Window win, int x, int y, unsigned button = 1);
  void type_in_script(xt::Script& s, const std::string& text);
  // Clicks button INDEX of the toolkit's own alert box once it shows.
  void answer_alert_in_script(xt::Script& s, int index);
  // The row of folder-view item I, and the index of the item named NAME (-1 none).
  int row(int i) const;
  int item(const std::string& name) const;
  // Double-clicks item I of the folder view.
  void double_click_item(int i);
};

}  // namespace dlgx
