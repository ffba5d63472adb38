// Replacing a user's file whole. The new contents go to a new file (O_EXCL, random name) beside
// the real file - a symbolic link is followed - are synced, and take its place only once
// complete, with the old file's mode and owner. A file with more than one hard link is
// rewritten in place once the complete new contents are safely beside it, so that every link
// sees them. Anything but a regular file (device, FIFO, folder) is never replaced.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdio>
#include <string>

class SafeFileWriter {
public:
  SafeFileWriter() = default;
  ~SafeFileWriter() { Abort(); }
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;

  // Creates the new file beside PATH's real file; false (nothing made) when it cannot, or when
  // PATH names something other than a regular file or a dangling link.
  bool Open(const char* path);
  FILE* Stream() const { return stream; }
  // Syncs the new file and puts it in place. False when any write failed: the old file is then
  // as it was and the new one is gone.
  bool Commit();
  // Drops the new file; the old one stays.
  void Abort();
  // The file that is replaced (PATH with its links followed).
  const std::string& Target() const { return target; }

private:
  std::string target, temp;
  FILE* stream = nullptr;
  bool exists = false;
  mode_t mode = 0;
  uid_t owner = 0;
  gid_t group = 0;
  bool linked = false;  // more than one hard link: rewritten in place
};

// DATA (N bytes) as the whole new contents of PATH; false with PATH unchanged on failure.
bool safe_replace_file(const char* path, const void* data, size_t n);
