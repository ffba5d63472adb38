// Runs a fuzz target without libFuzzer: over its own seeds (no arguments), over files and
// folders of inputs, or writes its seeds into a folder (--make-seeds DIR).
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "fuzz/fuzz.h"

namespace {

void run(const fuzz::Bytes& b) { LLVMFuzzerTestOneInput(b.data(), b.size()); }

}  // namespace

int main(int argc, char** argv)
{
  namespace fs = std::filesystem;
  fuzz::Seeds seeds;
  fuzz::seeds(seeds);
  if (argc == 3 && std::strcmp(argv[1], "--make-seeds") == 0) {
    fs::create_directories(argv[2]);
    for (size_t i = 0; i < seeds.size(); i++) {
      const std::string path = std::string(argv[2]) + "/seed-" + std::to_string(i);
      FILE* f = std::fopen(path.c_str(), "wb");
      if (!f || (!seeds[i].empty() && std::fwrite(seeds[i].data(), 1, seeds[i].size(), f) != seeds[i].size()) ||
          std::fclose(f) != 0) {
        std::fprintf(stderr, "%s: cannot write\n", path.c_str());
        return 1;
      }
    }
    return 0;
  }
  if (argc == 1) {
    if (seeds.empty()) {
      std::fprintf(stderr, "no seeds\n");
      return 1;
    }
    for (const auto& s : seeds) run(s);
    run(fuzz::Bytes());
    std::printf("%zu seeds and the empty input ran\n", seeds.size());
    return 0;
  }
  for (int i = 1; i < argc; i++) {
    std::vector<fs::path> files;
    if (fs::is_directory(argv[i])) {
      for (auto& e : fs::directory_iterator(argv[i]))
        if (e.is_regular_file()) files.push_back(e.path());
    } else {
      files.push_back(argv[i]);
    }
    for (auto& f : files) run(fuzz::read_file(f.string()));
  }
  return 0;
}
