// Word wrapping, the scroll bar that comes and goes, scrolling limits and resizes.
#include "x_fixture.h"

#include <string>
#include <vector>

namespace {

class TextDisplay : public xt::XToolkit {
protected:
  gwk_textdisplay td;
  void TearDown() override {
    gwk::destroy(&td);
    XToolkit::TearDown();
  }
  int tw(const char* s) { return XTextWidth(gwk::font, s, int(strlen(s))); }
  std::vector<int> starts() {
    // linestarts holds one entry more than there are lines, the end of the text, which is left out
    // here.
    return std::vector<int>(td.linestarts.Data, td.linestarts.Data + td.n_lines);
  }
  // Every line fits, and the lines put together give the text back.
  void expect_lines_fit(int width) {
    // The space at which a line breaks stays at that line's end and may stick out, hence the
    // allowance of one space. Joining the pieces shows that no character was dropped or taken
    // twice.
    std::string all;
    for (int l = 0; l < td.n_lines; l++) {
      int a = td.linestarts.Data[l], b = td.linestarts.Data[l + 1];
      EXPECT_LE(XTextWidth(gwk::font, td.text.c_str() + a, b - a), width + tw(" ")) << l;
      all.append(td.text.c_str() + a, size_t(b - a));
    }
    EXPECT_EQ(all, std::string(td.text.c_str()));
  }
};

TEST_F(TextDisplay, WordWrapBreaks) {
  ASSERT_NE(gwk::font, nullptr);
  struct Case {
    const char* what;
    const char* text;
    int width;
    std::vector<int> starts;
  };
  // "hello w" would fit, but the break goes back to the last space, so the second line starts at
  // 6. The hyphen case keeps its width at 20 or more because narrower widths aren't wrapped. CR LF
  // makes one break, not two, and both characters stay with the line they end.
  const Case cases[] = {
      {"spaces", "hello world", tw("hello w"), {0, 6}},
      {"after a hyphen", "a-b", tw("a-") + 1 > 20 ? tw("a-") + 1 : 20, {0, 2}},
      {"newline", "ab\ncd", 200, {0, 3}},
      {"CR LF", "ab\r\ncd", 200, {0, 4}},
      {"fits", "short", 200, {0}},
  };
  for (const Case& c : cases) {
    td.set_text(c.text);
    td.wordwrap(c.width, nullptr, 2000000000);
    EXPECT_EQ(starts(), c.starts) << c.what;
  }
  // A word wider than the line is cut at characters over several lines.
  td.set_text("abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz");
  int width = tw("abcdef");
  td.wordwrap(width, nullptr, 2000000000);
  // 52 letters at about six a line; letter widths may vary with the font, so only a lower bound is
  // checked.
  EXPECT_GT(td.n_lines, 4);
  expect_lines_fit(width);
  EXPECT_EQ(td.wordwrap(19, nullptr, 2000000000), 0) << "below 20 pixels nothing wraps";
}

TEST_F(TextDisplay, CarriageReturnsDrawNothing) {
  // Draws the text in a fresh window and returns one character per pixel, telling black from
  // everything else, so that two drawings can be compared as strings. A glyph drawn for the
  // carriage return would make them differ.
  auto picture = [this](const char* text) {
    td.create(dpy, host, 0, 0, 200, 80, gwk::col_white, false);
    td.set_text(text);
    td.draw(true);
    XImage* img = XGetImage(dpy, td.handle, 0, 0, 200, 80, AllPlanes, ZPixmap);
    std::string px;
    for (int y = 0; y < 80; y++)
      for (int x = 0; x < 200; x++) px += char(XGetPixel(img, x, y) == gwk::col_black);
    XDestroyImage(img);
    gwk::destroy(&td);
    return px;
  };
  EXPECT_EQ(picture("ab\r\ncd"), picture("ab\ncd"));
}

TEST_F(TextDisplay, TheScrollBarComesWithOneLineTooMany) {
  int lh = gwk::font->ascent + gwk::font->descent + 2;
  const int h = 3 * lh + 2;  // three lines and the border
  const struct {
    const char* text;
    bool bar;
  } cases[] = {{"one\ntwo\nthree", false}, {"one\ntwo\nthree\nfour", true}};
  for (const auto& c : cases) {
    td.create(dpy, host, 0, 0, 200, h, gwk::col_white, false);
    td.set_text(c.text);
    td.draw(true);
    EXPECT_EQ(td.sb_on, c.bar) << c.text;
    if (c.bar) {
      Window root;
      int x, y;
      unsigned w, hh, bw, depth;
      XGetGeometry(dpy, td.sb.handle, &root, &x, &y, &w, &hh, &bw, &depth);
      EXPECT_EQ(w, 12u);
      // Flush with the inside of the right border: 200 - 1 - 12 = 187.
      EXPECT_EQ(x, 200 - 1 - 12);
      // The bar works in pixels, not lines: a range of four line heights against a view of three.
      EXPECT_EQ(td.sb.range, 4 * lh);
      EXPECT_EQ(td.sb.view, h - 2);
    }
    gwk::destroy(&td);
  }
}

TEST_F(TextDisplay, ScrollLimits) {
  int lh = gwk::font->ascent + gwk::font->descent + 2;
  td.create(dpy, host, 0, 0, 200, 4 * lh + 2, gwk::col_white, false);
  std::string text;
  for (int i = 0; i < 10; i++) text += "line " + std::to_string(i) + "\n";
  td.set_text(text.c_str());
  td.draw(true);
  ASSERT_TRUE(td.sb_on);
  // The 2 pixels of border cancel out, leaving (n_lines - 4) * lh. The line count is taken from td
  // because the text ends in a newline, so it need not be 10.
  const int last_page = td.n_lines * lh + 2 - (4 * lh + 2);
  const struct {
    int to, at;
  } cases[] = {{-50, 0}, {lh, lh}, {100000, last_page}};
  for (const auto& c : cases) {
    td.scrollto(c.to);
    EXPECT_EQ(td.scroll_y, c.at) << c.to;
    EXPECT_EQ(td.sb.pos, c.at) << c.to;
  }
  td.set_text("short");
  td.scroll_y = 0;
  td.draw(true);
  // Text that fits leaves nowhere to scroll to, so even a large request stays at 0.
  td.scrollto(500);
  EXPECT_EQ(td.scroll_y, 0);
}

TEST_F(TextDisplay, AResizeKeepsTheFirstVisibleLine) {
  int lh = gwk::font->ascent + gwk::font->descent + 2;
  td.create(dpy, host, 0, 0, 300, 5 * lh + 2, gwk::col_white, false);
  std::string text;
  for (int i = 0; i < 40; i++) text += "word" + std::to_string(i) + " ";
  td.set_text(text.c_str());
  td.draw(true);
  // Stops halfway through a line, so the first visible line is partly cut off at the top.
  td.scrollto(6 * lh + lh / 2);
  // Remembered as a character index because the narrower window wraps the words anew and line
  // numbers change their meaning.
  int first = td.first_char;
  XResizeWindow(dpy, td.handle, 200, 6 * lh + 2);
  pump(30);
  td.draw(true);
  int line = td.get_line_from_character_index(first);
  // The line holding that character has to be wholly visible: its top not above scroll_y and its
  // bottom within the six lines that the new height shows inside the border.
  EXPECT_GE(line * lh, td.scroll_y) << "the line went above the top";
  EXPECT_LE((line + 1) * lh, td.scroll_y + 6 * lh) << "the line went below the bottom";
}

TEST_F(TextDisplay, WithoutABorderNoFocusAndNoBorder) {
  // Set before create(), which is when the window is made; the second half sets it back to 1 and
  // creates the display again to show that the same click then gives focus.
  td.border = 0;
  td.create(dpy, host, 20, 20, 100, 40, gwk::col_white, false);
  td.set_text("text");
  td.draw(true);
  click(td.handle, 10, 10);
  EXPECT_FALSE(IsFocussed(dpy, td.handle));
  // The corner pixel belongs to the border if there is one, and to the background otherwise.
  EXPECT_EQ(pixel(td.handle, 0, 0), gwk::col_white);
  gwk::destroy(&td);
  td.border = 1;
  td.create(dpy, host, 20, 20, 100, 40, gwk::col_white, false);
  click(td.handle, 10, 10);
  EXPECT_TRUE(IsFocussed(dpy, td.handle));
  EXPECT_EQ(pixel(td.handle, 0, 0), gwk::col_black);
}

}  // namespace
