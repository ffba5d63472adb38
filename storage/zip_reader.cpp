// Zip archives through minizip's unzip interface. One archive is open at a time; members are
// visited in archive order by first and next, and extract_file opens the archive afresh and
// steps to the member wanted. An archive may also be read from memory through minizip's file
// hooks, which is how the fuzz target feeds it.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "storage/storage.h"
#include "support/host.h"

// Walks and unpacks zip archives through one shared reader object whose handle, type and
// current-member fields carry over from call to call. A walk starts in first or first_in_memory,
// moves on with next and must end with close, as next leaves the archive open after the last
// member. extract_file ends any walk in progress, and relies on the Type an earlier first has set.
// The public calls return false for success and true for failure or the end, while open_archive
// and read_current return true for success.
zipclass zippy;

namespace {

// The memory "file": one read-only stream over the caller's bytes.
struct MemArchive {
  const uint8_t* data;
  size_t size;
};
struct MemStream {
  const MemArchive* archive;
  size_t pos;
};

// Refuses any mode but reading. The stream made here belongs to minizip until it calls mem_close,
// which deletes it.
voidpf ZCALLBACK mem_open(voidpf opaque, const char*, int mode)
{
  if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) return nullptr;
  return new MemStream{static_cast<const MemArchive*>(opaque), 0};
}

// A read past the end is cut short, not failed: with 100 bytes and pos at 90, a request for 32
// copies 10 and returns 10.
uLong ZCALLBACK mem_read(voidpf, voidpf stream, void* buf, uLong size)
{
  auto* s = static_cast<MemStream*>(stream);
  const size_t left = s->pos < s->archive->size ? s->archive->size - s->pos : 0;
  const size_t n = size < left ? size : left;
  if (n) std::memcpy(buf, s->archive->data + s->pos, n);
  s->pos += n;
  return uLong(n);
}

uLong ZCALLBACK mem_write(voidpf, voidpf, const void*, uLong) { return 0; }

long ZCALLBACK mem_tell(voidpf, voidpf stream) { return long(static_cast<MemStream*>(stream)->pos); }

// Returns 0 on success. In a 1000-byte archive, an offset of -22 from the end gives 978.
long ZCALLBACK mem_seek(voidpf, voidpf stream, uLong offset, int origin)
{
  auto* s = static_cast<MemStream*>(stream);
  size_t base = 0;
  switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
    case ZLIB_FILEFUNC_SEEK_CUR: base = s->pos; break;
    case ZLIB_FILEFUNC_SEEK_END: base = s->archive->size; break;
    default: return -1;
  }
  // The offset is signed in effect: minizip seeks back from the end with it.
  const long long target = (long long)(base) + (long long)(long)(offset);
  // Standing exactly at the end is allowed. A refused seek leaves pos where it was.
  if (target < 0 || (unsigned long long)(target) > s->archive->size) return -1;
  s->pos = size_t(target);
  return 0;
}

int ZCALLBACK mem_close(voidpf, voidpf stream)
{
  delete static_cast<MemStream*>(stream);
  return 0;
}

int ZCALLBACK mem_error(voidpf, voidpf) { return 0; }

// Kept at file scope because each open stream holds a pointer to it, so it must outlive
// open_archive. The bytes themselves are not copied and must stay valid while the archive is in
// use.
MemArchive mem_archive;

}  // namespace

zipclass::~zipclass() { close(); }

// A null path selects the bytes last given to first_in_memory; with none set, the open fails.
bool zipclass::open_archive(const char* path)
{
  if (path) {
    Handle = unzOpen(path);
  } else {
    mem_archive = MemArchive{MemData, MemSize};
    zlib_filefunc_def hooks{mem_open, mem_read, mem_write, mem_tell, mem_seek,
                            mem_close, mem_error, &mem_archive};
    Handle = MemData ? unzOpen2("memory", &hooks) : nullptr;
  }
  if (!Handle) {
    ErrorText = EasyStr("Couldn't open ") + (path ? path : "memory");
    return false;
  }
  IsOpen = true;
  return true;
}

bool zipclass::read_current()
{
  // The last byte of CurrentName is held back for the terminator, since minizip adds none when a
  // name fills the space it is given. Longer names are cut.
  LastResult = unzGetCurrentFileInfo(Handle, &CurrentInfo, CurrentName, sizeof(CurrentName) - 1,
                                     nullptr, 0, nullptr, 0);
  CurrentName[sizeof(CurrentName) - 1] = 0;
  if (LastResult != UNZ_OK) return false;
  CurrentCRC = uint32_t(CurrentInfo.crc);
  return true;
}

bool zipclass::first(const char* path)
{
  if (!enable_zip) return true;
  // This must come before Type changes: close does nothing unless Type is "ZIP", so the old handle
  // would stay open.
  close();
  if (path) {
    MemData = nullptr;
    MemSize = 0;
    const char* dot = std::strrchr(path, '.');
    const char* slash = std::strrchr(path, '/');
    // The dot must lie in the file name itself, so "/a.b/disk" has no extension and is tried as a
    // zip. The length limit bounds the unchecked copy into Type. "games.zip" gives "ZIP", while
    // "disk.st" gives "ST" and is turned away below without being opened.
    if (dot && (!slash || dot > slash) && std::strlen(dot + 1) <= 10) {
      std::strcpy(Type, dot + 1);
      strupr(Type);
    } else {
      std::strcpy(Type, "ZIP");
    }
  } else {
    std::strcpy(Type, "ZIP");
  }
  if (std::strcmp(Type, "ZIP")) return true;
  if (!open_archive(path)) return true;
  LastResult = unzGetGlobalInfo(Handle, &GlobalInfo);
  Count = 0;
  CurrentIndex = 0;
  // On success the archive stays open on member 0; an empty archive counts as a failure.
  if (LastResult == UNZ_OK && GlobalInfo.number_entry > 0 && read_current()) return false;
  close();
  return true;
}

