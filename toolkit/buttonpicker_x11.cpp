// gwk_buttonpicker: the field the user presses an input in. Keys and the middle button arrive
// as X events; joysticks have none, so while the field has the focus a 50 ms timer compares
// their masks with the last ones seen and takes only inputs that newly moved: a stick already
// held when the field took the focus must come back and move again.
#include "input/input.h"
#include "toolkit/toolkit.h"

namespace {
void destroy_thunk(void* g)
{
  gwk_buttonpicker::destroy(static_cast<gwk_buttonpicker*>(static_cast<gwk*>(g)));
}
void delete_thunk(void* g) { gwk_buttonpicker::delete_gwk_buttonpicker(static_cast<gwk*>(g)); }

constexpr int JOY_TIMER_ID = 1;
constexpr int JOY_TIMER_MS = 50;

// Notifies the owner; false when the owner destroyed the picker meanwhile.
bool notify(gwk_buttonpicker* bp, int code, int value)
{
  if (bp->notifyproc == nullptr) return true;
  gwk::LiveGuard guard(bp);
  bp->notifyproc(bp, code, value);
  return !guard.gone() && bp->display != nullptr;
}
}  // namespace

gwk_buttonpicker::gwk_buttonpicker()
{
  destroy_proc = destroy_thunk;
  delete_proc = delete_thunk;
}

gwk_buttonpicker::gwk_buttonpicker(Display* disp, Window par, int px, int py, int pw, int ph,
                                   GWK_BUTTONPICKER_NOTIFYPROC notify, void* own, int new_id)
    : gwk_buttonpicker()
{
  auto_delete = true;
  create(disp, par, px, py, pw, ph, notify, own, new_id);
}

int gwk_buttonpicker::create(Display* disp, Window par, int px, int py, int pw, int ph,
                             GWK_BUTTONPICKER_NOTIFYPROC notify, void* own, int new_id)
{
  if (display) destroy(this);
  if (pw < 1) pw = 1;
  if (ph < 1) ph = 1;
  gwk::load_res(disp);
  XSetWindowAttributes swa{};
  swa.background_pixel = gwk::col_bk;
  swa.backing_store = NotUseful;
  Window win = XCreateWindow(disp, par, px, py, unsigned(pw), unsigned(ph), 0, CopyFromParent,
                             InputOutput, CopyFromParent, CWBackPixel | CWBackingStore, &swa);
  if (win == 0) {
    gwk::free_res(disp);
    return 0;
  }
  display = disp;
  parent = par;
  handle = win;
  owner = own;
  id = new_id;
  notifyproc = notify;
  x = px;
  y = py;
  w = pw;
  h = ph;
  modifiers_held = 0;
  gwk::SetProp(disp, handle, cWinProc, (unsigned long)WinProc);
  gwk::SetProp(disp, handle, cWinThis, (unsigned long)this);
  XSelectInput(disp, handle,
               KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                   EnterWindowMask | LeaveWindowMask | ExposureMask | StructureNotifyMask |
                   FocusChangeMask);
  XMapWindow(disp, handle);
  return 1;
}

int gwk_buttonpicker::key_to_modbit(unsigned long keycode)
{
  if (keycode == 0) return 0;
  if (keycode == VK_LSHIFT) return 1;
  if (keycode == VK_RSHIFT) return 2;
  if (keycode == VK_LCONTROL) return 4;
  if (keycode == VK_RCONTROL) return 8;
  if (keycode == VK_LMENU) return 16;
  if (keycode == VK_RMENU) return 32;
  return 0;
}

void gwk_buttonpicker::draw(bool full)
{
  if (display == nullptr) return;
  if (full) {
    XSetForeground(display, gwk::gc, gwk::col_white);
    XFillRectangle(display, handle, gwk::gc, 1, 1, unsigned(w > 2 ? w - 2 : 1),
                   unsigned(h > 2 ? h - 2 : 1));
  }
  const bool focused = IsFocussed(display, handle);
  gwk::draw_border(display, handle, gwk::gc, 0, 0, w, h, 1,
                   focused ? gwk::col_black : gwk::col_border_dark,
                   focused ? gwk::col_black : gwk::col_border_light);
  if (full && gwk::font) {
    text = DirID_to_text(DirID, st_keys);
    if (text.NotEmpty()) {
      const int tw = gwk::get_text_width(display, text.c_str());
      const int ascent = gwk::font->ascent, descent = gwk::font->descent;
      XSetForeground(display, gwk::gc, gwk::col_black);
      XDrawString(display, handle, gwk::gc, (w - tw - 1) / 2,
                  (h - (ascent + descent)) / 2 + ascent, text.c_str(), text.Length());
    }
  }
  XSync(display, False);
}

