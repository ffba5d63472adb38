// Widget toolkit: the program's own X11 widgets, window properties, polled timers, modal
// dialogs and icon groups.
//
// No virtual operations: every widget derives from the plain record gwk, every X window keeps
// its procedure and object as window properties, and widgets report to their owners through
// notify procedures. The widget list, the timers and the BMP layout checks are X-free and live
// in the headless library; everything that calls X is in the *_x11.cpp files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "rc/resource.h"
#include "support/dynamic_array.h"
#include "support/easystr.h"
#include "support/easystringlist.h"

// Window properties ---------------------------------------------------------------------------

// X context ids made at start-up: every window stores its procedure, called as
// procedure(object, window, event), under cWinProc and its object under cWinThis.
extern int cWinProc, cWinThis;
typedef int (*WINDOWPROC)(void* object, Window win, XEvent* ev);

// Stores VALUE under CONTEXT for WIN (XSaveContext); true when stored.
bool SetProp(Display* disp, Window win, int context, unsigned long value);
// The value stored under CONTEXT for WIN, 0 when none.
unsigned long GetProp(Display* disp, Window win, int context);
void RemoveProp(Display* disp, Window win, int context);
// The same on the program's display XD.
bool SetProp(Window win, int context, unsigned long value);
unsigned long GetProp(Window win, int context);

// X11 window routines -------------------------------------------------------------------------

// Minimum and maximum size hints set to the window's current size.
void unix_non_resizable_window(Display* disp, Window win);
bool IsFocussed(Display* disp, Window win);
void SetWindowHints(Display* disp, Window win, bool input, int initial_state, Pixmap icon_pixmap,
                    Pixmap icon_mask, XID window_group, bool urgent);
// A maximum of 0 stands for 2000.
void SetWindowNormalSize(Display* disp, Window win, int min_w, int min_h, int max_w, int max_h,
                         int w_inc, int h_inc, int gravity);
void SetWindowGravity(Display* disp, Window win, int gravity);
void ShowHideWindow(Display* disp, Window win, bool show);
// The pixel of the 16-bit colour in the default colormap, FALLBACK when it can't be allocated;
// 0 without a display.
unsigned long GetColourValue(Display* disp, unsigned short r, unsigned short g, unsigned short b,
                             unsigned long fallback);

// Timers --------------------------------------------------------------------------------------

typedef int (*GWK_TIMER_PROC)(void* data, Window win, int id);  // 1 stops the timer

struct gwk_timer_type {
  unsigned int due;  // timeGetTime of the next call
  Window window;     // owner, also just a key (0 allowed)
  int interval;      // ms
  int id;
  GWK_TIMER_PROC proc;
  void* data;
  gwk_timer_type *next, *prev;
};

// Wildcards of gwk::kill_timer.
constexpr Window ALL_WINDOWS = 0x3615E93;
constexpr int ALL_IDS = -31971;

// Widgets -----------------------------------------------------------------------------------

class gwk;
class gwk_button;
class gwk_scrollbar;
class gwk_textdisplay;
class gwk_edit;
class IconGroup;

typedef void (*GWK_PROC)(void* widget);  // destroy and delete procedures
typedef int (*GWK_BUTTON_NOTIFYPROC)(gwk_button* but, int code, int* info);
typedef int (*GWK_SCROLLBAR_NOTIFYPROC)(gwk_scrollbar* sb, int code, int value);
typedef int (*GWK_EDIT_NOTIFYPROC)(gwk_edit* ed, int code, int value);

// The base of every widget, and the toolkit's shared resources and services.
class gwk {
public:
  void* owner = nullptr;         // given to create; notify procedures reach their dialog by it
  Window parent = 0;
  Window handle = 0;             // own window, 0 while none
  Display* display = nullptr;    // set while the widget is live
  int id = 0;
  bool auto_delete = false;      // made by new with the creation arguments; destroy frees it
  int x = 0, y = 0, w = 0, h = 0;
  bool is_container = false;     // other widgets may be children of handle
  GWK_PROC destroy_proc;
  GWK_PROC delete_proc;
  gwk *prev = nullptr, *next = nullptr;

  gwk();
  ~gwk();
  gwk(const gwk&) = delete;
  gwk& operator=(const gwk&) = delete;

  // Widget list and destruction (gwk.cpp)
  static gwk *first_gwk, *last_gwk;
  // Held by a window procedure around its notify calls: an owner may delete the widget from
  // its notify procedure (a button that closes its window), after which the procedure must
  // not touch it.
  struct LiveGuard {
    gwk* widget;
    LiveGuard* outer;
    explicit LiveGuard(gwk* g);
    ~LiveGuard();
    LiveGuard(const LiveGuard&) = delete;
    LiveGuard& operator=(const LiveGuard&) = delete;
    bool gone() const { return widget == nullptr; }
  };
  static LiveGuard* live_guards;
  static gwk* find(Window parent, int id);  // first live widget with that parent and id
  static void destroy(gwk* widget);         // destroy_proc, then delete_proc when auto_delete
  static void destroy_children_of(Window win);
  // The widgets under WIN, whose windows went with it (destroyed by another client), stop
  // drawing: no X call is made for them again. Their objects stay.
  static void forget_children_of(Window win);
  static void default_destroy_proc(void*);
  static void default_delete_proc(void*);

