// The message box and the prompt, answered through XTest clicks and keys from inside their
// modal loops.
#include "x_fixture.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

using xt::Script;

// ask() blocks in its modal loop, so each test queues its input as Script steps beforehand and
// those steps run while the box is open. Windows are passed as functions because they do not exist
// yet when the steps are queued.
class Alert : public xt::XToolkit {
protected:
  gwk_alert box;

  // The dialog that holds WIN, read back from the server.
  Window parent_of(Window win) {
    // Xlib allocates the child list even though only the parent is wanted; it may be null, and
    // otherwise has to be freed.
    Window root, par, *kids = nullptr;
    unsigned n = 0;
    XQueryTree(dpy, win, &root, &par, &kids, &n);
    if (kids) XFree(kids);
    return par;
  }

  // Move, press and release are separate steps, so the loop can handle each event before the next
  // one is sent.
  void click_in_loop(Script& s, std::function<Window()> target) {
    s.then([=, this] {
      int rx, ry;
      Window w = target();
      XWindowAttributes wa;
      XGetWindowAttributes(dpy, w, &wa);
      // XTest moves the pointer in screen coordinates, so the window's centre is translated to the
      // root window first.
      root_xy(w, wa.width / 2, wa.height / 2, &rx, &ry);
      XTestFakeMotionEvent(dpy, scr, rx, ry, 0);
    });
    s.then([this] { XTestFakeButtonEvent(dpy, 1, True, 0); });
    s.then([this] { XTestFakeButtonEvent(dpy, 1, False, 0); });
  }

  void close_in_loop(Script& s, std::function<Window()> dialog) {
    s.then([=, this] { close_box(dialog()); });
  }

  // Press and release in one step: a key that ends the loop must not stay held.
  void key_in_loop(Script& s, KeySym ks) {
    s.then([=, this] {
      // XTest sends keycodes, so the keysym is mapped through the server's current keyboard
      // layout.
      XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, ks), True, 0);
      XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, ks), False, 0);
    });
  }
};

TEST_F(Alert, MessageBoxAnswersAClickAndAClose) {
  {
    Script s(dpy, host);
    // Buttons count from 0, so this is "No" and the answer is its index, 1.
    click_in_loop(s, [this] { return box.buttons[1].handle; });
    s.start();
    EXPECT_EQ(box.ask(dpy, "Save the disk?", "Question", "Yes|No|Cancel", 1, -5), 1);
  }
  {
    // Keys choose nothing: Return goes by, then the first button answers.
    Script s(dpy, host);
    key_in_loop(s, XK_Return);
    click_in_loop(s, [this] { return box.buttons[0].handle; });
    s.start();
    EXPECT_EQ(box.ask(dpy, "Disk full.", "Error", "", -1, -5), 0);
  }
  {
    Script s(dpy, host);
    close_in_loop(s, [this] { return box.dialog; });
    s.start();
    // Closing gives 1 here, which the box's only button, index 0, cannot return.
    EXPECT_EQ(box.ask(dpy, "Disk full.", "Error", "", -1, -5), 1);
  }
  EXPECT_EQ(box.dialog, 0u);
}

TEST_F(Alert, PromptAnswersOkCancelAndReturn) {
  gwk_prompt prompt;
  // The prompt's window is not held by the test. While the prompt runs, the focus window is its
  // text field, and the field's parent is the dialog.
  auto field = [] { return gwk::modal_focus_win; };
  auto dialog = [this, field] { return parent_of(field()); };
  {
    Script s(dpy, host);
    // Widget 1 in the dialog confirms and returns the text; widget 2, used in the next block,
    // cancels and returns an empty string.
    click_in_loop(s, [dialog] { return gwk::find(dialog(), 1)->handle; });
    s.start();
    EXPECT_STREQ(prompt.ask(dpy, "disk.st", "Rename").c_str(), "disk.st");
  }
  {
    Script s(dpy, host);
    click_in_loop(s, [dialog] { return gwk::find(dialog(), 2)->handle; });
    s.start();
    EXPECT_STREQ(prompt.ask(dpy, "disk.st", "Rename").c_str(), "");
  }
  {
    // Typing replaces the selected text; Return confirms.
    Script s(dpy, host);
    // The keys are queued in order, and Return has to come last because it ends the loop.
    key_in_loop(s, XK_a);
    key_in_loop(s, XK_b);
    key_in_loop(s, XK_Return);
    s.start();
    EXPECT_STREQ(prompt.ask(dpy, "disk.st", "Rename").c_str(), "ab");
  }
  {
    Script s(dpy, host);
    close_in_loop(s, dialog);
    s.start();
    EXPECT_STREQ(prompt.ask(dpy, "disk.st", "Rename").c_str(), "");
  }
}

// The box as measured while it is shown.
struct Shown {
  // button_x has room for the four buttons a box can show. button_y and button_w keep the values
  // of the last button measured.
  int w = 0, h = 0, button_x[4] = {}, button_y = 0, button_w = 0, text_x = 0, text_y = 0;
  int count = 0;
};

