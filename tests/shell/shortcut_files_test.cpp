// Shortcut files, the [Shortcuts] settings, the default set and the conversion of an older
// "shortcuts.dat".
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "dialogs/dialogs.h"
#include "harness/test_paths.h"
#include "input/host_keyboards.h"
#include "input/input.h"
#include "shell/shell.h"
#include "support/config_store.h"
#include "support/dynamic_array.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a temporary directory and empty shortcut globals. The globals outlive a test, so
// they are cleared at both ends.
class ShortcutFiles : public ::testing::Test {
protected:
  std::string dir;
  void SetUp() override
  {
    dir = testpaths::make_temp_dir();
    // Files the program creates by itself, such as shortcuts/Default.stcut, go below WriteDir, so
    // this keeps them in the temporary directory, where the tests look for them.
    WriteDir = dir.c_str();
    reset();
  }
  void TearDown() override
  {
    reset();
    hostkeys::release();
    fs::remove_all(dir);
  }
  static void reset()
  {
    Cuts.DeleteAll(true);
    CurrentCuts.DeleteAll(true);
    CutsStrings.DeleteAll();
    CurrentCutsStrings.DeleteAll();
    CutFiles.DeleteAll();
    ShortcutBox.CutDir = "";
    ShortcutBox.CurrentCutSel = "";
    ShortcutBox.CurrentCutSelType = 0;
    ShortcutBox.Handle = 0;
  }
  // Returns the full path. Folders in the name must already exist, since the stream does not
  // create them. The stream is a temporary that closes at the end of its statement, so the file is
  // complete on return.
  std::string write(const std::string& name, const std::string& text)
  {
    const std::string path = dir + "/" + name;
    std::ofstream(path) << text;
    return path;
  }
  static std::string read(const std::string& path)
  {
    std::stringstream s;
    s << std::ifstream(path).rdbuf();
    return s.str();
  }
  // Reads SECTION of PATH into a fresh array; the program's output in OUT.
  static int load(DynamicArray<TYPE_SHORTCUTINFO>& a, EasyStringList& list, const std::string& path,
                  std::string* out = nullptr, const char* section = "Shortcuts")
  {
    // Messages about bad entries go to standard output; capturing it lets a test check them. The
    // value returned is the array's total, so it is the number of loaded entries only if the array
    // came in empty.
    testing::internal::CaptureStdout();
    TShortcutBox::LoadShortcutInfo(a, list, path.c_str(), section);
    const std::string o = testing::internal::GetCapturedStdout();
    if (out) *out = o;
    return a.NumItems;
  }
};

TEST_F(ShortcutFiles, WrittenEntriesReadBackAndOldKeysBeyondTheEndMarkStay)
{
  EasyStringList macros(eslNoSort, eslNoSort);
  DynamicArray<TYPE_SHORTCUTINFO> a;
  // Most entries are plain keys. Entry 3 has a joystick axis as its second input, entry 4 a
  // character and no key, and entry 5 a macro file, so each kind of field passes through the file
  // once.
  for (int i = 0; i < 10; i++) {
    TYPE_SHORTCUTINFO c;
    ClearSHORTCUTINFO(&c);
    c.MacroFileList = &macros;
    c.Id[0] = uint16_t(10 + i);
    c.Id[1] = i == 3 ? 0x1B02 : 0xFFFF;  // a joystick axis
    c.Action = uint8_t(i == 4 ? 39 : i == 5 ? 44 : 0);
    c.PressKey = uint16_t(i == 4 ? 0xFFFF : 30 + i);
    // The largest 32-bit value, which would not come back if the file's text were read as a signed
    // int.
    c.PressChar = i == 4 ? 0xFFFFFFFFu : 0;
    // The record holds only an index into the list of macro files. The reader fills a list of its
    // own, so the test later compares the path and not the index.
    if (i == 5) c.MacroFileIdx = macros.Add("/macros/one.stmac");
    a.Add(c);
  }
  const std::string path = dir + "/a.stcut";
  ASSERT_TRUE(TShortcutBox::SaveShortcutInfo(a, path.c_str()));
  DynamicArray<TYPE_SHORTCUTINFO> b;
  EasyStringList read_macros(eslNoSort, eslNoSort);
  ASSERT_EQ(load(b, read_macros, path), 10);
  for (int i = 0; i < 10; i++) {
    EXPECT_EQ(b[i].Id[0], a[i].Id[0]);
    EXPECT_EQ(b[i].Id[1], a[i].Id[1]);
    EXPECT_EQ(b[i].Id[2], 0xFFFF);
    EXPECT_EQ(b[i].Action, a[i].Action);
    EXPECT_EQ(b[i].PressKey, a[i].PressKey);
    EXPECT_EQ(b[i].PressChar, a[i].PressChar);
    EXPECT_EQ(b[i].Down, 2) << "loaded shortcuts wait for a release";
  }
  // Stops the test before the index is used, because -1 stands for no macro file.
  ASSERT_GE(b[5].MacroFileIdx, 0);
  EXPECT_STREQ(read_macros[b[5].MacroFileIdx].String, "/macros/one.stmac");
  EXPECT_EQ(b[0].MacroFileIdx, -1);

  // Shortens the array without touching the entries behind. Saving then writes entries 0 to 4 and
  // an end mark at 5, and leaves the keys of 6 to 9 from the first save in the file. Entry 9's
  // first id is still 10 + 9 = 19, yet the reader must stop at 5.
  a.NumItems = 5;
  ASSERT_TRUE(TShortcutBox::SaveShortcutInfo(a, path.c_str()));
  EXPECT_EQ(GetCSFInt("Shortcuts", "Shortcut9_ID1", 0, path.c_str()), 19) << "old keys stay";
  DynamicArray<TYPE_SHORTCUTINFO> c;
  EXPECT_EQ(load(c, read_macros, path), 5) << "entry 5's end mark ends the list";
}