  // Shared resources (gwk_x11.cpp)
  static int res_users;
  static GC gc;
  static XFontStruct* font;  // the toolkit font, null when the server has none
  static EasyStringList font_sl;
  static Cursor arrow_cursor;
  static Atom XA_WM_PROTOCOLS, XA_WM_DELETE_WINDOW;
  // Modal ownership: the modal dialog window that owns a window, or -1 for one that keeps
  // working through every modal loop.
  static int cModal;
  static unsigned long col_black, col_white, col_grey, col_border_dark, col_border_light,
      col_sel_back, col_sel_fore, col_bk;
  static Colormap colormap;
  static void (*alloc_colours_vector)(Display*);
  static void (*free_colours_vector)(Display*);
  static Window popup_active;  // the open popup menu's window, 0 none
  static Window drop_list_active;  // the open drop-down list's window, 0 none

  static void load_res(Display* disp);
  static void free_res(Display* disp);
  static void alloc_colours(Display* disp);
  static void free_colours(Display* disp);
  static int get_text_width(Display* disp, const char* text);
  static unsigned long GetColourValue(Display* disp, unsigned short r, unsigned short g,
                                      unsigned short b, unsigned long fallback);

  // Window properties, doing nothing without a display
  static bool SetProp(Display* disp, Window win, int context, unsigned long value);
  static unsigned long GetProp(Display* disp, Window win, int context);
  static void RemoveProp(Display* disp, Window win, int context);

  // The start of every widget's create: the widget's old window destroyed (through
  // destroy_proc), DISP and PAR taken, and a reference on the shared resources.
  void begin_create(Display* disp, Window par);
  // Creates the widget's own window under PAR with the attributes in SWA (MASK says which),
  // keeps its place and size, and registers PROC and the widget under cWinProc and cWinThis.
  // PW and PH are raised to 1 first where smaller: X has no empty window.
  void make_window(Display* disp, Window par, int px, int py, int& pw, int& ph, unsigned long mask,
                   XSetWindowAttributes* swa, unsigned long proc);
  // The same for a window filled with BACKGROUND and without backing store.
  void make_window(Display* disp, Window par, int px, int py, int& pw, int& ph,
                   unsigned long background, unsigned long proc);

  // Turns (PX, PY) in OWNER (0: already on the root) into the root position of a W x H
  // top-level window (a menu, a dropped list) kept on the screen: pulled left off the right
  // edge, and above OWNER where it would run off the bottom (to the bottom edge where that
  // leaves the top).
  static void place_on_screen(Display* disp, Window owner, int& px, int& py, int w, int h);

  // ConfigureNotify keeps x, y, w, h current; every window procedure calls it first.
  void common_winproc(XEvent* ev);

  // Drawing
  // A border of max(thickness, 1) rings inside (x, y, w, h): top and left edges in col_tl,
  // bottom and right in col_br; leaves the GC's foreground at col_br.
  static void draw_border(Display* disp, Drawable d, GC gc, int x, int y, int w, int h,
                          int thickness, unsigned long col_tl, unsigned long col_br);
  // A filled arrow of SIZE lines centred on (x, y): 0 up, 1 down, 2 left, 3 right.
  static void draw_triangle(Display* disp, Drawable d, GC gc, int x, int y, int size,
                            int direction);
  static void clip_to_expose_rect(Display* disp, XExposeEvent* ev, GC gc);

  // Whether EV is the window manager's request to close its window (the close box).
  static bool is_close_request(const XEvent* ev)
  {
    return ev->type == ClientMessage && Atom(ev->xclient.message_type) == XA_WM_PROTOCOLS &&
           Atom(ev->xclient.data.l[0]) == XA_WM_DELETE_WINDOW;
  }

  // A format-32 ClientMessage to W itself (only its creator receives it).
  static void send_event(Display* disp, Window w, Atom type, long l0, long l1, long l2, long l3,
                         long l4);

  // Timers (timers.cpp)
  static gwk_timer_type *first_timer, *last_timer;
  static uint32_t (*clock_proc)();  // the timers' millisecond clock, timeGetTime by default
  // Null for an interval of 0 or less.
  static gwk_timer_type* set_timer(Window win, int id, int interval_ms, GWK_TIMER_PROC proc,
                                   void* data);
  static void kill_timer(Window win, int id);
  static void kill_all_timers();
  static void kill_gwk_timer(gwk_timer_type* t);
  static void check_timers();
  // The due time of the timer due first, in DUE; false when there is no timer.
  static bool next_timer_due(uint32_t* due);

