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
  h.start();
  move_to(b.handle, 10, 10);
  pump(300);
  EXPECT_EQ(h.hint_win, 0u) << "the hint opened before 500 ms of rest";
  ASSERT_TRUE(pump_until([&] { return mapped(dpy, h.hint_win); }));
  EXPECT_EQ(GetProp(dpy, h.hint_win, gwk::cModal), (unsigned long)-1);

  gwk::popup_active = host;
  EXPECT_TRUE(pump_until([&] { return h.hint_win == 0; })) << "shown over a popup";
  gwk::popup_active = 0;

  // A window without a hint shows none, however long the pointer rests.
  move_to(plain.handle, 10, 10);
  pump(800);
  EXPECT_EQ(h.hint_win, 0u);

  h.remove_all_children(host);
  EXPECT_TRUE(h.entries.empty());
  gwk::destroy(&b);
  gwk::destroy(&plain);
}

// On the toolkit's clock: shown after 500 ms of rest, gone 10000 ms later.
uint32_t fake_ms = 0;
uint32_t fake_clock() { return fake_ms; }

TEST_F(Hints, AHintStaysTenSeconds) {
  gwk_button b;
  b.create(dpy, host, 20, 20, 60, 25, nullptr, nullptr, 1, "Tip", 1, gwk::col_bk, gwk::font);
  h.display = dpy;
  h.add(b.handle, "Runs the machine", host);
  move_to(b.handle, 10, 10);
  fake_ms = 1000;
  gwk::clock_proc = fake_clock;
  h.start();
  auto advance = [&](uint32_t ms) {
    for (uint32_t t = 0; t < ms; t += 100) {
      fake_ms += 100;
      gwk::check_timers();
    }
  };
  advance(400);
  EXPECT_EQ(h.hint_win, 0u);
  advance(200);
  EXPECT_NE(h.hint_win, 0u) << "no hint after 600 ms of rest";
  advance(9800);
  EXPECT_NE(h.hint_win, 0u) << "the hint went early";
  advance(300);
  EXPECT_EQ(h.hint_win, 0u) << "the hint stayed past 10000 ms";
  advance(1000);
  EXPECT_EQ(h.hint_win, 0u) << "the same rest showed the hint again";
  h.stop();
  gwk::clock_proc = timeGetTime;
  gwk::destroy(&b);
}

// The shell's hook on 8-bit screens sets fixed palette indexes and its own colormap.
int hook_allocs = 0, hook_frees = 0;
Colormap hook_map = 0;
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
  EXPECT_EQ(pixel(b.handle, 0, 0), 255u) << "raised border in the palette's white";
  EXPECT_EQ(pixel(b.handle, 30, 2), 7u);
  EXPECT_EQ(hook_allocs, 1) << "a widget's reference allocated colours again";
  Window dialog = gwk::create_modal_dialog(dpy, 100, 50, "Palette", false);
  XWindowAttributes wa;
  XGetWindowAttributes(dpy, dialog, &wa);
  EXPECT_EQ(wa.colormap, hook_map);
  gwk::destroy_modal_dialog(dpy, dialog);
  gwk::destroy(&b);
  EXPECT_EQ(hook_frees, 0);
}

}  // namespace
