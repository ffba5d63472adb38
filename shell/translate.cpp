// Translations: the whole translation file in memory, searched by an upper-cased copy. An
// entry is a line holding the English text followed by a non-empty line holding its
// translation; a text not found is appended to the file (and the buffer) with itself as the
// translation, so that one run collects every text still to translate.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "support/dirsearch.h"
#include "support/host.h"

char* TranslateBuf = nullptr;
char* TranslateUpperBuf = nullptr;
int TranslateBufLen = 0;

namespace {

// Room kept free at the end of the buffer for appended entries.
constexpr int TRANSLATE_SPARE = 2000;

void rebuild_upper()
{
  std::free(TranslateUpperBuf);
  TranslateUpperBuf = strdup(TranslateBuf);
  if (TranslateUpperBuf) strupr(TranslateUpperBuf);
}

// Start of the translation line of an occurrence of the English line at OFF with LEN
// characters, or -1 when it is not a whole line followed by a non-empty one.
long translation_start(long off, long len, long buf_len)
{
  const char* u = TranslateUpperBuf;
  if (off > 0 && u[off - 1] != '\n') return -1;
  long next = off + len;
  if (u[next] == '\r') next += 2;
  else if (u[next] == '\n') next += 1;
  else return -1;
  if (next >= buf_len) return -1;
  if (u[next] == '\r' || u[next] == '\n' || u[next] == 0) return -1;
  return next;
}

void append_entry(const char* text)
{
  FILE* f = std::fopen(TranslateFileName, "ab");
  if (!f) return;
  const size_t n = std::strlen(text);
  std::fputs("\r\n\r\n", f);
  std::fwrite(text, 1, n, f);
  std::fputs("\r\n", f);
  std::fwrite(text, 1, n, f);
  std::fclose(f);

  const size_t len = std::strlen(TranslateBuf);
  if (len + 2 * n + 6 >= size_t(TranslateBufLen) - 8) {
    char* bigger = static_cast<char*>(std::malloc(len + 2 * n + TRANSLATE_SPARE + 14));
    if (!bigger) return;
    std::memcpy(bigger, TranslateBuf, len + 1);
    std::free(TranslateBuf);
    TranslateBuf = bigger;
    TranslateBufLen = int(len + 2 * n + TRANSLATE_SPARE + 6);
  }
  char* end = TranslateBuf + len;
  std::memcpy(end, "\r\n\r\n", 4);
  std::memcpy(end + 4, text, n);
  std::memcpy(end + 4 + n, "\r\n", 2);
  std::memcpy(end + 6 + n, text, n);
  end[6 + 2 * n] = 0;
  rebuild_upper();
}

}  // namespace

void InitTranslations()
{
  if (TranslateFileName.Empty() || GetFileAttributes(TranslateFileName) == HOST_ATTR_INVALID) {
    TranslateFileName = "";
    DirSearch ds;
    if (ds.Find(RunDir + "/Translate_*.txt")) TranslateFileName = RunDir + "/" + ds.LongName;
  }
  if (TranslateFileName.Empty()) return;
  FILE* f = std::fopen(TranslateFileName, "rb");
  if (!f) return;
  std::fseek(f, 0, SEEK_END);
  const long len = std::ftell(f);
  std::fseek(f, 0, SEEK_SET);
  if (len < 0) {
    std::fclose(f);
    return;
  }
  TranslateBuf = static_cast<char*>(std::malloc(size_t(len) + TRANSLATE_SPARE + 8));
  if (!TranslateBuf) {
    std::fclose(f);
    return;
  }
  const size_t got = std::fread(TranslateBuf, 1, size_t(len), f);
  std::fclose(f);
  TranslateBuf[got] = 0;
  TranslateBufLen = int(len) + TRANSLATE_SPARE;
  rebuild_upper();
}

void FreeTranslations()
{
  std::free(TranslateBuf);
  std::free(TranslateUpperBuf);
  TranslateBuf = TranslateUpperBuf = nullptr;
  TranslateBufLen = 0;
}

EasyStr Translation(const char* text)
{
  if (!TranslateBuf || !TranslateUpperBuf || !text || !*text) return EasyStr(text);
  // A text with a line break could never be one line of the file, and appending it would
  // write a broken entry.
  if (std::strpbrk(text, "\r\n")) return EasyStr(text);
  EasyStr upper(text);
  strupr(upper);
  const long len = long(upper.Length());
  const long buf_len = long(std::strlen(TranslateUpperBuf));
  for (const char* hit = std::strstr(TranslateUpperBuf, upper); hit;
       hit = std::strstr(hit + 1, upper)) {
    const long start = translation_start(long(hit - TranslateUpperBuf), len, buf_len);
    if (start < 0) continue;
    const char* line = TranslateBuf + start;
    const char* lf = std::strchr(line, '\n');
    long n = lf ? long(lf - line) : long(std::strlen(line));
    if (lf && n > 0 && line[n - 1] == '\r') n--;
    char* out = static_cast<char*>(std::malloc(size_t(n) + 1));
    if (!out) return EasyStr(text);
    std::memcpy(out, line, size_t(n));
    out[n] = 0;
    EasyStr result(out);
    std::free(out);
    return result;
  }
  append_entry(text);
  return EasyStr(text);
}

EasyStr StripAndT(const char* text)
{
  EasyStr s = Translation(text);
  for (int i = s.InStr("&"); i >= 0; i = s.InStr("&")) s.Delete(i, 1);
  return s;
}
