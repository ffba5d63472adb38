// Popup hints follow the pointer on the toolkit's timer; the 8-bit colour hook of the shell.
#include "x_fixture.h"

#include <X11/extensions/XTest.h>

#include "support/host.h"

namespace {

class Hints : public xt::XToolkit {
protected:
  gwk_popuphints h;
  void TearDown() override {
    h.stop();
    XToolkit::TearDown();
  }
};

bool mapped(Display* dpy, Window w) {
  // Asking about window 0 would raise an X error, so a hint that does not exist answers false
  // without a request.
  if (w == 0) return false;
  XWindowAttributes wa;
  return XGetWindowAttributes(dpy, w, &wa) && wa.map_state == IsViewable;
}

TEST_F(Hints, AHintOpensAfterARestAndHidesForAPopup) {
  gwk_button b;
  b.create(dpy, host, 20, 20, 60, 25, nullptr, nullptr, 1, "Tip", 1, gwk::col_bk, gwk::font);
  gwk_button plain;
  plain.create(dpy, host, 200, 20, 60, 25, nullptr, nullptr, 1, "None", 2, gwk::col_bk,
               gwk::font);
  h.display = dpy;
  h.add(b.handle, "Runs the machine", host);
  point_at(b.handle, 10, 10);
  use_fake_clock(1000);
  h.start();
  advance_clock(600);
  ASSERT_TRUE(mapped(dpy, h.hint_win)) << "no hint after 600 ms of rest";
  EXPECT_EQ(GetProp(dpy, h.hint_win, gwk::cModal), (unsigned long)-1);

  gwk::popup_active = host;
  // A single 100 ms step is enough for the timers to notice popup_active and take the hint down,
  // which sets hint_win back to 0.
  advance_clock(100);
  EXPECT_EQ(h.hint_win, 0u) << "shown over a popup";
  gwk::popup_active = 0;

  // A window without a hint shows none, however long the pointer rests.
  point_at(plain.handle, 10, 10);
  // 800 ms is well past the 500 ms rest, so the hint is missing for want of an entry, not of time.
  advance_clock(800);
  EXPECT_EQ(h.hint_win, 0u);

  h.remove_all_children(host);
  EXPECT_TRUE(h.entries.empty());
  gwk::destroy(&b);
  gwk::destroy(&plain);
}

// Shown after 500 ms of rest, gone 10000 ms later.
TEST_F(Hints, AHintStaysTenSeconds) {
  gwk_button b;
  b.create(dpy, host, 20, 20, 60, 25, nullptr, nullptr, 1, "Tip", 1, gwk::col_bk, gwk::font);
  h.display = dpy;
  h.add(b.handle, "Runs the machine", host);
  point_at(b.handle, 10, 10);
  use_fake_clock(1000);
  h.start();
  advance_clock(400);
  EXPECT_EQ(h.hint_win, 0u);
  advance_clock(200);
  EXPECT_NE(h.hint_win, 0u) << "no hint after 600 ms of rest";
  // The clock goes from 1600 to 11400 here and to 11700 in the next step. A hint shown at 1500
  // ends at 11500, between the two.
  advance_clock(9800);
  EXPECT_NE(h.hint_win, 0u) << "the hint went early";
  advance_clock(300);
  EXPECT_EQ(h.hint_win, 0u) << "the hint stayed past 10000 ms";
  advance_clock(1000);
  EXPECT_EQ(h.hint_win, 0u) << "the same rest showed the hint again";
  h.stop();
  gwk::destroy(&b);
}

// The shell's hook on 8-bit screens sets fixed palette indexes and its own colormap.
int hook_allocs = 0, hook_frees = 0;
Colormap hook_map = 0;
// Writes palette indexes straight into the toolkit's colours instead of asking the server for
// cells, and counts its calls. hook_map is created once and reused while it is nonzero.
void fixed_colours(Display* d) {
  hook_allocs++;
  gwk::col_black = 0;
  gwk::col_white = 255;
  gwk::col_grey = gwk::col_bk = 7;
  gwk::col_border_dark = 8;
  gwk::col_border_light = 9;
  gwk::col_sel_back = 4;
  gwk::col_sel_fore = 255;
  if (hook_map == 0) {
    hook_map = XCreateColormap(d, DefaultRootWindow(d), DefaultVisual(d, DefaultScreen(d)),
                               AllocNone);
  }
  gwk::colormap = hook_map;
}
void no_free(Display*) { hook_frees++; }

// The hooks go in before open, which already allocates the colours: the test finds hook_allocs at
// 1. In TearDown the base runs first so that its release still reaches no_free; with the hooks
// restored earlier, free_colours would get indexes that were never allocated.
class ColourHook : public xt::XToolkit {
protected:
  void SetUp() override {
    gwk::alloc_colours_vector = fixed_colours;
    gwk::free_colours_vector = no_free;
    hook_allocs = hook_frees = 0;
    hook_map = 0;
    open(".2");
  }
  void TearDown() override {
    XToolkit::TearDown();
    EXPECT_EQ(hook_frees, 1);
    gwk::alloc_colours_vector = gwk::alloc_colours;
    gwk::free_colours_vector = gwk::free_colours;
    gwk::colormap = 0;
  }
};

TEST_F(ColourHook, WidgetsAndDialogsUseTheShellsPalette) {
  ASSERT_EQ(DefaultDepth(dpy, scr), 8);
  EXPECT_EQ(hook_allocs, 1);
  gwk_button b;
  b.create(dpy, host, 20, 20, 60, 25, nullptr, nullptr, 0x100005, "Frame", 1, gwk::col_bk,
           gwk::font);
  b.draw();
  // The hook gives col_white and col_border_light different indexes, 255 and 9, so this tells
  // which one the corner uses.
  EXPECT_EQ(pixel(b.handle, 0, 0), 255u) << "raised border in the palette's white";
  EXPECT_EQ(pixel(b.handle, 30, 2), 7u);
  EXPECT_EQ(hook_allocs, 1) << "a widget's reference allocated colours again";
  Window dialog = gwk::create_modal_dialog(dpy, 100, 50, "Palette", false);
  XWindowAttributes wa;
  XGetWindowAttributes(dpy, dialog, &wa);
  EXPECT_EQ(wa.colormap, hook_map);
  gwk::destroy_modal_dialog(dpy, dialog);
  gwk::destroy(&b);
  // Destroying the button and the dialog frees no colours; the one call comes in TearDown.
  EXPECT_EQ(hook_frees, 0);
}

}  // namespace
