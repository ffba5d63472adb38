// Screenshots: the BMP written from the output image (header, bottom-up rows, padding, each
// host pixel format) and the file names chosen in the screenshot folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/options.h"
#include "shell/shell.h"
#include "storage/storage.h"
#include "video/draw.h"

namespace {

// Saves pictures from a memory display as BMP files in a temporary folder, then checks the bytes
// read back or the file names that appear. SetUp() makes a new folder for each test and resets the
// screenshot options, which are globals; Picture() then creates the display and sets the rectangle
// to be saved. Tests of the contents call screenshot_write_bmp() with a path, while tests of the
// naming go through Disp.SaveScreenShot() or the end of a frame. TearDown() releases the display
// and deletes the folder.
std::vector<uint8_t> read_file(const std::string& path)
{
  std::vector<uint8_t> data;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return data;
  // An int, so that EOF stays distinct from a 0xFF byte in the image.
  int c;
  while ((c = std::fgetc(f)) != EOF) data.push_back(uint8_t(c));
  std::fclose(f);
  return data;
}

uint32_t le32(const std::vector<uint8_t>& d, size_t at)
{
  // The top byte is made unsigned before the shift, as a value of 0x80 or more would otherwise
  // reach the sign bit of an int.
  return uint32_t(d[at] | d[at + 1] << 8 | d[at + 2] << 16 | uint32_t(d[at + 3]) << 24);
}
uint16_t le16(const std::vector<uint8_t>& d, size_t at) { return uint16_t(d[at] | d[at + 1] << 8); }

bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

class Screenshot : public ::testing::Test {
protected:
  std::string folder;

  void SetUp() override
  {
    char tmpl[] = "/tmp/plixa_shotsXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    folder = tmpl;
    ScreenShotFol = folder.c_str();
    ScreenShotNextFile = "";
    ScreenShotFormat = 0;
    ScreenShotUseFullName = ScreenShotAlwaysAddNum = false;
    FloppyDrive[0].DiskName = "";
  }
  void TearDown() override
  {
    mem_display_release();
    BytesPerPixel = 4;
    // OddWidthRowsArePaddedWithZeros changes both border settings, so they are put back for the
    // tests after it.
    SideBorderSize = 32;
    VQXOption.BorderSize = 0;
    std::string cmd = "rm -rf '" + folder + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }

  // A memory display of DEPTH bytes whose picture is W x H, pixel (x, y) set to PIXEL(x, y).
  template <typename F>
  void Picture(int depth, int w, int h, F pixel, bool r555 = false, int bluestart = 0)
  {
    ASSERT_TRUE(mem_display_init(depth, r555, bluestart));
    ASSERT_LE(w, draw_output->Width);
    draw_blit_source_rect = {0, 0, w, h};
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) {
        uint32_t v = pixel(x, y);
        uint8_t* p = draw_output->Pixels + y * draw_output->LineLength + x * depth;
        // Low byte first, whatever the depth: 0x123456 at 3 bytes is stored as 56 34 12.
        for (int i = 0; i < depth; i++) p[i] = uint8_t(v >> (8 * i));
      }
  }
};

TEST_F(Screenshot, BmpHeaderAndBottomUpRows)
{
  Picture(4, 384, 270, [](int x, int y) { return uint32_t((x & 0xFF) << 16 | (y & 0xFF) << 8 | ((x ^ y) & 0xFF)); });
  std::string path = folder + "/a.bmp";
  ASSERT_EQ(screenshot_write_bmp(path.c_str()), 0);
  std::vector<uint8_t> d = read_file(path);
  // 384 * 3 = 1152 bytes per row is already a multiple of 4, so the size is 54 + 270 * 1152 with
  // no padding.
  ASSERT_EQ(d.size(), 311094u);
  EXPECT_EQ(d[0], 'B');
  EXPECT_EQ(d[1], 'M');
  const uint32_t fields[][2] = {{2, 311094}, {6, 0}, {10, 54}, {14, 40}, {18, 384}, {22, 270},
                                {30, 0},     {34, 0}, {38, 0}, {42, 0}, {46, 0},    {50, 0}};
  for (auto f : fields) EXPECT_EQ(le32(d, f[0]), f[1]) << "offset " << f[0];
  EXPECT_EQ(le16(d, 26), 1);
  EXPECT_EQ(le16(d, 28), 24);
  for (int y = 0; y < 270; y++)
    for (int x = 0; x < 384; x += 7) {
      // Picture row 0 is the last in the file, at 54 + 269 * 1152 = 309942. Each pixel is stored
      // blue, green, red, and the red value wraps: x = 300 gives 44.
      size_t at = 54 + size_t(269 - y) * 1152 + size_t(x) * 3;
      ASSERT_EQ(d[at], uint8_t(x ^ y)) << x << "," << y;
      ASSERT_EQ(d[at + 1], uint8_t(y));
      ASSERT_EQ(d[at + 2], uint8_t(x));
    }
  EXPECT_FALSE(exists(path + ".tmp"));
}