  // Event wait and modal dialogs (modal_x11.cpp)
  static int modal_result;
  static Window modal_focus_win;
  static void (*modal_notifyproc)(bool running);
  // A descriptor the event wait watches besides the connection (-1: none), and the procedure
  // it calls when that can be read, which must read it empty.
  static int wake_fd;
  static void (*wake_proc)();
  // The next event in OUT; false when a non-zero timeout expired first (0 waits for ever) or
  // a signal handler ran meanwhile, so the caller sees what it set. Timers due in the last
  // TIMER_SLACK_MS before the timeout's end do not run in this wait: the caller's next
  // check_timers runs them, so that they never make the end of the timeout late.
  static bool wait_for_event(Display* disp, XEvent* out, unsigned long timeout_ms,
                             unsigned long timer_slack_ms = 0);
  // The event wait's sleep, WaitEitherReadableUntil by default.
  static int (*sleep_proc)(int fd, int other, bool forever, uint32_t deadline);
  static Window create_modal_dialog(Display* disp, int w, int h, const char* title,
                                    bool with_buttons);
  static int show_modal_dialog(Display* disp, Window dialog, bool map, Window focus);
  static void destroy_modal_dialog(Display* disp, Window dialog);
  static int modal_but_np(gwk_button* but, int code, int* info);
  static int modal_dialog_winproc(void* disp, Window win, XEvent* ev);
  static void modal_children(Display* disp, Window win, Window value);
  static bool suppress_mess_for_modal(Display* disp, XEvent* ev);
};

// Icon groups and embedded images -------------------------------------------------------------

// The 40-byte BITMAPINFOHEADER as read.
struct GWK_BITMAPINFOHEADER {
  uint32_t biSize;
  int32_t biWidth, biHeight;
  uint16_t biPlanes, biBitCount;
  uint32_t biCompression, biSizeImage;
  int32_t biXPelsPerMeter, biYPelsPerMeter;
  uint32_t biClrUsed, biClrImportant;
};

// Where a BMP's parts lie, from its headers checked against its length.
struct BmpLayout {
  GWK_BITMAPINFOHEADER info;
  int width, height, bits;
  uint32_t palette_offset;  // 54; 256 entries for 8 bits
  uint32_t pixel_offset;
  uint32_t pixel_len;  // (width x height x bits + 7) / 8
};
// 0 with LAYOUT filled; 1 unsupported depth or a zero or top-down size, 2 compressed, 3 short
// file or info header or palette, 4 short pixel data. LEN is the bytes available.
int bmp_read_layout(const unsigned char* data, size_t len, BmpLayout* layout);

// A strip of equal-size icons read from a BMP: a colour image and a mask image in which a key
// colour is transparent.
class IconGroup {
public:
  XImage* Img = nullptr;      // the whole strip at the display's depth, null while empty
  XImage* MaskImg = nullptr;  // all colour bits set where transparent; null without mask
  GWK_BITMAPINFOHEADER bmih{};
  Display* XD = nullptr;
  int NumIcons = 0, IconWidth = 0, IconHeight = 0, IconsPerRow = 0;

  // 8-bit displays: the pixel for each 0xRRGGBB colour.
  struct ColListEntry {
    unsigned long pixel, colour;
  };
  static ColListEntry* ColList;
  static int ColListLen;

  IconGroup() = default;
  ~IconGroup() {}
  IconGroup(const IconGroup&) = delete;
  IconGroup& operator=(const IconGroup&) = delete;

  // 0 done, 1 unsupported depth (or a zero or top-down size), 2 compressed, 5 no X images.
  // TRANSPARENT is a COLORREF (0x00BBGGRR). The first two leave the group as it was.
  int LoadIconsFromMemory(Display* disp, const unsigned char* bmp, int icon_width,
                          unsigned long transparent);
  // The same from a file, plus 3 (a header or the palette is short) and 4 (no file, or its
  // pixel data is short).
  int LoadIcons(Display* disp, const char* path, int icon_width, unsigned long transparent);
  // One uncleared W x H icon at the default depth, without mask.
  XImage* NewIconImage(Display* disp, int w, int h);
  // Draws icon INDEX at (x, y): mask with GXand, colour with GXor, then back to GXcopy.
  // False, drawing nothing, for an index outside the group or an empty group.
  bool DrawIcon(int index, Drawable d, GC gc, int x, int y);
  int DrawIconMask(int index, Drawable d, GC gc, int x, int y);
  Pixmap CreateIconPixmap(int index, GC gc);  // icon width square; 0 for a bad index
  Pixmap CreateMaskBitmap(int index);         // bit set where opaque; 0 without mask
  void FreeIcons();
  int CreateImages(const unsigned char* pixels, size_t len, int bits, const uint32_t* palette,
                   unsigned long transparent);
};
extern IconGroup Ico16, Ico32, Ico64;  // 66, 11 and 3 square icons
extern IconGroup IcoTOSFlags;          // the ten 16 x 12 TOS country flags

// The embedded images: Get_icon16_bmp and the others of rc/resource.h.

// Button ---------------------------------------------------------------------------------------

// The one clickable control: buttons, toggles, check boxes, labels, links, icon and arrow
// buttons and group frames, chosen by the type bits.
class gwk_button : public gwk {
public:
  bool mouse_in = false;
  int down_button = 0;  // the X button held on the button, 0 none
  Atom timer_atom = 0;  // "GWK_Button_Timer": auto-repeat messages
  long next_repeat = 0; // clock() of the next auto-repeat click
  Pixmap icon_mask = 0;
  GWK_BUTTON_NOTIFYPROC notifyproc = nullptr;
  unsigned int type = 0;
  int icon_index = 0;  // without an icon group, the arrow direction
  EasyStr text;
  bool checked = false;  // state of toggles and check boxes
  IconGroup* picon = nullptr;
  bool want_motion = false;  // notify 4 on motion while pressed
  unsigned long col_text = 0, col_back = 0;
  XFontStruct* fontinfo = nullptr;

