// File shims: delete, move, directories, attributes, temporary names, copying, binary values.
#include "support/host.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "support/host_internal.h"

int64_t GetFileLength(FILE* f) {
  const off_t here = ftello(f);
  if (here < 0 || fseeko(f, 0, SEEK_END) != 0) return -1;
  const off_t len = ftello(f);
  fseeko(f, here, SEEK_SET);
  return int64_t(len);
}

bool DeleteFile(const char* path) { return unlink(path) == 0; }

bool MoveFile(const char* from, const char* to) { return rename(from, to) == 0; }

bool CreateDirectory(const char* path, void*) { return mkdir(path, 0777) == 0; }

bool RemoveDirectory(const char* path) { return rmdir(path) == 0; }

uint32_t host_attributes_from_stat(const struct stat& st) {
  uint32_t attrs = S_ISDIR(st.st_mode) ? uint32_t(HOST_ATTR_DIRECTORY) : 0u;
  mode_t write_bit = S_IWOTH;
  if (st.st_uid == geteuid()) {
    write_bit = S_IWUSR;
  } else if (st.st_gid == getegid()) {
    write_bit = S_IWGRP;
  }
  if ((st.st_mode & write_bit) == 0) attrs |= HOST_ATTR_READONLY;
  return attrs;
}

uint32_t GetFileAttributes(const char* path) {
  struct stat st;
  if (stat(path, &st) != 0) return HOST_ATTR_INVALID;
  return host_attributes_from_stat(st);
}

bool SetFileAttributes(const char* path, uint32_t attrs) {
  struct stat st;
  if (stat(path, &st) != 0) return false;
  const bool is_dir = S_ISDIR(st.st_mode);
  if (is_dir != ((attrs & HOST_ATTR_DIRECTORY) != 0)) return false;
  mode_t mode = st.st_mode & 07777;
  if (attrs & HOST_ATTR_READONLY) {
    mode &= ~mode_t(S_IWUSR);
  } else {
    mode |= S_IWUSR;
  }
  return chmod(path, mode) == 0;
}

unsigned int GetTempFileName(const char* dir, const char* prefix, unsigned int unique, char* out) {
  const size_t out_size = 2000;
  // 0 is the failure result, so a number made up here runs from 1 to 0xFFFF and wraps past
  // 0xFFFF to 1; every one is tried at most once.
  unsigned int number = unique ? unique & 0xFFFF : unsigned(rand()) % 0xFFFF + 1;
  for (int tries = 0; tries < 0xFFFF; tries++, number = number % 0xFFFF + 1) {
    char hex[8];
    snprintf(hex, sizeof(hex), "%X", number);
    EasyStr candidate = EasyStr(dir) + "/" + prefix + hex + ".TMP";
    if (size_t(candidate.Length()) >= out_size) return 0;
    if (unique) {
      strcpy(out, candidate);
      return number;
    }
    // O_EXCL: a file that appears between the test and the creation is not taken over.
    int fd = open(candidate, O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd >= 0) close(fd);
    strcpy(out, candidate);
    return number;
  }
  return 0;
}

bool copy_file_byte_by_byte(const char* from, const char* to) {
  FILE* in = fopen(from, "rb");
  if (in == nullptr) return false;
  FILE* out = fopen(to, "wb");
  if (out == nullptr) {
    fclose(in);
    return false;
  }
  static const size_t piece = 32000;
  unsigned char* buf = (unsigned char*)malloc(piece);
  bool ok = buf != nullptr;
  while (ok) {
    size_t got = fread(buf, 1, piece, in);
    if (got && fwrite(buf, 1, got, out) != got) ok = false;
    if (got < piece) break;
  }
  if (ferror(in)) ok = false;
  free(buf);
  fclose(in);
  if (fclose(out) != 0) ok = false;
  return ok;
}

void ZeroMemory(void* p, uint32_t n) { memset(p, 0, n); }

void SaveBool(bool b, FILE* f) {
  unsigned char c = b ? 1 : 0;
  fwrite(&c, 1, 1, f);
}

bool LoadBool(FILE* f) {
  unsigned char c = 0;
  if (fread(&c, 1, 1, f) != 1) return false;
  return c != 0;
}

void SaveInt(int v, FILE* f) {
  int32_t w = v;
  fwrite(&w, 4, 1, f);
}

int LoadInt(FILE* f) {
  int32_t w = 0;
  if (fread(&w, 4, 1, f) != 1) return 0;
  return w;
}

void SaveChars(const char* s, FILE* f) { fwrite(s, 1, strlen(s) + 1, f); }

int LoadChars(char* s, FILE* f, int size) {
  int stored = 0, kept = 0;
  for (int c; (c = fgetc(f)) != EOF;) {
    if (kept < size - 1 || (c == 0 && kept < size)) {
      s[kept++] = char(c);
      stored++;
    }
    if (c == 0) return stored;
  }
  if (size > 0) s[kept < size ? kept : size - 1] = 0;
  return stored;
}

int file_read_num(FILE* f) {
  char line[50];
  if (fgets(line, 49, f) == nullptr) return 0;
  return atoi(line);
}
