// The options window's Paths page with its lists of suggested command lines, the VQX page of
// emulation switches, and the folder-view procedure of the Macros and Profiles pages.
#include "core/options.h"
#include "dialogs/options_pages_x11.h"
#include "shell/shell_internal.h"
#include "shell/shell_x11.h"
#include "storage/storage.h"

namespace {

// The wake-up list and the 6301 box share 4006. That works because vqx_dropdown sees only
// drop-downs and vqx_button only buttons, so neither id may move to the other kind of control
// without a new number.
enum {
  ID_COMLINE = 15000,  // + 10 i: edit field; + 1: its arrow
  ID_DISPLAY_SIZE = 4001,
  ID_CAPTURE_MOUSE = 4002,
  ID_HACKS = 4003,
  ID_EMU_DETECT = 4004,
  ID_MODEL = 4005,
  ID_WAKE_UP = 4006,  // drop-down
  ID_HD6301 = 4006,   // check box
  ID_KEY_CLICK = 4007,
  ID_FILTER = 4008,
  ID_MICROWIRE = 4009,
  ID_SLOW_DRIVE = 4010,
  ID_PSG = 4012,
  ID_SAMPLES = 4013,
};

constexpr int ARROW_W = 20;

// One list widget serves all five rows, so each opening refills it and places it under the row's
// edit field. The arrow stays pressed until paths_listview closes the list.
void open_suggestions(TOptionBox* box, int i)
{
  OptP.comline_arrow[i].set_check(true);
  gwk_listview& lv = OptP.suggestions;
  lv.item_list.DeleteAll();
  // Keeps the suggestions in the order of Comlines_Default.
  lv.item_list.Sort = eslNoSort;
  // Each row of the table ends with a null pointer, which stops the loop; a new row needs one too.
  for (int n = 0; Comlines_Default[i][n]; n++) lv.additem(Comlines_Default[i][n], n);
  // Without a font a text height of 13 is assumed, giving rows of 15.
  const int row = (gwk::font ? gwk::font->ascent + gwk::font->descent : 13) + 2;
  lv.row_height = row;
  lv.drop_down = true;
  // Carries the row number to paths_listview: 15030 is row 3, the file manager.
  lv.id = ID_COMLINE + 10 * i;
  gwk_edit& ed = OptP.comline_ed[i];
  // The list spans the field and its arrow and is just high enough for its entries: three rows of
  // 15 make 45 plus the two borders.
  lv.create(XD, OptW.page_area.handle, ed.x, ed.y + ed.h, ed.w + ARROW_W,
            lv.item_list.NumStrings * row + 2 * lv.border, TOptionBox::listview_notify_proc, box);
  // With RevertToParent the focus passes to the parent when the list's window goes away.
  XSetInputFocus(XD, lv.handle, RevertToParent, CurrentTime);
  lv.draw(true, true, true);
}

}  // namespace

void TOptionBox::CreatePathsPage()
{
  static const char* const labels[5] = {"Web", "FTP", "E-mail", "File Manager", "Find File(s)"};
  const int x = OptW.page_left, right = OptW.page_left + OptW.page_width;
  int label_w = 0;
  // The widest translated label is measured first so that all five edit fields start at the same
  // x.
  for (const char* l : labels) label_w = std::max(label_w, gwk::get_text_width(XD, Translation(l)));
  for (int i = 0; i < 5; i++) {
    const int y = 10 + i * optx::ROW;
    options_label(x, y, Translation(labels[i]));
    const int ex = x + label_w + 10;
    // The field fills the space between labels and arrow. With x 10, a widest label of 90 and
    // right 400, it starts at 110 and is 400 - 20 - 110 = 270 wide.
    OptP.comline_ed[i].create(XD, OptW.page_area.handle, ex, y, right - ARROW_W - ex, 25,
                              edit_notify_proc, this);
    OptP.comline_ed[i].id = ID_COMLINE + 10 * i;
    OptP.comline_ed[i].set_text(Comlines[i], false);
    // A small arrow button pointing down.
    OptP.comline_arrow[i].create(XD, OptW.page_area.handle, right - ARROW_W, y, ARROW_W, 25,
                                 button_notify_proc, this, 0x2, "", ID_COMLINE + 10 * i + 1,
                                 gwk::col_bk, nullptr);
    OptP.comline_arrow[i].icon_index = 1;
  }
  XFlush(XD);
}

bool paths_edit(TOptionBox*, gwk_edit* ed, int code)
{
  if (ed->id < ID_COMLINE || ed->id > ID_COMLINE + 999) return false;
  // Only code 2 stores the text; other codes from these fields are claimed without effect.
  if (code == 2) TOptionBox::ComlineEdited(ed->id, ed->text);
  return true;
}