TEST_F(ShortcutFiles, EntriesThatDoNotFitTheirFieldsAreSkippedWithAMessage)
{
  // Several values are chosen because cutting them to their field would make them look valid:
  // 65601 is 65536 + 65 and would become key 65, and 4294967296 would become character 0. 23041 is
  // 90 * 256 + 1, the high byte one step of ten past joystick 7, and 2560 is joystick 0 with axis
  // 0. Key 65535 is above 255 but loads, as it means no key.
  const struct {
    const char* name;
    const char* keys;  // of entry 1
    bool loads;
  } cases[] = {
      {"key id", "Shortcut1_ID1=65\r\n", true},
      {"joystick button id", "Shortcut1_ID1=2661\r\n", true},
      {"middle button id", "Shortcut1_ID1=512\r\n", true},
      {"high byte outside the encoding", "Shortcut1_ID1=1280\r\n", false},
      {"id above 16 bits", "Shortcut1_ID1=65601\r\n", false},
      {"negative id", "Shortcut1_ID2=-3\r\n", false},
      {"joystick past the last", "Shortcut1_ID1=23041\r\n", false},
      {"axis 0", "Shortcut1_ID1=2560\r\n", false},
      {"id not a number", "Shortcut1_ID3=F1\r\n", false},
      {"key above 255", "Shortcut1_ID1=65\r\nShortcut1_Key=300\r\n", false},
      {"key 65535", "Shortcut1_ID1=65\r\nShortcut1_Key=65535\r\n", true},
      {"char not a number", "Shortcut1_ID1=65\r\nShortcut1_Char=x1\r\n", false},
      {"char above 32 bits", "Shortcut1_ID1=65\r\nShortcut1_Char=4294967296\r\n", false},
  };
  for (const auto& c : cases) {
    // The entry under test sits between two good ones, and action 255 ends the list. Three entries
    // load if it is accepted and two if not, and the last one is entry 2 with action 4 either way.
    const std::string path = write("bad.stcut", std::string("[Shortcuts]\r\n") +
                                                    "Shortcut0_ID1=10\r\nShortcut0_Action=29\r\n" +
                                                    "Shortcut1_Action=0\r\n" + c.keys +
                                                    "Shortcut2_ID1=12\r\nShortcut2_Action=4\r\n" +
                                                    "Shortcut3_Action=255\r\n");
    DynamicArray<TYPE_SHORTCUTINFO> a;
    EasyStringList list(eslNoSort, eslNoSort);
    std::string out;
    load(a, list, path, &out);
    ASSERT_EQ(a.NumItems, c.loads ? 3 : 2) << c.name;
    EXPECT_EQ(a[a.NumItems - 1].Action, 4) << c.name << ": the rest loads";
    if (c.loads) {
      EXPECT_EQ(out, "") << c.name;
      // An entry without a _Char line gets 65535, so the default is neither zero nor the largest
      // 32-bit value.
      if (std::string(c.keys).find("_Char") == std::string::npos) { EXPECT_EQ(a[1].PressChar, 65535u); }
    } else {
      // The message has to name both the file and the entry number, so that a user with several
      // files can find the line.
      EXPECT_NE(out.find(path), std::string::npos) << c.name << ": " << out;
      EXPECT_NE(out.find("shortcut 1"), std::string::npos) << c.name << ": " << out;
    }
  }
}

