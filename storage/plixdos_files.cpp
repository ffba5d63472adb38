// GEMDOS file and folder calls on host folders. Each works on PC_filename, the translated host
// path, and checks it again right before the host call. A read-only host file is never opened
// for writing: Fopen in mode 0 reads it without touching its attribute, other modes are
// refused; only Fattrib changes the attribute. Only regular files are opened: a FIFO or a
// device node in a host folder is never opened for the ST, and no open waits.
#include <fcntl.h>
#include <stdio_ext.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <ctime>

#include "cpu/cpu.h"
#include "storage/plixdos_internal.h"
#include "support/host.h"

std::string plixdos_rename_to_filename;
int plixdos_attr = 0;
int plixdos_Fattrib_flag = 0;
uint32_t plixdos_dfree_buffer = 0;

namespace {

void fail(int code) {
  r[0] = code;
  plixdos_finished();
  plixdos_final_rte();
}

// Bytes a failed write left in the stream's buffer are dropped: the ST was told they did not
// arrive, so they must not reach the file later when the host has room again.
void drop_unwritten(FILE* f) {
  __fpurge(f);
  std::clearerr(f);
}

}  // namespace

FILE* plixdos_open_host_file(const std::string& path, PlixdosOpen how, bool* not_regular) {
  *not_regular = false;
  // A FIFO or device opened without O_NONBLOCK may wait for ever; it is closed unread anyway.
  int flags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (how == PlixdosOpen::READ ? O_RDONLY : O_RDWR);
  if (how == PlixdosOpen::CREATE) flags |= O_CREAT;
  const int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) return nullptr;
  struct stat st;
  const bool known = ::fstat(fd, &st) == 0;
  *not_regular = known && !S_ISREG(st.st_mode);
  if (!known || *not_regular || (how == PlixdosOpen::CREATE && ::ftruncate(fd, 0) != 0) ||
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return nullptr;
  }
  FILE* f = ::fdopen(fd, how == PlixdosOpen::READ ? "rb" : "r+b");
  if (!f) ::close(fd);
  return f;
}

void plixdos_open_file(int mode) {
  const bool create = plixdos_command == 0x3C;
  if (create && (mode & 0x08)) {
    fail(0);
    return;
  }
  plixdos_new_file.saved_attr = 0;
  r[0] = 0;
  if (PC_filename.empty()) {
    fail(create ? -34 : -33);
    return;
  }
  if (PC_filename.back() == '/') {
    fail(-34);
    return;
  }
  FILE* f = nullptr;
  bool read_only = false, not_regular = false;
  if (!create) {
    const int at = plixdos_search_wildcard_PC_path();
    if (at < 0) {
      fail(-33);
      return;
    }
    if (at & HOST_ATTR_DIRECTORY) {
      fail(-34);
      return;
    }
    read_only = (at & HOST_ATTR_READONLY) != 0;
    if (read_only && mode != 0) {
      fail(-36);
      return;
    }
    if (!plixdos_host_ok(PC_filename)) {
      fail(-33);
      return;
    }
    const bool rb = read_only || (plixdos_comline_read_is_rb && mode == 0);
    f = plixdos_open_host_file(PC_filename, rb ? PlixdosOpen::READ : PlixdosOpen::UPDATE, &not_regular);
    if (not_regular) {  // put in the file's place since it was found
      fail(-33);
      return;
    }
  } else {
    if (!plixdos_host_ok(PC_filename)) {
      fail(-34);
      return;
    }
    struct stat st;
    const bool exists = ::stat(PC_filename.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
      fail(-34);
      return;
    }
    // A FIFO or device holds the name: it is neither written nor replaced.
    const uint32_t at = GetFileAttributes(PC_filename.c_str());
    if (exists && (!S_ISREG(st.st_mode) || (at != HOST_ATTR_INVALID && (at & HOST_ATTR_READONLY)))) {
      fail(-36);
      return;
    }
    f = plixdos_open_host_file(PC_filename, PlixdosOpen::CREATE, &not_regular);
    if (not_regular) {
      fail(-36);
      return;
    }
    if (f && (mode & 0x01)) plixdos_new_file.saved_attr = 1;
  }
  if (!f) {
    fail(-34);
    return;
  }
  plixdos_new_file.open = true;
  plixdos_new_file.f = f;
  plixdos_new_file.owner = plixdos_Pexec_list_ptr;
  plixdos_new_file.path = PC_filename;
  plixdos_new_file.date = plixdos_new_file.time = 0;
  plixdos_push_w(3);
  plixdos_push_w(0x45);
  plixdos_call_tos(35);
}

