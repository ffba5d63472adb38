// The options window's Ports page: per ST port a connection-type choice and the controls of
// that type (device, pipe pair or output file), of which only one set is mapped at a time.
#include "dialogs/options_pages_x11.h"
#include "input/input.h"
#include "input/port_io.h"
#include "shell/shell_internal.h"
#include "shell/shell_x11.h"

namespace {

// Port k owns ids 1200 + 20 k + j.
enum {
  // Offsets of a port's controls inside its block of 20 ids, so each must stay below 20 or it
  // would fall into the next port's block. The page code also receives them unchanged:
  // PortPathEdited and PortPathChosen get j as it stands here.
  J_TYPE = 0, J_DEV_CHOOSE = 1, J_DEV_PATH = 2, J_DEV_OUT = 3, J_DEV_IN = 4, J_DEV_OPEN = 5,
  J_FILE_CHOOSE = 6, J_FILE_EMPTY = 7, J_PIPE_OUT = 10, J_PIPE_OUT_CHOOSE = 11, J_PIPE_IN = 12,
  J_PIPE_IN_CHOOSE = 13, J_PIPE_OPEN = 14,
};
constexpr int PORT_IDS = 1200, GROUP_H = 110;
int port_id(int k, int j) { return PORT_IDS + 20 * k + j; }
// The inverse of port_id: 1225 lies 25 above the base, which gives port 1 and, as 1225 % 20 is 5,
// J_DEV_OPEN. The remainder can be taken from the whole id only because PORT_IDS is itself a
// multiple of 20.
bool port_control(int id, int* k, int* j)
{
  // Three blocks of 20 make 1260 the first id past the page. k and j stay unset on false, so
  // callers must test the result before using them.
  if (id < PORT_IDS || id >= PORT_IDS + 60) return false;
  *k = (id - PORT_IDS) / 20;
  *j = id % 20;
  return true;
}

constexpr int TOGGLE = 0x1 | 0x10;  // text button that stays pressed

void show(gwk& w, bool on)
{
  // A control that has not been created has no window, and mapping window 0 would be an X error.
  if (!w.handle) return;
  if (on) XMapWindow(XD, w.handle);
  else XUnmapWindow(XD, w.handle);
}

// Leaves a field alone if it already holds the text or does not exist yet, so a repeated update
// disturbs nothing that is current.
void set_edit(gwk_edit& ed, const char* text)
{
  if (ed.handle && !ed.text.SameAsString(text)) ed.set_text(text, false);
}

// Brings port k's controls in line with v. Group 1 is the device set, 2 the pipe pair, 3 the
// output file; with another value all three sets are unmapped.
void x_port_shown(int k, const PortView& v)
{
  TOptionPageWidgets::Port& p = OptP.port[k];
  // This drop-down is the first control CreatePortsPage makes, so the one test stands for all
  // three ports.
  if (!OptP.port[0].type_dd.handle) return;  // the page is not shown
  // Each set goes through show on every call, not just the wanted one: the sets lie on top of each
  // other, and the one mapped before has to go.
  for (gwk* w : {static_cast<gwk*>(&p.dev_ed), static_cast<gwk*>(&p.dev_choose),
                 static_cast<gwk*>(&p.dev_out_cb), static_cast<gwk*>(&p.dev_in_cb),
                 static_cast<gwk*>(&p.dev_open)})
    show(*w, v.group == 1);
  for (gwk* w : {static_cast<gwk*>(&p.pipe_out_label), static_cast<gwk*>(&p.pipe_out_ed),
                 static_cast<gwk*>(&p.pipe_out_choose), static_cast<gwk*>(&p.pipe_in_label),
                 static_cast<gwk*>(&p.pipe_in_ed), static_cast<gwk*>(&p.pipe_in_choose),
                 static_cast<gwk*>(&p.pipe_open)})
    show(*w, v.group == 2);
  for (gwk* w : {static_cast<gwk*>(&p.file_label), static_cast<gwk*>(&p.file_choose),
                 static_cast<gwk*>(&p.file_empty)})
    show(*w, v.group == 3);
  // Only the set in view is filled. The hidden ones keep their old contents until a call that maps
  // them fills them too.
  if (v.group == 1) {
    set_edit(p.dev_ed, v.path);
    p.dev_out_cb.set_check(v.allow_out);
    p.dev_in_cb.set_check(v.allow_in);
    p.dev_open.set_check(v.open);
  } else if (v.group == 2) {
    set_edit(p.pipe_out_ed, v.path);
    set_edit(p.pipe_in_ed, v.pipe_input);
    p.pipe_open.set_check(v.open);
  } else if (v.group == 3 && !p.file_label.text.SameAsString(v.file)) {
    p.file_label.set_text(v.file);
  }
}

void make_button(gwk_button& b, int k, int j, int x, int y, int w, int h, const char* text,
                 int type, TOptionBox* box)
{
  b.create(XD, OptW.page_area.handle, x, y, w, h, TOptionBox::button_notify_proc, box, type, text,
           port_id(k, j), gwk::col_bk, nullptr);
}

void make_edit(gwk_edit& ed, int k, int j, int x, int y, int w, TOptionBox* box)
{
  ed.create(XD, OptW.page_area.handle, x, y, w, 25, TOptionBox::edit_notify_proc, box);
  // The create call takes no id, so it is set here; ports_edit recognises the field by it.
  ed.id = port_id(k, j);
}

// The device or pipe path a Choose button edits.
EasyStr chosen_path(int k, int j)
{
  // The incoming pipe has a field of its own, while the outgoing one shares the PortDev array with
  // the devices, in slot PORTIO_PIPE.
  TSTPort& port = STPort[k];
  if (j == J_PIPE_IN_CHOOSE) return port.PipeInput;
  if (j == J_PIPE_OUT_CHOOSE) return port.PortDev[PORTIO_PIPE];
  const int d = GetPortIOType(port.Type);
  // A connection type without a device slot gives a negative index, which must not reach PortDev;
  // the selector then starts from an empty path.
  return d >= 0 ? port.PortDev[d] : EasyStr();
}

// The selector's Okay button confirmed PATH; empty otherwise.
EasyStr choose(gwk_button& but, const EasyStr& current, const char* title, const char* ext)
{
  PressedWhile pressed(but);
  fileselect.set_corner_icon(&Ico16, 12);
  EasyStr path = fileselect.choose(XD, options_folder_of(current), options_name_of(current),
                                   Translation(title), 257, nullptr, ext);
  // Callers take an empty result as "keep the present path", so cancelling changes nothing.
  return fileselect.chose_option == 1 ? path : EasyStr();
}

}  // namespace

