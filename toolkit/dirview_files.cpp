// The folder view's host side: listing a folder and moving, copying and deleting entries.
// Everything is a system call on the paths given (never a shell), links are handled as links
// (lstat, readlink, symlink), and an operation never replaces what exists at its target.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "toolkit/toolkit.h"

namespace {
bool exists_nofollow(const char* p) {
  struct stat st;
  return lstat(p, &st) == 0;
}

std::string parent_of(const std::string& p) {
  size_t s = p.rfind('/');
  if (s == std::string::npos) return ".";
  if (s == 0) return "/";
  return p.substr(0, s);
}

std::string last_component(const std::string& p) {
  size_t s = p.rfind('/');
  return s == std::string::npos ? p : p.substr(s + 1);
}

// A path made canonical even when its last component does not exist yet.
std::string real_or_parent(const std::string& p) {
  char buf[PATH_MAX];
  if (realpath(p.c_str(), buf)) return buf;
  std::string par = parent_of(p);
  if (par == p) return p;
  return real_or_parent(par) + "/" + last_component(p);
}

bool copy_regular(const char* from, const char* to, mode_t mode) {
  int in = open(from, O_RDONLY | O_NOFOLLOW);
  if (in < 0) return false;
  int out = open(to, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, mode & 07777);
  if (out < 0) {
    close(in);
    return false;
  }
  bool ok = true;
  char buf[65536];
  for (;;) {
    ssize_t n = read(in, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    for (ssize_t done = 0; done < n;) {
      ssize_t m = write(out, buf + done, size_t(n - done));
      if (m < 0) {
        if (errno == EINTR) continue;
        ok = false;
        break;
      }
      done += m;
    }
    if (!ok) break;
  }
  close(in);
  if (close(out) != 0) ok = false;
  if (!ok) unlink(to);
  return ok;
}

bool copy_tree(const std::string& from, const std::string& to) {
  struct stat st;
  if (lstat(from.c_str(), &st) != 0) return false;
  if (S_ISLNK(st.st_mode)) {
    EasyStr target = dlv_read_link(from.c_str());
    return target.NotEmpty() && symlink(target, to.c_str()) == 0;
  }
  if (S_ISREG(st.st_mode)) return copy_regular(from.c_str(), to.c_str(), st.st_mode);
  if (!S_ISDIR(st.st_mode)) return false;
  if (mkdir(to.c_str(), (st.st_mode & 07777) | 0700) != 0) return false;
  DIR* dir = opendir(from.c_str());
  if (dir == nullptr) return false;
  bool ok = true;
  while (dirent* de = readdir(dir)) {
    if (strcmp(de->d_name, ".") == 0 || strcmp(de->d_name, "..") == 0) continue;
    if (!copy_tree(from + "/" + de->d_name, to + "/" + de->d_name)) {
      ok = false;
      break;
    }
  }
  closedir(dir);
  chmod(to.c_str(), st.st_mode & 07777);
  return ok;
}

bool delete_tree(const std::string& p) {
  struct stat st;
  if (lstat(p.c_str(), &st) != 0) return false;
  if (!S_ISDIR(st.st_mode)) return unlink(p.c_str()) == 0;
  if (DIR* dir = opendir(p.c_str())) {
    while (dirent* de = readdir(dir)) {
      if (strcmp(de->d_name, ".") == 0 || strcmp(de->d_name, "..") == 0) continue;
      delete_tree(p + "/" + de->d_name);
    }
    closedir(dir);
  }
  return rmdir(p.c_str()) == 0;
}

bool not_writable(const struct stat& st) {
  uid_t uid = geteuid();
  if (st.st_uid == uid) return !(st.st_mode & S_IWUSR);
  if (st.st_gid == getegid()) return !(st.st_mode & S_IWGRP);
  return !(st.st_mode & S_IWOTH);
}

std::string extension_of(const std::string& name) {
  size_t d = name.rfind('.');
  return d == std::string::npos ? std::string() : name.substr(d + 1);
}
}  // namespace

EasyStr dlv_read_link(const char* path) {
  char buf[2001];
  ssize_t n = readlink(path, buf, 2000);
  // A target that fills the whole buffer may have been cut: it counts as broken.
  if (n <= 0 || n >= 2000) return EasyStr();
  buf[n] = 0;
  return EasyStr(buf);
}

bool dlv_name_ok(const char* name) {
  return name && name[0] && strchr(name, '/') == nullptr && strcmp(name, ".") != 0 &&
         strcmp(name, "..") != 0;
}

bool dlv_is_within(const char* path, const char* folder) {
  std::string p = real_or_parent(path), f = real_or_parent(folder);
  if (f == "/") return true;
  return p == f || (p.size() > f.size() && p.compare(0, f.size(), f) == 0 && p[f.size()] == '/');
}

// Copies FROM to the free path TO; on failure whatever the copy made goes, and nothing else.
static bool copy_fresh(const char* from, const char* to) {
  if (exists_nofollow(to)) return false;
  if (copy_tree(from, to)) return true;
  // copy_tree creates TO exclusively (O_EXCL, mkdir, symlink), so what is there now is ours,
  // unless something appeared there between the check and the copy.
  delete_tree(to);
  return false;
}

bool dlv_copy(const char* from, const char* to) {
  struct stat st;
  if (lstat(from, &st) != 0 || exists_nofollow(to)) return false;
  // A folder copied into itself or below itself would never end.
  if (S_ISDIR(st.st_mode) && dlv_is_within(to, from)) return false;
  return copy_fresh(from, to);
}

bool dlv_move(const char* from, const char* to) {
  struct stat st;
  if (lstat(from, &st) != 0 || exists_nofollow(to)) return false;
  if (S_ISDIR(st.st_mode) && dlv_is_within(to, from)) return false;
  bool cross = false;
  if (!S_ISDIR(st.st_mode)) {
    // link() refuses a taken name, so a file (or a link itself) is never replaced.
    if (link(from, to) == 0) {
      if (unlink(from) == 0) return true;
      unlink(to);
      return false;
    }
    cross = errno == EXDEV;
    if (!cross && errno == EEXIST) return false;
  }
  if (!cross) {
    if (exists_nofollow(to)) return false;
    if (rename(from, to) == 0) return true;
    if (errno != EXDEV) return false;
  }
  // Across file systems: the source goes only once the whole copy is there.
  if (!copy_fresh(from, to)) return false;
  return delete_tree(from);
}

bool dlv_delete(const char* path) {
  delete_tree(path);
  return !exists_nofollow(path);
}

bool dlv_read_folder(const char* folder, bool at_top, EasyStringList& types, bool list_broken,
                     int (*type_query)(void*, const char*, int), void* ctx,
                     std::vector<DlvEntry>& out) {
  std::string base = folder;
  DIR* dir = opendir((base + "/").c_str());
  if (dir == nullptr) return false;
  out.clear();
  auto type_value = [&](int t, int k) {
    if (t < 0 || t >= types.NumStrings) return 0;
    ESLEntry& e = types[t];
    return k < e.NumData ? int(e.Data[k]) : 0;
  };
  while (dirent* de = readdir(dir)) {
    std::string name = de->d_name;
    if (name == ".") continue;
    if (name == "..") {
      if (at_top) continue;
      DlvEntry e;
      e.name = types.NumStrings > 0 && types[0].String ? types[0].String : "";
      std::string par = base;
      size_t s = par.rfind('/');
      par = s == std::string::npos ? std::string() : par.substr(0, s);
      if (par.empty()) par = "/";
      e.path = par.c_str();
      e.kind = 0;
      e.type = 0;
      e.flags = 0;
      e.icon = type_value(0, 0);
      out.push_back(e);
      continue;
    }
    std::string path = base + "/" + name;
    if (path.size() >= PATH_MAX) continue;
    int link_state = 0;
    std::string target;
    struct stat lst;
    if (lstat(path.c_str(), &lst) != 0) continue;
    if (S_ISLNK(lst.st_mode)) {
      EasyStr t = dlv_read_link(path.c_str());
      target = t.c_str();
      if (!target.empty() && target[0] != '/') target = base + "/" + target;
      struct stat tst;
      // stat follows the chain: a loop (a to b, b to a) fails with ELOOP and lists as broken.
      link_state = (!target.empty() && stat(path.c_str(), &tst) == 0) ? 1 : 2;
      if (link_state == 2 && !list_broken) continue;
    }
    struct stat st;
    bool have = stat(path.c_str(), &st) == 0;
    bool is_dir = have && S_ISDIR(st.st_mode);
    bool is_file = have && S_ISREG(st.st_mode);
    if (!have && link_state == 2) {
      // A broken link: listed as a file when its target's name has a known type, else as a
      // folder, since its target's kind cannot be read.
      is_file = true;
    }
    if (is_dir) {
      DlvEntry e;
      e.name = name.c_str();
      e.path = path.c_str();
      e.kind = 1;
      e.type = 1;
      e.flags = link_state;
      e.icon = type_value(1, link_state);
      out.push_back(e);
      continue;
    }
    if (!is_file) continue;
    int flags = link_state + 0x100;
    if (have && not_writable(st)) flags |= 0x200;
    std::string ext = extension_of(name), text = name;
    size_t dot = name.rfind('.');
    if (dot != std::string::npos) text = name.substr(0, dot);
    std::string text_ext = link_state ? extension_of(last_component(target)) : std::string();
    int type = -1;
    for (int t = 2; t < types.NumStrings; t++) {
      const char* te = types[t].String ? types[t].String : "";
      if (strcasecmp(te, ext.c_str()) == 0 || (link_state && strcasecmp(te, text_ext.c_str()) == 0)) {
        type = t;
        if (type_query) {
          int other = type_query(ctx, link_state ? target.c_str() : path.c_str(), t);
          if (other) type = other;
        }
        break;
      }
    }
    if (type < 0) {
      if (link_state == 2) {
        DlvEntry e;
        e.name = name.c_str();
        e.path = path.c_str();
        e.kind = 1;
        e.type = 1;
        e.flags = 2;
        e.icon = type_value(1, 2);
        out.push_back(e);
      }
      continue;
    }
    int icon = type_value(type, link_state);
    if (type < types.NumStrings && types[type].NumData >= 4 && link_state == 0 && (flags & 0x200))
      icon = type_value(type, 3);
    DlvEntry e;
    e.name = text.c_str();
    e.path = path.c_str();
    e.kind = 2;
    e.type = type;
    e.flags = flags;
    e.icon = icon;
    out.push_back(e);
  }
  closedir(dir);
  std::stable_sort(out.begin(), out.end(), [](const DlvEntry& a, const DlvEntry& b) {
    if (a.kind != b.kind) return a.kind < b.kind;
    return strcasecmp(a.name.c_str(), b.name.c_str()) < 0;
  });
  return true;
}
