// The zip reader on arbitrary bytes held in memory: every member is listed and extracted to a
// scratch file; nothing may crash, and no member may come out larger than it declared.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <minizip/zip.h>

#include "storage/storage.h"
#include "tests/fuzz/fuzz.h"

// Archives as minizip writes them: a stored disk image, a deflated one beside a text file.
void fuzz::seeds(Seeds& out)
{
  const std::string path = scratch_path("seed.zip");
  const struct {
    const char* name;
    int method;
    Bytes data;
  } members[] = {{"GAME.ST", 0, Bytes(1024, 0xE5)}, {"README.TXT", Z_DEFLATED, Bytes(300, 'a')}};
  for (int count = 1; count <= 2; count++) {
    zipFile z = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    if (!z) fail("seed archive");
    for (int i = 0; i < count; i++) {
      zip_fileinfo info{};
      if (zipOpenNewFileInZip(z, members[i].name, &info, nullptr, 0, nullptr, 0, nullptr,
                              members[i].method, Z_DEFAULT_COMPRESSION) != ZIP_OK ||
          zipWriteInFileInZip(z, members[i].data.data(), unsigned(members[i].data.size())) != ZIP_OK ||
          zipCloseFileInZip(z) != ZIP_OK)
        fail("seed member");
    }
    if (zipClose(z, nullptr) != ZIP_OK) fail("seed archive");
    out.push_back(read_file(path));
  }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static const std::string out = [] {
    char tmpl[] = "/tmp/plixa-zipfuzz-XXXXXX";
    const int fd = mkstemp(tmpl);
    if (fd < 0) std::abort();
    close(fd);
    static std::string made = tmpl;
    std::atexit([] { std::remove(made.c_str()); });
    return made;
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
