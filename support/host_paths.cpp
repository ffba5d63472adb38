// Paths and file names: splitting, extensions, illegal characters, unique and case-free lookup.
#include "support/host.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <algorithm>
#include <cstring>
#include <string>

#include "shell/shell.h"

char* GetFileNameFromPath(const char* path) {
  const char* slash = strrchr(path, '/');
  return const_cast<char*>(slash ? slash + 1 : path);
}

void RemoveFileNameFromPath(char* path, bool remove_slash) {
  char* slash = strrchr(path, '/');
  if (slash == nullptr) {
    if (path[0]) path[0] = 0;  // an empty text may be a shared constant
  } else {
    slash[remove_slash ? 0 : 1] = 0;
  }
}

namespace {

// Text after the last '.' of the file-name part, or nullptr when it has none.
const char* extension_of(const char* path) {
  const char* dot = strrchr(GetFileNameFromPath(path), '.');
  return dot ? dot + 1 : nullptr;
}

bool extension_equals(const char* ext, const char* wanted) {
  if (wanted[0] == '.') wanted++;
  return strcasecmp(ext, wanted) == 0;
}

}  // namespace

bool has_extension_list(const char* path, const char* ext, ...) {
  const char* own = extension_of(path);
  if (own == nullptr) return false;
  bool found = false;
  va_list args;
  va_start(args, ext);
  for (const char* e = ext; e && !found; e = va_arg(args, const char*)) {
    found = extension_equals(own, e);
  }
  va_end(args);
  return found;
}

bool has_extension(const char* path, const char* ext) {
  return has_extension_list(path, ext, (const char*)nullptr);
}

bool MatchesAnyString(const char* s, const char* first, ...) {
  bool found = false;
  va_list args;
  va_start(args, first);
  for (const char* t = first; t && !found; t = va_arg(args, const char*)) {
    found = strcmp(s, t) == 0;
  }
  va_end(args);
  return found;
}

bool MatchesAnyString_I(const char* s, const char* first, ...) {
  bool found = false;
  va_list args;
  va_start(args, first);
  for (const char* t = first; t && !found; t = va_arg(args, const char*)) {
    found = strcasecmp(s, t) == 0;
  }
  va_end(args);
  return found;
}

char* RemoveIllegalFromName(char* name, bool wildcards, char c) {
  for (char* p = name; *p; p++) {
    if (*p == '/' || (wildcards && (*p == '*' || *p == '?'))) *p = c;
  }
  return name;
}

char* RemoveIllegalFromPath(char* path, bool, bool wildcards, char c, bool backslash) {
  const char sep = backslash ? '\\' : '/';
  for (char* p = path; *p; p++) {
    if (*p == sep) continue;
    if ((wildcards && (*p == '*' || *p == '?')) || (backslash && *p == '/')) *p = c;
  }
  return path;
}

namespace {

EasyStr without_trailing_slash(EasyStr dir) {
  int len = dir.Length();
  if (len > 0 && dir[len - 1] == '/') dir[len - 1] = 0;
  return dir;
}

bool path_exists(const char* path) {
  struct stat st;
  return stat(path, &st) == 0;
}

// dir + "/" + name, with name spelled as the first entry of dir equal to it ignoring case.
EasyStr find_component_i(const EasyStr& dir, const char* name) {
  if (DIR* d = opendir(dir)) {
    while (dirent* ent = readdir(d)) {
      if (strcasecmp(ent->d_name, name) == 0) {
        EasyStr found = dir + "/" + ent->d_name;
        closedir(d);
        return found;
      }
    }
    closedir(d);
  }
  return dir + "/" + name;
}

}  // namespace

EasyStr GetUniquePath(EasyStr dir, EasyStr name) {
  dir = without_trailing_slash(dir);
  EasyStr base = name, ext;
  if (char* dot = strrchr(base.c_str(), '.')) {
    ext = dot;
    *dot = 0;
  }
  EasyStr candidate = dir + "/" + base.c_str() + ext;
  for (int n = 2; path_exists(candidate); n++) {
    candidate = dir + "/" + base.c_str() + " (" + n + ")" + ext;
  }
  return candidate;
}

EasyStr find_file_i(EasyStr dir, EasyStr path) {
  dir = without_trailing_slash(dir);
  EasyStr rest = path;
  char* part = rest.c_str();
  while (char* slash = strchr(part, '/')) {
    *slash = 0;
    dir = find_component_i(dir, part);
    part = slash + 1;
  }
  return find_component_i(dir, part);
}

EasyStr GetEXEDir() {
  if (_argv == nullptr || _argv[0] == nullptr) return "";
  EasyStr dir = _argv[0];
  RemoveFileNameFromPath(dir, false);
  return dir;
}

EasyStr GetEXEFileName() {
  if (_argv == nullptr || _argv[0] == nullptr) return "";
  return _argv[0];
}

EasyStr GetCurrentDir() {
  char buf[2000];
  if (getcwd(buf, sizeof(buf)) == nullptr) return "";
  return buf;
}

EasyStr absolute_path(const char* path) {
  if (path == nullptr || path[0] == 0 || path[0] == '/') return EasyStr(path ? path : "");
  const EasyStr cwd = GetCurrentDir();
  if (cwd.Empty()) return EasyStr(path);
  std::string out = cwd.c_str();
  if (out.size() > 1 && out.back() == '/') out.pop_back();
  std::string rest = path;
  size_t at = 0;
  while (at <= rest.size()) {
    size_t end = rest.find('/', at);
    if (end == std::string::npos) end = rest.size();
    const std::string part = rest.substr(at, end - at);
    at = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      struct stat st;
      const bool link = lstat(out.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
      if (!link) {
        if (out != "/") out.erase(std::max<size_t>(out.rfind('/'), 1));
        continue;
      }
    }
    if (out != "/") out += '/';
    out += part;
  }
  if (rest.back() == '/' && out != "/") out += '/';
  return EasyStr(out.c_str());
}
