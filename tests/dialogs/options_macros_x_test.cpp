// The options window's Macros page on the test server, by XTest: a new macro named in the
// prompt, recording into it and playing a macro file, and an option written to the file.
#include "tests/dialogs/dialog_x_fixture.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "dialogs/dialogs.h"
#include "dialogs/options_x11.h"

namespace fs = std::filesystem;

namespace {

class MacrosPageX : public DialogX {
protected:
  void SetUp() override
  {
    DialogX::SetUp();
    OptionBox.MacroDir = store_folder("macros").c_str();
    WriteDir = dir.c_str();
    OptionBox.MacroSel = "";
    OptionBox.Page = OPTPAGE_MACROS;
  }
  void TearDown() override
  {
    macro_end(3);
    OptionBox.Hide();
    TOptionBox::AskMacroName = nullptr;
    TOptionBox::MacroPageUpdate = nullptr;
    DialogX::TearDown();
  }
  static bool checked(int id) { return static_cast<gwk_button*>(by_id(id))->checked; }
};

// A playable macro: two frames with a key byte each.
void write_macro(const std::string& path)
{
  std::string b(28 + 2 * 60, '\0');
  const int32_t head[7] = {2, 60, 28, 2, 1, 15, 0};
  memcpy(&b[0], head, sizeof head);
  for (int f = 0; f < 2; f++) {
    b[size_t(28 + 60 * f + 16)] = char(0x1E);
    const int32_t n = 1;
    memcpy(&b[size_t(28 + 60 * f + 48)], &n, 4);
  }
  std::ofstream(path, std::ios::binary) << b;
}

TEST_F(MacrosPageX, NewMacroRecordPlayAndOptions)
{
  const std::string playable = dir + "/macros/a-play.stmac";
  write_macro(playable);
  ASSERT_TRUE(open_at_corner(OptionBox));
  gwk* controls = by_id(2009);
  ASSERT_NE(controls, nullptr);
  EXPECT_FALSE(mapped(controls->handle)) << "no macro selected";

  // "New Macro": the name typed into the prompt, a "/" kept out of the folder structure.
  xt::Script s(dpy, OptionBox.Handle);
  s.then([] {});
  for (int i = 0; i < 12; i++) s.then([this] { key(XK_BackSpace, true); key(XK_BackSpace, false); });
  for (KeySym k : {XK_r, XK_e, XK_c, XK_slash, XK_o, XK_n, XK_e})
    s.then([this, k] { key(k, true); key(k, false); });
  s.then([this] { key(XK_Return, true); key(XK_Return, false); });
  s.start();
  click(by_id(2001)->handle, 10, 10);
  pump_until([&] { return s.done(); }, 5000);
  pump(200);
  const std::string made = dir + "/macros/rec-one.stmac";
  ASSERT_TRUE(fs::exists(made));
  EXPECT_STREQ(OptionBox.MacroSel, made.c_str());
  EXPECT_TRUE(mapped(controls->handle)) << "a macro file is selected";

  // Record: on, then off; the button follows the engine.
  click(by_id(2010)->handle, 10, 10);
  EXPECT_NE(macro_record, 0);
  EXPECT_STREQ(macro_record_file, made.c_str());
  EXPECT_TRUE(checked(2010));
  click(by_id(2010)->handle, 10, 10);
  EXPECT_EQ(macro_record, 0);
  EXPECT_FALSE(checked(2010));

  // The other file, picked in the folder view, plays.
  auto* list = static_cast<gwk_listview*>(by_id(2000));
  ASSERT_NE(list, nullptr);
  click(list->handle, 60, list->row_height / 2 + 1);  // "a-play" sorts first
  pump(60);
  ASSERT_STREQ(OptionBox.MacroSel, playable.c_str());
  click(by_id(2011)->handle, 10, 10);
  EXPECT_NE(macro_play, 0);
  EXPECT_TRUE(checked(2011));
  click(by_id(2011)->handle, 10, 10);
  EXPECT_EQ(macro_play, 0);
  EXPECT_FALSE(checked(2011));

  // "Fast" as the file's mouse speed: written into the file at once.
  auto* speed = static_cast<gwk_dropdown*>(by_id(2012));
  click(speed->handle, 10, 10);
  pump(60);
  ASSERT_TRUE(speed->dropped);
  type_key(XK_Home);
  for (int i = 0; i < 3; i++) type_key(XK_Down);
  type_key(XK_Return);
  pump(60);
  MACROFILEOPTIONS o;
  ASSERT_TRUE(macro_file_options(0, playable.c_str(), &o, nullptr));
  EXPECT_EQ(o.max_mouse_speed, 96);
}

}  // namespace
