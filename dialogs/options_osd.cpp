// The On Screen Display page's values: how long each element stays, and the switch that
// turns the whole display off.
#include "dialogs/dialogs.h"
#include "shell/shell.h"
#include "video/osd.h"
#include "video/video.h"

OptionItems TOptionBox::OSDTimeItems(int value)
{
  OptionItems list;
  list.items.push_back({Translation("Off"), 0});
  for (int s : {2, 3, 4, 5, 6, 8, 10, 12, 15, 20, 30})
    list.items.push_back({EasyStr(s) + " " + Translation("Seconds"), s});
  list.items.push_back({Translation("Always Shown"), 255});
  list.select = list.IndexOf(value);
  if (list.select < 0) list.select = 0;
  return list;
}

void TOptionBox::ChangeOSDDisable(bool disable)
{
  osd_disable = disable;
  osd_init_run(false);
  if (options_pages_x.OSDDisableShown) options_pages_x.OSDDisableShown(osd_disable);
  draw(true);
  CheckResetDisplay(false);
}
