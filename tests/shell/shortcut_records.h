// Shortcut records made by the shortcut tests.
#pragma once

#include <cstdint>

#include "shell/shell.h"
#include "support/dynamic_array.h"

// A shortcut of up to three inputs (0 for an empty slot) doing ACTION, appended to ARRAY;
// PRESS_KEY is the ST key of a press-key action.
inline TYPE_SHORTCUTINFO& add_shortcut(DynamicArray<TYPE_SHORTCUTINFO>& array, int k1, int k2, int k3,
                                       int action, int press_key = 0xFFFF)
{
  TYPE_SHORTCUTINFO c;
  ClearSHORTCUTINFO(&c);
  c.MacroFileList = &CutsStrings;
  const int keys[3] = {k1, k2, k3};
  for (int i = 0; i < 3; i++)
    if (keys[i]) c.Id[i] = uint16_t(keys[i]);
  c.Action = uint8_t(action);
  c.PressKey = uint16_t(press_key);
  array.Add(c);
  return array[array.NumItems - 1];
}