TEST_F(Screenshot, EveryHostFormatGivesBlueGreenRed)
{
  // The 5 and 6 bit channels are shifted up with zeros below, not stretched to 255. 0xF800 has red
  // 31, which gives 0xF8, and 0xF79E has 30, 60 and 30, which all give 0xF0.
  const struct {
    int depth;
    bool r555;
    int bluestart;
    uint32_t pixel;
    uint8_t b, g, r;
  } cases[] = {
      {2, false, 0, 0xF79E, 0xF0, 0xF0, 0xF0}, {2, true, 0, 0x7BDE, 0xF0, 0xF0, 0xF0},
      {2, false, 0, 0xF800, 0x00, 0x00, 0xF8}, {2, true, 0, 0x03E0, 0x00, 0xF8, 0x00},
      {3, false, 0, 0x123456, 0x56, 0x34, 0x12}, {4, false, 0, 0x00ABCDEF, 0xEF, 0xCD, 0xAB},
      {4, false, 8, 0xABCDEF00, 0xEF, 0xCD, 0xAB},
  };
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message() << c.depth * 8 << " bpp " << std::hex << c.pixel);
    Picture(c.depth, 4, 2, [&](int, int) { return c.pixel; }, c.r555, c.bluestart);
    std::string path = folder + "/f.bmp";
    ASSERT_EQ(screenshot_write_bmp(path.c_str()), 0);
    std::vector<uint8_t> d = read_file(path);
    ASSERT_EQ(d.size(), 54u + 12 * 2);
    EXPECT_EQ(d[54], c.b);
    EXPECT_EQ(d[55], c.g);
    EXPECT_EQ(d[56], c.r);
  }
  // 8 bits: the colour each cell was given this frame.
  Picture(1, 4, 1, [](int x, int) { return uint32_t(8 + x); });
  logpal[8] = 0x102030;
  logpal[9] = 0x405060;
  std::string path = folder + "/8.bmp";
  ASSERT_EQ(screenshot_write_bmp(path.c_str()), 0);
  std::vector<uint8_t> d = read_file(path);
  ASSERT_GE(d.size(), 60u);
  EXPECT_EQ(std::vector<uint8_t>(d.begin() + 54, d.begin() + 60),
            (std::vector<uint8_t>{0x30, 0x20, 0x10, 0x60, 0x50, 0x40}));
}

TEST_F(Screenshot, OddWidthRowsArePaddedWithZeros)
{
  // Set before Picture() creates the display, whose Width must be at least 826.
  SideBorderSize = 48;
  VQXOption.BorderSize = 2;
  Picture(4, 826, 3, [](int, int) { return 0xFFFFFFu; });
  std::string path = folder + "/w.bmp";
  ASSERT_EQ(screenshot_write_bmp(path.c_str()), 0);
  std::vector<uint8_t> d = read_file(path);
  // 826 * 3 = 2478 bytes are padded to 2480, so each row ends with one last 0xFF colour byte and
  // two zeros.
  ASSERT_EQ(d.size(), 54u + 2480 * 3);
  for (int row = 0; row < 3; row++) {
    size_t end = 54 + size_t(row + 1) * 2480;
    EXPECT_EQ(d[end - 3], 0xFF);
    EXPECT_EQ(d[end - 2], 0);
    EXPECT_EQ(d[end - 1], 0);
  }
}

