// A disk image taken out of an archive for a drive: the member is copied to a temporary file
// of its own, readable by the user only, which lives as long as the disk is in the drive.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "storage/storage_internal.h"
#include "support/host.h"
#include "shell/shell.h"

namespace {

// A new empty file ZIPnnnn.TMP in WriteDir, made exclusively with mode 0600; empty, with the
// folder and the reason in floppy_copy_failure, on failure.
EasyStr create_private_temp()
{
  int err = EEXIST;
  unsigned number = unsigned(rand()) & 0xFFFF;
  for (int tries = 0; tries < 0x10000; tries++, number = (number + 1) & 0xFFFF) {
    char hex[8];
    std::snprintf(hex, sizeof(hex), "%X", number);
    EasyStr path = WriteDir + "/ZIP" + hex + ".TMP";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      return path;
    }
    err = errno;
    if (err != EEXIST) break;
  }
  floppy_copy_failure = WriteDir + ": " + std::strerror(err);
  return EasyStr();
}

}  // namespace

int floppy_extract_from_archive(const EasyStr& archive, const EasyStr& entry, EasyStr* temp,
                                EasyStr* member)
{
  int index = -1, members = 0;
  uint64_t size = 0;
  if (!zippy.first(archive.c_str())) {
    do {
      members++;
      const char* dot = std::strrchr(zippy.CurrentName, '.');
      if (!dot || ExtensionIsDisk(dot + 1) != 1) continue;
      if (entry.NotEmpty() && entry.CompareNoCase(zippy.CurrentName) != 0) continue;
      index = zippy.CurrentIndex;
      *member = zippy.CurrentName;
      size = zippy.CurrentInfo.uncompressed_size;
      break;
    } while (!zippy.next());
  }
  zippy.close();
  if (index < 0) return members ? FIMAGE_NODISKSINZIP : FIMAGE_CORRUPTZIP;
  // Nothing the drives can use is that large: refused before a byte is written.
  if (size > ZIP_MAX_DISK_IMAGE) return FIMAGE_WRONGFORMAT;

  EasyStr tmp = create_private_temp();
  if (tmp.Empty()) return FIMAGE_NOPRIVATECOPY;
  if (zippy.extract_file(archive.c_str(), index, tmp)) {
    DeleteFile(tmp);
    return FIMAGE_WRONGFORMAT;
  }
  *temp = tmp;
  return FIMAGE_OK;
}