// A list ends at the first entry whose action is missing or has 255 as its low byte, while an
// action that is no number skips just that entry. 511 is 256 + 255, so the first entry already
// ends that list and the good entry 1 is not read. With entry 1 missing, entry 2 is not reached
// either.
TEST_F(ShortcutFiles, ListEnds)
{
  const struct {
    const char* name;
    const char* text;
    int entries;
  } cases[] = {
      {"no section", "[Other]\r\nShortcut0_Action=1\r\n", 0},
      {"empty section", "[Shortcuts]\r\n", 0},
      {"action 511: low byte 255", "[Shortcuts]\r\nShortcut0_Action=511\r\nShortcut1_Action=1\r\n", 0},
      {"action missing", "[Shortcuts]\r\nShortcut0_Action=1\r\nShortcut2_Action=1\r\n", 1},
      {"action not a number: skipped", "[Shortcuts]\r\nShortcut0_Action=x\r\nShortcut1_Action=1\r\n", 1},
  };
  for (const auto& c : cases) {
    DynamicArray<TYPE_SHORTCUTINFO> a;
    EasyStringList list(eslNoSort, eslNoSort);
    EXPECT_EQ(load(a, list, write("l.stcut", c.text)), c.entries) << c.name;
  }
  DynamicArray<TYPE_SHORTCUTINFO> a;
  EasyStringList list(eslNoSort, eslNoSort);
  EXPECT_EQ(load(a, list, dir + "/missing.stcut"), 0);
}

TEST_F(ShortcutFiles, ActiveFilesLoadInPathOrderIgnoringCase)
{
  const std::string b = write("b.stcut", "[Shortcuts]\r\nShortcut0_ID1=2\r\nShortcut0_Action=2\r\n");
  const std::string a = write("A.stcut", "[Shortcuts]\r\nShortcut0_ID1=1\r\nShortcut0_Action=1\r\n");
  const std::string c = write("c.stcut", "[Shortcuts]\r\nShortcut0_ID1=3\r\nShortcut0_Action=3\r\n");
  // Added in reverse order. Each file's action equals its expected place, so Cuts must read 1, 2,
  // 3 after loading.
  CutFiles.Add(c.c_str());
  CutFiles.Add(b.c_str());
  CutFiles.Add(a.c_str());
  ShortcutBox.LoadAllCuts(true);
  ASSERT_EQ(Cuts.NumItems, 3);
  for (int i = 0; i < 3; i++) EXPECT_EQ(Cuts[i].Action, i + 1);
}

TEST_F(ShortcutFiles, SettingsRoundTripDropsMissingFiles)
{
  fs::create_directory(dir + "/cuts");
  const std::string one = write("cuts/one.stcut", "[Shortcuts]\r\nShortcut0_ID1=5\r\nShortcut0_Action=4\r\n");
  // File 0 does not exist and is dropped, file 1 is kept, the empty file 2 ends the list, and file
  // 3 is therefore not read although it exists. One active file is left.
  const std::string ini = write("plixa.ini", "[Shortcuts]\r\nCutDir=" + dir + "/cuts/\r\nSelectedCutFile0=" +
                                                 dir + "/cuts/gone.stcut\r\nSelectedCutFile1=" + one +
                                                 "\r\nSelectedCutFile2=\r\nSelectedCutFile3=" + one +
                                                 "\r\nCurrentCutSel=" + one + "\r\nCurrentCutSelType=2\r\n");
  {
    // The store lives only inside this block, so it is gone before the same settings file is
    // opened again.
    ConfigStoreFile store(ini.c_str());
    ShortcutBox.LoadData(false, &store, nullptr);
  }
  EXPECT_STREQ(ShortcutBox.CutDir, (dir + "/cuts").c_str()) << "one trailing slash removed";
  ASSERT_EQ(CutFiles.NumStrings, 1) << "the missing file dropped, the list ended at the empty value";
  ASSERT_EQ(Cuts.NumItems, 1);
  EXPECT_EQ(ShortcutBox.CurrentCutSelType, 2);
  {
    ConfigStoreFile store(ini.c_str());
    ShortcutBox.SaveData(false, &store);
  }
  // The surviving file moves up from number 1 to 0. The slot after it is written as an empty
  // value, which ends the list at the next load; the default "x" tells that empty value from a key
  // that is absent.
  EXPECT_EQ(GetCSFStr("Shortcuts", "SelectedCutFile0", "", ini.c_str()), EasyStr(one.c_str()));
  EXPECT_EQ(GetCSFStr("Shortcuts", "SelectedCutFile1", "x", ini.c_str()), EasyStr(""));

  // A profile without the Shortcuts group changes nothing.
  bool skip[20] = {};
  // Entry 2 of the array stands for the shortcuts group. CutFiles is emptied first, so any name
  // found in it afterwards would show that the group was read in spite of the skip.
  skip[2] = true;
  CutFiles.DeleteAll();
  ConfigStoreFile store(ini.c_str());
  ShortcutBox.LoadData(false, &store, skip);
  EXPECT_EQ(CutFiles.NumStrings, 0);
}

