// The options window's Machine and TOS pages: CPU speed, memory, monitor, keyboard and
// cartridge; the TOS list; the cold reset that applies the pending changes.
#include <cstring>

#include "core/core.h"
#include "cpu/cpu.h"
#include "dialogs/options_x11.h"
#include "input/input.h"
#include "shell/shell_internal.h"
#include "shell/shell_x11.h"

namespace {

// Builds the Machine and TOS pages and carries out what is picked on them. CPU speed, keyboard and
// cartridge act at once, while memory, monitor and TOS go to the Choose methods of TOptionBox and
// stay pending until a cold reset. The lists carry their values in the items' data, so the tables
// below supply both the text and the setting. TOS rows also hold the image's path behind a \x01
// character, which add_tos and tos_list_moved read back. tos_refresh_list rebuilds that list from
// a plan made by TOptionBox.
enum {
  ID_CPU = 8,
  ID_CART_CHOOSE = 737,
  ID_CART_REMOVE = 747,
  ID_MEMORY = 910,
  ID_MONITOR = 920,
  ID_KEYBOARD_LANG = 940,
  ID_SHIFT_SWITCH = 960,
  ID_COLD_RESET = 1000,  // also on the TOS page
  ID_TOS_LIST = 1000,
  ID_TOS_ADD = 1010,
  ID_TOS_REFRESH = 1011,
  ID_TOS_SORT = 1020,
};

// 8 MHz is added separately by the page because its text is longer. The values stay within the 8
// to 128 MHz that SetCpuSpeed clamps to, so what is picked is what gets set.
const int cpu_mhz[] = {9, 10, 11, 12, 14, 16, 20, 24, 28, 32, 36, 40, 44, 48, 56, 64, 80, 96, 128};

// The row order is fixed by TOptionBox::MemorySelection, which returns these indexes: the pair (2,
// 2) has to stay at row 3. A new size needs a change in both places.
const struct {
  const char* text;
  int bank0, bank1;
} memory_items[] = {{"512Kb", 1, 3}, {"1 MB", 1, 1}, {"2 MB", 2, 3}, {"4 MB", 2, 2}, {"14 MB", 4, 4}};

// 0 is a real id here, so it cannot serve as a mark for an unset language. The first row must stay
// the one with 0x10000, because the page falls back to both together.
const struct {
  const char* text;
  int id;
} keyboard_langs[] = {{"United States", 0x10000}, {"United Kingdom", 0},
                      {"Australia (UK TOS)", 0x20000}, {"German", 0x20002},
                      {"French", 0x10001},          {"Spanish", 0x50004},
                      {"Italian", 0x70007},         {"Swedish", 0x30003},
                      {"Norwegian", 0x20008},       {"Belgian", 0x20001}};

// Each row pairs a sort key with a direction. Language exists in one direction only, so a saved
// descending language sort matches no row.
const struct {
  const char* text;
  int sort, descend;
} tos_sorts[] = {{"Version (Ascending)", 0, 0}, {"Version (Descending)", 0, 1},
                 {"Language", 1, 0},            {"Date (Ascending)", 2, 0},
                 {"Date (Descending)", 2, 1},   {"Name (Ascending)", -3, 0},
                 {"Name (Descending)", -3, 1}};

// A label and a drop-down beside it filling the rest of the column.
void labelled_dropdown(gwk_dropdown& dd, int id, int x, int y, int right, const char* label,
                       TOptionBox* box)
{
  // The list starts 5 past the label and ends at right, so a longer translated label makes the
  // list narrower and not the column wider.
  gwk_button* l = options_label(x, y, Translation(label));
  dd.id = id;
  dd.create(XD, OptW.page_area.handle, x + l->w + 5, y, right - (x + l->w + 5), 200,
            TOptionBox::dd_notify_proc, box);
}

void note_and_reset_button(TOptionBox* box, int x, int y, const char* note)
{
  const int w = OptW.page_width;
  OptW.reset_note.create(XD, OptW.page_area.handle, x, y, w, 40, gwk::col_white, false);
  OptW.reset_note.set_text(Translation(note));
  OptW.cold_reset.create(XD, OptW.page_area.handle, x, y + 48, w, 25,
                         TOptionBox::button_notify_proc, box, optx::BUTTON,
                         Translation("Perform Cold Reset Now"), ID_COLD_RESET, gwk::col_bk, nullptr);
}

EasyStr folder_of(const EasyStr& path)
{
  // Everything before the last slash: "/roms/a.img" gives "/roms". A name without a slash gives an
  // empty folder.
  const char* slash = strrchr(path.c_str(), '/');
  return slash ? path.Lefts(int(slash - path.c_str())) : EasyStr();
}

// The result points into the text of path and is valid only as long as that string lives
// unchanged.
const char* name_of(const EasyStr& path)
{
  const char* slash = strrchr(path.c_str(), '/');
  return slash ? slash + 1 : path.c_str();
}

void choose_cartridge(TOptionBox* box)
{
  PressedWhile pressed(OptW.cart_choose);
  fileselect.set_corner_icon(&Ico16, 24);
  EasyStr path = fileselect.choose(XD, folder_of(box->LastCartFile), name_of(box->LastCartFile),
                                   Translation("Find a Cartridge"),
                                   gwk_fileselect::FS_LOAD | gwk_fileselect::FS_MUST_EXIST,
                                   cartfile_parse_routine, ".stc");
  if (path.Empty()) return;
  // The pick is remembered before loading, so the next dialog opens at the same file even if the
  // load fails. CartFile is set only after success.
  box->LastCartFile = path;
  if (load_cart(path) != 0) {
    Alert(Translation("There was an error loading the cartridge."),
          Translation("Cannot Load Cartridge"), MB_ICONEXCLAMATION);
  } else {
    CartFile = path;
    if (OptW.cart_name.handle) OptW.cart_name.set_text(CartFile);
  }
  CheckResetDisplay(false);
}

// The order matters: the cartridge is freed first, and only then is the program counter set again,
// so that the new fetch finds the area empty. This is done only when the counter lies from
// 0xFA0000 up to, but not including, 0xFC0000.
void remove_cartridge()
{
  if (OptW.cart_name.handle) OptW.cart_name.set_text("");
  free_cart();
  CartFile = "";
  // The fetch must not go on reading the freed block: the empty area is fetched afresh.
  if (pc >= 0xFA0000 && pc < 0xFC0000) M68000.SetPC((pc & 0xFFFFFF) | pc_high_byte);
  CheckResetDisplay(false);
}

void add_tos(TOptionBox* box)
{
  PressedWhile pressed(OptW.tos_add);
  fileselect.set_corner_icon(&Ico16, 24);
  EasyStr path = fileselect.choose(XD, box->ROM_Add_Dir, "", Translation("Find a TOS"),
                                   gwk_fileselect::FS_LOAD | gwk_fileselect::FS_MUST_EXIST,
                                   romfile_parse_routine, ".img");
  if (path.Empty()) return;
  // The folder is kept even if the image turns out to be invalid, so the next search starts there.
  box->ROM_Add_Dir = folder_of(path);
  gwk_listview& lv = OptW.tos_lv;
  for (int i = 0; i < lv.item_list.NumStrings; i++) {
    const char* item = lv.item_list[i].String;
    // The last \x01 is looked for because the path is the final part of a row. If the picked image
    // is already listed, its row is selected and shown, and no second link is made.
    const char* p = strrchr(item, '\x01');
    if (p && strcmp(p + 1, path) == 0) {
      lv.changesel(i);
      lv.make_item_visible(i);
      CheckResetIcon();
      return;
    }
  }
  // An address of 0 marks a file that is not a usable image.
  if (get_TOS_address(path) != 0) {
    // The link comes before the refresh, so that the new plan can include the image and select it.
    TOptionBox::TOSMakeLink(WriteDir, path);
    box->TOSRefreshBox(path);
    box->ChooseTOS(path);
  } else {
    Alert(path + " " + Translation("is not a valid TOS image."), Translation("Cannot use TOS"),
          MB_ICONEXCLAMATION);
  }
  CheckResetIcon();
}

}  // namespace

