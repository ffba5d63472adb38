// Fuzz target: the scroller-text file and the expansion of its placeholders. The input up to
// its first NUL is the file, the rest the path of the disk in drive A (none without a NUL).
// Each text must expand in bounded time to at most its own length plus one replacement per
// placeholder sign.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>

#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "storage/storage.h"
#include "video/osd.h"
#include "fuzz/fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint8_t* nul = size ? static_cast<const uint8_t*>(std::memchr(data, 0, size)) : nullptr;
  const size_t file_len = nul ? size_t(nul - data) : size;
  const std::string path = fuzz::scratch_file("plixa.new", data, file_len);
  if (nul) {
    FloppyDrive[0].ImagePath = std::string(reinterpret_cast<const char*>(nul + 1), size - file_len - 1).c_str();
    FloppyDrive[0].ImageStream = std::fopen(path.c_str(), "rb");
  }
  osd_scroller_array.DeleteAll();
  LoadScrollerTexts(osd_scroller_array, path.c_str());
  const size_t longest = std::max({std::strlen(FloppyDrive[0].ImagePath.c_str()), std::strlen("NO DISK"),
                                   std::strlen(plix_version_date_text),
                                   std::strlen("Plixa Engine v") + std::strlen(plix_version_text)});
  for (int i = 0; i < osd_scroller_array.NumStrings; i++) {
    const char* text = osd_scroller_array[i].String;
    size_t signs = 0;
    for (const char* p = text; *p; p++) signs += *p == '\xA7';
    const EasyStr expanded = get_osd_scroller_text(i);
    fuzz::check(std::strlen(expanded.c_str()) <= std::strlen(text) + signs * longest, "a text grew past its placeholders");
  }
  osd_scroller_array.DeleteAll();
  if (FloppyDrive[0].ImageStream) std::fclose(FloppyDrive[0].ImageStream);
  FloppyDrive[0].ImageStream = nullptr;
  FloppyDrive[0].ImagePath = "";
  return 0;
}

void fuzz::seeds(fuzz::Seeds& out)
{
  static const char with_disk[] = "[SCROLLERS]\nIn A: \xA7""D, \xA7x and a last sign \xA7\n\0/disks/\xA7""D\xA7V.st";
  const std::string inputs[] = {
      std::string("[UNIXSCROLLERS]\nWelcome to \xA7V\nBuilt \xA7""B\nA holds \xA7""D\n\n"),
      std::string(with_disk, sizeof with_disk - 1),
      std::string("[XSCROLLERS]\n\xA7\xA7\xA7""D\n"),
  };
  for (const std::string& s : inputs) out.emplace_back(s.begin(), s.end());
}
