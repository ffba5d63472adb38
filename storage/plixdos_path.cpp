// GEMDOS paths to host paths. A GEMDOS name becomes the canonical X:\PATH\NAME.EXT of its
// drive ("." and ".." folded in, 8.3 components, cut at the first space), then a host path
// under the drive's folder. A host path is only ever used after plixdos_host_path_inside has
// found it, with links resolved, inside that folder: no ST name reaches a host file elsewhere.
#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "storage/plixdos_internal.h"
#include "support/host.h"

void StrUpperNoSpecial(std::string& s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
}

namespace {

// The whole name must match, colon included, and S must already be upper case: "CON:" is a device,
// while "CON" goes on as an ordinary file name.
bool is_device_name(const std::string& s) {
  static const char* const devices[] = {"CON:", "AUX:", "VID:", "MID:",
                                        "PRN:", "LST:", "IKB:", "STD:"};
  for (const char* d : devices)
    if (s == d) return true;
  return false;
}

// The range test comes first, so a drive number outside 0-25 never indexes the array.
bool drive_mounted(const PlixdosDrives& d, int drive) {
  return drive >= 0 && drive < 26 && d.mounted && d.mounted[drive];
}

// "\.." takes the component before it along, "\." goes alone.
void fold_dots(std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    // Tested before "\.", which would also match here and leave a stray dot. In "C:\A\B\..\D" the
    // match is at 6 and the backslash before it at 4, so five characters go and "C:\A\D" is left.
    if (s.compare(i, 3, "\\..") == 0) {
      const size_t j = i == 0 ? std::string::npos : s.rfind('\\', i - 1);
      if (j != std::string::npos) {
        s.erase(j, i + 3 - j);
        // The rest of the path has moved down to j, so scanning resumes there and a second "\.."
        // directly behind is folded too.
        i = j;
      } else {
        // Nothing above the root to take along: "C:\..\X" becomes "C:\X".
        s.erase(i, 3);
      }
    } else if (s.compare(i, 2, "\\.") == 0) {
      s.erase(i, 2);
    } else {
      i++;
    }
  }
}

// At most 8 characters before the first '.', 3 after it; a second '.' ends the component.
std::string cut_83(const std::string& c) {
  // "LONGFILENAME.TEXT.BAK" gives "LONGFILE.TEX"; a name ending in a dot keeps it.
  const size_t dot = c.find('.');
  if (dot == std::string::npos) return c.substr(0, 8);
  std::string ext = c.substr(dot + 1);
  const size_t dot2 = ext.find('.');
  if (dot2 != std::string::npos) ext.erase(dot2);
  return c.substr(0, std::min<size_t>(dot, 8)) + "." + ext.substr(0, 3);
}

// The character after the prefix decides: root "/st/c" accepts "/st/c" and "/st/c/x" but not
// "/st/cd". Both paths must come from realpath, so only "/" itself ends in a slash.
bool within(const char* resolved, const char* root) {
  const size_t n = std::strlen(root);
  if (n == 1 && root[0] == '/') return true;
  return std::strncmp(resolved, root, n) == 0 && (resolved[n] == 0 || resolved[n] == '/');
}

}  // namespace