void TOptionBox::CreateMachinePage()
{
  const int x = OptW.page_left, right = x + OptW.page_width;
  int y = 10;
  labelled_dropdown(OptW.cpu_dd, ID_CPU, x, y, right, "ST CPU speed", this);
  gwk_dropdown& cpu = OptW.cpu_dd;
  cpu.make_empty();
  cpu.additem(EasyStr("8 ") + Translation("Megahertz") + " (" + Translation("ST standard") + ")",
              8000000);
  for (int mhz : cpu_mhz) cpu.additem(EasyStr(mhz) + " " + Translation("Megahertz"), mhz * 1000000);
  // A speed missing from the list gets a row of its own, so the list shows the real state. A speed
  // of 8500000 would read "8 Megahertz" in that row while its data keeps the exact value.
  if (cpu.select_item_by_data(int(n_cpu_cycles_per_second), 0) < 0) {
    cpu.changesel(cpu.additem(EasyStr(int(n_cpu_cycles_per_second / 1000000)) + " " +
                                  Translation("Megahertz"),
                              int(n_cpu_cycles_per_second)));
  }
  y += optx::ROW;

  labelled_dropdown(OptW.memory_dd, ID_MEMORY, x, y, right, "Memory size", this);
  OptW.memory_dd.make_empty();
  // The two bank numbers become Data[0] and Data[1], which machine_dropdown hands to ChooseMemory.
  for (const auto& m : memory_items) OptW.memory_dd.item_list->Add(m.text, m.bank0, m.bank1);
  y += optx::ROW;

  labelled_dropdown(OptW.monitor_dd, ID_MONITOR, x, y, right, "Monitor", this);
  gwk_dropdown& mon = OptW.monitor_dd;
  mon.make_empty();
  // The position is the value here: 0 is colour, 1 is monochrome, and row i of extmon_res becomes
  // 2 + i, as in GetCurrentMonitorSel. Reordering these rows would pick the wrong monitor.
  mon.additem(Translation("Colour") + " (" + Translation("Low/Med Resolution") + ")");
  mon.additem(Translation("Monochrome") + " (" + Translation("High Resolution") + ")");
  for (const auto& m : extmon_res) {
    mon.additem(Translation("Extended Monitor At") + " " + m[0] + "x" + m[1] + "x" + m[2]);
  }
  y += optx::ROW + 5;

  options_frame(x, y, OptW.page_width, 88, Translation("Keyboard"));
  labelled_dropdown(OptW.keyboard_lang_dd, ID_KEYBOARD_LANG, x + 10, y + 22, right - 10,
                    "Language", this);
  gwk_dropdown& lang = OptW.keyboard_lang_dd;
  lang.make_empty();
  for (const auto& k : keyboard_langs) lang.additem(Translation(k.text), k.id);
  // An unknown id is replaced by the first row's, so that the setting and the list agree.
  if (lang.select_item_by_data(int(KeyboardLangID), 0) < 0) {
    lang.changesel(0);
    KeyboardLangID = 0x10000;
  }
  OptW.shift_switch_cb.create(XD, OptW.page_area.handle, x + 10, y + 55, 0, 25,
                              button_notify_proc, this, optx::CHECKBOX,
                              Translation("Shift and alternate correction"), ID_SHIFT_SWITCH,
                              gwk::col_bk, nullptr);
  OptW.shift_switch_cb.set_check(EnableShiftSwitching);
  hints.add(OptW.shift_switch_cb.handle,
            Translation("When checked this allows Plixa to emulate all keys correctly, it does "
                        "this by changing the shift and alternate state of the ST when you "
                        "press them.") +
                " " +
                Translation("This could interfere with games and other programs, only use it if "
                            "you are doing lots of typing.") +
                " " +
                Translation("Please note that instead of pressing Alt-Gr or Control to access "
                            "characters on the right-hand side of a key, you have to press Alt or "
                            "Alt+Shift (this is how it was done on an ST)."),
            OptW.page_area.handle);
  y += 95;

  options_frame(x, y, OptW.page_width, 88, Translation("Cartridge"));
  OptW.cart_name.create(XD, OptW.page_area.handle, x + 10, y + 22, OptW.page_width - 20, 25,
                        nullptr, this, optx::SUNKEN_LABEL, CartFile, 0, gwk::col_white, nullptr);
  // The 25 taken off are two margins of 10 and a gap of 5. A page 325 wide gives buttons of 150,
  // at x + 10 and x + 165.
  const int half = (OptW.page_width - 25) / 2;
  OptW.cart_choose.create(XD, OptW.page_area.handle, x + 10, y + 55, half, 25, button_notify_proc,
                          this, optx::BUTTON, Translation("Choose"), ID_CART_CHOOSE, gwk::col_bk,
                          nullptr);
  OptW.cart_remove.create(XD, OptW.page_area.handle, right - 10 - half, y + 55, half, 25,
                          button_notify_proc, this, optx::BUTTON, Translation("Remove"),
                          ID_CART_REMOVE, gwk::col_bk, nullptr);
  y += 95;

  note_and_reset_button(this, x, y,
                        "Memory and monitor changes don't take effect until the next cold reset "
                        "of the ST");
  // Nothing has been selected in the memory and monitor lists yet. The update comes last, when all
  // the controls it may touch exist.
  MachineUpdateIfVisible();
  XFlush(XD);
}

