// The options window's Display and Brightness/Contrast pages, and the test picture shown over
// the whole screen.
#include "dialogs/options_pages_x11.h"
#include "shell/shell_internal.h"
#include "shell/shell_x11.h"
#include "video/draw.h"
#include "video/video.h"

namespace {

// Builds the controls of two option pages, passes their clicks and selections on to the TOptionBox
// actions, and shows the colour test picture at page size or over the whole screen. Both sizes of
// the picture live in the same icon object, OptP.brightness_ig, so the fullscreen view has to put
// the small picture back when it ends. The handlers at the end return true when the control
// belongs to these pages and false otherwise. A hook installed in options_pages_x redraws the
// small picture after the palette changes.
enum {
  ID_BRIGHTNESS_SB = 10,
  ID_CONTRAST_SB = 11,
  ID_TEST_IMAGE = 122,
  ID_GRILLE = 210,
  ID_ASYNC_BLIT = 220,
  ID_LOW_DOUBLE = 250,
  ID_MED_DOUBLE = 251,
  ID_SCREENSHOT_CHOOSE = 252,
  ID_PREFER_640 = 253,
};
// 272 / 16 gives strips of exactly 17 pixels, so the last strip gets no leftover columns, and 120
// / 4 puts the colour bands 30 lines apart.
constexpr int IMAGE_W = 272, IMAGE_H = 120;

// The drawing reads palette_table, so that table must be up to date before this is called. A null
// image is ignored by DrawBrightnessBitmap.
void new_test_image(int w, int h)
{
  TOptionBox::DrawBrightnessBitmap(OptP.brightness_ig.NewIconImage(XD, w, h));
}

void set_label(gwk_button& label, const EasyStr& text)
{
  // Before the label's window exists the text is only stored in the field; afterwards set_text is
  // used.
  if (label.handle) label.set_text(text);
  else label.text = text;
}

void x_brightness_changed()
{
  // The hook can be called while the page is not built, and then there is no button to redraw.
  // Otherwise the existing image is repainted at its own size and no new one is made.
  if (!OptP.brightness_but.handle) return;
  TOptionBox::DrawBrightnessBitmap(OptP.brightness_ig.Img);
  OptP.brightness_but.draw();
}

void choose_screenshot_folder(TOptionBox* box)
{
  PressedWhile pressed(OptP.screenshot_choose);
  fileselect.set_corner_icon(&Ico16, 0);
  EasyStr path = fileselect.choose(XD, ScreenShotFol, "", Translation("Pick a Folder"),
                                   gwk_fileselect::FS_FOLDER | gwk_fileselect::FS_OFFER_CREATE,
                                   folder_parse_routine, "");
  box->ScreenShotFolderChosen(path);
  // The label takes ScreenShotFol and not the picked path, because ScreenShotFolderChosen cuts a
  // trailing slash: "/shots/" is shown as "/shots". An empty path changes neither the folder nor
  // the label.
  if (path.NotEmpty()) OptP.screenshot_label.set_text(ScreenShotFol);
}

}  // namespace

void options_colour_labels()
{
  set_label(OptP.brightness_label, Translation("Brightness") + ": " + EasyStr(brightness));
  set_label(OptP.contrast_label, Translation("Contrast") + ": " + EasyStr(contrast));
}

