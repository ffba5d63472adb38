// The disk manager's drive operations, history, second disk, swapping, the read-only toggle,
// the error messages, archive extraction and the contents list.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <zlib.h>

namespace fs = std::filesystem;

#include "support/host.h"
#include "tests/storage/zip_fixture.h"

namespace floppy_fixture {
namespace {

// Drives the global disk manager through its public calls and checks the drives, the insert
// history, the files on disk and the messages it shows. Images and archives are built in the
// fixture's temporary folder, and log takes the place of the user: asked collects the messages,
// answers holds the button for a title, where 1 is No and a title without an answer counts as Yes.
// Managers, drives and folders are globals, so they are reset before and after each test. A second
// fixture adds a hard drive C for unpacking archives.
class DiskManTest : public ZipTest {
protected:
  void SetUp() override
  {
    ZipTest::SetUp();
    reset_manager();
    DiskMan.CurrentFolder = dir.c_str();
    // A new manager has no drives; update_mount then carries that to the mount tables, which would
    // otherwise keep the drives of an earlier test.
    HardDiskMan = THardDiskManager();
    HardDiskMan.update_mount();
  }
  void TearDown() override
  {
    reset_manager();
    HardDiskMan = THardDiskManager();
    HardDiskMan.update_mount();
    ZipTest::TearDown();
  }
  // Empties the history of both drives and puts back the settings that tests here change, among
  // them the drive count. It runs at both ends of a test, so one that stops early leaves nothing
  // to the next.
  static void reset_manager()
  {
    for (auto& drive : DiskMan.InsertHistory)
      for (auto& e : drive) e = TDiskManager::_DM_INSERT_STRUCT();
    DiskMan.AutoInsertSecondDisk = false;
    DiskMan.CurrentFolder = DiskMan.HomeFolder = DiskMan.ContentsFile = "";
    num_connected_floppies = 2;
  }
  // Two sides of 80 tracks. The sectors per track also serve as a mark: tests give one image 10
  // instead of 9 to see which of two was inserted or unpacked.
  std::string disk(const std::string& name, int spt = 9)
  {
    return make(name, fat12_image(80, spt, 2));
  }
  // The paths of drive D's history, most recent first.
  std::vector<std::string> history(int drive) const
  {
    std::vector<std::string> h;
    // Empty slots are left out, so the size of the result is the number of used entries. An entry
    // reads "name|file in the archive", with nothing after the bar for a plain image.
    for (auto& e : DiskMan.InsertHistory[drive])
      if (e.Path.NotEmpty()) h.push_back(std::string(e.Name.c_str()) + "|" + e.DiskInZip.c_str());
    return h;
  }
};

// 1 is a disk image, 2 an archive that may hold some, 0 anything else. Case does not matter, the
// leading dot is optional, and null or a lone dot counts as no disk.
TEST(ExtensionIsDisk, ClassifiesByExtension)
{
  const struct {
    const char* ext;
    int kind;
  } cases[] = {{"st", 1}, {".MSA", 1}, {"mSa", 1}, {"STT", 1}, {"dim", 1}, {"stz", 2},
               {".Zip", 2}, {"txt", 0}, {"", 0}, {".", 0}, {nullptr, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ext ? c.ext : "null");
    EXPECT_EQ(ExtensionIsDisk(c.ext, false), c.kind);
  }
  EXPECT_FALSE(ExtensionIsPastiDisk("stx"));
}

TEST_F(DiskManTest, HistoryKeepsTenDistinctEntriesMostRecentFirst)
{
  TDiskManager& m = DiskMan;
  // Two more than the list holds: D0 and D1 drop out, leaving D11 down to D2.
  for (int i = 0; i < 12; i++) {
    const std::string n = "D" + std::to_string(i);
    m.InsertHistoryAdd(0, n.c_str(), ("/p/" + n).c_str(), "");
  }
  std::vector<std::string> want;
  for (int i = 11; i >= 2; i--) want.push_back("D" + std::to_string(i) + "|");
  EXPECT_EQ(history(0), want) << "the oldest fall off";

  // Equal ignoring case in all three strings: moved to the top, never twice.
  m.InsertHistoryAdd(0, "d5", "/P/D5", "");
  // The entry on top has the new spelling and the old "D5" is gone, so the entry was replaced and
  // the count stays at 10.
  const auto h = history(0);
  EXPECT_EQ(h[0], "d5|");
  EXPECT_EQ(std::count(h.begin(), h.end(), "D5|"), 0);
  EXPECT_EQ(h.size(), 10u);
  // Another entry of an archive is another disk.
  m.InsertHistoryAdd(0, "d5", "/P/D5", "disk2.st");
  // The archive entry is part of what makes an entry distinct, so the earlier "d5" moves down one
  // place instead of being replaced. D2 falls off the end.
  EXPECT_EQ(history(0)[1], "d5|");

  m.InsertHistoryDelete(0, "D9", "/p/D9", "");
  EXPECT_EQ(history(0).size(), 9u);
  // Ten entries less one: the entries below the deleted one move up and the last slot becomes
  // empty.
  EXPECT_TRUE(DiskMan.InsertHistory[0][9].Path.Empty()) << "the gap closes up to the bottom";
  EXPECT_EQ(history(1).size(), 0u) << "drive B has its own history";
}

TEST_F(DiskManTest, InsertDiskNamesTheDiskAndReportsEachFailure)
{
  const std::string a = disk("a.st");
  EXPECT_FALSE(DiskMan.InsertDisk(0, "x", ""));
  EXPECT_TRUE(DiskMan.InsertDisk(0, "x", "/nowhere.st", true)) << "a refresh only";
  EXPECT_TRUE(FloppyDrive[0].Empty());
  EXPECT_TRUE(log.asked.empty());

  ASSERT_TRUE(DiskMan.InsertDisk(0, "First", a.c_str()));
  // The stream pointer shows whether the image was opened again. The second insert gives the same
  // path in capitals, so it must be recognised without regard to case and change just the name.
  FILE* stream = FloppyDrive[0].ImageStream;
  ASSERT_TRUE(DiskMan.InsertDisk(0, "Renamed", EasyStr(a.c_str()).UpperCase()));
  EXPECT_EQ(FloppyDrive[0].ImageStream, stream) << "the same disk is not opened again";
  EXPECT_STREQ(FloppyDrive[0].DiskName.c_str(), "Renamed");
  // The name belongs to an entry's identity, so the renamed disk is added above "First" and both
  // stay in the list.
  EXPECT_EQ(history(0)[0], "Renamed|");

  make("junk.txt", text_bytes("x"));
  make("short.st", Bytes(100));
  write_zip(path("empty.zip"), {});
  make("bad.dim", Bytes(2000, 0));
  const struct {
    const char* file;
    const char* title;
    const char* text;
  } cases[] = {{"junk.txt", "Disk Image Error", "image not recognised!"},
               {"gone.st", "Disk Image Error", "doesn't exist!"},
               {"empty.zip", "Archive Error", "does not contain any files, it may be corrupt!"},
               {"bad.dim", "Disk Image Error", "unfortunately many different disk imaging"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    log.asked.clear();
    // The last argument suppresses messages. Each bad file is tried silently first and then with
    // its message, and both tries must return false.
    EXPECT_FALSE(DiskMan.InsertDisk(0, "n", path(c.file).c_str(), false, true, "", true));
    EXPECT_TRUE(log.asked.empty()) << "errors suppressed";
    EXPECT_FALSE(DiskMan.InsertDisk(0, "n", path(c.file).c_str()));
    ASSERT_EQ(log.asked.size(), 1u);
    EXPECT_EQ(log.asked[0].title, c.title);
    EXPECT_NE(log.asked[0].text.find(c.text), std::string::npos) << log.asked[0].text;
    // Position 0: the message opens with the full path of the file.
    EXPECT_EQ(log.asked[0].text.find(path(c.file)), 0u);
  }
  EXPECT_EQ(history(0), (std::vector<std::string>{"Renamed|", "First|"}))
      << "failures leave the history";

  // An archive of plain files offers to unpack it to a hard drive instead.
  write_zip(path("files.zip"), {{"readme.txt", text_bytes("x")}});
  log.asked.clear();
  // Answering No keeps the test to the question alone. The insert still returns false, since no
  // disk went into the drive.
  log.answers = {{"Extract Contents?", 1}};
  EXPECT_FALSE(DiskMan.InsertDisk(0, "n", path("files.zip").c_str()));
  ASSERT_EQ(log.asked.size(), 1u);
  EXPECT_EQ(log.asked[0].title, "Extract Contents?");
}

// One file in both drives would be written through two FATs: another name of it (a hard or a
// symbolic link, a different case of the path is another file) is refused as well; two disks of
// one archive are private copies and both go in.
TEST_F(DiskManTest, TheImageInTheOtherDriveIsRefusedByAnyName)
{
  const std::string a = disk("a.st"), other = disk("other.st");
  // Both links have another path but lead to the same file, so comparing path strings would not
  // find them; the check has to compare the files themselves.
  fs::create_hard_link(a, path("hard.st"));
  fs::create_symlink(a, path("soft.st"));
  write_zip(path("game.zip"), {{"disk1.st", fat12_image(80, 9, 2)}, {"disk2.st", fat12_image(80, 9, 2)}});
  const struct {
    const char* what;
    std::string a, b;
    const char* a_entry = "";
    const char* b_entry = "";
    bool refused;
  } cases[] = {
      {"the same path", a, a, "", "", true},
      {"a hard link", a, path("hard.st"), "", "", true},
      {"a symbolic link", path("soft.st"), a, "", "", true},
      {"another image", a, other, "", "", false},
      {"two disks of one archive", path("game.zip"), path("game.zip"), "disk1.st", "disk2.st", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case runs in both directions; first ^ 1 turns 0 into 1 and 1 into 0.
    for (int first : {0, 1}) {
      const int second = first ^ 1;
      ASSERT_TRUE(DiskMan.InsertDisk(first, "First", c.a.c_str(), false, true, c.a_entry));
      // The second drive gets a disk beforehand, so that a refusal can be seen to leave that disk
      // and its history entry alone.
      ASSERT_TRUE(DiskMan.InsertDisk(second, "Old", other.c_str())) << "what the drive holds before";
      // In this case the drive already holds the very image to be inserted; taking it out makes
      // the next insert a real one.
      if (c.b == other) DiskMan.EjectDisk(second);
      log.asked.clear();
      const bool in = DiskMan.InsertDisk(second, "Second", c.b.c_str(), false, true, c.b_entry);
      EXPECT_EQ(in, !c.refused);
      if (c.refused) {
        ASSERT_EQ(log.asked.size(), 1u);
        EXPECT_EQ(log.asked[0].title, "Disk Image Error");
        EXPECT_EQ(log.asked[0].text, c.b + " is already in drive " + char('A' + first) +
                                         ". One disk image cannot be in both drives.");
        EXPECT_STREQ(FloppyDrive[second].GetDisk().c_str(), other.c_str()) << "the drive keeps its disk";
        EXPECT_EQ(history(second)[0], "Old|") << "the history is not touched";
      } else {
        EXPECT_TRUE(log.asked.empty());
      }
      // Refused or not, the insert must not disturb the drive that was filled first.
      EXPECT_STREQ(FloppyDrive[first].GetDisk().c_str(), c.a.c_str());
      DiskMan.EjectDisk(0);
      DiskMan.EjectDisk(1);
    }
  }
}

// The settings file holds one value a line: a disk it could not name is refused, never taken
// and then forgotten.
TEST_F(DiskManTest, ADiskWhoseNameHoldsALineBreakIsRefused)
{
  // The break is in the folder's name and not in the file's, so the whole path has to be checked.
  fs::create_directory(path("two\nlines"));
  const std::string odd = disk("two\nlines/a.st");
  EXPECT_FALSE(DiskMan.InsertDisk(0, "A", odd.c_str(), false, true, "", true));
  EXPECT_TRUE(log.asked.empty()) << "errors suppressed";
  EXPECT_FALSE(DiskMan.InsertDisk(0, "A", odd.c_str()));
  ASSERT_EQ(log.asked.size(), 1u);
  EXPECT_EQ(log.asked[0].title, "Disk Image Error");
  EXPECT_EQ(log.asked[0].text,
            odd + " cannot be used: its name holds a line break, which the settings file cannot store.");
  EXPECT_TRUE(FloppyDrive[0].Empty());
  // The refusal comes before the disk is recorded, so no entry is left that the settings file
  // could not store.
  EXPECT_TRUE(history(0).empty());
}

// An archive's disk whose private copy cannot be made says where and why, not that the image
// is not recognised.
TEST_F(DiskManTest, AnArchiveWhoseCopyCannotBeMadeSaysWhy)
{
  write_zip(path("game.zip"), {{"disk1.st", fat12_image(80, 9, 2)}});
  const EasyStr write_dir = WriteDir;
  // Private copies of archived disks go to WriteDir; a folder that does not exist makes the copy
  // fail with a known system error.
  WriteDir = (dir + "/gone").c_str();
  EXPECT_FALSE(DiskMan.InsertDisk(0, "Game", path("game.zip").c_str()));
  // Put back before the first assertion, because a failed ASSERT leaves the test at once and would
  // hand the bad folder to the tests after it.
  WriteDir = write_dir;
  ASSERT_EQ(log.asked.size(), 1u);
  EXPECT_EQ(log.asked[0].text, path("game.zip") + ": the disk image cannot be copied out of the archive to " +
                                   dir + "/gone: No such file or directory");
  EXPECT_TRUE(FloppyDrive[0].Empty());
}

TEST_F(DiskManTest, SecondDiskFollowsTheNameOfTheFirst)
{
  disk("Game1.st");
  // The images meant for drive B have 10 sectors per track and those for drive A have 9, which
  // lets the check further down tell that the right one was opened.
  disk("Game2.st", 10);
  disk("Game.st");
  disk("Gameb.st");
  disk("GameA.st");
  disk("GameB.st", 10);
  disk("Solo1.st");
  write_zip(path("pack.zip"), {{"disk1.st", fat12_image(80, 9, 2)}, {"disk2.st", fat12_image(80, 10, 2)}});
  // Each of these archives holds a single disk, so the partner is looked for by the name of the
  // archive, set1 to set2. In pack.zip the partner is another entry of the same archive.
  write_zip(path("set1.zip"), {{"d.st", fat12_image(80, 9, 2)}});
  write_zip(path("set2.zip"), {{"d.st", fat12_image(80, 10, 2)}});
  const struct {
    const char* file;
    const char* entry;
    // The first is the user's setting and the second the caller's permission in the last argument
    // of InsertDisk. Both must be true for a second disk to go in.
    bool on, allowed;
    const char* in_b;  // file name in drive B, entry after '|'
  } cases[] = {
      {"Game1.st", "", true, true, "Game2.st|"},
      {"GameA.st", "", true, true, "GameB.st|"},
      {"Game.st", "", true, true, ""},
      {"Gameb.st", "", true, true, ""},
      {"Solo1.st", "", true, true, ""},  // Solo2.st does not exist: no message
      {"pack.zip", "disk1.st", true, true, "pack.zip|disk2.st"},
      {"set1.zip", "", true, true, "set2.zip|"},
      {"Game1.st", "", false, true, ""},
      {"Game1.st", "", true, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.entry);
    // A second disk left by the case before would look like a success of this one.
    FloppyDrive[1].RemoveDisk(false);
    DiskMan.AutoInsertSecondDisk = c.on;
    log.asked.clear();
    ASSERT_TRUE(DiskMan.InsertDisk(0, "Game", path(c.file).c_str(), false, true, c.entry, false,
                                   c.allowed));
    // Puts drive B into the form of the table, "file|entry", or an empty string when nothing was
    // inserted.
    const std::string got = FloppyDrive[1].Empty()
                                ? ""
                                : std::string(GetFileNameFromPath(FloppyDrive[1].GetDisk())) + "|" +
                                      FloppyDrive[1].DiskInZip.c_str();
    EXPECT_EQ(got, c.in_b);
    if (*c.in_b) {
      EXPECT_STREQ(FloppyDrive[1].DiskName.c_str(), "Game (2)");
      EXPECT_EQ(FloppyDrive[1].SectorsPerTrack, 10);
    }
    // Looking for a partner that is missing is no error, so the user must not be told.
    EXPECT_TRUE(log.asked.empty());
  }
}

TEST_F(DiskManTest, SwapExchangesWhatTheDrivesHold)
{
  const std::string a = disk("a.st"), b = disk("b.st");
  write_zip(path("z.zip"), {{"one.st", fat12_image(80, 9, 2)}, {"two.st", fat12_image(80, 10, 2)}});
  const std::string z = path("z.zip");
  // The first case mixes a plain image with the second entry of an archive, so that the swap has
  // to carry the entry as well as the path.
  const struct {
    const char* what;
    std::string a, a_entry, b, b_entry;
  } cases[] = {{"both", a, "", z, "two.st"}, {"only A", a, "", "", ""},
               {"only B", "", "", b, ""}, {"neither", "", "", "", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DiskMan.EjectDisk(0);
    DiskMan.EjectDisk(1);
    if (!c.a.empty()) ASSERT_TRUE(DiskMan.InsertDisk(0, "nameA", c.a.c_str(), false, true, c.a_entry.c_str()));
    if (!c.b.empty()) ASSERT_TRUE(DiskMan.InsertDisk(1, "nameB", c.b.c_str(), false, true, c.b_entry.c_str()));
    DiskMan.SwapDisks(0);
    // For an empty drive the expected path is an empty string, so the same two lines check disks
    // and empty drives alike.
    EXPECT_STREQ(FloppyDrive[0].GetDisk().c_str(), c.b.c_str());
    EXPECT_STREQ(FloppyDrive[1].GetDisk().c_str(), c.a.c_str());
    EXPECT_STREQ(FloppyDrive[0].DiskInZip.c_str(), c.b_entry.c_str());
    if (!c.b.empty()) {
      EXPECT_STREQ(FloppyDrive[0].DiskName.c_str(), "nameB");
    }
    if (!c.a.empty()) {
      EXPECT_STREQ(FloppyDrive[1].DiskName.c_str(), "nameA");
    }
    // An archived disk has one private copy. After the swap there must be one per archived disk
    // still inserted: 1 in the first case and 0 in the others, so none is lost or left over.
    EXPECT_EQ(temp_files(), FloppyDrive[0].IsZip() + FloppyDrive[1].IsZip());
  }
}

TEST_F(DiskManTest, ToggleReadOnlyFlipsTheFileAndReinsertsEveryDriveHoldingIt)
{
  const std::string a = disk("a.st"), b = disk("b.st");
  const struct {
    const char* what;
    std::string in_a, in_b;
    // The drive as a negative number: -1 is drive A and -2 drive B. The line that finds the target
    // turns it into an index, -(-2) - 1 = 1.
    int which;
  } cases[] = {{"in A, another in B", a, b, -1}, {"in drive B only", b, a, -2}, {"in A only", a, "", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The file starts out writable, so the first pass locks it and the second unlocks it, leaving
    // it ready for the next case.
    for (bool now_read_only : {true, false}) {
      DiskMan.EjectDisk(0);
      DiskMan.EjectDisk(1);
      ASSERT_TRUE(DiskMan.InsertDisk(0, "A", c.in_a.c_str()));
      if (!c.in_b.empty()) ASSERT_TRUE(DiskMan.InsertDisk(1, "B", c.in_b.c_str()));
      // Read before the toggle, which inserts the disk again.
      const std::string target = FloppyDrive[-c.which - 1].GetDisk().c_str();
      DiskMan.ToggleReadOnly(c.which);
      struct stat st;
      // Looks at the file itself, as the drive's flag alone could change without the permission on
      // disk.
      ASSERT_EQ(stat(target.c_str(), &st), 0);
      EXPECT_EQ((st.st_mode & S_IWUSR) == 0, now_read_only);
      for (int d = 0; d < 2; d++) {
        // A drive with another image is skipped; one with the toggled file must show the new state
        // and keep the name the disk was given.
        if (FloppyDrive[d].GetDisk().CompareNoCase(target.c_str()) != 0) continue;
        EXPECT_EQ(FloppyDrive[d].ReadOnly, now_read_only) << "drive " << d;
        EXPECT_STREQ(FloppyDrive[d].DiskName.c_str(), d ? "B" : "A");
      }
    }
  }
  DiskMan.EjectDisk(0);
  DiskMan.EjectDisk(1);
  DiskMan.ToggleReadOnly(-1);  // empty drive: nothing to flip
  EXPECT_TRUE(log.asked.empty());
}

TEST_F(DiskManTest, DriveCountFromASavedStateTakesOnlyOneOrTwo)
{
  const struct {
    int given;
    char count;
  } cases[] = {{1, 1}, {2, 2}, {0, 2}, {3, 2}};
  for (const auto& c : cases) {
    // Each case starts from 2, so 1 is seen to be a real change, and 0 and 3 are seen to leave the
    // count at 2.
    num_connected_floppies = 2;
    LoadSaveChangeNumFloppies(c.given);
    EXPECT_EQ(num_connected_floppies, c.count) << c.given;
  }
  EXPECT_STREQ(DiskMan.CreateDiskName("Game", "").c_str(), "Game");
  // The name of the file in the archive is added in brackets; without one the name stays as it is.
  EXPECT_STREQ(DiskMan.CreateDiskName("Game", "d2.st").c_str(), "Game (d2.st)");
}

TEST_F(DiskManTest, InsertActionsChooseTheDriveAndAnEmptyPathEjects)
{
  const std::string a = disk("a.st");
  DiskMan.AutoInsertSecondDisk = true;
  const struct {
    // 0 and 2 insert into drive A, 1 into drive B.
    int action;
    bool path;
    bool in_a, in_b;
  } cases[] = {{0, true, true, false}, {1, true, false, true}, {2, true, true, false},
               {0, false, false, false}, {1, false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.action << (c.path ? " disk" : " empty"));
    DiskMan.EjectDisk(0);
    DiskMan.EjectDisk(1);
    // Fills the drive first, so that the empty path has something to eject.
    if (!c.path) {
      ASSERT_TRUE(DiskMan.InsertDisk(c.action, "old", a.c_str()));
    }
    DiskMan.PerformInsertAction(c.action, "A", c.path ? a.c_str() : "", "");
    EXPECT_EQ(FloppyDrive[0].NotEmpty(), c.in_a);
    EXPECT_EQ(FloppyDrive[1].NotEmpty(), c.in_b);
  }
  // The second disk is allowed here ("a.st" asked for a missing "b.st" above).
  const std::string one = disk("x1.st");
  disk("x2.st");
  DiskMan.PerformInsertAction(0, "X", one.c_str(), "");
  // The name ends in 1 and its partner with a 2 exists, so drive B is filled too.
  EXPECT_TRUE(FloppyDrive[1].NotEmpty());
}

// ExtractDisks ---------------------------------------------------------------------------

TEST_F(DiskManTest, ExtractDisksAskedNoThroughoutChangesNothing)
{
  fs::create_directory(dir + "/shown");
  DiskMan.CurrentFolder = (dir + "/shown").c_str();
  const std::string zip = path("pack.zip");
  // The first image lies in a folder of the archive but is unpacked straight into the current
  // folder as one.st, where it meets a file of the same name.
  write_zip(zip, {{"a/one.st", fat12_image(80, 9, 2)}, {"two.msa", Bytes(700, 3)},
                  {"notes.txt", text_bytes("n")}});
  write_file(dir + "/shown/one.st", text_bytes("mine"));
  write_file(dir + "/shown/two.msa", text_bytes("mine too"));
  log.answers = {{"Extract Disk?", 1}};
  DiskMan.ExtractDisks(zip.c_str());
  // One question for each disk image; notes.txt is passed over without asking.
  EXPECT_EQ(log.asked.size(), 2u);
  EXPECT_EQ(read_file(dir + "/shown/one.st"), text_bytes("mine"));
  EXPECT_EQ(read_file(dir + "/shown/two.msa"), text_bytes("mine too"));
  // Counts the entries of the folder: the two old files and nothing new, not even a temporary
  // file.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir + "/shown"), fs::directory_iterator()), 2);

  // With no answers set each question gets Yes, so the same call now replaces both files.
  log.answers = {};
  log.asked.clear();
  DiskMan.ExtractDisks(zip.c_str());
  EXPECT_EQ(read_file(dir + "/shown/one.st"), fat12_image(80, 9, 2)) << "Yes overwrites";
  EXPECT_EQ(read_file(dir + "/shown/two.msa"), Bytes(700, 3));
  EXPECT_FALSE(fs::exists(dir + "/shown/notes.txt")) << "only disk images";
}

TEST_F(DiskManTest, ExtractDisksFailureKeepsTheOldImage)
{
  const std::string zip = path("bad.zip");
  const Bytes img = fat12_image(80, 9, 2);
  write_zip(zip, {{"one.st", img, true}, {"two.st", fat12_image(80, 10, 2)}});
  Bytes b = read_file(zip);
  const Bytes needle = {'S', 1, 5, 3};
  auto at = std::search(b.begin(), b.end(), needle.begin(), needle.end());
  // The next line writes through this position, so the pattern must have been found.
  ASSERT_NE(at, b.end());
  at[3] = 4;  // the member's CRC no longer matches
  write_file(zip, b);
  fs::create_directory(dir + "/shown");
  DiskMan.CurrentFolder = (dir + "/shown").c_str();
  write_file(dir + "/shown/one.st", text_bytes("mine"));
  DiskMan.ExtractDisks(zip.c_str());
  // The damage shows only while the data is unpacked, so the old file may be replaced only after
  // the new one has proved complete.
  EXPECT_EQ(read_file(dir + "/shown/one.st"), text_bytes("mine"));
  // Its 10 sectors per track tell it from the damaged first image.
  EXPECT_EQ(read_file(dir + "/shown/two.st"), fat12_image(80, 10, 2)) << "the others go on";
  EXPECT_TRUE(log.saw("ZIP Error"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir + "/shown"), fs::directory_iterator()), 2)
      << "no temporary file is left";

  log.asked.clear();
  write_zip(path("text.zip"), {{"a.txt", text_bytes("a")}});
  DiskMan.ExtractDisks(path("text.zip").c_str());
  // An archive without any disk image gives one message and no question.
  ASSERT_EQ(log.asked.size(), 1u);
  EXPECT_EQ(log.asked[0].title, "ZIP Error");
}

// ExtractArchiveToSTHardDrive -------------------------------------------------------------

class ExtractToHardDrive : public DiskManTest {
protected:
  // The host folder that serves as the ST's drive C. It lies inside the temporary folder, so paths
  // that climb out of it can still be checked.
  std::string c;
  void SetUp() override
  {
    DiskManTest::SetUp();
    c = dir + "/C";
    fs::create_directory(c);
    ASSERT_TRUE(HardDiskMan.NewDrive(c.c_str()));
    HardDiskMan.update_mount();
    // Answers No to the closing question, so the machine is not started after each extraction.
    log.answers = {{"Files Extracted", 1}};
  }
};

TEST_F(ExtractToHardDrive, NamesANewFolderEachTime)
{
  write_zip(path("game.zip"), {{"GAME.PRG", text_bytes("prg")}});
  write_zip(path("longname.zip"), {{"X.TXT", text_bytes("x")}});
  // The archive's name gives the folder. When it is taken, a number is added: GAME, then GAME_2,
  // then GAME_3.
  for (const char* name : {"GAME", "GAME_2", "GAME_3"}) {
    DiskMan.ExtractArchiveToSTHardDrive(path("game.zip").c_str());
    EXPECT_EQ(read_file(c + "/" + name + "/GAME.PRG"), text_bytes("prg")) << name;
  }
  ASSERT_FALSE(log.asked.empty());
  EXPECT_EQ(log.asked.back().title, "Files Extracted");
  // The message names the folder as the ST sees it, with the drive letter and a backslash, not by
  // its host path.
  EXPECT_NE(log.asked.back().text.find("C:\\GAME_3"), std::string::npos) << log.asked.back().text;
  // The name already fills the 8 characters a TOS name allows, so the number replaces the last
  // letter instead of being added.
  for (const char* name : {"LONGNAME", "LONGNAM2", "LONGNAM3"}) {
    DiskMan.ExtractArchiveToSTHardDrive(path("longname.zip").c_str());
    EXPECT_TRUE(fs::exists(c + "/" + name + "/X.TXT")) << name;
  }
}

TEST_F(ExtractToHardDrive, ACommonTopFolderIsDropped)
{
  // The folder has an entry of its own, and one name mixes both slashes: the backslash must also
  // act as a separator, giving DATA/B.DAT.
  write_zip(path("top.zip"), {{"Game/", {}}, {"Game/A.PRG", text_bytes("a")},
                              {"Game/DATA\\B.DAT", text_bytes("b")}});
  // C.TXT lies outside Game, so the members share no top folder and Game is kept.
  write_zip(path("mixed.zip"), {{"Game/A.PRG", text_bytes("a")}, {"C.TXT", text_bytes("c")}});
  DiskMan.ExtractArchiveToSTHardDrive(path("top.zip").c_str());
  EXPECT_EQ(read_file(c + "/TOP/A.PRG"), text_bytes("a"));
  EXPECT_EQ(read_file(c + "/TOP/DATA/B.DAT"), text_bytes("b"));
  DiskMan.ExtractArchiveToSTHardDrive(path("mixed.zip").c_str());
  EXPECT_EQ(read_file(c + "/MIXED/Game/A.PRG"), text_bytes("a"));
  EXPECT_EQ(read_file(c + "/MIXED/C.TXT"), text_bytes("c"));
}

TEST_F(ExtractToHardDrive, NamesThatLeaveTheFolderRefuseTheArchive)
{
  // Absolute names and names that climb above the target, with either slash. In
  // "ok/../../evil.txt" the first step up only cancels "ok"; the second one leaves the folder.
  const char* names[] = {"../evil.txt", "/abs.txt", "a\\..\\..\\evil.txt", "ok/../../evil.txt",
                         "\\abs.txt"};
  for (const char* bad : names) {
    SCOPED_TRACE(bad);
    const std::string zip = path("slip.zip");
    std::remove(zip.c_str());
    // The harmless member comes first. If names were checked one at a time while unpacking,
    // fine.txt would already be there when the bad one is met.
    write_zip(zip, {{"fine.txt", text_bytes("f")}, {bad, text_bytes("evil")}});
    log.asked.clear();
    DiskMan.ExtractArchiveToSTHardDrive(zip.c_str());
    // The opening question and then the refusal.
    ASSERT_EQ(log.asked.size(), 2u);
    EXPECT_EQ(log.asked[1].text, "Could not extract files, this archive may be corrupt!");
    EXPECT_FALSE(fs::exists(c + "/SLIP")) << "nothing is written";
    EXPECT_FALSE(fs::exists(dir + "/evil.txt"));
    EXPECT_FALSE(fs::exists("/abs.txt"));
  }
}

TEST_F(ExtractToHardDrive, AnArchiveLargerThanTheFreeSpaceIsRefused)
{
  std::vector<ZipMember> many;
  // 200 members of one byte: the archive stays small while its declared sizes are made huge below.
  for (int i = 0; i < 200; i++) many.push_back({"F" + std::to_string(i) + ".TXT", text_bytes("x"), true});
  write_zip(path("big.zip"), many);
  // Every member now declares 3.75 GB.
  Bytes b = read_file(path("big.zip"));
  // The signature of an entry in the central directory, where the unpacked size is stored 24 bytes
  // in, low byte first.
  const Bytes sig = {'P', 'K', 1, 2};
  // Stepping one byte past each match lets the search find the next entry; without it the same one
  // would be found for ever.
  for (auto at = b.begin(); (at = std::search(at, b.end(), sig.begin(), sig.end())) != b.end(); ++at) {
    const size_t off = size_t(at - b.begin()) + 24;
    // The bytes give 0xF0000000. The 200 sizes add up to 750 GB, but a 32-bit sum would wrap to 2
    // GB and could seem to fit, so the total needs 64 bits.
    b[off] = 0, b[off + 1] = 0, b[off + 2] = 0, b[off + 3] = 0xF0;
  }
  write_file(path("big.zip"), b);
  DiskMan.ExtractArchiveToSTHardDrive(path("big.zip").c_str());
  ASSERT_EQ(log.asked.size(), 2u);
  EXPECT_EQ(log.asked[1].title, "Archive Error");
  // The space is checked before the target folder is made.
  EXPECT_FALSE(fs::exists(c + "/BIG"));
}

TEST_F(ExtractToHardDrive, WithoutAHardDriveOneIsMadeAndYesRunsTheMachine)
{
  // Drops the drive C that the fixture has just added.
  HardDiskMan = THardDiskManager();
  HardDiskMan.update_mount();
  write_zip(path("game.zip"), {{"GAME.PRG", text_bytes("prg")}});
  const std::string a = disk("a.st");
  ASSERT_TRUE(DiskMan.InsertDisk(0, "A", a.c_str()));
  // Replaces the fixture's No, so the closing question is answered Yes.
  log.answers = {};
  DiskMan.ExtractArchiveToSTHardDrive(path("game.zip").c_str());
  EXPECT_EQ(read_file(dir + "/st_c/GAME/GAME.PRG"), text_bytes("prg"));
  // Index 2 is drive C: the new folder st_c must be mounted as well as created.
  EXPECT_TRUE(mount_flag[2]);
  EXPECT_STREQ(mount_path[2].c_str(), (dir + "/st_c").c_str());
  EXPECT_TRUE(FloppyDrive[0].Empty()) << "Yes ejects drive A to boot from the hard drive";

  // Asked No at the start: nothing happens.
  log.answers = {{"Extract Contents?", 1}};
  log.asked.clear();
  DiskMan.ExtractArchiveToSTHardDrive(path("game.zip").c_str());
  EXPECT_EQ(log.asked.size(), 1u);
  // A second extraction would have used this name, since GAME exists from the first.
  EXPECT_FALSE(fs::exists(dir + "/st_c/GAME_2"));
}

// Contents list ---------------------------------------------------------------------------

TEST_F(DiskManTest, ContentsAreFoundByTheImagesCrcAndSearched)
{
  // The list is looked for in this folder, where the test writes it further down; at this point it
  // is still missing.
  RunDir = dir.c_str();
  DiskMan.InitGetContents();
  EXPECT_FALSE(DiskMan.GetContentsCheckExist());
  EXPECT_EQ(log.asked.size(), 1u) << "a missing list is reported";

  // One disk stored in four ways. The files differ in their bytes, so they match one line of the
  // list only if the CRC is taken over the disk's sectors and not over the file.
  const Bytes st = fat12_image(80, 9, 2);
  const std::string plain = make("g.st", st);
  make("g.msa", msa_image(st, 9, 2, 0, 79));
  make("g.dim", dim_image(st));
  write_zip(path("g.zip"), {{"g.st", st}});
  char crc[16];
  // Eight hexadecimal digits with leading zeros. Without the padding a small CRC would come out
  // short, and the list skips such lines.
  std::snprintf(crc, sizeof(crc), "%08X", unsigned(crc32(0, st.data(), uInt(st.size()))));
  // A line holds the CRC, the name and then the contents, split by bars. Three lines are bad on
  // purpose: a CRC that is not hexadecimal, one of 7 digits and an empty name.
  write_file(path("disk image list.txt"),
             text_bytes(std::string("# plixa disk list\n"
                                    "12345678|Other Game|Nothing\n"
                                    "XYZ|Bad line|skipped\n"
                                    "1234567|Short crc|skipped\n"
                                    "ABCDEF01||no name\n") +
                        crc + "|Dungeon Disk 2a|DEMO.PRG|README.TXT\n"));
  EXPECT_TRUE(DiskMan.GetContentsCheckExist());
  for (const char* image : {"g.st", "g.msa", "g.dim", "g.zip"}) {
    SCOPED_TRACE(image);
    DiskMan.GetContentsSL(path(image).c_str());
    // The list line has four fields: the CRC, the name and two contents, so the name is at index 1
    // and the last file at 3.
    ASSERT_EQ(DiskMan.ContentsSL.NumStrings, 4);
    EXPECT_STREQ(DiskMan.ContentsSL[1].String, "Dungeon Disk 2a");
    EXPECT_STREQ(DiskMan.ContentsSL[3].String, "README.TXT");
  }
  log.asked.clear();
  DiskMan.GetContentsSL(disk("unknown.st", 10).c_str());
  // The strings of the image looked up before must be cleared when a disk is not in the list.
  EXPECT_EQ(DiskMan.ContentsSL.NumStrings, 0);
  ASSERT_EQ(log.asked.size(), 1u);
  EXPECT_EQ(log.asked[0].text, "Unrecognised Disk Image");
  // The word "Disk" is dropped and the number kept.
  EXPECT_STREQ(DiskMan.GetContentsGetAppendName("Dungeon Disk 2a").c_str(), "Dungeon 2a");

  char buf[64];
  GetContents_SearchDatabase("readme", buf, sizeof(buf));
  // Finding one file returns the whole disk: its name, then its contents, each ended by a zero.
  // The literal adds a zero of its own, so the comparison also covers the empty string that closes
  // the list.
  const char want[] = "Dungeon Disk 2a\0DEMO.PRG\0README.TXT\0";
  EXPECT_EQ(std::string(buf, sizeof(want)), std::string(want, sizeof(want)));
  GetContents_SearchDatabase("skipped", buf, sizeof(buf));
  EXPECT_EQ(buf[0], 0) << "malformed lines are never found";
  // A buffer too small for the disk's strings: nothing is written past it.
  char small[20];
  // The array has 20 bytes but the call is told 16. Byte 16 must keep its filler, and byte 15, the
  // last one allowed, must be zero so that the cut text is still ended.
  std::memset(small, 0x55, sizeof(small));
  GetContents_SearchDatabase("dungeon", small, 16);
  EXPECT_EQ(small[16], 0x55);
  EXPECT_EQ(small[15], 0);
  // Not covered by the fixture's reset, so the test puts it back itself.
  RunDir = "";
}

}  // namespace
}  // namespace floppy_fixture