void TOptionBox::CreateTOSPage()
{
  const int x = OptW.page_left, right = x + OptW.page_width;
  int y = 10;
  labelled_dropdown(OptW.tos_sort_dd, ID_TOS_SORT, x, y, right, "Sort by", this);
  gwk_dropdown& sort = OptW.tos_sort_dd;
  sort.make_empty();
  int chosen = -1;
  for (const auto& s : tos_sorts) {
    const int i = sort.item_list->Add(Translation(s.text), s.sort, s.descend);
    // The first matching row wins. The saved pair has to match in both key and direction.
    if (chosen < 0 && s.sort == TOSSort && s.descend == int(TOSSortDescend)) chosen = i;
  }
  // With a saved key of 1 and descending order no row fits, so the sort goes back to version,
  // ascending. The settings are changed along with the list, since the refresh below sorts by
  // them.
  if (chosen < 0) {
    chosen = 0;
    TOSSort = 0;
    TOSSortDescend = false;
  }
  sort.changesel(chosen);
  y += optx::ROW + 2;

  gwk_listview& lv = OptW.tos_lv;
  lv.id = ID_TOS_LIST;
  lv.create(XD, OptW.page_area.handle, x, y, OptW.page_width, 220, listview_notify_proc, this);
  y += 226;
  const int half = (OptW.page_width - 5) / 2;
  OptW.tos_add.create(XD, OptW.page_area.handle, x, y, half, 25, button_notify_proc, this,
                      optx::BUTTON, Translation("Add To List"), ID_TOS_ADD, gwk::col_bk, nullptr);
  OptW.tos_refresh.create(XD, OptW.page_area.handle, right - half, y, half, 25, button_notify_proc,
                          this, optx::BUTTON, Translation("Refresh"), ID_TOS_REFRESH, gwk::col_bk,
                          nullptr);
  y += 31;
  note_and_reset_button(this, x, y,
                        "TOS changes don't take effect until the next cold reset of the ST");
  XFlush(XD);
  // This has to follow the creation of the list, because tos_refresh_list returns at once while
  // the list has no handle.
  TOSRefreshBox("");
}