void TOptionBox::CreateDisplayPage()
{
  const int x = OptW.page_left, right = OptW.page_left + OptW.page_width;
  int y = 10;
  OptionItems skips;
  for (const char* t : {"Draw Every Frame", "Draw Every Second Frame", "Draw Every Third Frame",
                        "Draw Every Fourth Frame", "Auto Frameskip"})
    skips.items.push_back({Translation(t), int(skips.items.size())});
  // Item 0 stands for a frameskip of 1, item 3 for 4; larger values are clamped to item 4, the
  // automatic entry. FrameskipPicked does the reverse.
  skips.select = FrameskipItem();
  // Both drop-downs on this page have id 0, so display_dropdown tells them apart by address.
  options_labelled_dd(OptP.frameskip_dd, 0, x, y, right, Translation("Frameskip"), skips, this);
  y += optx::ROW;
  OptionItems borders;
  for (const char* t : {"Never Show Borders", "Always Show Borders", "Auto Borders"})
    borders.items.push_back({Translation(t), int(borders.items.size())});
  // The border value can be above 2 while the list has three entries, so higher values are shown
  // as the last one.
  borders.select = std::min(border, 2);
  options_labelled_dd(OptP.borders_dd, 0, x, y, right, Translation("Borders"), borders, this);
  y += optx::ROW;
  options_check_box(OptP.grille_cb, ID_GRILLE, x, y, Translation("Scanline Grille"),
                    draw_fs_fx == 1, this);
  y += optx::ROW;
  options_check_box(OptP.async_blit_cb, ID_ASYNC_BLIT, x, y,
                    Translation("Asynchronous blitting (can be faster)"), Disp.DoAsyncBlit, this);
  y += optx::ROW + 5;

  // The boxes sit close to the frame's left edge: the longest one needs nearly all its width.
  options_frame(x, y, OptW.page_width, 3 * optx::ROW + 25, Translation("Window Size"));
  options_check_box(OptP.low_double_cb, ID_LOW_DOUBLE, x + 5, y + 20,
                    Translation("Low-res double size"), WinSizeForRes[0] != 0, this);
  options_check_box(OptP.med_double_cb, ID_MED_DOUBLE, x + 5, y + 20 + optx::ROW,
                    Translation("Med-res double height"), WinSizeForRes[1] != 0, this);
  options_check_box(OptP.prefer_640_cb, ID_PREFER_640, x + 5, y + 20 + 2 * optx::ROW,
                    Translation("Fullscreen 640x400 (never show borders only)"),
                    prefer_res_640_400, this);
  hints.add(OptP.prefer_640_cb.handle,
            Translation("When this option is ticked Plixa will use the 640x400 PC screen "
                        "resolution in fullscreen if it can"),
            OptW.page_area.handle);
  y += 3 * optx::ROW + 35;

  options_frame(x, y, OptW.page_width, optx::ROW + 25, Translation("Screenshots"));
  gwk_button* folder = options_label(x + 10, y + 20, Translation("Folder"));
  // The label starts at x + 10, so x + 15 plus its width leaves a gap of 5 before the folder
  // field. The field ends at right - 85, which is 5 short of the button at right - 80.
  const int fx = x + 15 + folder->w;
  OptP.screenshot_choose.create(XD, OptW.page_area.handle, right - 80, y + 20, 70, 25,
                                button_notify_proc, this, optx::BUTTON, Translation("Choose"),
                                ID_SCREENSHOT_CHOOSE, gwk::col_bk, nullptr);
  OptP.screenshot_label.create(XD, OptW.page_area.handle, fx, y + 20, right - 85 - fx, 25,
                               nullptr, nullptr, optx::SUNKEN_LABEL, ScreenShotFol, 0,
                               gwk::col_white, nullptr);
  XFlush(XD);
}

void TOptionBox::CreateBrightnessPage()
{
  // The table has to be made before the test image, which takes its pixels from it.
  make_palette_table(brightness, contrast);
  new_test_image(IMAGE_W, IMAGE_H);
  const int x = OptW.page_left;
  int y = 10;
  // The button is 2 larger than the picture each way, and half of the remaining page width centres
  // it.
  OptP.brightness_but.create(XD, OptW.page_area.handle, x + (OptW.page_width - IMAGE_W - 2) / 2,
                             y, IMAGE_W + 2, IMAGE_H + 2, button_notify_proc, this,
                             0x2 | 0x200000, "", ID_TEST_IMAGE, gwk::col_bk, nullptr);
  OptP.brightness_but.set_icon(&OptP.brightness_ig, 0);
  hints.add(OptP.brightness_but.handle, Translation("Click to view fullscreen"),
            OptW.page_area.handle);
  y += IMAGE_H + 8;
  new gwk_button(XD, OptW.page_area.handle, x, y, OptW.page_width, 25, nullptr, nullptr,
                 optx::LABEL_CENTRED, Translation("There should be 16 vertical strips (one black)"),
                 0, gwk::col_bk, nullptr);
  y += optx::ROW;
  for (int id : {ID_BRIGHTNESS_SB, ID_CONTRAST_SB}) {
    gwk_button& label = id == ID_BRIGHTNESS_SB ? OptP.brightness_label : OptP.contrast_label;
    gwk_scrollbar& sb = id == ID_BRIGHTNESS_SB ? OptP.brightness_sb : OptP.contrast_sb;
    label.create(XD, OptW.page_area.handle, x, y, OptW.page_width, 22, nullptr, nullptr,
                 optx::LABEL, "", 0, gwk::col_bk, nullptr);
    sb.horizontal = true;
    sb.id = id;
    // Positions are the colour values shifted by 128, as a scroll bar starts at 0: brightness -28
    // sits at 100, and BrightnessContrastMoved subtracts the 128 again.
    sb.init(266, 10, (id == ID_BRIGHTNESS_SB ? brightness : contrast) + 128);
    sb.create(XD, OptW.page_area.handle, x, y + 24, OptW.page_width, 18, scrollbar_notify_proc,
              this);
    y += 52;
  }
  scrollbar_notify_proc(&OptP.contrast_sb, 0, OptP.contrast_sb.pos);
  XFlush(XD);
}

