// The options window's TOS list: the images of the program folder and their links.
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "dialogs/dialogs.h"
#include "shell/shell.h"
#include "toolkit/toolkit.h"

namespace {

// Finds the TOS images in a folder, sorts them and works out which row the list should select.
// TOSPlanList runs TOSScanFolder, which follows links and lets TOSReadImage judge each file by its
// extension, its first 32 bytes and get_TOS_address. The plan holds either a row to select or the
// wish, in link_running, to have the running image linked into the folder; TOSMakeLink makes such
// a link under a name that TOSLinkName found free. Nothing here draws: TOSItemText only returns a
// row's columns as text.
bool has_tos_extension(const char* path)
{
  const char* slash = strrchr(path, '/');
  const char* dot = strrchr(slash ? slash : path, '.');
  return dot && (strcasecmp(dot, ".img") == 0 || strcasecmp(dot, ".rom") == 0);
}

const char* file_name_of(const char* path)
{
  const char* slash = strrchr(path, '/');
  return slash ? slash + 1 : path;
}

// lstat does not follow links, so a link with a missing target still counts as taken; symlink
// would fail on that name.
bool path_exists(const char* path)
{
  struct stat st;
  return lstat(path, &st) == 0;
}

// Sort key of a data column: 0 version, 1 country, 2 date.
int sort_key(const TOSListEntry& e, int sort)
{
  // A sort number other than 1 or 2 gives the version. The date can be compared as a plain number
  // because its year sits in the highest bits, then the month, then the day.
  return sort == 1 ? e.country : sort == 2 ? e.date : e.version;
}

// The path decides between equal names. The \x01 sorts below every printable character, so a name
// comes before longer names that begin with it.
EasyStr sort_text(const TOSListEntry& e) { return e.name + "\x01" + e.path; }

// Device and inode are compared after following links, so two spellings of one path match. A file
// that cannot be examined matches nothing.
bool same_file(const char* a, const char* b)
{
  struct stat sa, sb;
  return stat(a, &sa) == 0 && stat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

int TOptionBox::TOSLangToFlagIdx(int country)
{
  // The TOS header's country byte (country code x 2, plus 1 on PAL machines) of each country
  // with a flag in the strip, and the flag it shows.
  static const struct {
    int country, flag;
  } flags[] = {{0, 1}, {3, 4}, {5, 2}, {7, 0}, {9, 3}, {11, 5}, {13, 6}, {17, 7}, {27, 8}, {39, 9}};
  // Only exact matches count: 9 gives flag 3, while 2 is not in the table and gives -1.
  for (const auto& f : flags) {
    if (f.country == country) return f.flag;
  }
  return -1;
}

bool TOptionBox::TOSReadImage(const char* path, TOSListEntry* e)
{
  if (!has_tos_extension(path)) return false;
  // O_NONBLOCK keeps the open from waiting for a writer if the name belongs to a FIFO; the S_ISREG
  // test then turns it away.
  int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  unsigned char h[32];
  ssize_t got = 0;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    // A read may deliver fewer bytes than asked for, so it is repeated until 32 are there. A
    // shorter file or an error ends the loop early and is refused below.
    while (got < 32) {
      ssize_t n = read(fd, h + got, size_t(32 - got));
      if (n <= 0) break;
      got += n;
    }
  }
  close(fd);
  if (got < 32) return false;
  // The high byte comes first: 0x01 and 0x04 give 0x0104. The entry is filled before the verdict,
  // so its fields mean something only when the result is true.
  e->version = h[2] << 8 | h[3];
  e->country = h[0x1D];
  e->date = h[0x1E] << 8 | h[0x1F];
  return e->version != 0x81AA && get_TOS_address(path) != 0;
}

std::vector<TOSListEntry> TOptionBox::TOSScanFolder(const char* folder, int sort, bool descend,
                                                    int version, EasyStr* same_version)
{
  std::vector<TOSListEntry> list;
  if (same_version) *same_version = "";
  // An empty folder stands for the root, since paths are built as folder + "/" + name.
  DIR* dir = opendir(*folder ? folder : "/");
  if (dir == nullptr) return list;
  while (dirent* de = readdir(dir)) {
    if (strcmp(de->d_name, ".") == 0 || strcmp(de->d_name, "..") == 0) continue;
    TOSListEntry e;
    e.name = de->d_name;
    e.path = EasyStr(folder) + "/" + de->d_name;
    struct stat st;
    if (lstat(e.path, &st) != 0 || S_ISDIR(st.st_mode)) continue;
    if (S_ISLNK(st.st_mode)) {
      EasyStr target = dlv_read_link(e.path);
      if (target.Empty()) continue;  // unreadable or cut short: broken
      // A link to an image is listed with the link's name but the target's path. Any other link
      // keeps its own path and must pass TOSReadImage under its own name.
      if (has_tos_extension(target)) {
        // A relative target counts from the folder: "../x.img" in "/t" becomes "/t/../x.img".
        if (target[0] != '/') target = EasyStr(folder) + "/" + target;
        struct stat ts;
        if (stat(target, &ts) != 0) continue;
        e.path = target;
      }
    }
    if (!TOSReadImage(e.path, &e)) continue;
    // This takes the first match in directory order, before sorting, so it is kept as a path and
    // not as a position.
    if (same_version && same_version->Empty() && e.version == version) *same_version = e.path;
    list.push_back(e);
  }
  closedir(dir);
  std::stable_sort(list.begin(), list.end(), [sort](const TOSListEntry& a, const TOSListEntry& b) {
    // With -3 the entries are ordered by name and path alone.
    if (sort != -3) {
      const int ka = sort_key(a, sort), kb = sort_key(b, sort);
      if (ka != kb) return ka < kb;
    }
    return strcasecmp(sort_text(a), sort_text(b)) < 0;
  });
  if (descend) std::reverse(list.begin(), list.end());
  return list;
}

EasyStr TOptionBox::TOSItemText(const TOSListEntry& e)
{
  char ver[16] = "", date[32] = "";
  if (e.version != 0) {
    // Version 0x0104 becomes "1.04". The date packs the day in 5 bits, the month in 4 and the
    // years since 1980 above them: 0x0E96 becomes 22/4/1987.
    snprintf(ver, sizeof ver, "%X.%02X", (e.version >> 8) & 0xF, e.version & 0xFF);
    snprintf(date, sizeof date, "%d/%d/%d", e.date & 0x1F, (e.date >> 5) & 0xF,
             (e.date >> 9) + 1980);
  }
  return EasyStr(ver) + "\x01" + e.name + "\x01" + date + "\x01" + e.path;
}

// If "tos.img" is taken, "tos(2).img" is tried, then "tos(3).img" and so on up to 9999. An empty
// result means that the target has no file name or every number is taken.
EasyStr TOptionBox::TOSLinkName(const char* folder, const char* target)
{
  const EasyStr name = file_name_of(target);
  if (name.Empty()) return EasyStr();
  if (!path_exists(EasyStr(folder) + "/" + name)) return name;
  const char* dot = strrchr(name.c_str(), '.');
  const int stem = dot ? int(dot - name.c_str()) : name.Length();
  for (int n = 2; n < 10000; n++) {
    EasyStr candidate = name.Lefts(stem) + "(" + n + ")" + (name.c_str() + stem);
    if (!path_exists(EasyStr(folder) + "/" + candidate)) return candidate;
  }
  return EasyStr();
}

bool TOptionBox::TOSMakeLink(const char* folder, const char* target)
{
  const EasyStr name = TOSLinkName(folder, target);
  // symlink never replaces an existing entry, so a name taken since the check makes this return
  // false.
  return name.NotEmpty() && symlink(target, EasyStr(folder) + "/" + name) == 0;
}

TOSListPlan TOptionBox::TOSPlanList(const char* folder, EasyStr select) const
{
  TOSListPlan plan;
  if (select.Empty()) select = NewROMFile.NotEmpty() ? NewROMFile : ROMFile;
  EasyStr same;
  plan.entries = TOSScanFolder(folder, TOSSort, TOSSortDescend, tos_version, &same);
  int at_select = -1, at_same = -1, at_rom = -1;
  for (int i = 0; i < int(plan.entries.size()); i++) {
    const EasyStr& p = plan.entries[size_t(i)].path;
    if (at_select < 0 && p == select) at_select = i;
    if (at_same < 0 && same.NotEmpty() && p == same) at_same = i;
    if (at_rom < 0 && p == ROMFile) at_rom = i;
  }
  // A link whose target is spelt otherwise still lists the running image.
  for (int i = 0; at_rom < 0 && i < int(plan.entries.size()); i++) {
    if (same_file(plan.entries[size_t(i)].path, ROMFile)) at_rom = i;
  }
  // The running image is linked in when it is outside the folder and a link would list it.
  TOSListEntry rom;
  // Reading the image first avoids planning a link to a file that the scan would then not list.
  if (at_select < 0 && at_rom < 0 && ROMFile.NotEmpty() && TOSReadImage(ROMFile, &rom)) {
    plan.link_running = true;
    return plan;
  }
  // The order is the requested path, an image of the running version, the running image, then the
  // first row: with no requested match, version match 4 and running image 2, row 4 is selected.
  plan.select = at_select >= 0 ? at_select
                : at_same >= 0 ? at_same
                : at_rom >= 0  ? at_rom
                : plan.entries.empty() ? -1
                                       : 0;
  return plan;
}
