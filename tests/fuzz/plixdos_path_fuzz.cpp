// GEMDOS path translation on arbitrary names: the first byte picks the current drive, the
// rest is the name. Whatever comes back must be refused or lie inside drive C's folder, links
// resolved; a name that escapes aborts.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "fuzz/fuzz.h"
#include "storage/plixdos_internal.h"

namespace {

// Builds a small folder tree once per process and translates each input name against it. Drive C
// is the tree's C folder, with a sibling folder outside it, one link leading out and one staying
// in. The target passes the drive tables to plixdos_translate, and inside() resolves any non-empty
// result and compares it with C's real path. The tree is removed when the static object is
// destroyed.
struct Folders {
  std::string base, c;
  bool mounted[26] = {};
  EasyStr host[26];
  EasyStr current[26];

  Folders()
  {
    // A writable array is needed because mkdtemp replaces the X characters in place.
    char tmpl[] = "/tmp/plixa-fuzz-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    if (!dir) std::abort();
    base = dir;
    c = base + "/C";
    mkdir(c.c_str(), 0777);
    mkdir((base + "/outside").c_str(), 0777);
    mkdir((c + "/SUB").c_str(), 0777);
    if (symlink("../outside", (c + "/LINKOUT").c_str()) != 0) std::abort();
    if (symlink("SUB", (c + "/LINKIN").c_str()) != 0) std::abort();
    mounted[2] = true;
    host[2] = c.c_str();
    // Relative names start one level down, so the seed "..\LINKOUT\..\X" first climbs to C's root
    // and then meets the outward link.
    current[2] = "\\SUB";
  }
  ~Folders()
  {
    std::error_code ec;
    std::filesystem::remove_all(base, ec);
  }
};

// realpath needs an existing path, so the last component is cut until one resolves. For C/NEW/X
// with no NEW, C itself is what gets compared.
bool inside(const std::string& host, const std::string& root)
{
  char a[PATH_MAX], r[PATH_MAX];
  if (!realpath(root.c_str(), r)) return false;
  std::string p = host;
  // Missing leaves: their folder must be inside.
  while (!realpath(p.c_str(), a)) {
    const size_t slash = p.rfind('/');
    if (slash == std::string::npos || slash == 0) return false;
    p.erase(slash);
  }
  const size_t n = std::strlen(r);
  // The character after the prefix must end the path or be a slash, or a sibling such as /C2 would
  // count as inside /C.
  return std::strncmp(a, r, n) == 0 && (a[n] == 0 || a[n] == '/');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static Folders folders;
  if (size == 0) return 0;
  PlixdosDrives d;
  // One byte value in four goes through unchanged, so 3 gives an unmounted drive and 255 a number
  // past the 26-entry tables.
  d.current_drive = data[0] % 4 == 3 ? data[0] : 2;
  d.mounted = folders.mounted;
  d.host_folder = folders.host;
  d.gemdos_path = folders.current;
  const std::string name(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string host = plixdos_translate(name.c_str(), d);
  if (!host.empty() && !inside(host, folders.c)) {
    std::fprintf(stderr, "escaped: %s\n", host.c_str());
    std::abort();
  }
  return 0;
}

void fuzz::seeds(fuzz::Seeds& out)
{
  const std::string names[] = {
      std::string("\x02") + "C:\\..\\..\\X",
      std::string("\x02") + "..\\LINKOUT\\..\\X",
      std::string("\x03") + "\\A\\B",
      std::string("\x02") + "C:\\LINKOUT\\" + std::string(120, '.'),
      std::string("\x02") + std::string("C:\\\0\\..", 7),
  };
  for (const std::string& n : names) out.emplace_back(n.begin(), n.end());
}
