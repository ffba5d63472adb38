// The joystick window: the ST page binds host inputs to the ST sticks of a port pair (with
// Jaguar pads on the STE ports and three switchable set-ups), the PC page opens a host
// joystick and calibrates it: a bar per axis with the live position, four handles for the
// ends and the dead zone, and a lamp per button. Every change goes to the live records at
// once.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstring>

#include "dialogs/dialogs.h"
#include "input/input.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "shell/shell_x11.h"
#include "support/host.h"
#include "toolkit/toolkit.h"

namespace {

// Both pages sit at 10, 25 inside the 500-pixel frame, so PAGE_W leaves 10 pixels on either side.
constexpr int WIN_W = 520, WIN_H = 405, PAGE_W = 480, PAGE_H = 308;
constexpr int BAR_X = 30, BAR_END = 332, HANDLE_W = 5;
constexpr unsigned BT_RAISED = 0x100000, BT_SUNKEN = 0x200000;
constexpr int CHECK_BOX = 0x1 | 0x4 | 0x10 | 0x100 | 0x10000;  // text, tick icon, left-aligned
// The parts of an axis row are numbered ID_AXIS + 10 * axis + part: 0 marker, 1 bar, 2 to 5 the
// handles, 6 band, 7 name, 8 plus. 6123, for instance, is the max handle of axis 2. drag_handle()
// takes the number apart again, so the parts must stay below 10.
enum {
  ID_PAGE = 6200, ID_SETUP = 6201, ID_PORTS = 6202, ID_JAGPAD = 6203, ID_ACTIVE = 5000,
  ID_PCJOY = 6000, ID_CHOOSE = 6001, ID_OPEN = 6002, ID_AXES = 6003, ID_BUTTONS = 6004,
  ID_RANGE = 6007, ID_AXIS = 6100, ID_LAMP = 6300,
};
const char AxisToName[7] = {'X', 'Y', 'Z', 'R', 'U', 'V', 'P'};

// pick[] has the order of DirID: up, down, left, right, fire, autofire button. jag[] has the order
// of JagDirID, but a column creates only its own share: 0 to 2 in column 0 and 3 to 16 in column
// 1. The other entries never get a window.
struct Column {
  gwk_button frame, dir_group, fire_group, jag_group, active, fire_label, af_label, afb_label, picture;
  gwk_dropdown autofire;
  gwk_buttonpicker pick[6];
  gwk_buttonpicker jag[17];
  gwk_button jag_label[17];
};

struct AxisRow {
  gwk_button name, bar, plus, marker, band, handle[4];  // handles: min, max, low and high dead zone
};

struct Controls {
  gwk_button frame, st_page, pc_page, speed_label, max_label;
  gwk_dropdown page_dd, setup_dd, ports_dd;
  gwk_button jagpad;
  Column col[2];
  gwk_scrollbar speed;
  // PC page
  gwk_button edit_label, open, device_label, choose, axes_label, buttons_label, range_label;
  gwk_dropdown pcjoy_dd, axes_dd, buttons_dd, range_dd;
  gwk_edit device;
  AxisRow axis[6];
  gwk_button lamp[32];
  EasyStr page_text;
};
// Owned by x_show() and x_hide(), and null while the window is closed. Code that can run at other
// times has to test it first.
Controls* ui = nullptr;

int dd_notify(gwk_dropdown* dd, int code, int value);
int button_notify(gwk_button* b, int code, int* info);
int picker_notify(gwk_buttonpicker* bp, int code, int value);
int edit_notify(gwk_edit* ed, int code, int value);
int speed_notify(gwk_scrollbar* sb, int code, int value);
void show_and_update_page();

// A control that was never created has no handle and is skipped.
void show(gwk& g, bool on)
{
  if (g.handle) (on ? XMapWindow : XUnmapWindow)(XD, g.handle);
}

void label(gwk_button& b, Window parent, int x, int y, int w, const char* text, int id = 0, unsigned extra = 0)
{
  b.create(XD, parent, x, y, w, 25, button_notify, nullptr, 1 | 4 | extra, text, id, BkCol, nullptr);
}

// A button without a notify function, used as a parent window: hiding the group hides all controls
// in it with one call.
void group(gwk_button& b, Window parent, int x, int y, int w, int h, const char* text = "", unsigned border = 0)
{
  b.create(XD, parent, x, y, w, h, nullptr, nullptr, 1 | 4 | 0x40000 | border, text, 0, BkCol, nullptr);
}

// The id carries the binding to edit: 64 * column + direction for a stick, 6 + index for a pad
// button. picker_notify() decodes it.
void picker(gwk_buttonpicker& p, Window parent, int x, int y, int id)
{
  p.allow_joy = true;
  p.create(XD, parent, x, y, 90, 25, picker_notify, nullptr, id);
}

// The ST stick a column shows: with a Jaguar pad both columns edit the pad's record.
int column_stick(int c)
{
  const int base = TJoystickConfig::BasePort;
  return Joy[base].Type == 1 ? base : base + c;
}

void make_st_page(Window page)
{
  Controls& u = *ui;
  u.ports_dd.create(XD, page, 0, 0, PAGE_W, 200, dd_notify, nullptr);
  u.ports_dd.id = ID_PORTS;
  for (const char* t : {"Standard Ports", "STE Port A", "STE Port B", "Parallel Ports"}) u.ports_dd.additem(Translation(t));
  u.jagpad.create(XD, page, 0, 0, 0, 25, button_notify, nullptr, CHECK_BOX, Translation("JagPad"), ID_JAGPAD,
                  BkCol, nullptr);
  // The box is created with width 0 and gets its width from its text, so it can be set against the
  // right edge only afterwards. x is stored by hand because update_st_page() works out the width
  // of the port list from it.
  XMoveWindow(XD, u.jagpad.handle, PAGE_W - u.jagpad.w, 0);
  u.jagpad.x = PAGE_W - u.jagpad.w;
  for (int c = 0; c < 2; c++) {
    Column& k = u.col[c];
    const int x0 = c * 245;
    group(k.frame, page, x0, 35, 235, 270, "", BT_RAISED);
    group(k.dir_group, k.frame.handle, 10, 25, 215, 125);
    // The check box is as wide as its text; the up and down pickers are centred unless a wide
    // text pushes them right of it.
    k.active.create(XD, k.dir_group.handle, 0, 0, 0, 25, button_notify, nullptr, CHECK_BOX, Translation("Active"),
                    ID_ACTIVE + c, BkCol, nullptr);
    // 62 centres a 90-pixel picker in the 215-pixel group, and 125 is the furthest right it still
    // fits. A check box 40 wide gives 62, one 80 wide gives 84.
    const int mid_x = std::min(std::max(62, k.active.w + 4), 125);
    picker(k.pick[0], k.dir_group.handle, mid_x, 0, 64 * c + 0);
    picker(k.pick[2], k.dir_group.handle, 0, 50, 64 * c + 2);
    picker(k.pick[3], k.dir_group.handle, 125, 50, 64 * c + 3);
    picker(k.pick[1], k.dir_group.handle, mid_x, 100, 64 * c + 1);
    k.picture.create(XD, k.dir_group.handle, 91, 46, 32, 32, nullptr, nullptr, 2 | 4, "", -7, BkCol, nullptr);
    k.picture.set_icon(&Ico32, 0);
    group(k.fire_group, k.frame.handle, 10, 160, 215, 90);
    label(k.fire_label, k.fire_group.handle, 0, 0, 120, Translation("Fire"), 0, 0x10000);
    picker(k.pick[4], k.fire_group.handle, 125, 0, 64 * c + 4);
    label(k.af_label, k.fire_group.handle, 0, 30, 120, Translation("Autofire speed"), 0, 0x10000);
    k.autofire.create(XD, k.fire_group.handle, 125, 30, 90, 200, dd_notify, nullptr);
    k.autofire.id = c;
    for (const char* t : {"Off", "V.Fast", "Fast", "Medium", "Slow", "V.Slow"}) k.autofire.additem(Translation(t));
    label(k.afb_label, k.fire_group.handle, 0, 60, 120, Translation("Autofire button"), 0, 0x10000);
    picker(k.pick[5], k.fire_group.handle, 125, 60, 64 * c + 5);
    // The pad: buttons A-C under column 0's directions, the keypad over all of column 1.
    if (c == 0) {
      // Takes the same place as fire_group; update_st_page() shows one of the two.
      group(k.jag_group, k.frame.handle, 10, 160, 215, 90);
      for (int i = 0; i < 3; i++) {
        label(k.jag_label[i], k.jag_group.handle, 0, 30 * i, 120, Translation("Button") + " " + char('A' + i), 0, 0x10000);
        picker(k.jag[i], k.jag_group.handle, 125, 30 * i, 6 + i);
      }
    } else {
      group(k.jag_group, k.frame.handle, 10, 25, 215, 240);
      static const char* const names[14] = {"Option", "Pause", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "#", "*"};
      for (int i = 0; i < 14; i++) {
        // Option and Pause get a row each, the other twelve keys go two to a row. "0" (i = 2)
        // lands in row 2 on the left, "*" (i = 13) in row 7 on the right, which fills the group's
        // height of 8 * 30.
        const int row = i < 2 ? i : 2 + (i - 2) / 2, half = i < 2 ? 0 : (i - 2) % 2;
        const int x = half * 108, y = 30 * row;
        const EasyStr t = i < 2 ? Translation(names[i]) : EasyStr(names[i]);
        label(k.jag_label[3 + i], k.jag_group.handle, x, y, i < 2 ? 120 : 15, t, 0, 0x10000);
        // Ids 9 to 22 become JagDirID 3 to 16 once picker_notify() has taken off 6.
        picker(k.jag[3 + i], k.jag_group.handle, i < 2 ? 125 : x + 18, y, 9 + i);
      }
    }
  }
}

void make_pc_page(Window page)
{
  Controls& u = *ui;
  label(u.edit_label, page, 0, 0, 40, Translation("Edit"), 0, 0x10000);
  const int open_w = gwk::get_text_width(XD, Translation("Open")) + 30;
  u.pcjoy_dd.create(XD, page, 45, 0, PAGE_W - 45 - open_w - 10, 200, dd_notify, nullptr);
  u.pcjoy_dd.id = ID_PCJOY;
  // The position in the list is the joystick's index, so "#1" is record 0.
  for (int i = 1; i <= 8; i++) u.pcjoy_dd.additem(Translation("PC Joystick") + " #" + i);
  u.open.create(XD, page, PAGE_W - open_w, 0, open_w, 25, button_notify, nullptr, 1, Translation("Open"), ID_OPEN,
                BkCol, nullptr);
  label(u.device_label, page, 0, 30, 50, Translation("Device"), 0, 0x10000);
  const int choose_w = gwk::get_text_width(XD, Translation("Choose")) + 20;
  u.device.create(XD, page, 55, 30, PAGE_W - 55 - choose_w - 5, 25, edit_notify, nullptr);
  u.device.id = 6009;
  u.choose.create(XD, page, PAGE_W - choose_w, 30, choose_w, 25, button_notify, nullptr, 1, Translation("Choose"),
                  ID_CHOOSE, BkCol, nullptr);
  label(u.axes_label, page, 0, 60, 40, Translation("Axes"), 6005, 0x10000);
  u.axes_dd.create(XD, page, 45, 60, PAGE_W / 2 - 45, 200, dd_notify, nullptr);
  u.axes_dd.id = ID_AXES;
  label(u.buttons_label, page, PAGE_W / 2 + 5, 60, 60, Translation("Buttons"), 6006, 0x10000);
  u.buttons_dd.create(XD, page, PAGE_W / 2 + 70, 60, PAGE_W / 2 - 70, 200, dd_notify, nullptr);
  u.buttons_dd.id = ID_BUTTONS;
  // 33 entries from 0 to 32, so the selected index is itself the number of buttons.
  for (int i = 0; i <= 32; i++) u.buttons_dd.additem(EasyStr(i));
  for (int a = 0; a < 6; a++) {
    AxisRow& r = u.axis[a];
    const int y = 95 + 35 * a, id = ID_AXIS + 10 * a;
    label(r.name, page, 0, y, BAR_X - 2, EasyStr(AxisToName[a]) + " -", id + 7, 0x10000);
    // The bar is 332 - 5 - 15 - 7 - 30 = 275 pixels wide, which leaves room for the plus sign at
    // its right.
    r.bar.create(XD, page, BAR_X, y, BAR_END - 5 - 15 - 7 - BAR_X, 25, nullptr, nullptr, 1 | 4 | BT_SUNKEN, "", id + 1,
                 gwk::col_border_dark, nullptr);
    label(r.plus, page, BAR_END - 5 - 15, y, 15, "+", id + 8);
    r.marker.create(XD, page, BAR_X, y - 6, 5, 5, nullptr, nullptr, 6, "", id, BkCol, nullptr);
    r.marker.icon_index = 1;  // a triangle pointing down at the bar
    r.marker.draw();
    // Band and handles are children of the bar, so their x counts from the bar's left edge, while
    // the marker's counts from the page's. The band is created first so that the handles stack
    // above it.
    r.band.create(XD, r.bar.handle, 0, 1, 1, 23, nullptr, nullptr, 1 | 4, Translation("Deadzone"), id + 6,
                  gwk::col_sel_back, nullptr);
    for (int h = 0; h < 4; h++) {
      r.handle[h].create(XD, r.bar.handle, 1, 1, HANDLE_W, 23, button_notify, nullptr, 1 | 8, "", id + 2 + h,
                         gwk::col_grey, nullptr);
      // Dragging depends on this: the motion events arrive in button_notify() as code 4.
      r.handle[h].want_motion = true;
    }
  }
  for (int k = 0; k < 32; k++)
    label(u.lamp[k], page, 342 + 28 * (k % 5), 95 + 28 * (k / 5), 25, EasyStr(k + 1), ID_LAMP + k);
  label(u.range_label, page, 0, PAGE_H - 30, 80, Translation("Axis range"), 6008, 0x10000);
  u.range_dd.create(XD, page, 85, PAGE_H - 30, 90, 200, dd_notify, nullptr);
  u.range_dd.id = ID_RANGE;
  // The second argument is the range itself. dd_notify() reads it back from the entry and
  // update_pc_page() selects by it, so entries can be added without touching either.
  u.range_dd.additem("0-100", 100);
  u.range_dd.additem("0-256", 256);
  u.range_dd.additem("0-512", 512);
  for (int v = 1000; v < 65000; v += 1000) u.range_dd.additem(EasyStr("0-") + v, v);
  u.range_dd.additem("0-65535", 65535);
}

// Pixels of the bar a handle can travel, and raw units per pixel; never below one pixel.
int bar_usable(const AxisRow& r) { return r.bar.w - HANDLE_W - 2 > 1 ? r.bar.w - HANDLE_W - 2 : 1; }

// The timer comes here for every marker and handle 20 times a second; a control that stays put
// costs no request to the X server.
void move_if(gwk_button& b, int x, int y)
{
  if (b.x == x && b.y == y) return;
  b.x = x;
  b.y = y;
  XMoveWindow(XD, b.handle, x, y);
}

// Brings markers, handles, bands and lamps in line with JoyInfo and JoyPos. It runs from the
// timer, from update_pc_page() and after each drag step, and changes only the view, never the
// records.
void update_joy_pos()
{
  const int n = JoyConfig.PCJoyEdit;
  if (!ui || !JoyConfig.Handle || !JoyExists[n]) return;
  const JoystickInfo& ji = JoyInfo[n];
  for (int a = 0; a < 6; a++) {
    if (!ji.AxisPresent[a]) continue;
    AxisRow& r = ui->axis[a];
    const int usable = bar_usable(r);
    // A range of 0 counts as 1, so the scale is never zero and the divisions below hold.
    const double scale = double(ji.Range ? ji.Range : 1) / usable;
    int p = int(GetAxisPosition(a, &JoyPos[n]) / scale);
    // A reading above the range stops at the end of the bar.
    if (p > usable) p = usable;
    move_if(r.marker, r.bar.x + HANDLE_W + 1 + p - 2, r.marker.y);
    // The dead zone is a percentage of half the span, laid out on both sides of the centre. With
    // centre 32767, span 65535 and 10 percent, half is 32767 and the zone runs from 29491 to
    // 36043, which is pixel 120 to 147.
    const long half = long(ji.AxisSpan[a]) / 2;
    const int lo = int(long(ji.AxisCentre[a]) - long(ji.AxisDeadZone[a]) * half / 100);
    const int hi = int(long(ji.AxisCentre[a]) + half * long(ji.AxisDeadZone[a]) / 100);
    const int L = int(lo / scale), U = int(hi / scale);
    move_if(r.handle[0], int(ji.AxisLow[a] / scale) + 1, 1);
    move_if(r.handle[1], int(ji.AxisHigh[a] / scale) + 1, 1);
    move_if(r.handle[2], L + 1, 1);
    move_if(r.handle[3], U + 1, 1);
    // The band fills the gap between the dead zone handles, from the right edge of the low one (L
    // + 1 + 5) to the left edge of the high one (U + 1). For pixels 120 and 147 that is 22 wide. X
    // refuses a window of width 0, so without a gap the band is hidden instead.
    const int bw = U - L - 5;
    if (bw <= 0) {
      show(r.band, false);
    } else {
      // Position and width are both compared, as either can change without the other.
      if (r.band.x != L + 6 || r.band.w != bw) {
        r.band.x = L + 6;
        r.band.w = bw;
        XMoveResizeWindow(XD, r.band.handle, L + 6, 1, unsigned(bw), 23);
      }
      show(r.band, true);
    }
  }
  // NumButtons can be -1 after loading; the loop then does nothing. The limit of 32 also keeps the
  // shift within the mask.
  for (int k = 0; k < ji.NumButtons && k < 32; k++) {
    gwk_button& lamp = ui->lamp[k];
    const unsigned want = (JoyPos[n].dwButtons >> k) & 1 ? BT_SUNKEN : 0;
    // A lamp is redrawn only when its button has changed, not on every tick.
    if ((lamp.type & BT_SUNKEN) != want) {
      lamp.type = (lamp.type & ~(BT_SUNKEN | BT_RAISED)) | want;
      lamp.draw();
    }
  }
}

int timer_proc(void*, Window, int)
{
  update_joy_pos();
  return 0;
}

void update_st_page()
{
  Controls& u = *ui;
  // The timer serves only the calibration view, so it stops while the ST page is up;
  // update_pc_page() starts it again.
  gwk::kill_timer(JoyConfig.Handle, 0);
  const int base = TJoystickConfig::BasePort;
  const bool ste = base == 2 || base == 4, pad = Joy[base].Type == 1;
  // The port pairs start at 0, 2, 4 and 6, so half the base is the list index. dd_notify() doubles
  // it again.
  u.ports_dd.changesel(base / 2);
  // On the STE ports the list gives up room for the JagPad box and a gap of 10 pixels.
  const int pw = ste ? u.jagpad.x - 10 : PAGE_W;
  if (u.ports_dd.w != pw) {
    u.ports_dd.w = pw;
    XResizeWindow(XD, u.ports_dd.handle, unsigned(pw), unsigned(u.ports_dd.h));
  }
  u.ports_dd.draw(true);
  show(u.jagpad, ste);
  u.jagpad.set_check(pad);
  // Indexed by stick number, base + column. "Stick 0" and "Stick 1" appear twice because both STE
  // ports carry two sticks.
  static const char* const captions[8] = {"Port 0 (mouse)", "Port 1", "Stick 0", "Stick 1",
                                          "Stick 0", "Stick 1", "Parallel 0", "Parallel 1"};
  for (int c = 0; c < 2; c++) {
    Column& k = u.col[c];
    const int s = column_stick(c);
    k.frame.set_text(pad ? Translation(c ? "Pad Keyboard" : "Pad") : Translation(captions[base + c]));
    show(k.jag_group, pad);
    // With a pad the fire group gives way to the pad buttons. Column 1 loses its directions too,
    // since its keypad covers the whole frame.
    show(k.fire_group, !pad);
    show(k.dir_group, !pad || c == 0);
    // Any key other than 0 counts as active; the check box itself writes just 0 or 1.
    k.active.set_check(Joy[s].ToggleKey != 0);
    for (int i = 0; i < 6; i++) {
      k.pick[i].DirID = Joy[s].DirID[i];
      k.pick[i].draw(true);
    }
    k.autofire.changesel(Joy[s].AutoFireSpeed);
    k.autofire.draw(true);
    // Must match the split in make_st_page(), because the remaining jag pickers of a column were
    // never created.
    const int first = c == 0 ? 0 : 3, last = c == 0 ? 3 : 17;
    for (int i = first; i < last; i++) {
      k.jag[i].DirID = Joy[base].JagDirID[i];
      k.jag[i].draw(true);
    }
  }
  show(u.setup_dd, true);
  show(u.st_page, true);
  show(u.pc_page, false);
}

void update_pc_page()
{
  Controls& u = *ui;
  const int n = JoyConfig.PCJoyEdit;
  const JoystickInfo& ji = JoyInfo[n];
  const bool open = JoyExists[n];
  u.pcjoy_dd.changesel(n);
  u.pcjoy_dd.draw(true);
  u.device.set_text(ji.DeviceFile, false);
  u.open.set_check(ji.On);
  // Counts the axes up to the first gap: with X, Y and R present but Z missing the list shows 2.
  // Choosing from the list sets the axes the same way, as an unbroken run from X.
  int present = 0;
  while (present < 6 && ji.AxisPresent[present]) present++;
  // A legacy driver gets the choices 0 to 2, others 0 to 6. The list is rebuilt only when its
  // length has to change.
  const int items = ji.LegacyDriver ? 3 : 7;
  if (u.axes_dd.item_list->NumStrings != items) {
    u.axes_dd.make_empty();
    for (int i = 0; i < items; i++) u.axes_dd.additem(EasyStr(i));
  }
  // More axes than the list offers select its last entry: four axes on a legacy driver show as 2.
  u.axes_dd.changesel(present < items ? present : items - 1);
  // An unknown count, such as -1, is shown as 0 but left unchanged in the record.
  u.buttons_dd.changesel(ji.NumButtons >= 0 && ji.NumButtons <= 32 ? ji.NumButtons : 0);
  u.range_dd.select_item_by_data(int(ji.Range), 0);
  for (gwk* g : {(gwk*)&u.axes_label, (gwk*)&u.axes_dd, (gwk*)&u.buttons_label, (gwk*)&u.buttons_dd}) show(*g, open);
  show(u.range_label, open && ji.LegacyDriver);
  show(u.range_dd, open && ji.LegacyDriver);
  // Called before the rows are shown, so that they appear with their handles already in place.
  update_joy_pos();
  for (int a = 0; a < 6; a++) {
    const bool on = open && ji.AxisPresent[a] && !(a == 5 && ji.LegacyDriver);
    AxisRow& r = u.axis[a];
    for (gwk_button* b : {&r.marker, &r.bar, &r.name, &r.plus}) show(*b, on);
  }
  for (int k = 0; k < 32; k++) show(u.lamp[k], open && k < ji.NumButtons);
  u.page_text = open ? EasyStr() : Translation("Device not opened");
  u.pc_page.set_text(u.page_text);
  show(u.setup_dd, false);
  show(u.st_page, false);
  show(u.pc_page, true);
  // Every 50 ms, under timer id 0, the one update_st_page() stops.
  gwk::set_timer(JoyConfig.Handle, 0, 50, timer_proc, &JoyConfig);
}

void show_and_update_page()
{
  if (!ui) return;
  if (JoyConfig.ConfigST) update_st_page();
  else update_pc_page();
}

// Joy is the working copy and JoySetup the store. The live bindings must go back to their old slot
// before nJoySetup changes, or the edits made since the last switch would be lost. A number
// outside 0 to 2 selects the first set-up.
void switch_setup(int n)
{
  for (int j = 0; j < 8; j++) JoySetup[nJoySetup][j] = Joy[j];
  nJoySetup = n < 0 || n > 2 ? 0 : n;
  for (int j = 0; j < 8; j++) Joy[j] = JoySetup[nJoySetup][j];
  CreateJoyAnyButtonMasks();
}

int dd_notify(gwk_dropdown* dd, int code, int)
{
  if (code != 1) return 0;
  const int sel = dd->current_item, n = JoyConfig.PCJoyEdit;
  switch (dd->id) {
  // Ids 0 and 1 are the autofire lists of the two columns. They are hidden while a pad is
  // selected, so column and stick always match here and column_stick() isn't needed. Nothing else
  // on the page depends on the value, hence no refresh.
  case 0:
  case 1:
    Joy[TJoystickConfig::BasePort + dd->id].AutoFireSpeed = sel;
    CreateJoyAnyButtonMasks();
    return 0;
  case ID_PAGE:
    // Entry 0 is the PC page and entry 1 the ST page, in the order x_show() adds them.
    JoyConfig.ConfigST = sel != 0;
    break;
  case ID_SETUP:
    switch_setup(sel);
    break;
  case ID_PORTS:
    TJoystickConfig::BasePort = 2 * (sel >= 0 && sel < 4 ? sel : 0);
    break;
  case ID_PCJOY:
    JoyConfig.PCJoyEdit = sel >= 0 && sel < MAX_PC_JOYS ? sel : 0;
    break;
  case ID_AXES:
    // Choosing 3 marks X, Y and Z as present and clears the other three.
    for (int a = 0; a < 6; a++) JoyInfo[n].AxisPresent[a] = a < sel;
    break;
  case ID_BUTTONS:
    JoyInfo[n].NumButtons = sel;
    break;
  case ID_RANGE:
    JoyInfo[n].Range = uint32_t((*dd->item_list)[sel].Data[0]);
    // The range is stored first and the page refreshed last, because the refresh draws the bars
    // from what these two calls leave behind.
    JoyInitAxisRange(n);
    JoyGetPoses();
    break;
  default:
    return 0;
  }
  show_and_update_page();
  return 0;
}

int picker_notify(gwk_buttonpicker* bp, int code, int value)
{
  if (code != 1) return 0;
  // Id 68 is column 1, direction 4 (fire). Ids 6 to 22 are pad buttons; they stay below 64 in both
  // columns and always go to the record of the base port.
  const int k = bp->id % 64;
  if (k < 6) Joy[column_stick(bp->id / 64)].DirID[k] = value;
  else if (k <= 22) Joy[TJoystickConfig::BasePort].JagDirID[k - 6] = value;
  CreateJoyAnyButtonMasks();
  return 0;
}

// Turns a motion event on a handle into new calibration values and lets update_joy_pos() move the
// handles. The handle isn't moved here, so it can't leave the limits set below.
void drag_handle(gwk_button* b, XMotionEvent* ev)
{
  const int n = JoyConfig.PCJoyEdit, a = (b->id - ID_AXIS) / 10;
  if (a < 0 || a > 5) return;
  JoystickInfo& ji = JoyInfo[n];
  const AxisRow& r = ui->axis[a];
  const int usable = bar_usable(r);
  const double scale = double(ji.Range ? ji.Range : 1) / usable;
  // Low and high end stay at least an eighth of the range apart, 8191 units at 65535.
  // load_pc_joystick() resets pairs closer than that, so the two rules must agree.
  const int R = int(ji.Range), R8 = R / 8;
  // ev->x counts from the handle's own left edge, so b->x turns it into a place on the bar. Since
  // handles are drawn at pixel + 1, taking off 3 keeps the middle of the 5-pixel handle under the
  // pointer.
  const int px = b->x + ev->x - 3;
  const int v = int(px * scale);
  int lo = int(ji.AxisLow[a]), hi = int(ji.AxisHigh[a]);
  switch (b->id % 10) {
  case 2:
    // With the high end at 65535, dragging the low handle past it stops at 57344.
    lo = v > hi - R8 ? hi - R8 : v;
    if (lo < 0) lo = 0;
    break;
  case 3:
    hi = v < lo + R8 ? lo + R8 : v;
    if (hi > R) hi = R;
    break;
  // Both dead zone handles come here. Only the distance from the centre counts, so moving one
  // moves the other as its mirror image.
  default: {
    const int c = int(ji.AxisCentre[a] / scale) + 1;
    const int d = c > px ? c - px : px - c;
    // As a percentage of half the bar: 40 pixels from the centre on a 268-pixel bar give 4000 /
    // 134 = 29. The result is held between 10 and 90, the same limits the loader applies.
    int dz = d * 100 / (usable / 2 > 0 ? usable / 2 : 1);
    if (dz <= 10) dz = 10;
    if (dz > 90) dz = 90;
    ji.AxisDeadZone[a] = uint32_t(dz);
  }
  }
  ji.AxisLow[a] = uint32_t(lo);
  ji.AxisHigh[a] = uint32_t(hi);
  // Span and centre are derived from the two ends and must change with them, since the dead zone
  // is drawn from both. Ends of 8000 and 60000 give a span of 52000 and a centre of 34000.
  ji.AxisSpan[a] = uint32_t(hi - lo);
  ji.AxisCentre[a] = uint32_t(lo + (hi - lo) / 2);
  update_joy_pos();
}

int button_notify(gwk_button* b, int code, int* info)
{
  const int n = JoyConfig.PCJoyEdit;
  if (code == 4) {
    // Only parts 2 to 5 of an axis row are handles. For this code info holds the X motion event
    // rather than integers.
    if (b->id >= ID_AXIS + 2 && b->id < ID_AXIS + 60 && b->id % 10 >= 2 && b->id % 10 <= 5)
      drag_handle(b, reinterpret_cast<XMotionEvent*>(info));
    return 0;
  }
  if (code != 1) return 0;
  if (b->id == ID_ACTIVE || b->id == ID_ACTIVE + 1) {
    Joy[column_stick(b->id - ID_ACTIVE)].ToggleKey = b->checked ? 1 : 0;
  } else if (b->id == ID_JAGPAD) {
    Joy[TJoystickConfig::BasePort].Type = b->checked ? 1 : 0;
    // The pad changes which groups are shown and which stick column 1 edits, so the whole page is
    // refreshed.
    show_and_update_page();
  } else if (b->id == ID_OPEN) {
    b->set_check(!b->checked);
    // The device is closed whichever way the button goes, so an open one is never opened a second
    // time.
    XCloseJoystick(n);
    JoyInfo[n].On = b->checked;
    bool failed = false;
    if (JoyInfo[n].On) {
      XOpenJoystick(n);
      // Success is read from JoyExists. On failure both the record and the button go back to off.
      if (!JoyExists[n]) {
        JoyInfo[n].On = false;
        b->set_check(false);
        failed = true;
      }
    }
    show_and_update_page();
    // Has to follow the refresh, which writes its own text to the page and would replace the
    // error.
    if (failed) ui->pc_page.set_text(Translation("ERROR: Can't open joystick device."));
  } else if (b->id == ID_CHOOSE) {
    // Keeps the button pressed while the file window is open; it is released below whether or not
    // a file was chosen.
    b->set_check(true);
    EasyStr folder = JoyInfo[n].DeviceFile;
    RemoveFileNameFromPath(folder.c_str(), true);
    fileselect.set_corner_icon(&Ico16, 11);
    EasyStr path = fileselect.choose(XD, folder, GetFileNameFromPath(JoyInfo[n].DeviceFile),
                                     Translation("Choose Device"), 1 | 0x100, nullptr, "");
    if (path.NotEmpty() && fileselect.chose_option == 1) {
      ui->device.set_text(path, false);
      // A chosen path takes the same route as a typed one, with the closing and the new
      // calibration.
      edit_notify(&ui->device, 2, 0);
    }
    b->set_check(false);
  }
  return 0;
}

// Code 2 accepts a new device name. The old device is closed before its name is replaced, and the
// new one stays off until Open is pressed.
int edit_notify(gwk_edit* ed, int code, int)
{
  if (code != 2) return 0;
  const int n = JoyConfig.PCJoyEdit;
  XCloseJoystick(n);
  JoyInfo[n].DeviceFile = ed->text;
  JoyInfo[n].On = false;
  JoyInitCalibration(n);
  show_and_update_page();
  return 0;
}

// Code 0 carries a position, code 1 a step. Speeds run from 1 to 20 and positions from 0 to 19,
// hence the offset of one. The position is written back after limiting, so the thumb can't show a
// speed that isn't in use.
int speed_notify(gwk_scrollbar* sb, int code, int value)
{
  if (code == 0) mouse_speed = value + 1;
  else if (code == 1) mouse_speed += value;
  if (mouse_speed < 1) mouse_speed = 1;
  if (mouse_speed > 20) mouse_speed = 20;
  sb->pos = mouse_speed - 1;
  sb->draw();
  return 0;
}

int win_proc(void*, Window, XEvent* ev)
{
  if (gwk::is_close_request(ev))
    JoyConfig.Hide();
  return 0;
}

// Does nothing without a display or when the window is already open. If StandardShow() fails it
// leaves before any control exists, so ui stays null.
void x_show()
{
  TJoystickConfig& j = JoyConfig;
  if (!XD || j.Handle) return;
  if (j.StandardShow(WIN_W, WIN_H, Translation("Joysticks"), 11, ExposureMask, win_proc)) return;
  // Must be set before the pages are built, because make_pc_page() and make_st_page() reach their
  // controls through it.
  ui = new Controls;
  Controls& u = *ui;
  group(u.frame, j.Handle, 10, 20, 500, 340, "", BT_RAISED);
  u.page_dd.create(XD, j.Handle, 20, 10, 235, 200, dd_notify, nullptr);
  u.page_dd.id = ID_PAGE;
  u.page_dd.additem(Translation("Configure PC Joysticks"));
  u.page_dd.additem(Translation("Configure ST Joysticks"));
  u.page_dd.changesel(j.ConfigST ? 1 : 0);
  u.setup_dd.create(XD, j.Handle, 265, 10, 235, 200, dd_notify, nullptr);
  u.setup_dd.id = ID_SETUP;
  for (int i = 1; i <= 3; i++) u.setup_dd.additem(EasyStr("ST ") + Translation("Joystick Setup") + " #" + i);
  u.setup_dd.changesel(nJoySetup);
  // Both pages are built at the same place and kept until the window closes; switching only maps
  // one and unmaps the other.
  u.pc_page.create(XD, u.frame.handle, 10, 25, PAGE_W, PAGE_H, nullptr, nullptr, 1 | 4, "", 0, BkCol, nullptr);
  u.st_page.create(XD, u.frame.handle, 10, 25, PAGE_W, PAGE_H, nullptr, nullptr, 1 | 4, "", 0, BkCol, nullptr);
  make_pc_page(u.pc_page.handle);
  make_st_page(u.st_page.handle);
  // Needs both pages complete, as either update function touches controls of the other page.
  show_and_update_page();
  const EasyStr min_text = Translation("Mouse speed") + ": " + Translation("Min");
  const int lw = gwk::get_text_width(XD, min_text) + 10, mw = gwk::get_text_width(XD, Translation("Max")) + 10;
  label(u.speed_label, j.Handle, 10, 370, lw, min_text);
  label(u.max_label, j.Handle, 510 - mw, 370, mw, Translation("Max"));
  u.speed.horizontal = true;
  u.speed.create(XD, j.Handle, 10 + lw, 370, 500 - lw - mw, 25, speed_notify, nullptr);
  u.speed.init(23, 4, mouse_speed - 1);
  // Mapped last, so the window appears with its controls filled in.
  XMapWindow(XD, j.Handle);
  if (JoyBut.handle) JoyBut.set_check(true);
}

void x_hide()
{
  TJoystickConfig& j = JoyConfig;
  if (!XD || !j.Handle) return;
  // The timers go first because their callback reads ui. The controls are deleted only after
  // StandardHide(), and ui is cleared so that a late refresh returns at once.
  gwk::kill_timer(j.Handle, ALL_IDS);
  j.StandardHide();
  delete ui;
  ui = nullptr;
  if (JoyBut.handle) JoyBut.set_check(false);
}

}  // namespace

// Until this has run the two hooks are null, and TJoystickConfig::Show() and Hide() do nothing. It
// has to come before settings are loaded if a window saved as visible is to open.
void InstallJoystickConfigX()
{
  TJoystickConfig::WindowShow = x_show;
  TJoystickConfig::WindowHide = x_hide;
}