bool paths_button(TOptionBox* box, gwk_button* but)
{
  // Arrow ids end in 1: 15021 gives 20 / 10 = 2. An edit field's id such as 15020 would also
  // divide to a valid row, so the remainder test below is what rejects it.
  const int i = (but->id - ID_COMLINE - 1) / 10;
  if (but->id < ID_COMLINE || (but->id - ID_COMLINE) % 10 != 1 || i < 0 || i >= 5) return false;
  open_suggestions(box, i);
  return true;
}

// The list is destroyed from inside its own notification: nothing of it is touched afterwards.
bool paths_listview(TOptionBox* box, gwk_listview* lv, int code, intptr_t value)
{
  if (lv != &OptP.suggestions) return false;
  // Codes 2 and 5 close the list; the rest are claimed and leave it open.
  if (code != 2 && code != 5) return true;
  const int i = (lv->id - ID_COMLINE) / 10;
  // Code 2 takes the list's current entry, while code 5 brings the index in value. A negative
  // index closes the list and leaves the field as it was.
  const int pick = code == 2 ? lv->current_item : int(value);
  // The row, the index and a copy of the text are all taken before the list is destroyed.
  EasyStr text = pick >= 0 && pick < lv->item_list.NumStrings ? lv->item_list[pick].String : "";
  gwk_listview::destroy(lv);
  if (i < 0 || i >= 5) return true;
  gwk_edit& ed = OptP.comline_ed[i];
  if (pick >= 0 && ed.handle) {
    ed.set_text(text, false);
    ed.cursor = ed.text.Length();
    ed.sel_anchor = ed.sel_end = ed.cursor;
    ed.draw(true);
    // Sends the field's own change code, so a picked suggestion is stored in Comlines by the same
    // path as typed text.
    if (ed.notifyproc) ed.notifyproc(&ed, 2, 0);
  }
  OptP.comline_arrow[i].set_check(false);
  (void)box;
  return true;
}

void TOptionBox::CreateVQXPage()
{
  const int x = OptW.page_left, right = x + 375;
  int y = 10;
  OptionItems sizes;
  // Each entry's value is its position, from 0 to 3, because the size is read before the entry is
  // added. vqx_dropdown relies on this here and in the model and wake-up lists, passing the
  // position on as the setting.
  for (const char* t : {"384 x 270", "400 x 278 (buggy)", "413 x 280 (buggy)", "416 x 286"})
    sizes.items.push_back({t, int(sizes.items.size())});
  // IndexOf gives a negative result for an unlisted value; the first entry is then shown.
  sizes.select = std::max(sizes.IndexOf(VQXOption.BorderSize), 0);
  options_labelled_dd(OptP.display_size_dd, ID_DISPLAY_SIZE, x, y, right,
                      Translation("Display Size"), sizes, this);
  // The hint is tied to the window handle, so it can be added only after the widget is created.
  hints.add(OptP.display_size_dd.handle,
            "Some border effects (demos) will look better in one of the sizes, it really depends "
            "on the program, generally smallest is fine for games.",
            OptW.page_area.handle);
  y += optx::ROW;
  struct Box {
    // A reference, so the loops create the widgets held in OptP and not copies.
    gwk_button& cb;
    int id;
    const char* text;
    bool on;
    const char* hint;
  };
  const int col2 = x + 190;
  const Box left[] = {
      {OptP.capture_mouse_cb, ID_CAPTURE_MOUSE, "Capture mouse", VQXOption.CaptureMouse != 0,
       "If unchecked, Plixa will leave mouse control to X-Windows until you click in the window"},
      {OptP.hacks_cb, ID_HACKS, "Hacks", VQXOption.SpecificHacks != 0,
       "For an edgier emulation, recommended!"},
      {OptP.emu_detect_cb, ID_EMU_DETECT, "Emu detect", VQXOption.StealthMode == 0,
       "Enable easy detection of Plixa by ST programs."},
  };
  for (const Box& b : left) {
    options_check_box(b.cb, b.id, x, y, Translation(b.text), b.on, this);
    hints.add(b.cb.handle, Translation(b.hint), OptW.page_area.handle);
    y += optx::ROW;
  }
  OptionItems models;
  for (const char* t : {"STE", "STF", "Mega ST4"}) models.items.push_back({t, int(models.items.size())});
  models.select = std::max(models.IndexOf(VQXOption.STModel), 0);
  options_labelled_dd(OptP.model_dd, ID_MODEL, x, y, right, Translation("ST Model"), models, this);
  hints.add(OptP.model_dd.handle, "Some programs will run only with STF or STE.",
            OptW.page_area.handle);
  y += optx::ROW;
  OptionItems wake;
  for (const char* t : {"Ignore wake-up state", "DL3 WU2 WS2", "DL4 WU2 WS4", "DL5 WU1 WS3",
                        "DL6 WU1 WS1"})
    wake.items.push_back({t, int(wake.items.size())});
  wake.select = std::max(wake.IndexOf(VQXOption.WakeUpState), 0);
  options_labelled_dd(OptP.wake_up_dd, ID_WAKE_UP, x, y, right, Translation("Wake-up state"), wake,
                      this);
  hints.add(OptP.wake_up_dd.handle,
            "Very technical - Some demos will display correctly only in one of those states.",
            OptW.page_area.handle);
  y += optx::ROW;
  // The keyboard click state comes from the emulated machine's memory when the page is built.
  // "Slow drive", like "Emu detect" above, shows the opposite of its variable, and vqx_button
  // inverts both again when storing.
  const Box rest[] = {
      {OptP.hd6301_cb, ID_HD6301, "6301 true emu", VQXOption.HD6301Emu != 0,
       "This enables a real emulation of the IKBD keyboard chip"},
      {OptP.key_click_cb, ID_KEY_CLICK, "Keyboard click", KeyClick(),
       "This gives you direct access to bit 0 of address $484, which enables or disables the "
       "annoying keyboard click (in TOS/GEM programs only)."},
      {OptP.psg_cb, ID_PSG, "P.S.G.", VQXOption.PsgMod != 0,
       "This uses values from Yamaha doc to render P.S.G. (YM-2149) sound."},
      {OptP.samples_cb, ID_SAMPLES, "Samples", VQXOption.PsgFixedVolume != 0,
       "Punchier samples using a table"},
      {OptP.filter_cb, ID_FILTER, "Filter", VQXOption.PsgFilter != 0,
       "This makes PSG (YM-2149) chip tunes and samples sound less muffled but the sound of "
       "samples could be worse, depends."},
      {OptP.microwire_cb, ID_MICROWIRE, "Microwire", VQXOption.Microwire != 0,
       "This enables primitive DSP to emulate a rarely used STE feature."},
      {OptP.slow_drive_cb, ID_SLOW_DRIVE, "Slow drive", !floppy_instant_sector_access,
       "Slow but accurate disk drive emulation."},
  };
  int n = 0;
  for (const Box& b : rest) {
    // Even n goes in the left column and odd n in the right, and y moves down after the right one.
    // The seven boxes fill three rows and the left half of a fourth.
    const int bx = n % 2 ? col2 : x;
    options_check_box(b.cb, b.id, bx, y, Translation(b.text), b.on, this);
    hints.add(b.cb.handle, Translation(b.hint), OptW.page_area.handle);
    if (n++ % 2) y += optx::ROW;
  }
  XFlush(XD);
}

