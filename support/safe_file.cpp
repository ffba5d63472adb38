// Replacing a user's file whole: write beside, sync, rename.
#include "support/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The folder of PATH, "." when it has none.
std::string folder_of(const std::string& path)
{
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

void sync_folder(const std::string& path)
{
  int fd = open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Copies the complete file FROM over TO in place; TO is first grown to its new length, so that
// a lack of room or a size limit is found before any of its old bytes are overwritten.
bool rewrite_in_place(const std::string& from, const std::string& to, off_t old_size)
{
  int in = open(from.c_str(), O_RDONLY);
  if (in < 0) return false;
  struct stat st;
  int out = fstat(in, &st) == 0 ? open(to.c_str(), O_WRONLY) : -1;
  if (out < 0) {
    close(in);
    return false;
  }
  const off_t size = st.st_size;
  bool ok = true;
  if (size > old_size) {
    int err = posix_fallocate(out, 0, size);
    if (err == EOPNOTSUPP || err == EINVAL) err = ftruncate(out, size) == 0 ? 0 : errno;
    if (err != 0) {
      if (ftruncate(out, old_size) != 0) ok = false;  // back to the old length
      close(in);
      close(out);
      return false;
    }
  }
  std::vector<char> buf(65536);
  for (off_t at = 0; ok && at < size;) {
    ssize_t got = pread(in, buf.data(), buf.size(), at);
    if (got <= 0) {
      ok = false;
      break;
    }
    for (ssize_t done = 0; ok && done < got;) {
      ssize_t put = pwrite(out, buf.data() + done, size_t(got - done), at + done);
      if (put <= 0) ok = false;
      done += put > 0 ? put : 0;
    }
    at += got;
  }
  if (ok) ok = ftruncate(out, size) == 0;
  if (ok) ok = fsync(out) == 0;
  close(in);
  if (close(out) != 0) ok = false;
  return ok;
}

}  // namespace

bool SafeFileWriter::Open(const char* path)
{
  Abort();
  if (path == nullptr || *path == 0) return false;
  target = path;
  struct stat st;
  if (lstat(path, &st) == 0 && S_ISLNK(st.st_mode)) {
    char* real = realpath(path, nullptr);
    if (real == nullptr) return false;  // a dangling link or a loop
    target = real;
    free(real);
  }
  exists = stat(target.c_str(), &st) == 0;
  if (exists) {
    if (!S_ISREG(st.st_mode)) return false;
    mode = st.st_mode & 07777;
    owner = st.st_uid;
    group = st.st_gid;
    linked = st.st_nlink > 1;
  } else {
    if (errno != ENOENT) return false;
    mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
    linked = false;
  }
  temp = target + ".XXXXXX";
  int fd = mkstemp(temp.data());
  if (fd < 0) {
    temp.clear();
    return false;
  }
  if (fchmod(fd, mode) != 0 || !(stream = fdopen(fd, "wb"))) {
    close(fd);
    unlink(temp.c_str());
    temp.clear();
    return false;
  }
  // Only root can give the file to another owner; a user's own file keeps its owner anyway.
  if (exists && fchown(fd, owner, group) != 0) errno = 0;
  return true;
}

bool SafeFileWriter::Commit()
{
  if (!stream) return false;
  bool ok = !std::ferror(stream);
  ok = std::fflush(stream) == 0 && ok;
  ok = ok && fsync(fileno(stream)) == 0;
  ok = std::fclose(stream) == 0 && ok;
  stream = nullptr;
  if (ok) {
    struct stat st;
    if (linked && stat(target.c_str(), &st) == 0) {
      ok = rewrite_in_place(temp, target, st.st_size);
      if (ok) unlink(temp.c_str());
    } else {
      ok = rename(temp.c_str(), target.c_str()) == 0;
      if (ok) sync_folder(target);
    }
  }
  if (ok) {
    temp.clear();
  } else {
    Abort();
  }
  return ok;
}

void SafeFileWriter::Abort()
{
  if (stream) std::fclose(stream);
  stream = nullptr;
  if (!temp.empty()) unlink(temp.c_str());
  temp.clear();
}

bool safe_replace_file(const char* path, const void* data, size_t n)
{
  SafeFileWriter w;
  if (!w.Open(path)) return false;
  if (n && std::fwrite(data, 1, n, w.Stream()) != n) {
    w.Abort();
    return false;
  }
  return w.Commit();
}
