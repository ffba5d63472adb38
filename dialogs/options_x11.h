// The options window's X side: the frame's and the pages' widgets, shared by the page files.
#pragma once

#include <X11/Xlib.h>

#include "dialogs/dialogs.h"
#include "toolkit/toolkit.h"

// Button types of the window's controls (the toolkit's type bits).
namespace optx {
constexpr int BUTTON = 0x1;                     // text push button
constexpr int LABEL = 0x1 | 0x4 | 0x10000;     // text, left-aligned
constexpr int LABEL_CENTRED = 0x1 | 0x4;
constexpr int SUNKEN_LABEL = 0x1 | 0x4 | 0x10000 | 0x200000;
constexpr int CHECKBOX = 0x1 | 0x4 | 0x10 | 0x100 | 0x10000;
constexpr int FRAME = 0x4 | 0x200000;           // a group's sunken outline
constexpr int ROW = 30;                          // height of a row of controls
}  // namespace optx

// The top of the Macros and Profiles pages: a folder view of a store folder, under it a button
// that makes a new file and "Change Store Folder", and the frame of the selected file's own
// controls. Their ids follow the page's first id: + STORE_NEW, + STORE_CHANGE_FOLDER and
// + STORE_CONTROLS.
struct StorePage {
  gwk_dir_lv view;
  gwk_button new_but, folder_but, controls;
};
enum { STORE_NEW = 1, STORE_CHANGE_FOLDER = 2, STORE_CONTROLS = 9 };
// The view holds the files of the store folder TOP, opened at the folder of SEL with SEL
// selected, VIEW_H pixels high, its list's id FIRST_ID; the caller has added the view's file
// types. The controls' frame is CONTROLS_H high.
void create_store_page(StorePage& p, const EasyStr& top, const EasyStr& sel, int view_h,
                       GWK_DIR_LV_NOTIFYPROC notify, void* owner, int first_id,
                       const EasyStr& new_label, int controls_h);
// The path of item I of a store view: empty for none, FOLDER/.. for the parent entry.
EasyStr store_item_path(gwk_dir_lv& v, int i);
// With PATH empty, the path and file type (-1 without one) of the view's current item.
void store_current_file(gwk_dir_lv& v, EasyStr& path, int& type);
// Asks for a new store folder; false when none was picked. The folder, without its closing
// slash, becomes DIR with nothing selected (SEL empty) and shows in the view.
bool change_store_folder(StorePage& p, EasyStr& dir, EasyStr& sel);

// Page ids.
enum {
  OPTPAGE_GENERAL = 0,
  OPTPAGE_DISPLAY = 1,
  OPTPAGE_BRIGHTNESS = 2,
  OPTPAGE_SOUND = 5,
  OPTPAGE_STARTUP = 6,
  OPTPAGE_MACHINE = 9,
  OPTPAGE_TOS = 10,
  OPTPAGE_PROFILES = 11,
  OPTPAGE_PORTS = 12,
  OPTPAGE_MACROS = 13,
  OPTPAGE_OSD = 14,
  OPTPAGE_PATHS = 15,
  OPTPAGE_VQX = 16,
};

// The widgets of the frame and of the pages; a page's have windows only while it is shown.
struct TOptionWidgets {
  gwk_listview page_list;  // id 60000
  gwk_button page_area;    // parent of every control of the page
  int page_left = 10, page_width = 380;

  // Machine and TOS pages
  gwk_dropdown cpu_dd, memory_dd, monitor_dd, keyboard_lang_dd, tos_sort_dd;
  gwk_button shift_switch_cb, cart_name, cart_choose, cart_remove, cold_reset;
  gwk_textdisplay reset_note;
  gwk_listview tos_lv;
  gwk_button tos_add, tos_refresh;

  // General page: speed sliders with their value labels, and switches
  gwk_scrollbar run_speed_sb, slow_motion_sb, fast_forward_sb;
  gwk_button run_speed_label, slow_motion_label, fast_forward_label;
  gwk_button show_tips_cb, high_priority_cb, pause_inactive_cb, disk_ff_cb, start_click_cb;

  // Startup page
  gwk_button auto_snapshot_cb, no_shm_cb;
  gwk_edit auto_snapshot_ed;
};
extern TOptionWidgets OptW;

// A left-aligned label deleted with the page; its width is its text's.
gwk_button* options_label(int x, int y, const char* text);
// A group's outline deleted with the page.
void options_frame(int x, int y, int w, int h, const char* title);
// A button that starts a modal chooser shows itself pressed until its action ends.
struct PressedWhile {
  gwk_button& b;
  explicit PressedWhile(gwk_button& but) : b(but) { b.set_check(true); }
  ~PressedWhile() { b.set_check(false); }
};

// options_machine_x11.cpp: the cases of the Machine and TOS pages; true when ID was theirs.
bool machine_button(TOptionBox* box, gwk_button* but);
bool machine_dropdown(TOptionBox* box, gwk_dropdown* dd);
bool tos_list_moved(TOptionBox* box, gwk_listview* lv);
void machine_update_controls(TOptionBox* box);
void tos_refresh_list(TOptionBox* box, const char* select);

// options_general_x11.cpp: the cases of the General and Startup pages.
bool general_button(TOptionBox* box, gwk_button* but);
bool startup_edit(TOptionBox* box, gwk_edit* ed, int code);
// The value labels of the speed (and brightness) sliders from the globals.
void options_speed_labels();

// options_macros_x11.cpp: the cases of the Macros page, and the end of its widgets.
bool macros_button(TOptionBox* box, gwk_button* but);
bool macros_dropdown(TOptionBox* box, gwk_dropdown* dd);
void macros_page_closed();
void InstallMacrosPageX();
// options_profiles_x11.cpp: the same for the Profiles page.
bool profiles_button(TOptionBox* box, gwk_button* but);
void profiles_page_closed();
void InstallProfilesPageX();

// The X side installed on the object's hooks once the display is open.
void InstallOptionBoxX();
