// Directory search over opendir/readdir with the DOS mask rules of the host helpers.
#include "support/dirsearch.h"

#include <cstring>
#include <ctime>

#include "support/host.h"
#include "support/host_internal.h"

namespace {

uint32_t dos_time_of(time_t t) {
  struct tm local;
  if (localtime_r(&t, &local) == nullptr) return 0;
  return TMToDOSDateTime(&local);
}

// Upper-cased, the part before the first '.' must fit 8 characters and the part from it 4.
bool fits_8_3(const char* name) {
  // The first dot decides: "a.b.c" passes because ".b.c" is 4 characters long, while ".profile"
  // fails with 8 characters from its dot on.
  const char* dot = strchr(name, '.');
  if (dot == nullptr) return strlen(name) <= 8;
  return dot - name <= 8 && strlen(dot) <= 4;
}

}  // namespace

DirSearch::DirSearch() { memset(&Status, 0, sizeof(Status)); }

// This first search runs while Only83 is still false; to have it filtered, construct without a
// path, set Only83 and then call Find.
DirSearch::DirSearch(const char* path) : DirSearch() { Find(path); }

DirSearch::~DirSearch() { Close(); }

bool DirSearch::Find(const char* path) {
  Close();
  Found = false;
  const char* slash = strrchr(path, '/');
  if (slash) {
    Directory = EasyStr(path).Lefts(int(slash - path) + 1);
    Mask = slash + 1;
  } else {
    Directory = "";
    Mask = path;
  }
  hDir = opendir(Directory);
  if (hDir == nullptr) return false;
  return Next();
}

bool DirSearch::Next() {
  if (hDir == nullptr) return false;
  Found = false;
  while ((Entry = readdir(hDir)) != nullptr) {
    const char* name = Entry->d_name;
    if (!filename_matches_mask(name, Mask)) continue;
    if (Only83 && !fits_8_3(name)) continue;
    EasyStr full = Directory + name;
    // An entry that cannot be examined, such as a link to nothing, is skipped and the search goes
    // on.
    if (stat(full, &Status) != 0) continue;
    SetFoundFile();
    Found = true;
    return true;
  }
  // The folder stays open at the end of the list; Close, a new Find or the destructor releases it.
  return false;
}

void DirSearch::SetFoundFile() {
  const char* name = Entry->d_name;
  if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0) {
    Attrib = HOST_ATTR_DIRECTORY;
    SizeLow = 0;
  } else {
    Attrib = host_attributes_from_stat(Status);
    SizeLow = uint32_t(Status.st_size);
  }
  Mode = uint32_t(Status.st_mode);
  SizeHigh = 0;
  // "." and ".." get the times of the folders they name.
  CreationTime = dos_time_of(Status.st_ctime);
  LastAccessTime = dos_time_of(Status.st_atime);
  LastWriteTime = dos_time_of(Status.st_mtime);
  LongName = name;
  // Here the last dot splits the name, unlike in fits_8_3: "longfilename.text" becomes
  // "longfile.tex".
  const char* dot = strrchr(name, '.');
  if (dot) {
    ShortName = EasyStr(name).Lefts(int(dot - name) < 8 ? int(dot - name) : 8) + "." +
                EasyStr(dot + 1).Lefts(3);
  } else {
    ShortName = EasyStr(name).Lefts(8);
  }
}

void DirSearch::Close() {
  if (hDir) closedir(hDir);
  hDir = nullptr;
}
