// GEMDOS path translation: a name and the drive state in, the canonical GEMDOS path and the
// host path (or a refusal) out, over a folder for C with a sibling folder and links beside it.
// The fuzz target's check runs over a few seeds as well.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "harness/test_paths.h"
#include "storage/plixdos_internal.h"

// Feeds GEMDOS names to the path code together with a drive table built by hand, so no machine has
// to be powered on. The fixture lays out real folders, a file in mixed case and three links,
// because the host path depends on what is on the disk. Each table row then checks the canonical
// path and the host path separately. The last test passes hand-made inputs to the fuzz entry point
// declared here.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

class PlixdosPath : public ::testing::Test {
protected:
  void SetUp() override
  {
    base = testpaths::make_temp_dir();
    c = base + "/C";
    fs::create_directories(c + "/Games");
    fs::create_directories(base + "/outside");
    std::ofstream(c + "/Games/Zap.Prg") << "z";
    // A relative link target counts from the folder that holds the link, so this one leads to the
    // sibling of C.
    fs::create_directory_symlink("../outside", c + "/LINKOUT");
    fs::create_directory_symlink("Games", c + "/LINKIN");
    // The target does not exist, yet creating a file through this link would put it outside C.
    fs::create_symlink("../outside/NEW", c + "/DANGLE");
    // Indexes count from A = 0, so these are C and D. D's folder is never created, and D:REL
    // expects an empty host path.
    mounted[2] = mounted[3] = true;
    host[2] = c.c_str();
    host[3] = (base + "/D").c_str();
    current[2] = "\\GAMES";
    drives.current_drive = 2;
    drives.mounted = mounted;
    drives.host_folder = host;
    drives.gemdos_path = current;
  }
  void TearDown() override { fs::remove_all(base); }

  std::string base, c;
  bool mounted[26] = {};
  EasyStr host[26], current[26];
  PlixdosDrives drives;
};

TEST_F(PlixdosPath, NamesBecomeCanonicalPathsAndHostPathsInsideTheirDrive)
{
  const std::string long_name = "C:\\" + std::string(300, 'A');
  const struct {
    const char* what;
    std::string name;
    int current_drive;
    // A null here means the name is not ours at all. A canonical path with a null host is ours but
    // refused.
    const char* canonical;  // nullptr: left to TOS
    const char* host;       // under drive C's folder; nullptr: refused
  } cases[] = {
      {"'..' takes its folder along", "C:\\FOO\\..\\GAMES\\ZAP.PRG", 2, "C:\\GAMES\\ZAP.PRG", "/Games/Zap.Prg"},
      {"'..' at the root stays at the root", "C:\\..", 2, "C:\\", "/"},
      {"'.' goes", "c:\\games\\.\\zap.prg", 2, "C:\\GAMES\\ZAP.PRG", "/Games/Zap.Prg"},
      {"8.3 cut", "C:\\LONGFILENAME.TEXT", 2, "C:\\LONGFILE.TEX", "/LONGFILE.TEX"},
      {"a second dot ends the name", "C:\\A.B.C", 2, "C:\\A.B", "/A.B"},
      {"cut at a space", "C:\\MY FILE.TXT", 2, "C:\\MY", "/MY"},
      {"relative to the current path", "zap.prg", 2, "C:\\GAMES\\ZAP.PRG", "/Games/Zap.Prg"},
      {"rooted on the current drive", "\\X", 2, "C:\\X", "/X"},
      {"a drive and a relative name start at its root", "D:REL", 2, "D:\\REL", nullptr},
      {"device", "CON:", 2, nullptr, nullptr},
      {"drive not mounted", "A:\\X", 2, nullptr, nullptr},
      {"current drive not mounted", "X", 0, nullptr, nullptr},
      {"current drive out of range", "X", 200, nullptr, nullptr},
      {"drive letter a digit", "1:\\X", 2, nullptr, nullptr},
      {"drive letter past Z", "[:\\X", 2, nullptr, nullptr},
      {"climbing from the root", "C:\\..\\..\\X", 2, "C:\\X", "/X"},
      {"climbing a relative name", "..\\..\\..\\X", 2, "C:\\X", "/X"},
      {"'/' is no separator", "C:\\A/../../X", 2, "C:\\A/.", nullptr},
      {"'/' after the drive", "C:/ETC", 2, "C:\\/ETC", nullptr},
      {"300 characters", long_name, 2, "C:\\AAAAAAAA", "/AAAAAAAA"},
      {"control characters", "C:\\\x01\x1F", 2, "C:\\\x01\x1F", "/\x01\x1F"},
      {"through a link out", "C:\\LINKOUT\\SECRET", 2, "C:\\LINKOUT\\SECRET", nullptr},
      {"a link out itself", "C:\\LINKOUT", 2, "C:\\LINKOUT", nullptr},
      {"a dangling link", "C:\\DANGLE", 2, "C:\\DANGLE", nullptr},
      {"through a link inside", "C:\\LINKIN\\ZAP.PRG", 2, "C:\\LINKIN\\ZAP.PRG", "/LINKIN/Zap.Prg"},
  };
  // In the '/' row the whole of "A/../../X" is one name: its first dot starts the extension and
  // the second ends it, which leaves "A/." and climbs nowhere. Canonical names are upper case,
  // while host paths take the spelling found on disk, such as Zap.Prg.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    drives.current_drive = k.current_drive;
    std::string canonical;
    const bool ours = plixdos_canonical_path(k.name.c_str(), drives, &canonical);
    EXPECT_EQ(ours, k.canonical != nullptr);
    if (k.canonical) {
      EXPECT_EQ(canonical, k.canonical);
    }
    // Called for names left to TOS too; these must give an empty string, just like refused ones.
    const std::string h = plixdos_translate(k.name.c_str(), drives);
    EXPECT_EQ(h, k.host ? c + k.host : std::string());
  }
}

TEST_F(PlixdosPath, FuzzTargetSeedsStayInside)
{
  // The first byte is a literal of its own because "\x02C" would be read as the single character
  // 0x2C. The explicit length 7 keeps the zero byte inside the last seed, where a plain literal
  // would end.
  const std::string seeds[] = {
      std::string("\x02") + "C:\\..\\..\\X",
      std::string("\x02") + "..\\LINKOUT\\..\\X",
      std::string("\x03") + "\\A\\B",
      std::string("\x02") + "C:\\LINKOUT\\" + std::string(120, '.'),
      std::string("\x02") + std::string("C:\\\0\\..", 7),
  };
  for (const std::string& s : seeds)
    EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size()), 0);
}

}  // namespace