  static IconGroup* pcheck_ig;
  static int check_on_icon, check_off_icon;

  gwk_button();
  gwk_button(Display* disp, Window parent, int x, int y, int w, int h,
             GWK_BUTTON_NOTIFYPROC notify, void* owner, int type, const char* text, int id,
             unsigned long background, XFontStruct* font);
  void init();
  int create(Display* disp, Window parent, int x, int y, int w, int h,
             GWK_BUTTON_NOTIFYPROC notify, void* owner, int type, const char* text, int id,
             unsigned long background, XFontStruct* font);
  void set_check(bool c);
  void set_text(const char* t);
  void set_icon(IconGroup* ig, int index);
  void draw();
  operator Window() const { return handle; }
  unsigned int get_border_state();
  static void destroy(gwk_button* but);
  static void delete_gwk_button(gwk* g);
  static int WinProc(gwk_button* but, Window win, XEvent* ev);
};

// Scroll bar -----------------------------------------------------------------------------------

// A scroll bar with an arrow button at each end; it only tells its owner where to go.
class gwk_scrollbar : public gwk {
public:
  int arrow_size = 12;
  int range = 1000, pos = 0, view = 10;
  int bar_pos = 0, bar_len = 20;  // computed, pixels in the track
  bool dragging = false;
  int drag_offset = 0;
  GWK_SCROLLBAR_NOTIFYPROC notifyproc = nullptr;
  bool horizontal = false;  // set before create
  gwk_button up_but, down_but;  // ids -1 and 1

  gwk_scrollbar();
  int create(Display* disp, Window parent, int x, int y, int w, int h,
             GWK_SCROLLBAR_NOTIFYPROC notify);
  int create(Display* disp, Window parent, int x, int y, int w, int h,
             GWK_SCROLLBAR_NOTIFYPROC notify, void* owner);
  void init(int range, int view, int position);
  void rangecheck();
  void draw();
  void notify_reposition(int position);
  void do_drag(int pixel, bool from_bar);
  static void destroy(gwk_scrollbar* sb);
  static void delete_gwk_scrollbar(gwk* g);
  static int WinProc(gwk_scrollbar* sb, Window win, XEvent* ev);
  static int button_notify_proc(gwk_button* but, int code, int* info);
};

// Text display ---------------------------------------------------------------------------------

// Read-only word-wrapped text with a scroll bar shown only when the text is too tall.
class gwk_textdisplay : public gwk {
public:
  gwk_scrollbar sb;
  bool sb_on = false;
  bool force_sb = false;
  EasyStr text;
  DynamicArray<int> linestarts;  // one per wrapped line, then the closing index
  int n_lines = 0;
  bool wrapped = false;
  DynamicArray<int> hilighted_lines;
  int scroll_y = 0;  // pixels, 0 top
  int border = 1, margin = 5, line_h = 20;
  unsigned long col_bk = 0;
  int first_char = 0;    // first character of the first fully visible line
  bool scroll_back = false;  // the next full redraw scrolls back to first_char

  gwk_textdisplay();
  int create(Display* disp, Window parent, int x, int y, int w, int h, unsigned long background,
             bool force_sb);
  void set_text(const char* t);
  void append_text(const char* t);
  void scrollto(int offset);
  int wordwrap(int width, XFontStruct* font, int max_lines);
  int get_line_from_character_index(int index);
  int linesperscreen();
  int get_longest_line_width(XFontStruct* font);
  int get_longest_word_width(XFontStruct* font);
  void draw(bool full);
  static void destroy(gwk_textdisplay* td);
  static void delete_gwk_textdisplay(gwk* g);
  static int WinProc(gwk_textdisplay* td, Window win, XEvent* ev);
  static int sb_notify_proc(gwk_scrollbar* sb, int code, int value);
};

// Edit field -----------------------------------------------------------------------------------

// A one-line text field with a selection and PRIMARY cut, copy and paste.
class gwk_edit : public gwk {
public:
  int scroll_x = 0;
  int margin = 5;
  int border = 1;
  int cursor = 0;
  EasyStr text;  // owners may write it directly
  bool selecting = false;
  int sel_anchor = 0, sel_end = 0;
  bool dragging = false;
  EasyStr clip_text;
  unsigned long last_click_time = 0;
  int last_click_x = 0, last_click_y = 0;
  GWK_EDIT_NOTIFYPROC notifyproc = nullptr;
  XComposeStatus compose_status{};
  bool request_pending = false;  // our PRIMARY request awaits its answer

  gwk_edit();
  gwk_edit(Display* disp, Window parent, int x, int y, int w, int h, GWK_EDIT_NOTIFYPROC notify,
           void* owner);
  void init();
  int create(Display* disp, Window parent, int x, int y, int w, int h,
             GWK_EDIT_NOTIFYPROC notify);
  int create(Display* disp, Window parent, int x, int y, int w, int h,
             GWK_EDIT_NOTIFYPROC notify, void* owner);
  void set_text(const char* t, bool select_all);
  void select_all();
  void scrollto(int x);
  void draw(bool full);
  int character_index_from_x_coordinate(int x);
  void replace_selection(const char* s);
  bool copy_selection_to_clipboard();
  bool get_clipboard_text();
  void copy();
  void cut();
  void paste();
  void serve_selection_request(XSelectionRequestEvent* rq);
  void receive_selection(XSelectionEvent* sn);
  void handle_keypress(Display* disp, XKeyEvent* ev);
  void select_word(int index);
  static bool is_alphanumeric_character(char c);
  static void destroy(gwk_edit* ed);
  static void delete_gwk_edit(gwk* g);
  static int WinProc(gwk_edit* ed, Window win, XEvent* ev);
  void clamp_positions();  // cursor and selection ends within the text
};

