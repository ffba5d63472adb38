// Start-up pieces that need no X server: the program folder, the memory banks from the
// settings, the leftover temporary files, the disks named on the command line and the
// settings the program keeps across runs so far.
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <strings.h>

#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "storage/storage.h"
#include "support/dirsearch.h"
#include "support/host.h"

// External command lines for web, FTP and e-mail links, the file manager and file search.
EasyStr Comlines[5] = {"netscape \"[URL]\"", "netscape \"[URL]\"", "netscape \"mailto:[ADDRESS]\"",
                       "konqueror \"[PATH]\"", "kfind \"[PATH]\""};

namespace {

const char* const temp_prefixes[4] = {"MSA", "ZIP", "FMT", "CRA"};

}  // namespace

EasyStr RunDirFromArgv0(const char* argv0)
{
  if (argv0 && argv0[0] == '/') {
    EasyStr dir(argv0);
    RemoveFileNameFromPath(dir, true);
    return dir;
  }
  char cwd[2000];
  if (!getcwd(cwd, sizeof cwd)) return EasyStr();
  EasyStr dir(cwd);
  if (dir.Length() > 0 && dir.RightChar() == '/') dir = dir.Lefts(dir.Length() - 1);
  return dir;
}

void BankIndexesFromSettings(int bank0, int bank1, uint8_t out[2])
{
  const uint8_t b0 = uint8_t(bank0), b1 = uint8_t(bank1);
  // Bank 0 must hold RAM; either index outside the size table falls back to 512 KB + 512 KB.
  if ((b0 != 0 && b0 != 1 && b0 != 2 && b0 != 4) || b1 > 4) {
    out[0] = out[1] = 1;
    return;
  }
  out[0] = b0;
  out[1] = b1;
}

bool IsOwnTempFileName(const char* name)
{
  for (const char* prefix : temp_prefixes) {
    if (std::strncmp(name, prefix, 3) != 0) continue;
    const char* p = name + 3;
    const char* digits = p;
    while (std::isxdigit((unsigned char)*p)) p++;
    return p > digits && p - digits <= 8 && std::strcmp(p, ".TMP") == 0;
  }
  return false;
}

void CleanupTempFiles()
{
  for (const char* prefix : temp_prefixes) {
    EasyStringList found(eslNoSort, eslNoSort);
    DirSearch ds;
    if (ds.Find(WriteDir + "/" + prefix + "*.TMP")) {
      do {
        // The mask ignores case and takes any middle: only names of our own form go.
        if (!(ds.Attrib & HOST_ATTR_DIRECTORY) && IsOwnTempFileName(ds.LongName))
          found.Add(WriteDir + "/" + ds.LongName);
      } while (ds.Next());
    }
    ds.Close();
    for (int i = 0; i < found.NumStrings; i++) DeleteFile(found[i].String);
  }
}

void ReplaceUpdater()
{
  const EasyStr fresh = RunDir + "/new_plixaupdate.exe", old = RunDir + "/plixaupdate.exe";
  if (GetFileAttributes(fresh) == HOST_ATTR_INVALID) return;
  DeleteFile(old);
  if (GetFileAttributes(old) == HOST_ATTR_INVALID) MoveFile(fresh, old);
}

bool InsertBootDisks()
{
  bool in_a = false;
  for (int d = 0; d < 2; d++) {
    const EasyStr path = BootDisk[d];
    if (path.Empty() || path == ".") continue;
    EasyStr name = GetFileNameFromPath(path);
    const char* dot = std::strrchr(name, '.');
    if (dot) name = name.Lefts(int(dot - name.c_str()));
    // The disk manager's insertion, so that a failure reads as it does there.
    if (DiskMan.InsertDisk(d, name, path, false, false, "", false, false) && d == 0) in_a = true;
  }
  return in_a;
}