void TOptionBox::CreatePortsPage()
{
  static const char* const titles[3] = {"MIDI Port", "Parallel Port", "Serial Port"};
  const int x = OptW.page_left, right = OptW.page_left + OptW.page_width;
  for (int k = 0; k < 3; k++) {
    TOptionPageWidgets::Port& p = OptP.port[k];
    // With a height of 110 and a gap of 10 the three frames start at 10, 130 and 250.
    const int y = 10 + k * (GROUP_H + 10);
    options_frame(x, y, OptW.page_width, GROUP_H, Translation(titles[k]));
    const int gx = x + 10, gright = right - 10;
    int gy = y + 20;
    options_labelled_dd(p.type_dd, port_id(k, J_TYPE), gx, gy, gright, Translation("Connect to"),
                        PortTypeItems(k), this);
    // The three sets below all use this row and the one after it, which is why only one may be
    // mapped.
    gy += optx::ROW;

    // Device
    make_edit(p.dev_ed, k, J_DEV_PATH, gx, gy, gright - 75 - gx, this);
    // The field before it ends at gright - 75, which leaves 5 pixels to this button.
    make_button(p.dev_choose, k, J_DEV_CHOOSE, gright - 70, gy, 70, 25, Translation("Choose"),
                optx::BUTTON, this);
    make_button(p.dev_out_cb, k, J_DEV_OUT, gx, gy + optx::ROW, 0, 25, Translation("Output"),
                optx::CHECKBOX, this);
    make_button(p.dev_in_cb, k, J_DEV_IN, gx + 100, gy + optx::ROW, 0, 25, Translation("Input"),
                optx::CHECKBOX, this);
    make_button(p.dev_open, k, J_DEV_OPEN, gright - 70, gy + optx::ROW, 70, 25,
                Translation("Open"), optx::BUTTON, this);

    // Pipes
    p.pipe_out_label.create(XD, OptW.page_area.handle, gx, gy, 50, 25, nullptr, nullptr,
                            optx::LABEL, Translation("Output"), 0, gwk::col_bk, nullptr);
    // Starts at gx + 55 and ends at gright - 95; the "..." button then takes gright - 90 to gright
    // - 70, and Open starts at gright - 65.
    make_edit(p.pipe_out_ed, k, J_PIPE_OUT, gx + 55, gy, gright - 150 - gx, this);
    make_button(p.pipe_out_choose, k, J_PIPE_OUT_CHOOSE, gright - 90, gy, 20, 25, "...",
                optx::BUTTON, this);
    p.pipe_in_label.create(XD, OptW.page_area.handle, gx, gy + optx::ROW, 50, 25, nullptr,
                           nullptr, optx::LABEL, Translation("Input"), 0, gwk::col_bk, nullptr);
    make_edit(p.pipe_in_ed, k, J_PIPE_IN, gx + 55, gy + optx::ROW, gright - 150 - gx, this);
    make_button(p.pipe_in_choose, k, J_PIPE_IN_CHOOSE, gright - 90, gy + optx::ROW, 20, 25,
                "...", optx::BUTTON, this);
    // One tall button beside both pipe rows, since the pair is opened and closed together.
    make_button(p.pipe_open, k, J_PIPE_OPEN, gright - 65, gy, 65, 25 + optx::ROW,
                Translation("Open"), optx::BUTTON, this);

    // File
    p.file_label.create(XD, OptW.page_area.handle, gx, gy, gright - gx, 25, nullptr, nullptr,
                        optx::SUNKEN_LABEL, STPort[k].File, 0, gwk::col_white, nullptr);
    make_button(p.file_choose, k, J_FILE_CHOOSE, gx, gy + optx::ROW, 80, 25,
                Translation("Choose"), optx::BUTTON, this);
    make_button(p.file_empty, k, J_FILE_EMPTY, gx + 90, gy + optx::ROW, 80, 25,
                Translation("Empty"), optx::BUTTON, this);
    // Comes after the port's last create, because x_port_shown passes over controls without a
    // window.
    UpdatePortDisplay(k);
  }
  XFlush(XD);
}

