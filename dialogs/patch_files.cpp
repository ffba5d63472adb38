// Patch files in their folder: the list the Patches window offers and the texts it shows.
#include "dialogs/patch_files.h"

#include <strings.h>

#include <algorithm>

#include "dialogs/patch_engine.h"
#include "support/config_store.h"
#include "support/dirsearch.h"
#include "support/host.h"

namespace {

// NAME without its last extension when that is ".stp" in any case, else "".
std::string stp_base(const char* name)
{
  const char* dot = std::strrchr(name, '.');
  if (dot == nullptr || strcasecmp(dot, ".stp") != 0) return "";
  return std::string(name, size_t(dot - name));
}

}  // namespace

std::vector<std::string> patch_list(const char* folder, const char* version)
{
  std::vector<std::string> names;
  DirSearch ds;
  for (bool found = ds.Find(EasyStr(folder) + "/*.stp"); found; found = ds.Next()) {
    // A folder may carry the extension too, and it is no patch.
    if (ds.Attrib & HOST_ATTR_DIRECTORY) continue;
    const std::string base = stp_base(ds.LongName.c_str());
    // Empty for another extension and for a file named just ".stp", which has no name to show.
    if (base.empty()) continue;
    const EasyStr path = EasyStr(folder) + "/" + ds.LongName;
    if (patch_offered(GetCSFStr("Text", "Obsolete", "9999", path).c_str(), version)) names.push_back(base);
  }
  // Names that differ only in case keep the order in which the search found them.
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) < 0;
  });
  return names;
}

int patch_pick(const std::vector<std::string>& names, const char* selected)
{
  if (names.empty()) return -1;
  // Runs from the last index down to 0; testing before the decrement keeps the unsigned index from
  // wrapping.
  for (size_t i = names.size(); i-- > 0;)
    if (strcasecmp(names[i].c_str(), selected) == 0) return int(i);
  return 0;
}

EasyStr patch_file_path(const char* folder, const char* name)
{
  const EasyStr plain = EasyStr(folder) + "/" + name + ".stp";
  // The plain spelling is tried first, which spares a walk through the folder.
  if (GetFileAttributes(plain) != HOST_ATTR_INVALID) return plain;
  DirSearch ds;
  // The name must match exactly, as patch_list returned it; only the extension may differ in case.
  for (bool found = ds.Find(EasyStr(folder) + "/*.stp"); found; found = ds.Next())
    if (!(ds.Attrib & HOST_ATTR_DIRECTORY) && stp_base(ds.LongName.c_str()) == name)
      return EasyStr(folder) + "/" + ds.LongName;
  return plain;
}

void patch_read_texts(const char* path, const char* translated, EasyStr texts[PATCH_TEXTS])
{
  ConfigStoreFile file(path);
  // In the order of the PATCH_ constants, which index both arrays.
  static const char* const keys[PATCH_TEXTS] = {"Description", "ApplyWhen", "Version", "PatchAuthor"};
  const bool has_translation = translated && *translated;
  // The translated section comes first and a text is set only while empty, so "Text" fills just
  // the gaps. The caller must pass the first three texts empty, or their old contents stay.
  for (const char* section : {has_translation ? translated : nullptr, "Text"}) {
    if (section == nullptr) continue;
    for (int k = 0; k < PATCH_AUTHOR; k++)
      if (texts[k].Empty()) texts[k] = file.GetStr(section, keys[k], "");
  }
  // The author is not replaced by a translation: the entry from "Text" comes first, and the
  // translated section's own entry follows on a new line.
  texts[PATCH_AUTHOR] = file.GetStr("Text", "PatchAuthor", "");
  if (has_translation) {
    const EasyStr own = file.GetStr(translated, "PatchAuthor", "");
    if (own.NotEmpty()) texts[PATCH_AUTHOR] += EasyStr("\n") + own;
  }
  file.Close();
}