// Alert box and prompt -------------------------------------------------------------------------

// The program-wide message box: a wrapped message, an optional icon and up to four buttons.
class gwk_alert {
public:
  Display* display = nullptr;
  Window dialog = 0;
  int default_button = 0;  // recorded, no effect
  int fail_answer = 0;
  int box_w = 0, box_h = 0;
  bool has_icon = false;
  int icon_space = 0;
  int line_count = 0;
  int button_count = 0;
  int answer = 0;
  gwk_textdisplay message;
  gwk_button buttons[4];
  gwk_button icon_button;
  IconGroup *icon_group = nullptr, *window_icon_group = nullptr;
  int icon_index = 0, window_icon_index = 0;

  gwk_alert();
  void set_icons(IconGroup* group, int index, IconGroup* window_group, int window_index);
  // The index of the button clicked, 1 when closed, FAIL_ANSWER when the box can't be shown.
  int ask(Display* disp, const char* text, const char* title, const char* buttons,
          int default_button, int fail_answer);
  static int button_notify_proc(gwk_button* but, int code, int* info);
};
extern gwk_alert alert;

// A modal one-line prompt with OK and Cancel.
class gwk_prompt {
public:
  // The edited text after OK or Return; empty after Cancel, a close, or a failure.
  EasyStr ask(Display* disp, const char* text, const char* title);
  static int edit_notify_proc(gwk_edit* ed, int code, int value);
};

// Popup hints ----------------------------------------------------------------------------------

// Per-window hint texts shown after the pointer rests 500 ms on a window, for 10000 ms, polled
// by a 100 ms timer; hidden while a popup menu or a drop-down list is open. A window clicked
// shows no hint until the pointer has left it.
class gwk_popuphints {
public:
  struct Entry {
    Window win, parent;
    EasyStr text;
  };
  Display* display = nullptr;
  std::vector<Entry> entries;
  Window hint_win = 0;       // the shown hint, 0 none
  Window rest_win = 0;       // the registered window under the pointer
  Window clicked_win = 0;    // the window last clicked while the pointer stays on it, 0 none
  int rest_x = 0, rest_y = 0;
  uint32_t rest_since = 0;   // when the pointer came to rest there
  uint32_t shown_since = 0;
  bool shown_for_rest = false;  // this rest has had its hint
  bool running = false;

  void add(Window win, const char* text, Window parent);
  void remove(Window win);
  void remove_all_children(Window parent);
  void start();
  void stop();
  void show(const Entry& e, int root_x, int root_y);
  void hide();
  // A click on CLICKED (0: the window rested on) or the pointer taken away: the hint goes.
  void dismiss(Window clicked = 0);
  void poll();
  // TEXT cut at spaces into lines at most MAX_W pixels wide in the toolkit font; a word wider
  // than that is cut where it reaches it.
  static std::vector<std::string> wrap(const char* text, int max_w);
  static int timer_proc(void* data, Window win, int id);
};
extern gwk_popuphints hints;

// =============================================================================================
// Menus, lists, drop-downs, the folder view, the file selector and the scroll area.
// =============================================================================================

class gwk_popup;
class gwk_listview;
class gwk_dropdown;
class gwk_dir_lv;
class gwk_scrollarea;

typedef int (*GWK_POPUP_NOTIFYPROC)(gwk_popup* pop, int code, int value);
// List views and folder views pass pointers as values (drop records, paths): intptr_t.
typedef int (*GWK_LISTVIEW_NOTIFYPROC)(gwk_listview* lv, int code, intptr_t value);
typedef int (*GWK_DROPDOWN_NOTIFYPROC)(gwk_dropdown* dd, int code, int value);
typedef int (*GWK_DIR_LV_NOTIFYPROC)(gwk_dir_lv* dlv, int code, intptr_t value);
typedef int (*GWK_SCROLLAREA_NOTIFYPROC)(gwk_scrollarea* sa, int code, int value);

// Popup menu -----------------------------------------------------------------------------------

// A borderless override-redirect menu on the root that grabs the pointer. Items: text ("-" a
// separator), data [0] icon index, [1] the owner's command id. Notify 0 item chosen (after the
// window is gone), 1 closed without a choice (-1).
class gwk_popup {
public:
  IconGroup* icons = nullptr;  // cleared at every close
  EasyStringList items{eslNoSort, eslNoSort};
  void* owner = nullptr;
  int border = 1;
  int scroll_offset = 0;
  int highlighted = -1;
  int item_height = 0;  // 0: computed at the next create
  int x = 0, y = 0, width = 0, height = 0;
  Display* display = nullptr;
  GWK_POPUP_NOTIFYPROC notifyproc = nullptr;
  bool armed = false;  // a button went down inside the items
  Window handle = 0;

