// Archives unpacked by the disk manager: its disk images into the folder it shows, or, for an
// archive of plain files, everything into a new folder of an ST hard drive. The archive is only
// read. Names from the archive never leave the target folder: a member that is absolute or
// climbs with ".." refuses the whole archive before anything is written.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "shell/shell.h"
#include "storage/storage.h"
#include "support/dirsearch.h"
#include "support/host.h"

namespace {

void archive_alert(const char* text) { Alert(Translation(text).c_str(), Translation("Archive Error").c_str(), MB_ICONEXCLAMATION); }

// NAME with '\' read as '/' is absolute or has a ".." component.
bool name_escapes(const char* name)
{
  EasyStr n = name;
  for (char* p = n; *p; p++)
    if (*p == '\\') *p = '/';
  if (n[0] == '/') return true;
  for (const char* p = n.c_str(); *p;) {
    const char* end = std::strchr(p, '/');
    const size_t len = end ? size_t(end - p) : std::strlen(p);
    if (len == 2 && p[0] == '.' && p[1] == '.') return true;
    if (!end) break;
    p = end + 1;
  }
  return false;
}

// A folder made (or found as a real folder, not a link) at PATH.
bool make_folder(const char* path)
{
  struct stat st;
  if (lstat(path, &st) == 0) return S_ISDIR(st.st_mode);
  return mkdir(path, 0777) == 0;
}

// Free bytes of the file system holding PATH; the largest value when it cannot be told.
uint64_t free_bytes(const char* path)
{
  struct statvfs v;
  if (statvfs(path, &v) != 0) return UINT64_MAX;
  return uint64_t(v.f_bavail) * uint64_t(v.f_frsize);
}

}  // namespace

