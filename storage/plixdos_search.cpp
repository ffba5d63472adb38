// Fsfirst and Fsnext on host folders. The search lives in one of 100 host-side slots, found
// again through a marker and the slot number in the DTA's reserved bytes. Fsfirst reads the
// folder once into the slot's listing, in the host's order; each Fsnext returns the entry
// whose name the previous call remembered and remembers the one after it. The listing is read
// again only when the folder has changed since (or changed too shortly before it was read for
// its time stamp to tell), and then the remembered name is looked up in the new one. Only
// regular files and folders are listed, with names that fit 8.3 and lie inside the drive (links
// resolved); where host names differ only in case, the first in the host's order holds the ST
// name, as the path translation picks it, and the others are not listed.
#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <set>
#include <vector>

#include "core/core.h"
#include "cpu/cpu.h"
#include "storage/plixdos_internal.h"
#include "support/dirsearch.h"
#include "support/host.h"

plixdos_fsnext_struct_type plixdos_fsnext_struct[PLIXDOS_FSNEXT_SLOTS];

namespace {

constexpr uint8_t MARKER[4] = {0x0B, 0xAD, 0xDE, 0xED};
constexpr int FINISHED = 255;
// A folder changed within this of its reading may have changed again after it with the same
// time stamp. Stamps of whole seconds (FAT's are of 2 s) may hide a change made in the same
// second; finer ones, taken from a clock that moves by ticks, one made in the same tick.
constexpr int64_t COARSE_STAMP_MARGIN_NS = 3'000'000'000, FINE_STAMP_MARGIN_NS = 50'000'000;

struct ListedEntry {
  std::string host_name;
  std::string st_name;  // upper-case 8.3
};

// One slot's folder as read, and how to tell that it is still the same.
struct Listing {
  bool read = false;
  bool trusted = false;  // the folder's last change was well before the reading
  std::string pattern;
  int attr = 0;
  dev_t dev = 0;
  ino_t ino = 0;
  timespec mtime{}, ctime{};
  std::vector<ListedEntry> entries;
  size_t next = 0;  // where the next name was found last
};
Listing listings[PLIXDOS_FSNEXT_SLOTS];

int drive_of_host(const std::string& host) {
  for (int x = 2; x < 26; x++)
    if (mount_flag[x] && plixdos_host_path_inside(host, mount_path[x].c_str())) return x;
  return -1;
}

bool is_dot_name(const std::string& name) { return name == "." || name == ".."; }

// "." and ".." are shown only below a drive's root.
bool below_root(const std::string& dir, int drive) {
  char a[PATH_MAX], b[PATH_MAX];
  if (!realpath(dir.c_str(), a) || !realpath(mount_path[drive].c_str(), b)) return false;
  return std::string(a) != b;
}

// An entry that may be shown: a regular file or folder inside the drive.
bool entry_listed(const DirSearch& ds, int drive) {
  const std::string dir = ds.Directory.c_str();
  const std::string name = ds.LongName.c_str();
  if (is_dot_name(name)) return below_root(dir, drive);
  if (!S_ISREG(ds.Mode) && !S_ISDIR(ds.Mode)) return false;
  return plixdos_host_path_inside(dir + name, mount_path[drive].c_str());
}

std::string upper_83(const DirSearch& ds) {
  std::string n = ds.ShortName.c_str();
  StrUpperNoSpecial(n);
  return n;
}

bool passes(bool folder, int mask) {
  const int d = folder ? 0x10 : 0;
  return (mask & d) == d;
}

std::string folder_of(const std::string& pattern) {
  const size_t slash = pattern.rfind('/');
  return slash == std::string::npos ? std::string() : pattern.substr(0, slash + 1);
}

int64_t ns_of(const timespec& t) { return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

bool same_stamp(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// The slot's listing still shows the folder of PATTERN as it is.
bool listing_current(const Listing& l, const std::string& pattern, int attr) {
  if (!l.read || !l.trusted || l.pattern != pattern || l.attr != attr) return false;
  struct stat st;
  if (::stat(folder_of(pattern).c_str(), &st) != 0) return false;
  return st.st_dev == l.dev && st.st_ino == l.ino && same_stamp(st.st_mtim, l.mtime) &&
         same_stamp(st.st_ctim, l.ctime);
}

// Every entry of the folder that the search may return, in the host's order.
void read_listing(Listing& l, const std::string& pattern, int attr, int drive) {
  l = Listing();
  l.read = true;
  l.pattern = pattern;
  l.attr = attr;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  struct stat st;
  if (::stat(folder_of(pattern).c_str(), &st) != 0) return;
  l.dev = st.st_dev;
  l.ino = st.st_ino;
  l.mtime = st.st_mtim;
  l.ctime = st.st_ctim;
  const int64_t margin = st.st_mtim.tv_nsec ? FINE_STAMP_MARGIN_NS : COARSE_STAMP_MARGIN_NS;
  l.trusted = ns_of(st.st_mtim) + margin < ns_of(now);
  DirSearch ds;
  ds.Only83 = true;
  std::set<std::string> taken;
  for (bool found = ds.Find(pattern.c_str()); found; found = ds.Next()) {
    const std::string st_name = upper_83(ds);
    if (!taken.insert(st_name).second) continue;
    if (!entry_listed(ds, drive) || !passes(ds.Attrib & HOST_ATTR_DIRECTORY, attr)) continue;
    l.entries.push_back({ds.LongName.c_str(), st_name});
  }
}

void finish(int slot) {
  plixdos_free_search(slot);
  m68k_poke(plixdos_dta + 4, FINISHED);
}

// The DTA's entry from the host file as it is now; false when it is gone or no longer one
// the search may return.
bool fill_dta(const std::string& folder, const ListedEntry& e, int attr, int drive) {
  const std::string path = folder + e.host_name;
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return false;
  const bool dots = is_dot_name(e.host_name);
  if (!dots && ((!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) ||
                !plixdos_host_path_inside(path, mount_path[drive].c_str())))
    return false;
  if (!passes(S_ISDIR(st.st_mode), attr)) return false;
  const uint32_t at = GetFileAttributes(path.c_str());
  int st_attr = S_ISDIR(st.st_mode) ? 0x10 : 0;
  if (!dots && at != HOST_ATTR_INVALID && (at & HOST_ATTR_READONLY)) st_attr |= 0x01;
  struct tm t;
  const uint32_t written = localtime_r(&st.st_mtime, &t) ? TMToDOSDateTime(&t) : 0;
  const uint32_t dta = plixdos_dta;
  m68k_poke(dta + 21, uint8_t(st_attr));
  m68k_dpoke(dta + 22, uint16_t(written));
  m68k_dpoke(dta + 24, uint16_t(written >> 16));
  m68k_lpoke(dta + 26, dots ? 0 : uint32_t(st.st_size));
  const std::string& n = e.st_name;
  for (int i = 0; i < 14; i++) m68k_poke(dta + 30 + uint32_t(i), i < int(n.size()) ? uint8_t(n[size_t(i)]) : 0);
  return true;
}

}  // namespace

int PCAttrToSTAttr(uint32_t host_attributes) { return (host_attributes & HOST_ATTR_DIRECTORY) ? 0x10 : 0; }

void plixdos_free_search(int slot) {
  if (slot < 0 || slot >= PLIXDOS_FSNEXT_SLOTS) return;
  plixdos_fsnext_struct[slot].dta = 0;
  plixdos_fsnext_struct[slot].host_pattern = "";
  plixdos_fsnext_struct[slot].next_name = "";
  listings[slot] = Listing();
}

bool plixdos_dta_has_marker() {
  for (int i = 0; i < 4; i++)
    if (m68k_peek(plixdos_dta + uint32_t(i)) != MARKER[i]) return false;
  return true;
}

int plixdos_search_wildcard_PC_path() {
  if (PC_filename.empty() || plixdos_filename.empty()) return -1;
  const int drive = plixdos_filename[0] - 'A';
  DirSearch ds;
  ds.Only83 = true;
  std::set<std::string> taken;  // ST names an earlier host name holds
  for (bool f = ds.Find(PC_filename.c_str()); f; f = ds.Next()) {
    const std::string name = ds.LongName.c_str();
    if (is_dot_name(name)) continue;
    if (!taken.insert(upper_83(ds)).second) continue;
    if (!entry_listed(ds, drive)) continue;
    PC_filename = std::string(ds.Directory.c_str()) + name;
    return int(ds.Attrib);
  }
  return -1;
}

void plixdos_fsfirst(uint32_t args) {
  const std::string pattern = PC_filename;
  const int attr = m68k_dpeek(args + 6);
  int slot = -1;
  for (int i = 0; i < PLIXDOS_FSNEXT_SLOTS && slot < 0; i++)
    if (plixdos_fsnext_struct[i].dta == plixdos_dta) slot = i;
  for (int i = 0; i < PLIXDOS_FSNEXT_SLOTS && slot < 0; i++)
    if (plixdos_fsnext_struct[i].dta == 0) slot = i;
  if (slot < 0) {
    slot = 0;
    for (int i = 1; i < PLIXDOS_FSNEXT_SLOTS; i++)
      if (uint32_t(plixdos_fsnext_struct[i].start_hbl) < uint32_t(plixdos_fsnext_struct[slot].start_hbl))
        slot = i;
  }
  plixdos_fsnext_struct_type& s = plixdos_fsnext_struct[slot];
  s.dta = plixdos_dta;
  s.next_name = "";
  s.host_pattern = pattern.c_str();
  s.attr = attr;
  s.start_hbl = hbl_count;
  for (int i = 0; i < 4; i++) m68k_poke(plixdos_dta + uint32_t(i), MARKER[i]);
  m68k_poke(plixdos_dta + 4, uint8_t(slot));
  listings[slot] = Listing();
  plixdos_fsnext();
}

void plixdos_fsnext() {
  const uint32_t dta = plixdos_dta;
  int slot = m68k_peek(dta + 4);
  if (slot == FINISHED) {
    r[0] = -49;
    return;
  }
  if (slot >= PLIXDOS_FSNEXT_SLOTS || plixdos_fsnext_struct[slot].dta != dta) {
    slot = -1;
    for (int i = 0; i < PLIXDOS_FSNEXT_SLOTS && slot < 0; i++)
      if (plixdos_fsnext_struct[i].dta == dta) slot = i;
    if (slot < 0) {
      r[0] = -49;
      return;
    }
    m68k_poke(dta + 4, uint8_t(slot));
  }
  plixdos_fsnext_struct_type& s = plixdos_fsnext_struct[slot];
  const bool first = s.next_name.Empty();
  r[0] = first ? -33 : -49;
  plixdos_hd_light();
  if (s.attr == 0x08) {
    m68k_poke(dta + 21, 0x09);
    m68k_dpoke(dta + 22, 0);
    m68k_dpoke(dta + 24, 0);
    m68k_lpoke(dta + 26, 0);
    const char* label = "PLIXDISK.MNT";
    for (int i = 0; i < 14; i++) m68k_poke(dta + 30 + uint32_t(i), i < 12 ? uint8_t(label[i]) : 0);
    r[0] = 0;
    finish(slot);
    return;
  }
  const std::string pattern = s.host_pattern.c_str();
  const int drive = drive_of_host(pattern);
  if (drive < 0) {
    finish(slot);
    return;
  }
  Listing& l = listings[slot];
  if (!listing_current(l, pattern, s.attr)) read_listing(l, pattern, s.attr, drive);
  size_t i = 0;
  if (!first) {
    const std::string want = s.next_name.c_str();
    if (l.next >= l.entries.size() || l.entries[l.next].st_name != want) {
      l.next = 0;
      while (l.next < l.entries.size() && l.entries[l.next].st_name != want) l.next++;
    }
    i = l.next;
  }
  // An entry that went since the reading is passed over.
  const std::string folder = folder_of(pattern);
  while (i < l.entries.size() && !fill_dta(folder, l.entries[i], s.attr, drive)) i++;
  if (i >= l.entries.size()) {
    finish(slot);
    return;
  }
  r[0] = 0;
  if (i + 1 >= l.entries.size()) {
    finish(slot);
    return;
  }
  l.next = i + 1;
  s.next_name = l.entries[l.next].st_name.c_str();
}