  gwk_popup() = default;
  gwk_popup(const gwk_popup&) = delete;
  gwk_popup& operator=(const gwk_popup&) = delete;
  // (x, y) in WIN, or root coordinates without a window; no window and x -9999: at the pointer.
  int create(Display* disp, Window win, int x, int y, GWK_POPUP_NOTIFYPROC notify, void* owner);
  void close(bool silent);
  void draw(int item);  // -1 everything
  static int WinProc(gwk_popup* pop, Window win, XEvent* ev);
};
extern gwk_popup pop;

// List view ------------------------------------------------------------------------------------

struct gwk_listview_drop_struct {
  int x, y;     // release point in the inner area
  int target;   // item under it, -1 outside the items or refused
  int dragged;
  int button;   // 1 left, 2 middle, 3 right
  bool inside;  // in the item area
};

// A scrolling list painted through a back buffer, with its own scroll bar, single selection,
// keys with type-ahead, double clicks, drag and drop and a drop-down mode on the root.
// Notify codes: 1 keys moved the selection, 2 Return, 3 the mouse moved it, 4 double click,
// 5 drop-down pick (-1 close), 6 may drop here (non-zero no), 7 drop (record), 8 icon click
// (non-zero handled), 9 right or middle release, 10 key (non-zero consumed), 11 may drag.
class gwk_listview : public gwk {
public:
  Pixmap back_buffer = 0;
  GC back_gc = 0;
  bool sb_shown = false;
  int sb_up_state = 0, sb_down_state = 0;  // 0 flat, 1 hover, 2 pressed
  int sb_drag_anchor = -999;               // -999 none, 0xFACE middle-button drag
  int sb_drag_start = 0;
  int sb_action = 0;  // 1 up held, 2 down held, 3 page click
  int64_t scroll_y = 0;  // pixels; 64-bit so that huge lists scroll correctly
  int current_item = -1;
  EasyStringList item_list{eslNoSort, eslSortByNameI};
  int row_height = 20;
  int border = 1;
  Time last_press_time = 0;
  int last_press_x = -999, last_press_y = 0;
  int view_mode = 0;  // 1 with icons
  IconGroup* icons = nullptr;
  unsigned long col_bg = 0;
  DynamicArray<int> column_stops;
  int trunc_mode = 1;  // 1 "..", 2 no dots and a 1-px gap, other no dots
  bool allow_drag = false;
  bool icon_click = false;
  int dragged_item = -1;
  int drag_button = 0;
  Cursor drag_cursor = 0;
  int mouse_state = 0;  // 1 press held, 2 drop-down opening press, 3 that press over the items
  bool drop_down = false;
  EasyStr find_text;
  Time find_deadline = 0;
  XComposeStatus compose_status{};
  GWK_LISTVIEW_NOTIFYPROC notifyproc = nullptr;

  static long sb_but_down_time;
  static Atom sb_but_timer_atom;

  gwk_listview();
  int create(Display* disp, Window parent, int x, int y, int w, int h,
             GWK_LISTVIEW_NOTIFYPROC notify, void* owner);
  int create(Display* disp, Window parent, int x, int y, int w, int h,
             GWK_LISTVIEW_NOTIFYPROC notify);
  int get_max_width(Display* disp);
  int additem(const char* text);
  int additem(const char* text, int data);
  int select_item_by_data(int value, int column);
  void contents_change();
  void changesel(int i);
  int getitemsperscreen();
  void scrollto(int64_t y);
  void make_item_visible(int i);
  void draw(bool first, bool recalc, bool repaint);
  void highlightitem(int i, int mode);
  void draw_item(int i, int y, unsigned long bg, unsigned long fg);
  void handle_keypress(Display* disp, XKeyEvent* ev);
  int match_string(int start, const char* text, bool same);
  int item_column_width() const { return w - 2 * border - (sb_shown ? 12 : 0); }
  int inner_height() const { return h - 2 * border; }
  int64_t total_height() const { return int64_t(item_list.NumStrings) * row_height; }
  void draw_scrollbar(int inner_w, int inner_h);
  void sb_calc_bar_pos(int inner_h, int* pos, int* size);
  bool scrollbar_process_event(XEvent* ev);
  void drag_start(int i);
  void drag_move(int x, int y);
  void drag_end(int x, int y);
  bool is_dropped_in(gwk_listview_drop_struct* drop, gwk* other);
  static void destroy(gwk_listview* lv);
  static void delete_gwk_listview(gwk* g);
  static int WinProc(gwk_listview* lv, Window win, XEvent* ev);
};

// Drop-down ------------------------------------------------------------------------------------

// A closed one-line field whose arrow opens the embedded list in drop-down mode. Notify 1: the
// user picked an item or moved the selection with a key.
class gwk_dropdown : public gwk {
public:
  gwk_listview inner_list;
  bool dropped = false;
  int current_item = 0;
  int border = 1;
  int row_height = 23;
  int list_height = 200;
  int list_width = 0;  // 0 the field's width
  EasyStringList* item_list;
  IconGroup* icons = nullptr;
  GWK_DROPDOWN_NOTIFYPROC notifyproc = nullptr;

