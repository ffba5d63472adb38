// The options window's On Screen Display page.
#include "core/options.h"
#include "dialogs/options_pages_x11.h"
#include "shell/shell_x11.h"
#include "video/osd.h"

namespace {

// Check boxes and drop-downs have separate handlers, osd_button and osd_dropdown. The four ids
// from 12010 to 12013 are reserved for the time lists.
enum {
  ID_DISK_LIGHT = 12000,
  ID_DRIVE_INFO = 12001,
  ID_IMAGE_NAME = 12002,
  ID_TIMES = 12010,  // + 0 logo, 1 speed bar, 2 state icons, 3 CPU indicator
  ID_SCROLLERS = 12020,
  ID_DISABLE = 12030,
};

// The order is shared with the labels in CreateOSDPage, with OptP.osd_time_dd and with the offsets
// from ID_TIMES; a change in one needs the same change in the others.
int* const osd_times[4] = {&osd_show_plasma, &osd_show_speed, &osd_show_icons, &osd_show_cpu};

// Called back by ChangeOSDDisable, so the box also follows a change made elsewhere. The state is
// kept even without a window; only the drawing needs one.
void x_osd_disable(bool on)
{
  OptP.osd_disable_cb.checked = on;
  if (OptP.osd_disable_cb.handle) OptP.osd_disable_cb.draw();
}

}  // namespace

void TOptionBox::CreateOSDPage()
{
  static const char* const labels[4] = {"Logo", "Speed bar", "State icons", "CPU speed indicator"};
  const int x = OptW.page_left, right = OptW.page_left + OptW.page_width;
  int y = 10;
  options_check_box(OptP.osd_disk_light_cb, ID_DISK_LIGHT, x, y, Translation("Disk access light"),
                    osd_show_disk_light, this);
  y += optx::ROW;
  options_check_box(OptP.osd_drive_info_cb, ID_DRIVE_INFO, x, y,
                    Translation("Disk drive track info"), VQXOption.OsdDriveInfo, this);
  y += optx::ROW;
  for (int i = 0; i < 4; i++) {
    // A time that is not in the list, such as 7, is shown as "Off", but the variable keeps its 7
    // until an entry is picked.
    options_labelled_dd(OptP.osd_time_dd[i], ID_TIMES + i, x, y, right, Translation(labels[i]),
                        OSDTimeItems(*osd_times[i]), this);
    y += optx::ROW;
  }
  options_check_box(OptP.osd_scrollers_cb, ID_SCROLLERS, x, y, Translation("Scrolling messages"),
                    osd_show_scrollers, this);
  y += optx::ROW;
  options_check_box(OptP.osd_image_name_cb, ID_IMAGE_NAME, x, y, Translation("Disk image names"),
                    VQXOption.OsdImageName, this);
  y += optx::ROW;
  options_check_box(OptP.osd_disable_cb, ID_DISABLE, x, y,
                    Translation("Disable on screen display"), osd_disable, this);
  XFlush(XD);
}

bool osd_button(TOptionBox* box, gwk_button* but)
{
  const bool on = but->checked;
  switch (but->id) {
  case ID_DISK_LIGHT: osd_show_disk_light = on; return true;
  case ID_DRIVE_INFO: VQXOption.OsdDriveInfo = on; return true;
  case ID_IMAGE_NAME: VQXOption.OsdImageName = on; return true;
  case ID_SCROLLERS: osd_show_scrollers = on; return true;
  // Goes through the object rather than setting the flag here, because the display must also be
  // restarted and redrawn.
  case ID_DISABLE: box->ChangeOSDDisable(on); return true;
  default: return false;
  }
}

bool osd_dropdown(TOptionBox*, gwk_dropdown* dd)
{
  // Id 12012 gives 2, the state icons; ids outside 12010 to 12013 are left to the other pages.
  const int i = dd->id - ID_TIMES;
  if (i < 0 || i > 3) return false;
  const int item = dd->current_item;
  // The entry's data is stored, not its position: 0 for off, the number of seconds, or 255 for
  // always shown. With no valid entry the old time stays, yet the control is still reported as
  // handled.
  if (item >= 0 && item < dd->item_list->NumStrings) *osd_times[i] = (*dd->item_list)[item].Data[0];
  return true;
}

void InstallOSDPageX() { options_pages_x.OSDDisableShown = x_osd_disable; }