TEST_F(ShortcutFiles, FirstStartWritesTheDefaultSet)
{
  for (bool page_keys : {true, false}) {
    reset();
    // Without this the second pass would find the default file written by the first and could not
    // show what the smaller layout gives.
    fs::remove_all(dir + "/shortcuts");
    auto layout = hostkeys::uk();
    // Only Page Down is taken out of the layout, yet both page entries are expected to be missing:
    // the two are added together or not at all.
    if (!page_keys)
      for (auto& k : layout)
        if (k.unshifted == XK_Next) k.unshifted = 0;
    hostkeys::use(layout, 0);
    const std::string ini = write("plixa.ini", "");
    ConfigStoreFile store(ini.c_str());
    ShortcutBox.LoadData(true, &store, nullptr);
    const std::string path = dir + "/shortcuts/Default.stcut";
    ASSERT_TRUE(fs::exists(path));
    EXPECT_STREQ(ShortcutBox.CurrentCutSel, path.c_str());
    EXPECT_EQ(ShortcutBox.CurrentCutSelType, 2);
    ASSERT_EQ(CutFiles.NumStrings, 1);
    // The page entries come first when present, so the other three are counted from the end: F11
    // is at index 2 with them and at index 0 without.
    const int n = page_keys ? 5 : 3;
    ASSERT_EQ(Cuts.NumItems, n) << (page_keys ? "with" : "without") << " Page Up and Down";
    if (page_keys) {
      EXPECT_EQ(Cuts[0].Id[0], 112);
      EXPECT_EQ(Cuts[0].PressKey, 112);
      EXPECT_EQ(Cuts[1].Id[0], 117);
    }
    EXPECT_EQ(Cuts[n - 3].Id[0], VK_F11);
    EXPECT_EQ(Cuts[n - 3].PressKey, VK_F11);
    EXPECT_EQ(Cuts[n - 2].Id[0], VK_F12);
    EXPECT_EQ(Cuts[n - 1].Id[0], VK_END);
    EXPECT_EQ(Cuts[n - 1].Action, CUT_TAKE_SCREENSHOT);
    // 0xFFFF means that no ST key is pressed; this entry only takes the screenshot.
    EXPECT_EQ(Cuts[n - 1].PressKey, 0xFFFF);
  }
}

TEST_F(ShortcutFiles, FirstStartConvertsShortcutsDat)
{
  hostkeys::use(hostkeys::uk(), 0);
  // An older file holds one section of shortcuts that always apply and one per game, with
  // CurrentGame naming the game in use. Each section becomes a file of its own, and the name
  // Game/One has a slash, so the test also covers a name that cannot be a file name as it stands.
  write("shortcuts.dat", "[Shortcuts]\r\nCurrentGame=Game/One\r\n"
                         "[__Permanent__]\r\nShortcut0_ID1=67\r\nShortcut0_Action=2\r\nShortcut1_Action=255\r\n"
                         "[Game/One]\r\nShortcut0_ID1=68\r\nShortcut0_Action=4\r\nShortcut1_Action=255\r\n");
  const std::string ini = write("plixa.ini", "");
  {
    ConfigStoreFile store(ini.c_str());
    ShortcutBox.LoadData(true, &store, nullptr);
  }
  const std::string main = dir + "/shortcuts/Main Shortcuts.stcut";
  // The slash of the section name becomes a dash; left in, it would make "Game" a folder.
  const std::string set = dir + "/shortcuts/Shortcut Sets/Game-One.stcut";
  ASSERT_TRUE(fs::exists(main));
  ASSERT_TRUE(fs::exists(set));
  EXPECT_FALSE(fs::exists(dir + "/shortcuts/Default.stcut")) << "no default set after a conversion";
  EXPECT_STREQ(ShortcutBox.CurrentCutSel, main.c_str());
  EXPECT_EQ(ShortcutBox.CurrentCutSelType, 2);
  ASSERT_EQ(CutFiles.NumStrings, 2) << "the main file and the set in use";
  // One shortcut from the main file and one from the set, so both are active straight after the
  // conversion.
  ASSERT_EQ(Cuts.NumItems, 2);
  EXPECT_EQ(GetCSFInt("Shortcuts", "Done25Update", 0, (dir + "/shortcuts.dat").c_str()), 1);
  EXPECT_EQ(GetCSFInt("Shortcuts", "Updated24Shortcuts", 0, ini.c_str()), 1);
  EXPECT_EQ(GetCSFInt("Shortcuts", "Shortcut0_ID1", 0, set.c_str()), 68);
}

