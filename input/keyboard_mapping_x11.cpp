// The host keyboard mapping of an X display, for building the key tables.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include "input/input.h"

namespace {

Display* mapping_display = nullptr;

int x_keysym_to_keycode(uint32_t keysym)
{
  return mapping_display ? XKeysymToKeycode(mapping_display, KeySym(keysym)) : 0;
}

uint32_t x_unshifted_keysym(int keycode)
{
  if (!mapping_display || keycode < 8 || keycode > 255) return 0;
  return uint32_t(XkbKeycodeToKeysym(mapping_display, KeyCode(keycode), 0, 0));
}

}  // namespace

void HostKeyboardMappingFromDisplay(Display* display)
{
  mapping_display = display;
  if (display)
    HostKeyboardMapping = {x_keysym_to_keycode, x_unshifted_keysym};
  else
    HostKeyboardMapping = {nullptr, nullptr};
}