TEST_F(Alert, BoxSizesToItsTextButtonsAndIcon) {
  XFontStruct* f = gwk::font;
  ASSERT_NE(f, nullptr);
  int line_h = f->ascent + f->descent + 2;
  // Returns a step that fills OUT from inside the modal loop, the only time the box's windows can
  // be measured.
  auto measure = [this](Shown* out) {
    return [this, out] {
      XWindowAttributes wa;
      XGetWindowAttributes(dpy, box.dialog, &wa);
      out->w = wa.width;
      out->h = wa.height;
      out->count = box.button_count;
      for (int i = 0; i < box.button_count; i++) {
        XGetWindowAttributes(dpy, box.buttons[i].handle, &wa);
        out->button_x[i] = wa.x;
        out->button_y = wa.y;
        out->button_w = wa.width;
      }
      XGetWindowAttributes(dpy, box.message.handle, &wa);
      out->text_x = wa.x;
      out->text_y = wa.y;
    };
  };
  // Measuring is queued before closing, so OUT is complete when ask() returns.
  auto run = [&](const char* text, const char* buttons, Shown* out) {
    Script s(dpy, host);
    s.then(measure(out));
    close_in_loop(s, [this] { return box.dialog; });
    s.start();
    box.ask(dpy, text, "Sizes", buttons, -1, -5);
  };

  Shown one;
  run("Short.", "", &one);
  // An empty button list gives one button, whose label is padded with four spaces on each side: 12
  // characters.
  int okay_w = XTextWidth(f, "    Okay    ", 12);
  EXPECT_EQ(one.w, 300);
  EXPECT_EQ(one.h, line_h + 60);
  EXPECT_EQ(one.count, 1);
  // A button is its label's width, at least 80, plus 20.
  EXPECT_EQ(one.button_w, (okay_w > 80 ? okay_w : 80) + 20);
  EXPECT_EQ(one.button_x[0], (300 - one.button_w) / 2);
  EXPECT_EQ(one.button_y, one.h - 38);

  Shown three;
  run("Short.", "A|Much longer label here|C|D|E", &three);
  int bw = XTextWidth(f, "Much longer label here", 22);
  if (bw < 80) bw = 80;
  EXPECT_EQ(three.count, 4) << "labels past the fourth are ignored";
  EXPECT_EQ(three.button_w, bw + 20);
  // Four equal buttons and three gaps of 10. With the least label width, 80, that is 4 x 100 + 30
  // = 430, and the box adds 40 to make 470.
  int total = 4 * (bw + 20) + 30;
  EXPECT_EQ(three.w, total + 40 > 300 ? total + 40 : 300);
  EXPECT_EQ(three.button_x[0], (three.w - total) / 2);
  // One button width, bw + 20, plus the gap of 10.
  EXPECT_EQ(three.button_x[1] - three.button_x[0], bw + 30);

  // A long message widens the box in 100-pixel steps while it wraps to more than six lines.
  std::string words;
  // 300 characters, enough to wrap to more than six lines at the starting width of 300.
  for (int i = 0; i < 60; i++) words += "word ";
  Shown wide;
  run(words.c_str(), "", &wide);
  EXPECT_GT(wide.w, 300);
  EXPECT_EQ((wide.w - 300) % 100, 0);
  EXPECT_LE(wide.w, 600);
  // The line count is read after the box has closed, so it has to outlive the dialog.
  EXPECT_LE(box.line_count, 6);

  // With a 32-pixel icon: the icon's height sets the box, the text starts right of it.
  ASSERT_EQ(Ico32.LoadIconsFromMemory(dpy, Get_icon32_bmp(), 32, 0x80C0FF), 0);
  box.set_icons(&Ico32, 9, nullptr, 0);
  Shown icon;
  run("Short.", "", &icon);
  // 32 for the icon, which stands taller than the one text line, plus 16 and the 60 that a plain
  // box also adds: 108.
  EXPECT_EQ(icon.h, 32 + 16 + 60);
  EXPECT_EQ(icon.text_x, 52 + 20);
  EXPECT_EQ(icon.text_y, (32 - line_h) / 2 + 10);
  // The box lets go of the icons before they are freed; the other order would leave it pointing at
  // freed icons.
  box.set_icons(nullptr, 0, nullptr, 0);
  Ico32.FreeIcons();
}

TEST_F(Alert, ModalNotifyBracketsEachBox) {
  // Static so that the notify lambda, which captures nothing, can reach it, and cleared because it
  // outlives a single run.
  static std::vector<bool> calls;
  calls.clear();
  gwk::modal_notifyproc = [](bool running) { calls.push_back(running); };
  for (int i = 0; i < 2; i++) {
    Script s(dpy, host);
    close_in_loop(s, [this] { return box.dialog; });
    s.start();
    box.ask(dpy, "Twice.", "Notify", "", -1, -5);
  }
  // Two boxes give two pairs: true as each loop starts and false as it ends, so the calls never
  // nest.
  EXPECT_EQ(calls, (std::vector<bool>{true, false, true, false}));
}

}  // namespace