int gwk_buttonpicker::timer_proc(void* data, Window, int)
{
  gwk_buttonpicker* bp = static_cast<gwk_buttonpicker*>(data);
  unsigned long axes[8], buttons[8];
  get_joystick_down(axes, buttons);
  int found = -1;
  for (int j = 0; j < MAX_PC_JOYS; j++) {
    const unsigned long new_axes = axes[j] & ~old_joy_axis_down[j];
    const unsigned long new_buttons = buttons[j] & ~old_joy_button_down[j];
    if (new_axes) found = axis_mask_to_dir_id(j, new_axes);
    if (new_buttons) found = button_mask_to_dir_id(j, new_buttons);
    old_joy_axis_down[j] = axes[j];
    old_joy_button_down[j] = buttons[j];
  }
  if (found >= 0 && found < 0xFF00) {
    bp->DirID = found;
    bp->draw(true);
    notify(bp, 1, bp->DirID);
  }
  return 0;
}

int gwk_buttonpicker::WinProc(gwk_buttonpicker* bp, Window, XEvent* ev)
{
  if (bp->display == nullptr) return 0;
  bp->common_winproc(ev);
  if (ev == nullptr) {
    bp->draw(true);
    return 0;
  }
  Display* d = bp->display;
  switch (ev->type) {
    case KeyPress: {
      const unsigned long key = ev->xkey.keycode;
      bp->modifiers_held |= bp->key_to_modbit(key);
      unsigned long pick = key;
      const int held = bp->modifiers_held;
      if ((held & 3) == 3) pick = VK_SHIFT;
      else if ((held & 12) == 12) pick = VK_CONTROL;
      else if ((held & 48) == 48) pick = VK_MENU;
      if (bp->st_keys) {
        if (pick == VK_LCONTROL || pick == VK_RCONTROL) pick = VK_CONTROL;
        if (pick == VK_LMENU || pick == VK_RMENU) pick = VK_MENU;
        if (pick < 256 && key_table[pick]) bp->DirID = int(pick);
      } else {
        bp->DirID = pick == Key_Pause ? DIRID_NONE : int(pick & 0xFF);
      }
      bp->draw(true);
      notify(bp, 1, bp->DirID);
      break;
    }
    case KeyRelease:
      bp->modifiers_held &= ~bp->key_to_modbit(ev->xkey.keycode);
      break;
    case ButtonPress:
      if (ev->xbutton.button == 4 || ev->xbutton.button == 5) break;
      XSetInputFocus(d, bp->handle, RevertToParent, CurrentTime);
      if (ev->xbutton.button == 2) {
        bp->DirID = 0x0200;
        bp->draw(true);
        notify(bp, 1, bp->DirID);
      }
      break;
    case FocusIn:
    case FocusOut:
      // The pointer passing over the field while its window has the focus moves nothing.
      if (ev->xfocus.detail == NotifyPointer) break;
      if (ev->type == FocusIn && bp->allow_joy) {
        gwk::set_timer(bp->handle, JOY_TIMER_ID, JOY_TIMER_MS, timer_proc, bp);
        get_joystick_down(old_joy_axis_down, old_joy_button_down);
      }
      if (ev->type == FocusOut) gwk::kill_timer(bp->handle, ALL_IDS);
      bp->modifiers_held = 0;
      bp->draw(false);
      notify(bp, 2, ev->type);
      break;
    case Expose:
      if (ev->xexpose.count <= 0) bp->draw(true);
      break;
    case MapNotify:
      bp->draw(true);
      break;
  }
  return 0;
}

void gwk_buttonpicker::destroy(gwk_buttonpicker* bp)
{
  if (bp->display == nullptr) return;
  gwk::RemoveProp(bp->display, bp->handle, cWinProc);
  gwk::RemoveProp(bp->display, bp->handle, cWinThis);
  gwk::kill_timer(bp->handle, ALL_IDS);
  XDestroyWindow(bp->display, bp->handle);
  gwk::free_res(bp->display);
  bp->handle = 0;
  bp->display = nullptr;
}

void gwk_buttonpicker::delete_gwk_buttonpicker(gwk* g)
{
  if (g == nullptr) return;
  delete static_cast<gwk_buttonpicker*>(g);
}