// The null path passed to first keeps MemData set, where a real path would clear it.
bool zipclass::first_in_memory(const uint8_t* data, size_t size)
{
  close();
  MemData = data;
  MemSize = size;
  return first(nullptr);
}

bool zipclass::next()
{
  if (!enable_zip || std::strcmp(Type, "ZIP") || !IsOpen) return true;
  // Count is the zero-based position of the current member: with 3 entries, the call made at Count
  // 2 reports the end.
  if (uLong(Count) + 1 >= GlobalInfo.number_entry) return true;
  LastResult = unzGoToNextFile(Handle);
  if (LastResult != UNZ_OK) return true;
  if (!read_current()) return true;
  Count++;
  CurrentIndex++;
  return false;
}

// Returns the reader's own buffer, which the next member read overwrites.
char* zipclass::filename_in_zip()
{
  static char empty[1] = "";
  if (!enable_zip || std::strcmp(Type, "ZIP")) return empty;
  return CurrentName;
}

// True also when nothing was open, which list_contents uses as its failure result.
bool zipclass::close()
{
  if (!enable_zip || !IsOpen || std::strcmp(Type, "ZIP")) return true;
  unzClose(Handle);
  Handle = nullptr;
  IsOpen = false;
  return false;
}

bool zipclass::list_contents(const char* path, EasyStringList* list, bool DisksOnly)
{
  if (!enable_zip) return true;
  list->DeleteAll();
  if (!first(path)) {
    do {
      if (DisksOnly) {
        const char* dot = std::strrchr(CurrentName, '.');
        // Here continue jumps to the loop condition, so next still runs and the walk advances.
        if (!dot || ExtensionIsDisk(dot + 1) != 1) continue;
      }
      // The index stored with the name is the number extract_file expects.
      list->Add(CurrentName, CurrentIndex, CurrentAttributes, int32_t(CurrentCRC));
    } while (!next());
  }
  return close();
}

bool zipclass::extract_file(const char* path, int index, const char* dest, bool, unsigned long)
{
  if (!enable_zip || std::strcmp(Type, "ZIP")) return true;
  close();
  if (!open_archive(path)) return true;
  if (unzGetGlobalInfo(Handle, &GlobalInfo) != UNZ_OK) {
    close();
    return true;
  }
  // Valid indexes run from 0 to number_entry - 1. ErrorText is set in this branch so the caller
  // can tell it from a damaged archive.
  if (index < 0 || uLong(index) >= GlobalInfo.number_entry) {
    close();
    ErrorText = "too few files in zip";
    return true;
  }
  LastResult = unzGoToFirstFile(Handle);
  for (int i = 0; i < index && LastResult == UNZ_OK; i++) LastResult = unzGoToNextFile(Handle);
  if (LastResult != UNZ_OK || !read_current()) {
    close();
    return true;
  }

  EasyStr out = dest;
  // An empty dest or one ending in '/' gets the member's base name: "/tmp/" with "disks/a.st"
  // becomes "/tmp/a.st". A backslash counts as a separator only when the name has no '/'.
  if (out.Empty() || out.RightChar() == '/') {
    const char* name = std::strrchr(CurrentName, '/');
    if (!name) name = std::strrchr(CurrentName, '\\');
    out += name ? name + 1 : CurrentName;
  }
  if (unzOpenCurrentFile(Handle) != UNZ_OK) {
    close();
    ErrorText = "error opening file in ZIP";
    std::printf("%s\n", ErrorText.c_str());
    return true;
  }
  // No link is followed: an archive cannot make us write through one.
  const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  FILE* f = fd >= 0 ? fdopen(fd, "wb") : nullptr;
  if (!f) {
    // Once fdopen succeeds, fclose also closes the descriptor; it needs closing by hand only when
    // fdopen failed.
    if (fd >= 0) ::close(fd);
    unzCloseCurrentFile(Handle);
    close();
    ErrorText = EasyStr("error opening file ") + out;
    std::printf("%s\n", ErrorText.c_str());
    return true;
  }
  const uint64_t declared = CurrentInfo.uncompressed_size;
  uint64_t total = 0;
  bool failed = false;
  static uint8_t buf[8192];
  for (;;) {
    const int n = unzReadCurrentFile(Handle, buf, sizeof(buf));
    if (n == 0) break;
    if (n < 0) {
      ErrorText = EasyStr("error #") + EasyStr(n) + " with zipfile in unzReadCurrentFile";
      std::printf("%s\n", ErrorText.c_str());
      failed = true;
      break;
    }
    // Counted before writing, so an oversized chunk never reaches the file: with 10000 declared, a
    // second chunk of 8192 makes 16384 and stops the loop.
    total += uint64_t(n);
    // The member must deliver what its header declares, no more.
    if (total > declared || std::fwrite(buf, 1, size_t(n), f) != size_t(n)) {
      failed = true;
      break;
    }
  }
  if (!failed && total != declared) failed = true;
  // Buffered bytes may be written only now, so a full disk can first show here.
  if (std::fclose(f) != 0) failed = true;
  // minizip reports a CRC mismatch at this close, after the whole member has been read.
  LastResult = unzCloseCurrentFile(Handle);
  if (LastResult != UNZ_OK) failed = true;
  close();
  // After a failure the partial output file remains; removing it is left to the caller.
  return failed;
}