TEST_F(ShortcutFiles, AnUnwritableFileIsReportedAndKept)
{
  // A path below a regular file can never be created.
  const std::string blocker = write("plain", "x");
  DynamicArray<TYPE_SHORTCUTINFO> a;
  TYPE_SHORTCUTINFO c;
  ClearSHORTCUTINFO(&c);
  a.Add(c);
  // A regular file in place of a folder makes the save fail for any user, while a read-only folder
  // would not stop root.
  EXPECT_FALSE(TShortcutBox::SaveShortcutInfo(a, (blocker + "/x.stcut").c_str()));
  EXPECT_EQ(read(blocker), "x");
}

TEST_F(ShortcutFiles, ActiveFilesFollowRenamesAndDeletionsByWholeComponents)
{
  // Joins the active files in their stored order, so one comparison checks both the contents and
  // the sorting.
  const auto list = [] {
    std::string out;
    for (int i = 0; i < CutFiles.NumStrings; i++) out += std::string(CutFiles[i].String) + ";";
    return out;
  };
  // Paths picked to catch a plain prefix comparison: sub2 starts with the folder's name, Sub
  // differs only in case, and the last entry is the folder itself with nothing below it.
  const auto fill = [] {
    CutFiles.DeleteAll();
    for (const char* p : {"/c/sub/a.stcut", "/c/sub2/b.stcut", "/c/Sub/c.stcut", "/c/sub"}) CutFiles.Add(p);
  };
  fill();
  ShortcutBox.CutFolderRenamed("/c/sub", "/c/new");
  // The folder and the file below it follow the rename, while sub2 and Sub stay. The list is also
  // sorted again, which brings the renamed entries to the front.
  EXPECT_EQ(list(), "/c/new;/c/new/a.stcut;/c/Sub/c.stcut;/c/sub2/b.stcut;");
  fill();
  ShortcutBox.CutPathDeleted("/c/sub");
  EXPECT_EQ(list(), "/c/Sub/c.stcut;/c/sub2/b.stcut;");

  fill();
  // CutFileRenamed receives only the new path and takes the old one from CurrentCutSel, so the
  // selection must be set before the call.
  ShortcutBox.CurrentCutSel = "/c/sub/a.stcut";
  ShortcutBox.CurrentCutSelType = 2;
  ShortcutBox.CutFileRenamed("/c/sub/z.stcut");
  // The order ignores case: Sub/c comes before sub/z because c is before z, and both come before
  // sub2 because a slash sorts before the digit 2.
  EXPECT_EQ(list(), "/c/sub;/c/Sub/c.stcut;/c/sub/z.stcut;/c/sub2/b.stcut;") << "still active under the new name";
  EXPECT_STREQ(ShortcutBox.CurrentCutSel, "/c/sub/z.stcut");

  // Switching a file's icon: exact paths, and the edited file's type follows.
  const std::string f = write("on.stcut", "[Shortcuts]\r\nShortcut0_ID1=5\r\nShortcut0_Action=4\r\n");
  CutFiles.DeleteAll();
  ShortcutBox.CurrentCutSel = f.c_str();
  // Starts as type 1, the edited file not being active; switching it on must change the type to 2
  // and load its shortcut without a separate call to LoadAllCuts.
  ShortcutBox.CurrentCutSelType = 1;
  ShortcutBox.CutFileSetActive(f.c_str(), true);
  EXPECT_EQ(ShortcutBox.CurrentCutSelType, 2);
  EXPECT_EQ(Cuts.NumItems, 1) << "active at once";
  // Switching off must also take the file's shortcuts out of Cuts, or they would go on acting with
  // no active file behind them.
  ShortcutBox.CutFileSetActive(f.c_str(), false);
  EXPECT_EQ(CutFiles.NumStrings, 0);
  EXPECT_EQ(Cuts.NumItems, 0);
}

}  // namespace