void tos_refresh_list(TOptionBox* box, const char* select)
{
  // Limits the rebuild to one nested pass. Without it, a link that could not be made would be
  // asked for again and again.
  static bool Recursing = false;
  gwk_listview& lv = OptW.tos_lv;
  if (!lv.handle) return;
  lv.item_list.DeleteAll();
  // The plan's entries are already in their final order, and plan.select is an index into it, so
  // the list must not sort them itself.
  lv.item_list.Sort = eslNoSort;
  lv.view_mode = 1;
  lv.icons = &IcoTOSFlags;
  lv.column_stops.DeleteAll(false);
  // The column stops are measured from sample texts in the current font, so they fit whatever its
  // size.
  lv.column_stops.Add(gwk::get_text_width(XD, "8.88") + 33);
  lv.column_stops.Add(OptW.page_width - gwk::get_text_width(XD, "12/12/2000") - 15);
  lv.trunc_mode = 2;
  lv.current_item = -1;
  TOSListPlan plan = box->TOSPlanList(RunDir, select);
  for (const TOSListEntry& e : plan.entries) {
    const int flag = TOptionBox::TOSLangToFlagIdx(e.country);
    // A country without a flag gets icon 0; the others are shifted by 101, so flag 2 becomes icon
    // 103.
    lv.item_list.Add(TOptionBox::TOSItemText(e), flag < 0 ? 0 : flag + 101);
  }
  if (plan.link_running) {
    // On the nested pass the plan still asks for a link, so the entries gathered so far are shown
    // as they are.
    if (Recursing) {
      lv.contents_change();
      return;
    }
    // The running image has no entry yet. It is linked and the whole list is built again with it
    // selected; the nested call has then finished the list, so this one just returns.
    TOptionBox::TOSMakeLink(WriteDir, ROMFile);
    Recursing = true;
    tos_refresh_list(box, ROMFile);
    Recursing = false;
    return;
  }
  if (plan.select >= 0) lv.changesel(plan.select);
  lv.scrollto(0);
  lv.contents_change();
}