  gwk_dropdown();
  gwk_dropdown(Display* disp, Window parent, int x, int y, int w, int h,
               GWK_DROPDOWN_NOTIFYPROC notify, void* owner);
  int create(Display* disp, Window parent, int x, int y, int w, int h,
             GWK_DROPDOWN_NOTIFYPROC notify, void* owner);
  int create(Display* disp, Window parent, int x, int y, int w, int h,
             GWK_DROPDOWN_NOTIFYPROC notify);
  int additem(const char* text);
  int additem(const char* text, int data);
  void make_empty();
  void changesel(int i);
  int select_item_by_data(int value, int column);
  int get_min_width();
  void draw(bool contents);
  void drop();
  void retract();
  static void destroy(gwk_dropdown* dd);
  static void delete_gwk_dropdown(gwk* g);
  static int WinProc(gwk_dropdown* dd, Window win, XEvent* ev);
  static int listview_notify_proc(gwk_listview* lv, int code, intptr_t value);
};

// Folder view ----------------------------------------------------------------------------------

struct dlv_ccn_struct {
  int operation;  // 0 delete, 1 move, 2 rename
  int stage;      // 0 before, 1 after
  int flags;      // the item's flags for a rename
  EasyStr from, to;
  bool took_effect;  // set before the after call
};

// One host folder on an embedded icon list: parent entry, folders, files of the owner's types.
// Item text: display name, 0x01, path; data [0] icon + 101, [1] kind (0 parent, 1 folder,
// 2 file), [2] type, [3] flags (bits 0-1 link state 0 none, 1 link, 2 broken; 0x100 extension
// hidden; 0x200 not writable), [4] the item's index in paths and names, which are what the
// view operates on: a name holding 0x01 cannot redirect an operation.
class gwk_dir_lv {
public:
  EasyStr shown_folder, top_folder;
  gwk_listview inner_list;
  bool icon_click_cycles_type = false;
  bool list_broken_links = false;
  bool readonly = false;
  EasyStringList file_types{eslNoSort, eslNoSort};
  gwk_popup menu;
  EasyStr drag_src, drag_dest;
  IconGroup** type_icons;
  EasyStringList* item_list;
  GWK_DIR_LV_NOTIFYPROC notifyproc = nullptr;
  void* owner = nullptr;
  std::vector<EasyStr> paths, names;  // by data value 4

  gwk_dir_lv();
  int create(Display* disp, Window parent, int x, int y, int w, int h,
             GWK_DIR_LV_NOTIFYPROC notify, void* owner);
  bool refresh_fol();
  EasyStr get_item_path(int i, bool follow_link);
  EasyStr get_item_name(int i);
  void select_item_by_name(const char* name);
  void delete_item();
  void rename_item();
  void new_folder();
  EasyStr movecopylink_item(int operation, EasyStr from, EasyStr dest_folder);
  int item_data(int i, int value);
  static int lv_notifyproc(gwk_listview* lv, int code, intptr_t value);
  static int drag_popup_notifyproc(gwk_popup* menu, int code, int value);
};

// X-free folder listing and file operations of the folder view (dirview_files.cpp). Every
// operation is a system call on the paths given; nothing goes through a shell.
struct DlvEntry {
  EasyStr name, path;
  int kind;        // 0 parent, 1 folder, 2 file
  int type;        // 0 parent, 1 folder, 2.. file_types entry
  int flags;
  int icon;        // file_types icon value
};
// Lists FOLDER into OUT, sorted: parent entry (unless AT_TOP), folders, files of the types.
// TYPE_QUERY (may be null) gets each matching file's path and type and answers another type
// (non-zero). False when the folder cannot be opened.
bool dlv_read_folder(const char* folder, bool at_top, EasyStringList& file_types,
                     bool list_broken, int (*type_query)(void* ctx, const char* path, int type),
                     void* ctx, std::vector<DlvEntry>& out);
// The link's target, or "" when PATH is no link or its target does not fit a 2000-byte buffer.
EasyStr dlv_read_link(const char* path);
// Whether a typed name is a single path component: not empty, no '/', not "." or "..".
bool dlv_name_ok(const char* name);
// Whether PATH names FOLDER itself or something below it (real paths compared).
bool dlv_is_within(const char* path, const char* folder);
// Moves FROM to TO (a path that must not exist); across file systems the whole copy is made
// before FROM goes, else the partial copy goes. False, changing nothing, on any failure.
bool dlv_move(const char* from, const char* to);
// Copies FROM to TO recursively, links as links; false (and the partial copy gone) on failure.
bool dlv_copy(const char* from, const char* to);
// Deletes PATH and, for a real folder, all it holds; links are removed, never followed.
bool dlv_delete(const char* path);

// File selector --------------------------------------------------------------------------------

// Filters answer 0 to hide an entry, else the icon a file is listed under (its index in the
// list's group + 101); every folder listed shows the folder icon.
typedef int (*GWK_FILESELECT_FILTER)(const char* path, struct stat* info);

