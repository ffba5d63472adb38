// File-selector filters: the icon under which a chooser lists an entry, 0 hiding it. Every
// filter lists folders.
#include <sys/stat.h>

#include <cstring>

#include "shell/shell_internal.h"
#include "storage/storage.h"
#include "support/host.h"

namespace {

constexpr int ICON_FOLDER = 50, ICON_CHIP = 125, ICON_WAV = 126, ICON_DISK = 127;
// The headed cartridge form: a 4-byte header and 128 KB.
constexpr off_t CART_HEADED_SIZE = 131076;

bool is_folder(const struct stat* st) { return st && S_ISDIR(st->st_mode); }

}  // namespace

int romfile_parse_routine(const char* path, struct stat* st)
{
  if (is_folder(st)) return ICON_FOLDER;
  return has_extension_list(path, "IMG", "ROM", nullptr) ? ICON_CHIP : 0;
}

int diskfile_parse_routine(const char* path, struct stat* st)
{
  if (is_folder(st)) return ICON_FOLDER;
  const char* dot = std::strrchr(GetFileNameFromPath(path), '.');
  return dot && ExtensionIsDisk(dot + 1, false) ? ICON_DISK : 0;
}

int wavfile_parse_routine(const char* path, struct stat* st)
{
  if (is_folder(st)) return ICON_FOLDER;
  return has_extension(path, "WAV") ? ICON_WAV : 0;
}

int folder_parse_routine(const char*, struct stat* st) { return is_folder(st) ? ICON_FOLDER : 0; }

int cartfile_parse_routine(const char* path, struct stat* st)
{
  if (is_folder(st)) return ICON_FOLDER;
  return has_extension(path, "STC") && st && st->st_size == CART_HEADED_SIZE ? ICON_CHIP : 0;
}