bool plixdos_close_file(plixdos_file_struct* slot) {
  if (!slot->open) return true;
  // The last bytes of the file may still be in the stream's buffer: they are written here.
  const bool stored = !slot->f || std::fclose(slot->f) == 0;
  slot->f = nullptr;
  if (slot->saved_attr) {
    const uint32_t at = GetFileAttributes(slot->path.c_str());
    if (at != HOST_ATTR_INVALID)
      SetFileAttributes(slot->path.c_str(), (at & ~HOST_ATTR_READONLY) | (slot->saved_attr & 1));
    slot->saved_attr = 0;
  }
  slot->open = false;
  return stored;
}

// Counts are taken as unsigned longs; bytes go one at a time through the checked accesses.
void plixdos_read(int h, uint32_t a) {
  const uint32_t count = m68k_lpeek(a + 4), buf = m68k_lpeek(a + 8);
  FILE* f = plixdos_file[h].f;
  plixdos_hd_light();
  uint32_t n = 0;
  for (; n < count; n++) {
    const int c = std::fgetc(f);
    if (c == EOF) break;
    m68k_poke(buf + n, uint8_t(c));
  }
  r[0] = int32_t(n);
}

void plixdos_write(int h, uint32_t a) {
  const uint32_t count = m68k_lpeek(a + 4), buf = m68k_lpeek(a + 8);
  FILE* f = plixdos_file[h].f;
  plixdos_hd_light();
  for (uint32_t n = 0; n < count; n++) {
    if (std::fputc(m68k_peek(buf + n), f) == EOF) {
      drop_unwritten(f);
      r[0] = -36;
      return;
    }
  }
  // A full host disk often shows only when the buffer goes out: the program must learn then.
  if (count && std::fflush(f) != 0) {
    drop_unwritten(f);
    r[0] = -36;
    return;
  }
  r[0] = int32_t(count);
}

void plixdos_seek(int h, uint32_t a) {
  const int64_t offset = int32_t(m68k_lpeek(a + 2));
  const int mode = m68k_dpeek(a + 8);
  FILE* f = plixdos_file[h].f;
  plixdos_hd_light();
  const long old = std::ftell(f);
  std::fseek(f, 0, SEEK_END);
  const int64_t len = std::ftell(f);
  std::fseek(f, old, SEEK_SET);
  int64_t pos;
  if (mode == 0) pos = offset;
  else if (mode == 1) pos = old + offset;
  else if (mode == 2) pos = len + offset;
  else pos = -1;
  if (pos < 0 || pos > len || old < 0) {
    r[0] = -64;
    return;
  }
  if (std::fseek(f, long(pos), SEEK_SET) != 0) {
    std::fseek(f, old, SEEK_SET);
    pos = old;
  }
  r[0] = int32_t(pos);
}

void plixdos_Fdatime(int h, uint32_t a) {
  const uint32_t p = m68k_lpeek(a + 2);
  plixdos_file_struct& s = plixdos_file[h];
  if (m68k_dpeek(a + 8)) {
    s.time = m68k_dpeek(p);
    s.date = m68k_dpeek(p + 2);
    r[0] = 0;
    return;
  }
  uint16_t t = s.time, d = s.date;
  if (t == 0 && d == 0) {
    struct stat st;
    if (::stat(s.path.c_str(), &st) == 0) {
      struct tm tmv;
      localtime_r(&st.st_mtime, &tmv);
      const uint32_t dt = TMToDOSDateTime(&tmv);
      t = uint16_t(dt);
      d = uint16_t(dt >> 16);
    }
  }
  m68k_dpoke(p, t);
  m68k_dpoke(p + 2, d);
  r[0] = 0;
}

void plixdos_Fattrib() {
  plixdos_Fattrib_flag = m68k_dpeek(plixdos_args + 6);
  plixdos_attr = m68k_dpeek(plixdos_args + 8);
  plixdos_hd_light();
  const int at = PC_filename.empty() ? -1 : plixdos_search_wildcard_PC_path();
  if (!plixdos_Fattrib_flag) {
    r[0] = at < 0 ? -33 : ((at & HOST_ATTR_READONLY) ? 0x01 : 0) | ((at & HOST_ATTR_DIRECTORY) ? 0x10 : 0);
    return;
  }
  if (at < 0) {
    r[0] = -33;
    return;
  }
  if ((plixdos_attr & 0x08) || bool(at & HOST_ATTR_DIRECTORY) != bool(plixdos_attr & 0x10) ||
      !plixdos_host_ok(PC_filename)) {
    r[0] = -36;
    return;
  }
  const uint32_t next = (uint32_t(at) & ~uint32_t(HOST_ATTR_READONLY)) | ((plixdos_attr & 1) ? uint32_t(HOST_ATTR_READONLY) : 0u);
  r[0] = SetFileAttributes(PC_filename.c_str(), next) ? plixdos_attr : -36;
}