bool ports_dropdown(TOptionBox* box, gwk_dropdown* dd)
{
  int k, j;
  if (!port_control(dd->id, &k, &j) || j != J_TYPE) return false;
  const int i = dd->current_item;
  // Data[0] of a list item carries the connection type, so the order of the items is free. The
  // range test covers a drop-down with nothing selected.
  if (i >= 0 && i < dd->item_list->NumStrings) box->PortTypePicked(k, (*dd->item_list)[i].Data[0]);
  return true;
}

bool ports_button(TOptionBox* box, gwk_button* but)
{
  int k, j;
  if (!port_control(but->id, &k, &j)) return false;
  TSTPort& port = STPort[k];
  switch (j) {
  case J_DEV_CHOOSE:
  case J_PIPE_OUT_CHOOSE:
  case J_PIPE_IN_CHOOSE: {
    EasyStr path = choose(*but, chosen_path(k, j), "Choose Device", nullptr);
    if (path.NotEmpty()) box->PortPathChosen(k, j, path);
    return true;
  }
  // The second argument tells the direction: true for input, false for output.
  case J_DEV_OUT:
  case J_DEV_IN: box->PortPermissionSet(k, j == J_DEV_IN, but->checked); return true;
  case J_DEV_OPEN:
  // The button takes the state PortOpenToggled returns, not the one the click gave it, so a port
  // that did not open is not shown as open.
  case J_PIPE_OPEN: but->set_check(box->PortOpenToggled(k)); return true;
  case J_FILE_CHOOSE: {
    EasyStr path = choose(*but, port.File, "Select Output File", ".dmp");
    if (path.NotEmpty()) box->PortFileChosen(k, path);
    return true;
  }
  case J_FILE_EMPTY: {
    PressedWhile pressed(*but);
    box->PortEmptyFile(k);
    return true;
  }
  default: return false;
  }
}

bool ports_edit(TOptionBox* box, gwk_edit* ed, int code)
{
  int k, j;
  if (!port_control(ed->id, &k, &j)) return false;
  // Other notifications from a port's field are claimed as well, but change nothing.
  if (code == 2) box->PortPathEdited(k, j, ed->text);
  return true;
}

void InstallPortsPageX() { options_pages_x.PortShown = x_port_shown; }