TEST_F(Screenshot, NamesAreNumberedInTheFolder)
{
  Picture(4, 8, 8, [](int, int) { return 0u; });
  ASSERT_EQ(Disp.SaveScreenShot(), 0);
  ASSERT_EQ(Disp.SaveScreenShot(), 0);
  EXPECT_TRUE(exists(folder + "/Plixa_00001.bmp"));
  EXPECT_TRUE(exists(folder + "/Plixa_00002.bmp"));

  // Without the full name option the disk name is cut at its first space. Numbers are counted per
  // base name, so Game starts again at 1.
  FloppyDrive[0].DiskName = "Game Disk 1";
  ASSERT_EQ(Disp.SaveScreenShot(), 0);
  EXPECT_TRUE(exists(folder + "/Game_00001.bmp"));
  // A full name is first used without a number; the second save finds that file taken and adds
  // _00001.
  ScreenShotUseFullName = true;
  ASSERT_EQ(Disp.SaveScreenShot(), 0);
  ASSERT_EQ(Disp.SaveScreenShot(), 0);
  EXPECT_TRUE(exists(folder + "/Game Disk 1.bmp"));
  EXPECT_TRUE(exists(folder + "/Game Disk 1_00001.bmp"));
  ScreenShotAlwaysAddNum = true;
  FloppyDrive[0].DiskName = "Other";
  ASSERT_EQ(Disp.SaveScreenShot(), 0);
  EXPECT_TRUE(exists(folder + "/Other_00001.bmp"));
  EXPECT_FALSE(exists(folder + "/Other.bmp"));

  // A preset name is used once, as given.
  ScreenShotNextFile = (folder + "/preset.bmp").c_str();
  ASSERT_EQ(Disp.SaveScreenShot(), 0);
  EXPECT_TRUE(exists(folder + "/preset.bmp"));
  EXPECT_TRUE(ScreenShotNextFile.Empty());
}

TEST_F(Screenshot, DiskNamesCannotLeaveTheFolder)
{
  // Slashes and double dots are dropped before the name is used, and a name with nothing left,
  // such as "..", becomes Plixa. In "a/b c" the slash goes and the short form stops at the space,
  // giving "ab".
  const struct {
    const char* disk;
    bool full;
    const char* base;
  } cases[] = {{"../../etc/passwd", true, "etcpasswd"}, {"a/b c", false, "ab"},
               {"..", true, "Plixa"},                    {"", false, "Plixa"},
               {"Game Disk 1", false, "Game"},           {"x..y/..z", true, "xyz"}};
  for (auto c : cases) EXPECT_STREQ(screenshot_base_name(c.disk, c.full).c_str(), c.base) << c.disk;

  Picture(4, 8, 8, [](int, int) { return 0u; });
  FloppyDrive[0].DiskName = "../escape";
  ScreenShotUseFullName = true;
  ASSERT_EQ(Disp.SaveScreenShot(), 0);
  EXPECT_TRUE(exists(folder + "/escape.bmp"));
}

TEST_F(Screenshot, FailuresAreReportedAndWriteNothing)
{
  Picture(4, 8, 8, [](int, int) { return 0u; });
  // A folder that does not exist makes the save fail; it is not created, for a chosen name or a
  // preset one.
  ScreenShotFol = (folder + "/missing").c_str();
  EXPECT_EQ(Disp.SaveScreenShot(), 1);
  ScreenShotNextFile = (folder + "/missing/x.bmp").c_str();
  EXPECT_EQ(Disp.SaveScreenShot(), 1);
  EXPECT_FALSE(exists(folder + "/missing"));
  mem_display_release();
  ScreenShotFol = folder.c_str();
  EXPECT_EQ(Disp.SaveScreenShot(), 1) << "no output image";
  EXPECT_FALSE(exists(folder + "/Plixa_00001.bmp"));
}

TEST_F(Screenshot, FrameEndTakesARequestedScreenshot)
{
  Picture(4, 8, 8, [](int, int) { return 0u; });
  draw_begin();
  ASSERT_TRUE(draw_lock);
  draw_blit_source_rect = {0, 0, 8, 8};
  // The request is only a flag: draw_end() takes the picture while finishing the frame and clears
  // the flag, so one request gives one file.
  DoSaveScreenShot = 1;
  draw_end();
  EXPECT_EQ(DoSaveScreenShot, 0);
  EXPECT_TRUE(exists(folder + "/Plixa_00001.bmp"));
}

}  // namespace
