// Pasting text: each character typed as the loaded TOS's own keyboard tables produce it,
// one every PasteSpeed frames.
#include "input/ikbd_fixture.h"

#include <cstring>

#include "shell/memory.h"
#include "support/dynamic_array.h"
#include "support/easystr.h"

namespace {

constexpr uint32_t UNSHIFTED = 0x1000, SHIFTED = UNSHIFTED + 128;

class Paste : public IkbdTest {
protected:
  void SetUp() override
  {
    IkbdTest::SetUp();
    saved_tos_len = tos_len;
    tos_len = 0x30000;
    ASSERT_TRUE(make_Rom());
    std::memset(Rom, 0, ROM_BUFFER_SIZE);
    tables("1234567890", "qwertyuiop", "asdfghjkl", "zxcvbnm", 0);
    tables("!\"#$%^&*()", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM", 1);
    tos(UNSHIFTED + 0x0D, 0x82);  // e acute on the key right of "0"
    tos(UNSHIFTED + 0x67, '7');   // the keypad never types
    tos(29, 3);                   // a German TOS: its Alt characters
  }
  void TearDown() override
  {
    PasteIntoSTAction(2);
    free_Rom();
    tos_len = saved_tos_len;
    IkbdTest::TearDown();
  }
  void tos(uint32_t offset, uint8_t value) { Rom_End_minus_1[-int64_t(offset)] = value; }
  void row(uint32_t table, int first, const char* chars)
  {
    for (int i = 0; chars[i]; i++) tos(table + uint32_t(first + i), uint8_t(chars[i]));
  }
  void tables(const char* digits, const char* top, const char* middle, const char* bottom,
              int shifted)
  {
    table_at(shifted ? SHIFTED : UNSHIFTED, digits, top, middle, bottom);
  }
  void table_at(uint32_t t, const char* digits, const char* top, const char* middle,
                const char* bottom)
  {
    tos(t + 1, 27);
    row(t, 0x02, digits);
    row(t, 0x10, top);
    row(t, 0x1E, middle);
    row(t, 0x2C, bottom);
  }
  // Pastes TEXT and gives what the keyboard processor sent in each of N frames.
  std::vector<Bytes> paste_frames(const char* text, int n)
  {
    PasteText = text;
    std::vector<Bytes> frames;
    for (int f = 0; f < n; f++) {
      PasteVBL();
      frames.push_back(ikbd_take());
    }
    return frames;
  }
  uint32_t saved_tos_len = 0;
};

TEST_F(Paste, FindsTheTosTablesAndTheirCharacters)
{
  uint32_t unshifted = 0, shifted = 0;
  ASSERT_TRUE(GetTOSKeyTableAddresses(&unshifted, &shifted));
  EXPECT_EQ(unshifted, UNSHIFTED);
  EXPECT_EQ(shifted, SHIFTED);
  DynamicArray<uint32_t> chars;
  GetAvailablePressChars(&chars);
  auto has = [&](uint32_t e) {
    for (int i = 0; i < chars.NumItems; i++)
      if (chars[i] == e) return true;
    return false;
  };
  EXPECT_TRUE(has('a' << 16 | 0x1E));
  EXPECT_TRUE(has('A' << 16 | 1 << 8 | 0x1E));
  EXPECT_TRUE(has(0x82 << 16 | 0x0D));
  EXPECT_TRUE(has('@' << 16 | 2 << 8 | 0x1A)) << "German Alt list";
  EXPECT_FALSE(has('7' << 16 | 0x67)) << "keypad keys are left out";
}

TEST_F(Paste, ImageWithoutTablesTypesNothing)
{
  std::memset(Rom, 0, ROM_BUFFER_SIZE);
  uint32_t unshifted = 0, shifted = 0;
  EXPECT_FALSE(GetTOSKeyTableAddresses(&unshifted, &shifted));
  tos(0x2FFB0 + 22, 'u');  // "uiop" too near the end for a whole table
  tos(0x2FFB0 + 23, 'i');
  tos(0x2FFB0 + 24, 'o');
  tos(0x2FFB0 + 25, 'p');
  EXPECT_FALSE(GetTOSKeyTableAddresses(&unshifted, &shifted));
  PasteText = "ab";
  PasteVBL();
  PasteVBL();
  PasteVBL();
  EXPECT_EQ(keyboard_buffer_length, 0);
  EXPECT_EQ(PasteText.Length(), 0);
}

TEST_F(Paste, TextIsTypedWithTheRightModifiersTwoFramesApart)
{
  const std::vector<Bytes> frames = paste_frames("aB\r\n\xE9~@", 16);
  const std::vector<Bytes> expected = {
      {0x1E, 0x9E},
      {},
      {0x2A, 0x30, 0xB0, 0xAA},
      {},
      {},  // carriage return
      {},
      {0x1C, 0x9C},
      {},
      {0x0D, 0x8D},  // host e acute is ST 0x82
      {},
      {},  // nothing in the tables makes a tilde
      {},
      {0x38, 0x1A, 0x9A, 0xB8},
      {},
      {},
      {},
  };
  EXPECT_EQ(frames, expected);
  EXPECT_EQ(PasteText.Length(), 0);
}

// Some TOS builds keep the Caps Lock and shifted tables in front of the unshifted one: the
// Caps Lock table, with the unshifted digits, is passed over.
TEST_F(Paste, FindsAShiftedTableKeptBeforeTheUnshiftedOne)
{
  std::memset(Rom, 0, ROM_BUFFER_SIZE);
  const uint32_t caps = 0x2000, shifted = caps + 128, unshifted = shifted + 128;
  table_at(caps, "1234567890", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM");
  table_at(shifted, "!\"#$%^&*()", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM");
  table_at(unshifted, "1234567890", "qwertyuiop", "asdfghjkl", "zxcvbnm");
  tos(unshifted + 200, 27);  // what the first Escape after the table finds is no table
  uint32_t u = 0, s = 0;
  ASSERT_TRUE(GetTOSKeyTableAddresses(&u, &s));
  EXPECT_EQ(u, unshifted);
  EXPECT_EQ(s, shifted);
  const std::vector<Bytes> expected = {
      {0x2A, 0x30, 0xB0, 0xAA}, {}, {0x2A, 0x02, 0x82, 0xAA}, {}, {0x02, 0x82}, {},
  };
  EXPECT_EQ(paste_frames("B!1", 6), expected);
}

TEST_F(Paste, HeldShiftIsLetGoForAnUnshiftedCharacter)
{
  ST_Key_Down[0x36] = 1;
  PasteText = "a";
  PasteVBL();
  EXPECT_EQ(ikbd_take(), (Bytes{0xB6, 0x1E, 0x9E, 0x36}));
}

TEST_F(Paste, PressingPasteAgainCancels)
{
  PasteText = "abc";
  PasteVBL();
  PasteIntoSTAction(0);
  EXPECT_EQ(PasteText.Length(), 0);
  EXPECT_EQ(PasteVBLCount, 0);
  PasteVBL();
  EXPECT_EQ(ikbd_take(), (Bytes{0x1E, 0x9E}));
}

}  // namespace
