// Dialogs: the tool windows built on the toolkit (options, disk manager, hard drives,
// joysticks, shortcuts, patches, information).
#pragma once

#include "support/easystr.h"

// Display options, -128 to 127: set by the options window's Brightness/Contrast page.
extern int brightness, contrast;

// The options window.
class TOptionBox {
public:
  // Machine changes waiting for the next cold reset: bank-size codes (-1 none), the monitor
  // (-1 none, 0 colour, 1 monochrome, 2-8 extended-monitor modes) and a TOS image path.
  int NewMemConf0 = -1, NewMemConf1 = -1, NewMonitorSel = -1;
  EasyStr NewROMFile;
  bool NeedReset() const
  {
    return NewMemConf0 >= 0 || NewMonitorSel >= 0 || NewROMFile.NotEmpty();
  }

  // Index of the flag icon (IcoTOSFlags) for a TOS country code; -1 for a country without one.
  static int TOSLangToFlagIdx(int country);
};
extern TOptionBox OptionBox;

class gwk_button;
// hyperlink.cpp: the notify procedure of link buttons ("name|address"): a click hands the
// address to the web, FTP or e-mail command of Comlines; other links start nothing.
int hyperlink_np(gwk_button* button, int code, int* info);
