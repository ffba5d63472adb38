// ConfigStoreFile: reader and writer of the INI-style settings format (settings file, profiles,
// shortcut, patch and disk-geometry files).
#pragma once

#include "support/dynamic_array.h"
#include "support/easystr.h"
#include "support/easystringlist.h"

struct CSF_SECTS {
  char* Name;   // as written
  char* UName;  // upper-case copy
};

struct CSF_KEYS {
  char* Name;
  char* UName;
  char* Value;
  int Sect;  // index into the sections
};

struct CSF_FIND {
  int Sect;  // -1 when no section matched
  int Key;   // -1 when no key matched
};

// Section and key names compare without ASCII case; the last section or key of a name wins.
// Names and values read from the file point into Text and UNames; later ones into AddedBlocks.
class ConfigStoreFile {
public:
  EasyStr Path;   // empty while closed
  EasyStr Text;   // the file as read, cut into NUL-terminated pieces
  EasyStr UNames; // upper-case copies of the names read
  DynamicArray<CSF_SECTS> Sects;
  DynamicArray<CSF_KEYS> Keys;
  DynamicArray<char*> AddedBlocks;
  bool Changed = false;
  // The file exists but could not be read whole: Close will not replace it.
  bool ReadFailed = false;

  explicit ConfigStoreFile(const char* path = nullptr);
  ~ConfigStoreFile();
  ConfigStoreFile(const ConfigStoreFile&) = delete;
  ConfigStoreFile& operator=(const ConfigStoreFile&) = delete;

  // config_store_file.cpp
  void Open(const char* path);
  // The store of a file holding the LEN bytes at DATA, without a path (Close writes nothing).
  // Refused, leaving the store empty, beyond the largest settings file.
  bool OpenBuffer(const char* data, size_t len);
  bool Close();
  bool SaveTo(const char* path);

  // config_store.cpp
  bool FindKey(EasyStr section, const char* key, CSF_FIND* find);
  EasyStr GetStr(const char* section, const char* key, const char* def);
  int GetInt(const char* section, const char* key, int def);
  // False when refused: a CR or LF anywhere, '=' in the key name or '[' at its start, ']' in
  // the section name (each would read back as other keys or sections).
  bool SetStr(const char* section, const char* key, const char* value);
  bool SetInt(const char* section, const char* key, int value);
  void GetSectionNameList(EasyStringList* list);
  bool GetWholeSect(EasyStringList* list, EasyStr section, bool upper);
  void DeleteSection(EasyStr section);

private:
  int FindSection(const char* section) const;
  void Parse(int len);
  void TakeText(const char* data, int len);
  void FreeAll();
};

// One read or one write on a settings-format file.
bool WriteCSFStr(const char* section, const char* key, const char* value, const char* path);
EasyStr GetCSFStr(const char* section, const char* key, const char* def, const char* path);
int GetCSFInt(const char* section, const char* key, int def, const char* path);

// The decimal reading of GetInt: leading blanks, a sign, digits; wraps to 32 bits.
int csf_atoi(const char* s);