// A modal chooser of a file or folder: a path field, the list of the folder, a name field and
// the buttons of the mode flags (Cancel always). Flags: 1 Okay, 2 Load, 4 Save, 8 choose a
// folder, 0x40 confirm overwriting when saving, 0x100 the file must exist, 0x200 offer to create
// a missing folder or file. A start folder that does not exist opens the nearest one above it.
class gwk_fileselect {
public:
  enum { FS_OKAY = 1, FS_LOAD = 2, FS_SAVE = 4, FS_FOLDER = 8, FS_CONFIRM = 0x40,
         FS_MUST_EXIST = 0x100, FS_OFFER_CREATE = 0x200 };
  IconGroup* corner_ig = nullptr;
  int corner_icon = 0;
  IconGroup* lv_icons = nullptr;  // list icons, null the 16-pixel strip
  IconGroup *alert_ig = nullptr, *alert_window_ig = nullptr;
  int chose_option = 0;  // the button that ended the last choose: 1, 2, 4, 0 cancelled
  Display* display = nullptr;
  Window dialog = 0;
  EasyStr folder, ext;
  int flags = 0;
  GWK_FILESELECT_FILTER filter = nullptr;
  gwk_edit path_ed, name_ed;
  gwk_listview list;
  gwk_button buttons[4];  // the mode button, Cancel, Parent, New Folder

  void set_corner_icon(IconGroup* ig, int index) { corner_ig = ig; corner_icon = index; }
  void set_alert_box_icons(IconGroup* ig, IconGroup* window_ig) {
    alert_ig = ig;
    alert_window_ig = window_ig;
  }
  // The chosen path, "" when cancelled or when the box cannot be made.
  EasyStr choose(Display* disp, const char* folder, const char* name, const char* title,
                 int flags, GWK_FILESELECT_FILTER filter, const char* ext);
  void read_directory_list();
  void enter_folder(const EasyStr& f);
  bool try_finish(int button);
  static int list_notify(gwk_listview* lv, int code, intptr_t value);
  static int edit_notify(gwk_edit* ed, int code, int value);
  static int button_notify(gwk_button* but, int code, int* info);
};
extern gwk_fileselect fileselect;

// Scroll area ----------------------------------------------------------------------------------

// A frame holding a larger surface window and two scroll bars. Children go on `surface`; the
// owner sizes the frame, calls adjust after adding them, and scrolls with scrollto. Notify 1
// with the X button when a button is pressed on the empty surface or frame.
class gwk_scrollarea : public gwk {
public:
  Window surface = 0;
  gwk_scrollbar hsb, vsb;
  int content_w = 0, content_h = 0;
  int scroll_x = 0, scroll_y = 0;
  int sb_size = 12;
  GWK_SCROLLAREA_NOTIFYPROC notifyproc = nullptr;
  unsigned long col_back = 0;

  gwk_scrollarea();
  int create(Display* disp, Window parent, int x, int y, int w, int h,
             GWK_SCROLLAREA_NOTIFYPROC notify, void* owner);
  int create(Display* disp, Window parent, int x, int y, int w, int h,
             GWK_SCROLLAREA_NOTIFYPROC notify);
  void adjust();  // fits the surface and the scroll ranges to the children
  void scrollto(int x, int y);
  int view_w() const;
  int view_h() const;
  static void destroy(gwk_scrollarea* sa);
  static void delete_gwk_scrollarea(gwk* g);
  static int WinProc(gwk_scrollarea* sa, Window win, XEvent* ev);
  static int sb_notify_proc(gwk_scrollbar* sb, int code, int value);
};

// Button picker --------------------------------------------------------------------------------

class gwk_buttonpicker;
typedef int (*GWK_BUTTONPICKER_NOTIFYPROC)(gwk_buttonpicker* bp, int code, int value);

// A framed field that picks the host input pressed in it as a direction ID: a key, the middle
// button, or, while focused with allow_joy, a host joystick axis or button that newly moved.
// Notify 1 with the new DirID when something was picked, 2 with FocusIn or FocusOut.
class gwk_buttonpicker : public gwk {
public:
  GWK_BUTTONPICKER_NOTIFYPROC notifyproc = nullptr;
  int modifiers_held = 0;  // 1/2 left/right Shift, 4/8 Control, 16/32 Alt
  int DirID = 0xFFFF;
  bool st_keys = false;    // only keys with an ST scancode, shown with ST names
  bool allow_joy = false;
  EasyStr text;            // the name last drawn

  // The joystick state the polling timer last saw: per host joystick, axis bits k (above the
  // centre) and 16 + k (below), and button bits.
  static unsigned long old_joy_axis_down[8], old_joy_button_down[8];

  gwk_buttonpicker();
  gwk_buttonpicker(Display* disp, Window parent, int x, int y, int w, int h,
                   GWK_BUTTONPICKER_NOTIFYPROC notify, void* owner, int id);
  // 1, or 0 when the window cannot be made.
  int create(Display* disp, Window parent, int x, int y, int w, int h,
             GWK_BUTTONPICKER_NOTIFYPROC notify, void* owner, int id);
  void draw(bool full);
  int key_to_modbit(unsigned long keycode);

  // X-free joystick masks and their IDs (buttonpicker.cpp)
  static void get_joystick_down(unsigned long* axes, unsigned long* buttons);
  static int axis_mask_to_dir_id(int joystick, unsigned long mask);    // -1 for an empty mask
  static int button_mask_to_dir_id(int joystick, unsigned long mask);  // -1 for an empty mask

  static void destroy(gwk_buttonpicker* bp);
  static void delete_gwk_buttonpicker(gwk* g);
  static int WinProc(gwk_buttonpicker* bp, Window win, XEvent* ev);
  static int timer_proc(void* data, Window win, int id);
};