void machine_update_controls(TOptionBox* box)
{
  // Each control is tested for a handle, since its page may not be built; the TOS list makes the
  // same test itself. A pending choice is shown in preference to the running machine's value.
  box->TOSRefreshBox("");
  if (OptW.memory_dd.handle) OptW.memory_dd.changesel(box->MemorySelection());
  if (OptW.monitor_dd.handle)
    OptW.monitor_dd.changesel(box->NewMonitorSel >= 0 ? box->NewMonitorSel
                                                      : TOptionBox::GetCurrentMonitorSel());
  if (OptW.cart_name.handle) OptW.cart_name.set_text(CartFile);
}

bool machine_button(TOptionBox* box, gwk_button* but)
{
  switch (but->id) {
  case ID_SHIFT_SWITCH:
    EnableShiftSwitching = but->checked;
    // The key table is built again so that the changed setting takes effect on the keys at once.
    InitKeyTable();
    return true;
  case ID_CART_CHOOSE: choose_cartridge(box); return true;
  case ID_CART_REMOVE: remove_cartridge(); return true;
  case ID_COLD_RESET: reset_st(0); return true;
  case ID_TOS_ADD: add_tos(box); return true;
  case ID_TOS_REFRESH: {
    // Declared in its own block so that the object lasts until the refresh is done and ends with
    // this case.
    PressedWhile pressed(OptW.tos_refresh);
    box->TOSRefreshBox("");
    return true;
  }
  default: return false;
  }
}

bool machine_dropdown(TOptionBox* box, gwk_dropdown* dd)
{
  ESLEntry& item = (*dd->item_list)[dd->current_item];
  switch (dd->id) {
  case ID_CPU: TOptionBox::SetCpuSpeed(item.Data[0]); return true;
  case ID_MEMORY: box->ChooseMemory(item.Data[0], item.Data[1]); return true;
  // The monitor is passed by its row number, since its items were added without data.
  case ID_MONITOR: box->ChooseMonitor(dd->current_item); return true;
  case ID_KEYBOARD_LANG:
    KeyboardLangID = uint32_t(item.Data[0]);
    InitKeyTable();
    return true;
  case ID_TOS_SORT:
    box->TOSSort = item.Data[0];
    box->TOSSortDescend = item.Data[1] != 0;
    // The list is planned again with the new order, and no particular image is asked to be
    // selected.
    box->TOSRefreshBox("");
    return true;
  default: return false;
  }
}

bool tos_list_moved(TOptionBox* box, gwk_listview* lv)
{
  // A negative current item means that nothing is selected, and indexing the list with it must be
  // avoided.
  if (lv->id != ID_TOS_LIST || lv->current_item < 0) return false;
  const char* item = lv->item_list[lv->current_item].String;
  const char* p = strrchr(item, '\x01');
  // A row without the \x01 separator is taken as a path in whole. ChooseTOS drops the pending
  // change again if the path is that of the running image.
  box->ChooseTOS(p ? p + 1 : item);
  return true;
}
