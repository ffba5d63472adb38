// gwk_alert and gwk_prompt: the message box, sized to its text, and the one-line prompt, both
// run by the toolkit's modal loop.
#include <cstring>

#include "toolkit/toolkit.h"

gwk_alert alert;

gwk_alert::gwk_alert() {
  for (gwk_button& b : buttons) b.owner = this;
}

void gwk_alert::set_icons(IconGroup* group, int index, IconGroup* window_group,
                          int window_index) {
  icon_group = group;
  icon_index = index;
  window_icon_group = window_group;
  window_icon_index = window_index;
}

int gwk_alert::button_notify_proc(gwk_button* but, int code, int*) {
  if (code == 1) gwk::modal_result = but->id + 1;
  return 0;
}

int gwk_alert::ask(Display* disp, const char* text, const char* title, const char* button_list,
                   int def_button, int fail) {
  display = disp;
  default_button = def_button;
  fail_answer = fail;
  gwk::load_res(disp);
  box_w = 300;
  box_h = 200;

  // At most four labels, split at '|'; a list ending in '|' gives an empty last label.
  EasyStr labels[4];
  const char* list = (button_list && *button_list) ? button_list : "    Okay    ";
  button_count = 0;
  for (const char* p = list; button_count < 4;) {
    const char* bar = std::strchr(p, '|');
    int n = bar ? int(bar - p) : int(std::strlen(p));
    labels[button_count] = EasyStr(p).Lefts(n);
    button_count++;
    if (bar == nullptr) break;
    p = bar + 1;
  }
  int bw = 0;
  for (int i = 0; i < button_count; i++) {
    int lw = gwk::font ? XTextWidth(gwk::font, labels[i].c_str(), labels[i].Length()) : 0;
    if (lw <= 79) lw = 80;
    if (lw > bw) bw = lw;
  }
  int total = button_count * (bw + 20) + (button_count - 1) * 10;

  message.scroll_y = 0;
  message.border = 0;
  message.margin = 0;
  if (gwk::font) message.line_h = gwk::font->ascent + gwk::font->descent + 2;
  message.set_text(text);

  has_icon = icon_group != nullptr;
  int icon_h = has_icon ? icon_group->IconHeight : 0;
  icon_space = has_icon ? icon_h + 20 : 0;
  bool show_icon = has_icon && icon_h > 0;

  box_w = total + 40 > 300 ? total + 40 : 300;
  int word = message.get_longest_word_width(nullptr);
  if (word > 600) word = 600;
  if (word + 40 + icon_space > box_w) box_w = word + 40 + icon_space;
  line_count = message.wordwrap(box_w - 40 - icon_space, nullptr, 2000000000);
  while (line_count > 6 && box_w <= 599) {
    box_w += 100;
    line_count = message.wordwrap(box_w - 40 - icon_space, nullptr, 2000000000);
  }
  message.wrapped = true;

  int th = line_count * message.line_h;
  if (has_icon) box_h = (icon_h + 16 > th ? icon_h + 16 : th) + 60;
  else box_h = th + 60;

  dialog = gwk::create_modal_dialog(disp, box_w, box_h, title, false);
  if (dialog == 0) {
    gwk::free_res(disp);
    return fail_answer;
  }
  XSetForeground(disp, gwk::gc, gwk::col_black);
  if (gwk::font) XSetFont(disp, gwk::gc, gwk::font->fid);

  int text_y = 10, icon_y = 10;
  if (has_icon) {
    if (icon_h > th) text_y = (icon_h - th) / 2 + 10;
    else icon_y = (th - icon_h) / 2 + 10;
  }
  message.create(disp, dialog, icon_space + 20, text_y, box_w - 40 - icon_space, th > 0 ? th : 1,
                 gwk::col_bk, false);

  Pixmap icon_pix = 0, icon_msk = 0;
  if (show_icon) {
    icon_button.create(disp, dialog, 15, icon_y, icon_h, icon_h, nullptr, this, 6, "!", 0,
                       gwk::col_grey, gwk::font);
    icon_button.set_icon(icon_group, icon_index);
    IconGroup* wg = window_icon_group ? window_icon_group : icon_group;
    int wi = window_icon_group ? window_icon_index : icon_index;
    icon_pix = wg->CreateIconPixmap(wi, gwk::gc);
    icon_msk = wg->CreateMaskBitmap(wi);
    SetWindowHints(disp, dialog, true, NormalState, icon_pix, icon_msk, 0, false);
  }

  int bx = (box_w - total) / 2;
  for (int i = 0; i < button_count; i++) {
    buttons[i].create(disp, dialog, bx, box_h - 38, bw + 20, 25, button_notify_proc, this, 1,
                      labels[i].c_str(), i, gwk::col_grey, gwk::font);
    bx += bw + 30;
  }

  answer = gwk::show_modal_dialog(disp, dialog, true, 0) - 1;
  gwk::destroy_modal_dialog(disp, dialog);
  dialog = 0;
  if (icon_pix) XFreePixmap(disp, icon_pix);
  if (icon_msk) XFreePixmap(disp, icon_msk);
  gwk::free_res(disp);
  return answer;
}

EasyStr gwk_prompt::ask(Display* disp, const char* text, const char* title) {
  gwk::load_res(disp);
  Window dialog = gwk::create_modal_dialog(disp, 300, 55, title, true);
  if (dialog == 0) {
    gwk::free_res(disp);
    return EasyStr();
  }
  gwk_edit* ed = new gwk_edit(disp, dialog, 10, 10, 280, 25, edit_notify_proc, this);
  ed->set_text(text, true);
  EasyStr answer;
  if (gwk::show_modal_dialog(disp, dialog, true, ed->handle) == 1) answer = ed->text;
  gwk::destroy_modal_dialog(disp, dialog);
  gwk::free_res(disp);
  return answer;
}

int gwk_prompt::edit_notify_proc(gwk_edit*, int code, int) {
  if (code == 1) gwk::modal_result = 1;
  return 0;
}
