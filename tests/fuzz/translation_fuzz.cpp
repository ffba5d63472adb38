// Fuzz target: translation files. The input up to its first NUL is the file, the rest the text
// looked up; a lookup that misses appends to the file and the buffer, so that path runs too.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "shell/shell.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/plixa-translation-fuzz-" + std::to_string(getpid()) + ".txt";
  const uint8_t* nul = size ? static_cast<const uint8_t*>(std::memchr(data, 0, size)) : nullptr;
  const size_t file_len = nul ? size_t(nul - data) : size;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  if (file_len) std::fwrite(data, 1, file_len, f);
  std::fclose(f);
  FreeTranslations();
  TranslateFileName = path.c_str();
  InitTranslations();
  const std::string text = nul ? std::string(reinterpret_cast<const char*>(nul + 1), size - file_len - 1)
                               : std::string("Okay");
  Translation(text.c_str());
  Translation(text.c_str());
  StripAndT("&Okay");
  FreeTranslations();
  std::remove(path.c_str());
  TranslateFileName = "";
  return 0;
}

#include "fuzz/fuzz.h"

void fuzz::seeds(fuzz::Seeds& out)
{
  const std::string inputs[] = {
      std::string("Okay\r\nOK\r\n\0Okay", 13),
      std::string("Okay\r\0Okay", 11),  // a CR at the very end of the file
      std::string("\r\n\r\n\0\r", 6),   // a text that is only a line break
      std::string(300, 'a') + std::string("\0", 1) + std::string(300, 'a'),
  };
  for (const std::string& s : inputs) out.emplace_back(s.begin(), s.end());
}
