// Directory search: the entries of one host folder that match a DOS-style mask, each described
// in a DOS-style found-file record.
#pragma once

#include <dirent.h>
#include <sys/stat.h>

#include <cstdint>

#include "support/easystr.h"

class DirSearch {
public:
  DirSearch();
  explicit DirSearch(const char* path);
  ~DirSearch();
  DirSearch(const DirSearch&) = delete;
  DirSearch& operator=(const DirSearch&) = delete;

  bool Find(const char* path);  // path is folder/mask; returns Found
  bool Next();
  void SetFoundFile();
  void Close();  // the record keeps its contents

private:
  DIR* hDir = nullptr;
  dirent* Entry = nullptr;
  struct stat Status;

public:
  EasyStr Directory;  // with its trailing '/'
  EasyStr Mask;
  // The found-file record, valid while Found is true.
  uint32_t Attrib = 0;          // HOST_ATTR_DIRECTORY | HOST_ATTR_READONLY
  uint32_t Mode = 0;            // the entry's st_mode, links followed: its kind and permissions
  uint32_t CreationTime = 0;    // DOS date-times, local time; creation is the status change
  uint32_t LastAccessTime = 0;
  uint32_t LastWriteTime = 0;
  uint32_t SizeHigh = 0;        // always 0
  uint32_t SizeLow = 0;
  EasyStr LongName;             // as on disk
  EasyStr ShortName;            // base cut to 8 and extension to 3 characters, case kept
  bool Found = false;
  bool Only83 = false;          // return only names that already fit 8.3
};
