// Direction-ID key names from a real X server's keyboard mapping.
#include <gtest/gtest.h>

#include "input/input.h"

// Xlib's macros must come after GoogleTest's headers.
#include <X11/Xlib.h>
#include <X11/keysym.h>

TEST(DirIDNamesX, KeyNamesFollowTheDisplaysKeyCodes)
{
  Display* dpy = XOpenDisplay(nullptr);
  ASSERT_NE(dpy, nullptr) << "no X server on DISPLAY";
  // The names depend on the display's mapping, so the key values and the text table are rebuilt
  // after it changes, here and again at the end with no display.
  HostKeyboardMappingFromDisplay(dpy);
  UNIX_get_fake_VKs();
  init_DirID_to_text();
  const struct {
    KeySym keysym;
    bool st_names;
    const char* name;
  } rows[] = {{XK_Return, false, "Return"}, {XK_F1, false, "F1"},       {XK_KP_5, false, "Pad 5"},
              {XK_Num_Lock, false, "Num Lock"}, {XK_q, false, "Q"},     {XK_1, false, "1"},
              {XK_Prior, false, "PgUp"},    {XK_Prior, true, "Help"},    {XK_F12, true, "Pad )"}};
  for (const auto& r : rows) {
    // Key codes belong to the server's keymap, so the rows hold keysyms and look the code up; 0
    // means that no key carries the keysym.
    const int keycode = XKeysymToKeycode(dpy, r.keysym);
    ASSERT_NE(keycode, 0) << XKeysymToString(r.keysym);
    EXPECT_STREQ(DirID_to_text(keycode, r.st_names).c_str(), r.name) << XKeysymToString(r.keysym);
  }
  HostKeyboardMappingFromDisplay(nullptr);
  UNIX_get_fake_VKs();
  init_DirID_to_text();
  XCloseDisplay(dpy);
}
