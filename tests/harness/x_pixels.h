// The pixels a test reads back from the X server, as 0xRRGGBB values.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

// A rectangle of pixels, top row first; empty (0 x 0) when it could not be read.
struct Picture {
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  uint32_t at(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }
  bool empty() const { return px.empty(); }
};

// The W x H pixels of D at (X, Y).
inline Picture read_pixels(Display* dpy, Drawable d, int x, int y, int w, int h)
{
  Picture p;
  if (w <= 0 || h <= 0) return p;
  XImage* img = XGetImage(dpy, d, x, y, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
  if (!img) return p;
  p.w = w, p.h = h;
  p.px.reserve(size_t(w) * size_t(h));
  for (int row = 0; row < h; row++)
    for (int col = 0; col < w; col++) p.px.push_back(uint32_t(XGetPixel(img, col, row) & 0xFFFFFF));
  XDestroyImage(img);
  return p;
}

// The pixel of D at (X, Y); 0xFFFFFFFF when it could not be read.
inline uint32_t read_pixel(Display* dpy, Drawable d, int x, int y)
{
  const Picture p = read_pixels(dpy, d, x, y, 1, 1);
  return p.empty() ? 0xFFFFFFFF : p.px[0];
}

// The part of window WIN that lies on the screen, from its top left corner.
inline Picture read_window(Display* dpy, Window win)
{
  XWindowAttributes wa;
  Window child;
  int rx, ry;
  if (!XGetWindowAttributes(dpy, win, &wa)) return {};
  XTranslateCoordinates(dpy, win, DefaultRootWindow(dpy), 0, 0, &rx, &ry, &child);
  const int w = std::min(wa.width, DisplayWidth(dpy, DefaultScreen(dpy)) - rx);
  const int h = std::min(wa.height, DisplayHeight(dpy, DefaultScreen(dpy)) - ry);
  return read_pixels(dpy, win, 0, 0, w, h);
}
