// The disk-contents list "disk image list.txt": one disk a line, found by the CRC-32 of its
// plain sectors. A line is
//   CRC|Name|Content|Content...
// with CRC eight hexadecimal digits, a name that is not empty and any number of contents;
// empty lines, lines starting with '#' and lines not of that form are skipped.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <zlib.h>

#include "shell/shell.h"
#include "storage/storage_internal.h"
#include "support/host.h"

namespace {

// One parsed line: the fields point into LINE, which is cut at each '|'.
struct ContentsLine {
  uint32_t crc = 0;
  const char* name = nullptr;
  const char* contents[64];
  int count = 0;
};

bool parse_line(char* line, ContentsLine* out)
{
  line[std::strcspn(line, "\r\n")] = 0;
  char* bar = std::strchr(line, '|');
  if (!bar || bar - line != 8) return false;
  out->crc = 0;
  for (int i = 0; i < 8; i++) {
    const int c = std::toupper((unsigned char)line[i]);
    if (!std::isxdigit(c)) return false;
    out->crc = (out->crc << 4) | uint32_t(c <= '9' ? c - '0' : c - 'A' + 10);
  }
  char* name = bar + 1;
  char* p = std::strchr(name, '|');
  if (p) *p++ = 0;
  if (!name[0]) return false;
  out->name = name;
  out->count = 0;
  while (p && out->count < 64) {
    out->contents[out->count++] = p;
    p = std::strchr(p, '|');
    if (p) *p++ = 0;
  }
  return true;
}

// Calls FN for each well-formed line of the database; false when it cannot be read.
template <typename Fn> bool each_line(const EasyStr& file, Fn fn)
{
  FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return false;
  char line[4096];
  while (std::fgets(line, sizeof(line), f)) {
    // A line longer than the buffer is malformed: skipped to its end.
    if (!std::strchr(line, '\n') && !std::feof(f)) {
      int c;
      while ((c = std::fgetc(f)) != EOF && c != '\n') {}
      continue;
    }
    ContentsLine l;
    if (line[0] != '#' && parse_line(line, &l) && !fn(l)) break;
  }
  std::fclose(f);
  return true;
}

uint32_t crc_of_stream(FILE* f, long skip)
{
  std::fseek(f, skip, SEEK_SET);
  uLong crc = crc32(0, nullptr, 0);
  uint8_t buf[8192];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof(buf), f)) > 0) crc = crc32(crc, buf, uInt(n));
  return uint32_t(crc);
}

bool contains_i(const char* hay, const char* needle)
{
  const size_t n = std::strlen(needle);
  for (; *hay; hay++)
    if (strncasecmp(hay, needle, n) == 0) return true;
  return n == 0;
}

}  // namespace

bool contents_image_crcs(const EasyStr& path, uint32_t* crcs, int room, int* count)
{
  *count = 0;
  const EasyStr ext = floppy_extension(path);
  switch (ExtensionIsDisk(ext.c_str())) {
    case 1: {
      FILE* f = std::fopen(path.c_str(), "rb");
      if (!f) return false;
      if (ext.CompareNoCase("MSA") == 0) {
        FILE* plain = std::tmpfile();
        const bool ok = plain && msa_unpack(f, plain) == FIMAGE_OK;
        std::fclose(f);
        if (!ok) {
          if (plain) std::fclose(plain);
          return false;
        }
        f = plain;
      }
      if (room > 0) crcs[(*count)++] = crc_of_stream(f, ext.CompareNoCase("DIM") == 0 ? 32 : 0);
      std::fclose(f);
      return true;
    }
    case 2: {
      EasyStringList list(eslNoSort, eslNoSort);
      zippy.list_contents(path.c_str(), &list, true);
      for (int i = 0; i < list.NumStrings && *count < room; i++)
        crcs[(*count)++] = uint32_t(list[i].Data[2]);
      return list.NumStrings > 0;
    }
    default: return false;
  }
}

void TDiskManager::InitGetContents() { ContentsFile = RunDir + "/disk image list.txt"; }

bool TDiskManager::GetContentsCheckExist()
{
  if (GetFileAttributes(ContentsFile.c_str()) != HOST_ATTR_INVALID) return true;
  const EasyStr text = ContentsFile + " " + Translation("doesn't exist!");
  Alert(text.c_str(), Translation("Disk Image List").c_str(), MB_ICONEXCLAMATION);
  return false;
}

void TDiskManager::GetContentsSL(EasyStr image)
{
  ContentsSL.DeleteAll();
  uint32_t crcs[16];
  int n = 0;
  if (ContentsFile.NotEmpty() && contents_image_crcs(image, crcs, 16, &n)) {
    each_line(ContentsFile, [&](const ContentsLine& l) {
      for (int i = 0; i < n; i++) {
        if (l.crc != crcs[i]) continue;
        ContentsSL.Add(image.c_str());
        ContentsSL.Add(l.name);
        for (int c = 0; c < l.count; c++) ContentsSL.Add(l.contents[c]);
        return false;
      }
      return true;
    });
  }
  if (ContentsSL.NumStrings == 0)
    Alert(Translation("Unrecognised Disk Image").c_str(), Translation("Disk Image List").c_str(),
          MB_ICONEXCLAMATION);
}

// The first word of the name, then the disk number and part letter of a "Disk N" in it:
// "Dungeon Master Disk 2a" gives "Dungeon 2a".
EasyStr TDiskManager::GetContentsGetAppendName(EasyStr name)
{
  const char* s = name.c_str();
  while (*s == ' ') s++;
  EasyStr out = EasyStr(s).Lefts(int(std::strcspn(s, " ")));
  for (const char* p = s; *p; p++) {
    if (strncasecmp(p, "disk ", 5) != 0 || !std::isdigit((unsigned char)p[5])) continue;
    const char* d = p + 5;
    int len = 0;
    while (std::isdigit((unsigned char)d[len])) len++;
    if (std::isalpha((unsigned char)d[len])) len++;
    out += " ";
    out += EasyStr(d).Lefts(len);
    break;
  }
  return out;
}

void GetContents_SearchDatabase(const char* text, char* buf, int size)
{
  if (!buf || size <= 0) return;
  std::memset(buf, 0, size_t(size));
  int used = 0;
  // Every write stays below size - 1, so the buffer always ends in two NULs.
  auto put = [&](const char* s) {
    const int len = int(std::strlen(s)) + 1;
    if (used + len > size - 1) return false;
    std::memcpy(buf + used, s, size_t(len));
    used += len;
    return true;
  };
  each_line(DiskMan.ContentsFile, [&](const ContentsLine& l) {
    bool match = contains_i(l.name, text);
    for (int c = 0; c < l.count && !match; c++) match = contains_i(l.contents[c], text);
    if (!match) return true;
    const int start = used;
    bool ok = put(l.name);
    for (int c = 0; c < l.count && ok; c++) ok = put(l.contents[c]);
    ok = ok && put("");
    if (!ok) {
      // A disk that does not fit whole is left out, and the search ends.
      std::memset(buf + start, 0, size_t(used - start));
      used = start;
      return false;
    }
    return true;
  });
}
