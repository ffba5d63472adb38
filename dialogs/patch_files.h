// The patch folder: which patch files are offered, where a patch's file is, and its texts.
#pragma once

#include <string>
#include <vector>

#include "support/easystr.h"

// The offered patches of FOLDER (files ending in ".stp" in any letter case whose Obsolete value
// is above VERSION), by name without the extension, sorted ignoring case.
std::vector<std::string> patch_list(const char* folder, const char* version);
// The entry that becomes the chosen patch: the last equal to SELECTED ignoring case, else the
// first; -1 for an empty list.
int patch_pick(const std::vector<std::string>& names, const char* selected);
// The file of patch NAME: FOLDER/NAME.stp, or the file whose extension is ".stp" in another
// letter case; FOLDER/NAME.stp when there is neither.
EasyStr patch_file_path(const char* folder, const char* name);

enum { PATCH_DESCRIPTION, PATCH_APPLY_WHEN, PATCH_VERSION, PATCH_AUTHOR, PATCH_TEXTS };
// The four texts of the file at PATH, the user's language first: TRANSLATED names the
// translated text section, empty for none.
void patch_read_texts(const char* path, const char* translated, EasyStr texts[PATCH_TEXTS]);
