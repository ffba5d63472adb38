// Dialogs: the tool windows built on the toolkit (options, disk manager, hard drives,
// joysticks, shortcuts, patches, information).
#pragma once

// Display options, -128 to 127: set by the options window's Brightness/Contrast page.
extern int brightness, contrast;

// The options window.
class TOptionBox {
public:
  // Index of the flag icon (IcoTOSFlags) for a TOS country code; -1 for a country without one.
  static int TOSLangToFlagIdx(int country);
};
extern TOptionBox OptionBox;