void TOptionBox::FullscreenBrightnessBitmap()
{
  const int scr = DefaultScreen(XD);
  const int w = DisplayWidth(XD, scr), h = DisplayHeight(XD, scr);
  XSetWindowAttributes swa{};
  // Override-redirect keeps the window manager from framing or placing the window, so it covers
  // the screen from 0, 0.
  swa.override_redirect = True;
  swa.backing_store = NotUseful;
  Window win = XCreateWindow(XD, RootWindow(XD, scr), 0, 0, unsigned(w), unsigned(h), 0,
                             CopyFromParent, InputOutput, CopyFromParent,
                             CWOverrideRedirect | CWBackingStore, &swa);
  SetProp(XD, win, cWinProc, (unsigned long)WinProc);
  SetProp(XD, win, cWinThis, (unsigned long)this);
  SetProp(XD, win, gwk::cModal, (unsigned long)-1);
  XSelectInput(XD, win, KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                            LeaveWindowMask | FocusChangeMask);
  // This puts the screen-sized picture into the icon that the page's button also uses.
  new_test_image(w, h);
  gwk_button* picture = new gwk_button(XD, win, 0, 0, w, h, nullptr, nullptr, 0x2 | 0x80, "", 0,
                                       gwk::col_bk, nullptr);
  picture->set_icon(&OptP.brightness_ig, 0);
  XMapWindow(XD, win);
  XSync(XD, False);
  // The picture button covers the whole window and would otherwise get the clicks. With owner
  // events off, the grab reports them to win itself, which is what the loop waits for.
  XGrabPointer(XD, win, False, ButtonPressMask | ButtonReleaseMask, GrabModeAsync,
               GrabModeAsync, None, None, CurrentTime);
  for (;;) {
    XEvent ev;
    if (!gwk::wait_for_event(XD, &ev, 0)) continue;
    // The first event reported for win ends the view: a key, a mouse button, the pointer leaving
    // or a focus change. Events of other windows, including the picture's own, still go through
    // ProcessEvent so that they are drawn and handled.
    if (ev.xany.window == win) break;
    ProcessEvent(&ev);
  }
  // The picture button goes first, since it points at the icon whose image is replaced further
  // down. Properties and timers tied to win are cleared while the window still exists.
  gwk::destroy_children_of(win);
  RemoveProp(XD, win, cWinProc);
  RemoveProp(XD, win, cWinThis);
  RemoveProp(XD, win, gwk::cModal);
  gwk::kill_timer(win, ALL_IDS);
  // Destroying the window also ends the pointer grab, as the X server releases a grab once its
  // window is no longer viewable.
  XDestroyWindow(XD, win);
  XSync(XD, False);
  new_test_image(IMAGE_W, IMAGE_H);
  if (OptP.brightness_but.handle) OptP.brightness_but.set_icon(&OptP.brightness_ig, 0);
}

bool display_button(TOptionBox* box, gwk_button* but)
{
  const bool on = but->checked;
  switch (but->id) {
  case ID_GRILLE: TOptionBox::GrilleToggled(on); return true;
  case ID_ASYNC_BLIT: Disp.DoAsyncBlit = on; return true;
  case ID_LOW_DOUBLE: TOptionBox::WindowSizeToggled(0, on); return true;
  case ID_MED_DOUBLE: TOptionBox::WindowSizeToggled(1, on); return true;
  case ID_PREFER_640: prefer_res_640_400 = on; return true;
  case ID_SCREENSHOT_CHOOSE: choose_screenshot_folder(box); return true;
  case ID_TEST_IMAGE: box->FullscreenBrightnessBitmap(); return true;
  default: return false;
  }
}

bool display_dropdown(TOptionBox* box, gwk_dropdown* dd)
{
  if (dd == &OptP.frameskip_dd) {
    TOptionBox::FrameskipPicked(dd->current_item);
    return true;
  }
  if (dd == &OptP.borders_dd) {
    const int shown = box->BorderPicked(dd->current_item);
    // BorderPicked returns the mode really in force. If item 1 is picked in a window where borders
    // are impossible and border is 0, the request is refused, 0 comes back and the list is set
    // back to it.
    if (shown != dd->current_item) {
      dd->changesel(shown);
      dd->draw(true);
    }
    return true;
  }
  return false;
}

bool brightness_scrollbar(gwk_scrollbar* sb)
{
  // Other scroll bars are left to their own handler, since BrightnessContrastMoved would ignore
  // their ids anyway.
  if (sb->id != ID_BRIGHTNESS_SB && sb->id != ID_CONTRAST_SB) return false;
  TOptionBox::BrightnessContrastMoved(sb->id, sb->pos);
  return true;
}

void InstallDisplayPagesX() { options_pages_x.BrightnessChanged = x_brightness_changed; }