bool vqx_button(TOptionBox*, gwk_button* but)
{
  const bool on = but->checked;
  switch (but->id) {
  case ID_CAPTURE_MOUSE: VQXOption.CaptureMouse = on; return true;
  case ID_HACKS: VQXOption.SpecificHacks = on; return true;
  case ID_EMU_DETECT: VQXOption.StealthMode = !on; return true;
  // The box is set to the result, not the request: without a usable 6301 ROM, VQX6301Toggled
  // returns false and the tick disappears again.
  case ID_HD6301: but->set_check(TOptionBox::VQX6301Toggled(on)); return true;
  case ID_KEY_CLICK: TOptionBox::KeyClickToggled(on); return true;
  case ID_PSG: VQXOption.PsgMod = on; return true;
  case ID_SAMPLES: VQXOption.PsgFixedVolume = on; return true;
  case ID_FILTER: VQXOption.PsgFilter = on; return true;
  case ID_MICROWIRE: VQXOption.Microwire = on; return true;
  case ID_SLOW_DRIVE: floppy_instant_sector_access = !on; return true;
  default: return false;
  }
}

bool vqx_dropdown(TOptionBox*, gwk_dropdown* dd)
{
  const int i = dd->current_item;
  switch (dd->id) {
  case ID_DISPLAY_SIZE: TOptionBox::VQXDisplaySizePicked(i); return true;
  case ID_MODEL: TOptionBox::VQXModelPicked(i); return true;
  case ID_WAKE_UP: VQXOption.WakeUpState = uint8_t(i); return true;
  default: return false;
  }
}

int TOptionBox::dir_lv_notify_proc(gwk_dir_lv* dlv, int code, intptr_t value)
{
  // Only code 3, a selection, is acted on.
  if (code != 3) return 0;
  const int index = int(value);
  EasyStr path;
  // An index outside the list leaves the path empty, which FolderViewSelected takes as no
  // selection.
  if (index >= 0 && index < dlv->inner_list.item_list.NumStrings) {
    // An entry whose second data value is 0 stands for the parent folder and becomes the shown
    // folder plus "/..".
    if (dlv->item_data(index, 1) == 0) path = dlv->shown_folder + "/..";
    else path = dlv->get_item_path(index, false);
  }
  // The view's owner must be the TOptionBox, as the cast does not check it. The view's id then
  // decides whether the macro or the profile selection changes.
  static_cast<TOptionBox*>(dlv->owner)->FolderViewSelected(dlv->inner_list.id, path);
  return 0;
}
