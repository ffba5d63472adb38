// The zip reader on arbitrary bytes held in memory: every member is listed and extracted to a
// scratch file; nothing may crash, and no member may come out larger than it declared.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "storage/storage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static const std::string out = [] {
    char tmpl[] = "/tmp/plixa-zipfuzz-XXXXXX";
    const int fd = mkstemp(tmpl);
    if (fd < 0) std::abort();
    close(fd);
    return std::string(tmpl);
  }();
  enable_zip = true;
  if (zippy.first_in_memory(data, size)) return 0;
  int members = 0;
  uint64_t declared[64];
  do declared[members++] = zippy.CurrentInfo.uncompressed_size;
  while (members < 64 && !zippy.next());
  zippy.close();
  for (int i = 0; i < members; i++) {
    if (declared[i] > (1u << 20)) continue;
    if (!zippy.extract_file(nullptr, i, out.c_str())) {
      FILE* f = std::fopen(out.c_str(), "rb");
      if (!f) std::abort();
      std::fseek(f, 0, SEEK_END);
      if (uint64_t(std::ftell(f)) != declared[i]) std::abort();
      std::fclose(f);
    }
  }
  return 0;
}
