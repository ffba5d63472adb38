// ConfigStoreFile: reading the settings file into memory, parsing it in place, writing it back.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/config_store.h"
#include "support/safe_file.h"

namespace {

// Settings-format files are a few kilobytes; anything near this is not one.
constexpr long kCsfMaxFileSize = 64L * 1024 * 1024;

}  // namespace

ConfigStoreFile::ConfigStoreFile(const char* path) {
  if (path != nullptr) Open(path);
}

ConfigStoreFile::~ConfigStoreFile() {
  Close();
  FreeAll();
}

// A missing file gives an empty store that keeps the path, so that Close creates it. A file
// that exists but cannot be read whole is parsed as far as it was read and marked so that Close
// does not replace it with the part that was read.
void ConfigStoreFile::Open(const char* path) {
  if (Path.NotEmpty() || path == nullptr || path[0] == 0) return;
  Path = path;
  Changed = false;
  ReadFailed = false;
  FILE* f = fopen(path, "rb");
  if (f == nullptr) {
    ReadFailed = errno != ENOENT;
    return;
  }
  struct stat st;
  long len = -1;
  if (fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) && fseek(f, 0, SEEK_END) == 0) {
    len = ftell(f);
  }
  if (len < 0 || len > kCsfMaxFileSize || fseek(f, 0, SEEK_SET) != 0) {
    ReadFailed = true;
    fclose(f);
    return;
  }
  std::string data(size_t(len), '\0');
  size_t got = len > 0 ? fread(data.data(), 1, size_t(len), f) : 0;
  if (got < size_t(len)) ReadFailed = true;
  fclose(f);
  TakeText(data.data(), int(got));
}

bool ConfigStoreFile::OpenBuffer(const char* data, size_t len) {
  if (Path.NotEmpty()) Close();
  FreeAll();
  Changed = false;
  ReadFailed = false;
  if (len > size_t(kCsfMaxFileSize)) return false;
  TakeText(data, int(len));
  return true;
}

void ConfigStoreFile::TakeText(const char* data, int len) {
  Text.SetLength(len);  // zeroed, with a terminator at len
  if (len > 0) memcpy(Text.c_str(), data, size_t(len));
  Parse(len);
}

// Cuts the text into lines and names in place. Lines are found by position, so a stray NUL
// byte only shortens the line it is in.
void ConfigStoreFile::Parse(int len) {
  char* t = Text.c_str();
  UNames.SetLength(len);
  char* u = UNames.c_str();

  int nsects = 0, nother = 0;
  for (int p = 0; p < len;) {
    const char* lf = static_cast<const char*>(memchr(t + p, '\n', size_t(len - p)));
    int end = lf ? int(lf - t) : len;
    (t[p] == '[' ? nsects : nother)++;
    p = end + 1;
  }
  Sects.Resize(nsects + 2);
  Keys.Resize(nother);

  int cur = -1;
  for (int p = 0; p < len;) {
    char* lf = static_cast<char*>(memchr(t + p, '\n', size_t(len - p)));
    int end = lf ? int(lf - t) : len;
    int next = end + 1;
    if (lf) {
      *lf = 0;
      if (end > p && t[end - 1] == '\r') t[--end] = 0;
    }
    if (t[p] == '[') {
      char* close = static_cast<char*>(memchr(t + p + 1, ']', size_t(end - p - 1)));
      if (close) *close = 0;
      char* name = t + p + 1;
      char* uname = u + p + 1;
      memcpy(uname, name, strlen(name));
      strupr(uname);
      Sects.Add(CSF_SECTS{name, uname});
      cur = Sects.NumItems - 1;
    } else if (cur >= 0) {
      char* eq = static_cast<char*>(memchr(t + p, '=', size_t(end - p)));
      if (eq) {
        *eq = 0;
        char* name = t + p;
        char* uname = u + p;
        memcpy(uname, name, strlen(name));
        strupr(uname);
        Keys.Add(CSF_KEYS{name, uname, eq + 1, cur});
      }
    }
    p = next;
  }
}

void ConfigStoreFile::FreeAll() {
  for (int i = 0; i < AddedBlocks.NumItems; i++) delete[] AddedBlocks[i];
  AddedBlocks.DeleteAll(true);
  Sects.DeleteAll(true);
  Keys.DeleteAll(true);
  Text = "";
  UNames = "";
}

// False only when a changed store could not be written; its contents are dropped either way.
bool ConfigStoreFile::Close() {
  bool ok = true;
  if (Path.NotEmpty()) {
    if (Changed) ok = !ReadFailed && SaveTo(Path);
    FreeAll();
  }
  Path = "";
  Changed = false;
  ReadFailed = false;
  return ok;
}

bool ConfigStoreFile::SaveTo(const char* path) {
  if (path == nullptr || path[0] == 0) return false;
  std::string out;
  for (int s = 0; s < Sects.NumItems; s++) {
    bool header = false;
    for (int k = 0; k < Keys.NumItems; k++) {
      if (Keys[k].Sect != s) continue;
      if (!header) {
        out += '[';
        out += Sects[s].Name;
        out += "]\r\n";
        header = true;
      }
      out += Keys[k].Name;
      out += '=';
      out += Keys[k].Value;
      out += "\r\n";
    }
    out += "\r\n";
  }
  return safe_replace_file(path, out.data(), out.size());
}
