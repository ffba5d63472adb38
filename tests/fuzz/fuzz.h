// What every fuzz target shares: its seeds, a scratch folder for readers that take files, and
// the way a broken promise is reported (an abort, which the fuzzer records as a finding).
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fuzz {

using Bytes = std::vector<uint8_t>;
using Seeds = std::vector<Bytes>;

// Defined by each target: valid inputs to start from.
void seeds(Seeds& out);

[[noreturn]] inline void fail(const char* what)
{
  std::fprintf(stderr, "fuzz target: %s\n", what);
  std::fflush(stderr);
  std::abort();
}
inline void check(bool ok, const char* what)
{
  if (!ok) fail(what);
}

// This process's scratch folder, in memory where the host has /dev/shm; removed at exit.
inline const std::string& scratch_dir()
{
  // Never destroyed: the removal at exit still needs it.
  static const std::string* dir = [] {
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : std::getenv("TMPDIR");
    auto made = new std::string(std::string(base && *base ? base : "/tmp") + "/plixa_fuzz_XXXXXX");
    if (!mkdtemp(made->data())) fail("no scratch folder");
    return made;
  }();
  static const bool removed_at_exit = std::atexit([] { std::filesystem::remove_all(*dir); }) == 0;
  (void)removed_at_exit;
  return *dir;
}

inline std::string scratch_path(const std::string& name) { return scratch_dir() + "/" + name; }

// NAME in the scratch folder holding exactly the N bytes at P.
inline std::string scratch_file(const std::string& name, const uint8_t* p, size_t n)
{
  const std::string path = scratch_path(name);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f || (n && std::fwrite(p, 1, n, f) != n) || std::fclose(f) != 0) fail("scratch file not written");
  return path;
}

inline Bytes read_file(const std::string& path)
{
  Bytes b;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return b;
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) b.insert(b.end(), buf, buf + n);
  std::fclose(f);
  return b;
}

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