void plixdos_Fdelete() {
  plixdos_hd_light();
  const int at = PC_filename.empty() ? -1 : plixdos_search_wildcard_PC_path();
  if (at < 0 || (at & HOST_ATTR_DIRECTORY) || !plixdos_host_ok(PC_filename)) {
    r[0] = -33;
    return;
  }
  if (at & HOST_ATTR_READONLY) {
    r[0] = -36;
    return;
  }
  r[0] = DeleteFile(PC_filename.c_str()) ? 0 : -33;
}

void plixdos_mkdir() {
  plixdos_hd_light();
  r[0] = plixdos_host_ok(PC_filename) && CreateDirectory(PC_filename.c_str(), nullptr) ? 0 : -34;
}

void plixdos_rmdir() {
  plixdos_hd_light();
  r[0] = plixdos_host_ok(PC_filename) && RemoveDirectory(PC_filename.c_str()) ? 0 : -34;
}

void plixdos_rename() {
  plixdos_hd_light();
  std::string to = read_string_from_memory(m68k_lpeek(plixdos_args + 8), PLIXDOS_MAX_NAME).c_str();
  StrUpperNoSpecial(to);
  plixdos_rename_to_filename = to;
  if (to.size() >= 2 && to[1] == ':' && to[0] != plixdos_filename[0]) {
    r[0] = -46;
    return;
  }
  if (PC_filename.empty() || plixdos_search_wildcard_PC_path() < 0 || !plixdos_host_ok(PC_filename)) {
    r[0] = -33;
    return;
  }
  const std::string from_host = PC_filename, from_canonical = plixdos_filename;
  const PlixdosDrives d = plixdos_drives();
  std::string canonical;
  if (!plixdos_canonical_path(to.c_str(), d, &canonical) || canonical[0] != from_canonical[0]) {
    r[0] = -46;
    return;
  }
  plixdos_filename = canonical;
  const std::string to_host = plixdos_host_path(canonical, d);
  const bool ok = plixdos_host_ok(to_host);
  plixdos_filename = from_canonical;
  if (!ok || GetFileAttributes(to_host.c_str()) != HOST_ATTR_INVALID) {
    r[0] = -36;
    return;
  }
  struct stat st;
  if (::lstat(to_host.c_str(), &st) == 0) {  // a dangling link
    r[0] = -36;
    return;
  }
  r[0] = plixdos_host_ok(from_host) && MoveFile(from_host.c_str(), to_host.c_str()) ? 0 : -36;
}

PlixdosDfree plixdos_dfree_values(bool ok, uint64_t avail, uint64_t total, uint64_t block) {
  if (!ok) return {65536, 100000, 512, 2};
  const uint64_t spc = block < 512 ? 1 : block / 512;
  uint64_t free_clusters = avail;
  const uint64_t cluster = 512 * spc;
  if (free_clusters * cluster >= 65570952 || free_clusters > UINT32_MAX) {
    free_clusters = 65570952 / cluster;
    if (free_clusters == 0) free_clusters = 1;
  }
  const uint64_t total_clusters = total > UINT32_MAX ? UINT32_MAX : total;
  return {uint32_t(free_clusters), uint32_t(total_clusters), 512,
          uint32_t(spc > UINT32_MAX ? UINT32_MAX : spc)};
}

void plixdos_Dfree(int drive, uint32_t buffer) {
  plixdos_dfree_buffer = buffer;
  struct statvfs v;
  const bool ok = ::statvfs(mount_path[drive].c_str(), &v) == 0;
  const PlixdosDfree q = ok ? plixdos_dfree_values(true, v.f_bavail, v.f_blocks, v.f_frsize ? v.f_frsize : v.f_bsize)
                            : plixdos_dfree_values(false, 0, 0, 0);
  m68k_lpoke(buffer, q.free);
  m68k_lpoke(buffer + 4, q.total);
  m68k_lpoke(buffer + 8, q.bytes_per_sector);
  m68k_lpoke(buffer + 12, q.sectors_per_cluster);
}
