// ConfigStoreFile: lookups, changes and section listings, and the one-shot file helpers.
#include <cstring>

#include "support/config_store.h"

namespace {

// Looks up and edits settings held as two flat arrays, where each key carries the index of its
// section. Lookups go through FindSection and FindKey, and SetStr builds on the same search to
// replace a value or append a key. Edits change memory and set Changed; the file is written later,
// by Close.
bool HasLineBreak(const char* s) { return strpbrk(s, "\r\n") != nullptr; }

}  // namespace

// Reading stops at the first non-digit, so "-12abc" gives -12 and text without digits gives 0.
// Unsigned arithmetic makes overflow wrap: "4294967295" gives -1.
int csf_atoi(const char* s) {
  while (*s == ' ' || (*s >= '\t' && *s <= '\r')) s++;
  bool neg = false;
  if (*s == '+' || *s == '-') neg = *s++ == '-';
  uint32_t v = 0;
  for (; *s >= '0' && *s <= '9'; s++) v = v * 10u + uint32_t(*s - '0');
  return int(int32_t(neg ? 0u - v : v));
}

// The last section of the name, compared without ASCII case.
int ConfigStoreFile::FindSection(const char* section) const {
  EasyStr upper(section);
  strupr(upper);
  for (int s = Sects.NumItems - 1; s >= 0; s--) {
    if (strcmp(Sects[s].UName, upper) == 0) return s;
  }
  return -1;
}

// Even when the key is missing, find->Sect keeps the section found, which SetStr uses to append
// there.
bool ConfigStoreFile::FindKey(EasyStr section, const char* key, CSF_FIND* find) {
  find->Sect = FindSection(section);
  find->Key = -1;
  if (find->Sect < 0) return false;
  EasyStr upper(key);
  strupr(upper);
  for (int k = Keys.NumItems - 1; k >= 0; k--) {
    if (Keys[k].Sect == find->Sect && strcmp(Keys[k].UName, upper) == 0) {
      find->Key = k;
      return true;
    }
  }
  return false;
}

EasyStr ConfigStoreFile::GetStr(const char* section, const char* key, const char* def) {
  CSF_FIND f;
  if (FindKey(section, key, &f)) return EasyStr(Keys[f.Key].Value);
  return EasyStr(def ? def : "");
}

// def applies only to a missing key; one whose value is not a number gives 0.
int ConfigStoreFile::GetInt(const char* section, const char* key, int def) {
  CSF_FIND f;
  if (FindKey(section, key, &f)) return csf_atoi(Keys[f.Key].Value);
  return def;
}

bool ConfigStoreFile::SetStr(const char* section, const char* key, const char* value) {
  if (section == nullptr || key == nullptr || value == nullptr) return false;
  if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) return false;
  if (strchr(section, ']') || strchr(key, '=') || key[0] == '[') return false;

  CSF_FIND f;
  if (FindKey(section, key, &f)) {
    // An equal value leaves Changed alone, so Close does not rewrite the file for it.
    if (strcmp(Keys[f.Key].Value, value) == 0) return true;
    size_t lv = strlen(value) + 1;
    char* block = new char[lv];
    memcpy(block, value, lv);
    AddedBlocks.Add(block);
    // The old value is not freed here: it may lie inside Text or a block shared with the key's
    // names.
    Keys[f.Key].Value = block;
    Changed = true;
    return true;
  }

  // One block holds the key name, its upper-case copy, the value and, for a new section, the
  // section name and its upper-case copy.
  size_t lk = strlen(key) + 1, lv = strlen(value) + 1;
  size_t ls = f.Sect < 0 ? strlen(section) + 1 : 0;
  // For a new section "A" with key "Key" and value "10", lk is 4, lv 3 and ls 2, so 15 bytes:
  // names at 0 and 4, value at 8, section names at 11 and 13.
  char* block = new char[2 * lk + lv + 2 * ls];
  AddedBlocks.Add(block);
  char* name = block;
  char* uname = name + lk;
  char* val = uname + lk;
  memcpy(name, key, lk);
  memcpy(uname, key, lk);
  strupr(uname);
  memcpy(val, value, lv);
  if (f.Sect < 0) {
    char* sname = val + lv;
    char* suname = sname + ls;
    memcpy(sname, section, ls);
    memcpy(suname, section, ls);
    strupr(suname);
    Sects.Add(CSF_SECTS{sname, suname});
    f.Sect = Sects.NumItems - 1;
  }
  Keys.Add(CSF_KEYS{name, uname, val, f.Sect});
  Changed = true;
  return true;
}

bool ConfigStoreFile::SetInt(const char* section, const char* key, int value) {
  return SetStr(section, key, EasyStr(value));
}

void ConfigStoreFile::GetSectionNameList(EasyStringList* list) {
  for (int s = 0; s < Sects.NumItems; s++) list->Add(Sects[s].Name);
}

// Adds to the list without clearing it, in stored order and with repeated keys included. A section
// without keys still returns true.
bool ConfigStoreFile::GetWholeSect(EasyStringList* list, EasyStr section, bool upper) {
  int s = FindSection(section);
  if (s < 0) return false;
  for (int k = 0; k < Keys.NumItems; k++) {
    if (Keys[k].Sect == s) list->Add(upper ? Keys[k].UName : Keys[k].Name, csf_atoi(Keys[k].Value));
  }
  return true;
}

// The section itself stays, and is written as a blank line only.
void ConfigStoreFile::DeleteSection(EasyStr section) {
  int s = FindSection(section);
  if (s < 0) return;
  // Kept keys slide down in order over the removed ones. Leaving Sects intact keeps their Sect
  // indexes valid.
  int w = 0;
  for (int k = 0; k < Keys.NumItems; k++) {
    if (Keys[k].Sect != s) Keys[w++] = Keys[k];
  }
  Keys.NumItems = w;
  Changed = true;
}

bool WriteCSFStr(const char* section, const char* key, const char* value, const char* path) {
  ConfigStoreFile csf(path);
  bool set = csf.SetStr(section, key, value);
  // Closed explicitly to learn whether the write worked, as the destructor would drop that result.
  // A refused value leaves nothing to write, so Close succeeds and set carries the failure.
  bool written = csf.Close();
  return set && written;
}

EasyStr GetCSFStr(const char* section, const char* key, const char* def, const char* path) {
  ConfigStoreFile csf(path);
  return csf.GetStr(section, key, def);
}

int GetCSFInt(const char* section, const char* key, int def, const char* path) {
  ConfigStoreFile csf(path);
  return csf.GetInt(section, key, def);
}
