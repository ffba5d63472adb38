// The key tables built from a real X server's keyboard mapping.
#include <gtest/gtest.h>

#include "input/input.h"

// Xlib's macros must come after GoogleTest's headers.
#include <X11/Xlib.h>
#include <X11/keysym.h>

TEST(KeyboardMappingX, TablesFollowTheDisplaysKeyCodes)
{
  Display* dpy = XOpenDisplay(nullptr);
  ASSERT_NE(dpy, nullptr) << "no X server on DISPLAY";
  HostKeyboardMappingFromDisplay(dpy);
  KeyboardLangID = 0;
  UNIX_get_fake_VKs();
  InitKeyTable();
  // Rows name keysyms because key codes depend on the server; each is looked up at run time.
  struct {
    KeySym keysym;
    int scancode;
  } const rows[] = {{XK_a, 0x1E}, {XK_Escape, 0x01}, {XK_Return, 0x1C}, {XK_1, 0x02},
                    {XK_space, 0x39}, {XK_Up, 0x48}};
  for (const auto& r : rows) {
    int keycode = XKeysymToKeycode(dpy, r.keysym);
    // Zero means that no key on this server produces the keysym, so there is no table entry to
    // check.
    ASSERT_NE(keycode, 0) << XKeysymToString(r.keysym);
    EXPECT_EQ(key_table[keycode], r.scancode) << XKeysymToString(r.keysym);
  }
  EXPECT_EQ(VK_LSHIFT, XKeysymToKeycode(dpy, XK_Shift_L));
  EXPECT_EQ(key_table[VK_LSHIFT], 0x2A);
  // The mapping is dropped and the table rebuilt before the display closes, so later tests don't
  // see this server's keys.
  HostKeyboardMappingFromDisplay(nullptr);
  InitKeyTable();
  XCloseDisplay(dpy);
}