void TDiskManager::ExtractDisks(EasyStr archive)
{
  if (!enable_zip) return;
  EasyStringList list(eslNoSort, eslNoSort);
  zippy.list_contents(archive.c_str(), &list, true);
  if (list.NumStrings == 0) {
    const EasyStr text = Translation("Cannot find a disk image in the ZIP file") + " " + archive;
    Alert(text.c_str(), Translation("ZIP Error").c_str(), MB_ICONEXCLAMATION);
    return;
  }
  EasyStr last;
  for (int i = 0; i < list.NumStrings; i++) {
    const char* member = list[i].String;
    const EasyStr dest = CurrentFolder + "/" + GetFileNameFromPath(member);
    if (GetFileAttributes(dest.c_str()) != HOST_ATTR_INVALID) {
      const EasyStr q = EasyStr(member) + " " + Translation("already exists, do you want to overwrite it?");
      if (Alert(q.c_str(), Translation("Extract Disk?").c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        continue;
    }
    // Written beside the destination and renamed over it: a failure keeps the old image.
    EasyStr tmp = dest + ".XXXXXX";
    const int fd = mkstemp(tmp);
    bool ok = fd >= 0;
    if (fd >= 0) ::close(fd);
    ok = ok && !zippy.extract_file(archive.c_str(), list[i].Data[0], tmp, false, 0);
    ok = ok && std::rename(tmp.c_str(), dest.c_str()) == 0;
    if (!ok) {
      if (fd >= 0) DeleteFile(tmp.c_str());
      const EasyStr text = Translation("There was an error extracting") + " " + member + " " +
                           Translation("from") + " " + archive;
      Alert(text.c_str(), Translation("ZIP Error").c_str(), MB_ICONEXCLAMATION);
      continue;
    }
    last = dest;
  }
  if (last.NotEmpty()) RefreshDiskView(last);
}

void TDiskManager::ExtractArchiveToSTHardDrive(EasyStr archive)
{
  {
    const EasyStr q = archive + " " + Translation("doesn't contain any disk images.") + "\n\n" +
                      Translation("Would you like to extract the contents of this archive to an "
                                  "ST hard drive?");
    if (Alert(q.c_str(), Translation("Extract Contents?").c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES)
      return;
  }
  EasyStr base = GetFileNameFromPath(archive);
  if (const char* dot = std::strrchr(base.c_str(), '.')) base = base.Lefts(int(dot - base.c_str()));

  // Every name is checked, and the space needed, before anything is written.
  EasyStringList list(eslNoSort, eslNoSort);
  zippy.list_contents(archive.c_str(), &list, false);
  uint64_t declared = 0;
  for (int i = 0; i < list.NumStrings; i++) {
    if (name_escapes(list[i].String)) {
      archive_alert("Could not extract files, this archive may be corrupt!");
      return;
    }
  }
  if (!zippy.first(archive.c_str())) {
    do declared += zippy.CurrentInfo.uncompressed_size;
    while (!zippy.next());
  }
  zippy.close();

  char letter = 0;
  EasyStr folder;
  for (char l = 'C'; l <= 'Z'; l++) {
    if (mount_flag[l - 'A']) {
      letter = l;
      folder = mount_path[l - 'A'];
      break;
    }
  }
  if (!letter) {
    folder = WriteDir + "/st_c";
    CreateDirectory(folder.c_str(), nullptr);
    if (!HardDiskMan.NewDrive(folder.c_str())) {
      archive_alert("Could not create a new hard drive.");
      return;
    }
    HardDiskMan.update_mount();
    letter = 'C';
  }
  if (declared > free_bytes(folder.c_str())) {
    archive_alert("There is not enough free space on the hard drive for the files of this archive.");
    return;
  }

  EasyStr name = base.Lefts(8);
  strupr(name);
  for (bool first_clash = true; GetFileAttributes((folder + "/" + name).c_str()) != HOST_ATTR_INVALID;
       first_clash = false) {
    if (first_clash) {
      if (name.Length() <= 6) name += "_";
      if (name.Length() <= 7) name += "2";
      else ((char*)name)[name.Length() - 1] = '2';
    } else {
      char& c = ((char*)name)[name.Length() - 1];
      c = c == '9' ? 'A' : char(c + 1);
    }
  }
  const EasyStr target = folder + "/" + name;
  if (!make_folder(target.c_str())) {
    archive_alert("Could not extract files, this archive may be corrupt!");
    return;
  }

  // A top folder that every member shares is dropped.
  EasyStr prefix;
  if (list.NumStrings) {
    const char* n0 = list[0].String;
    const char* sep = std::strpbrk(n0, "/\\");
    if (sep) {
      prefix = EasyStr(n0).Lefts(int(sep - n0) + 1);
      for (int i = 0; i < list.NumStrings; i++) {
        if (std::strncmp(list[i].String, prefix.c_str(), size_t(prefix.Length()))) {
          prefix = "";
          break;
        }
      }
    }
  }
  for (int i = 0; i < list.NumStrings; i++) {
    EasyStr rel = list[i].String + prefix.Length();
    for (char* p = rel; *p; p++)
      if (*p == '\\') *p = '/';
    bool ok = true;
    for (char* p = rel; *p && ok; p++) {
      if (*p != '/') continue;
      *p = 0;
      ok = make_folder((target + "/" + rel.c_str()).c_str());
      *p = '/';
    }
    if (ok && rel.NotEmpty() && rel.RightChar() != '/')
      ok = !zippy.extract_file(archive.c_str(), list[i].Data[0], target + "/" + rel, false, 0);
    if (!ok) {
      archive_alert("Could not extract files, this archive may be corrupt!");
      return;
    }
  }

  EasyStr short_name = name;
  DirSearch ds;
  if (ds.Find(target.c_str())) short_name = ds.ShortName;
  ds.Close();
  const EasyStr st_path = EasyStr(letter) + ":\\" + short_name;
  const EasyStr q = Translation("Files successfully extracted to:") + "\n\n" +
                    Translation("PC folder") + ": " + target + "\n" + Translation("ST folder") +
                    ": " + st_path + "\n" +
                    Translation("Would you like to run Plixa and go to the GEM desktop now?");
  if (Alert(q.c_str(), Translation("Files Extracted").c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES)
    PerformInsertAction(2, "", "", "");
}