// OUT is written only on success.
bool plixdos_canonical_path(const char* name, const PlixdosDrives& d, std::string* out) {
  std::string s(name ? name : "");
  if (s.size() > size_t(PLIXDOS_MAX_NAME)) s.resize(PLIXDOS_MAX_NAME);
  StrUpperNoSpecial(s);
  if (is_device_name(s)) return false;
  if (s.size() < 2 || s[1] != ':') {
    if (!drive_mounted(d, d.current_drive)) return false;
    // With C current and its path "\DIR", "a.txt" becomes "C:\DIR\A.TXT".
    if (s.empty() || s[0] != '\\') s = std::string(d.gemdos_path[d.current_drive].c_str()) + "\\" + s;
    s = std::string(1, char('A' + d.current_drive)) + ":" + s;
  } else {
    if (s[0] < 'A' || s[0] > 'Z' || !drive_mounted(d, s[0] - 'A')) return false;
  }
  fold_dots(s);
  // Folding can use up the last backslash: "C:\A\.." is just "C:" by now. The three-character
  // prefix taken below relies on it.
  if (s.size() < 3 || s[2] != '\\') s = s.substr(0, 2) + '\\' + s.substr(2);
  const size_t space = s.find(' ');
  if (space != std::string::npos) s.erase(space);
  std::string result = s.substr(0, 3);
  size_t start = 3;
  // After a trailing backslash, start equals the size and the last component is empty, so "C:\A\"
  // keeps its ending.
  while (start <= s.size()) {
    size_t end = s.find('\\', start);
    if (end == std::string::npos) end = s.size();
    result += cut_83(s.substr(start, end - start));
    if (end < s.size()) result += '\\';
    start = end + 1;
  }
  *out = result;
  return true;
}

std::string plixdos_host_path(const std::string& canonical, const PlixdosDrives& d) {
  if (canonical.size() < 3 || canonical[1] != ':' || canonical[2] != '\\') return "";
  const int drive = canonical[0] - 'A';
  if (!drive_mounted(d, drive)) return "";
  std::string rest = canonical.substr(3);
  size_t start = 0;
  while (start < rest.size()) {
    size_t end = rest.find('\\', start);
    if (end == std::string::npos) end = rest.size();
    const std::string c = rest.substr(start, end - start);
    // This must run before backslashes turn into '/': a '/' inside a component would become a host
    // separator.
    if (c == "." || c == ".." || c.find('/') != std::string::npos) return "";
    start = end + 1;
  }
  for (char& ch : rest)
    if (ch == '\\') ch = '/';
  const EasyStr& folder = d.host_folder[drive];
  if (folder.Empty()) return "";
  // The root keeps a trailing '/', as "" means refused.
  if (rest.empty()) return std::string(folder.c_str()) + "/";
  return std::string(find_file_i(folder, rest.c_str()).c_str());
}

bool plixdos_host_path_inside(const std::string& host, const std::string& folder) {
  if (host.empty() || folder.empty()) return false;
  char root[PATH_MAX], res[PATH_MAX];
  if (!realpath(folder.c_str(), root)) return false;
  // No ".." component, whatever the links say.
  for (size_t i = 0; (i = host.find("..", i)) != std::string::npos; i += 2) {
    // Only a whole ".." component is refused; "x..y" passes.
    const bool starts = i == 0 || host[i - 1] == '/';
    const bool ends = i + 2 == host.size() || host[i + 2] == '/';
    if (starts && ends) return false;
  }
  // With a trailing '/', lstat would follow a link and the leaf below would be empty.
  std::string path = host;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  struct stat st;
  // lstat sees the link itself, so a dangling one counts as present and fails in realpath instead
  // of passing as a new name.
  if (lstat(path.c_str(), &st) == 0) return realpath(path.c_str(), res) && within(res, root);
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return false;
  const std::string parent = slash == 0 ? "/" : path.substr(0, slash);
  const std::string leaf = path.substr(slash + 1);
  if (leaf.empty() || leaf == "." || leaf == "..") return false;
  // For a name yet to be created, the parent must exist and resolve inside the folder.
  return realpath(parent.c_str(), res) && within(res, root);
}

std::string plixdos_translate(const char* name, const PlixdosDrives& d) {
  std::string canonical;
  if (!plixdos_canonical_path(name, d, &canonical)) return "";
  std::string host = plixdos_host_path(canonical, d);
  if (host.empty()) return "";
  // The index is in range because a canonical path starts with a mounted drive's letter.
  if (!plixdos_host_path_inside(host, d.host_folder[canonical[0] - 'A'].c_str())) return "";
  return host;
}
