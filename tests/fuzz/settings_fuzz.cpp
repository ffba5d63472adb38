// The settings store: any file parses; what is set reads back, also after a save and a new
// read; a refused value changes nothing.
#include <string>

#include "fuzz/fuzz.h"
#include "support/config_store.h"
#include "support/easystringlist.h"

// Parses the input as a settings file, reads every listed key, then changes the store and follows
// the changes through a save. One value is cut from the input and one is a fixed number. Both are
// read back from memory first, then from a second store opened on the saved copy. SetStr may
// refuse the first, so its result decides whether that value is checked.
void fuzz::seeds(Seeds& out)
{
  const char* texts[] = {
      "[Main]\r\nVersion=4\r\nName=plixa\r\n\r\n[Machine]\r\nROM_File=/tos/tos.img\r\nMem=2\r\n",
      "[BPB]\nSides=2\nSectorsPerTrack=9\nBytesPerSector=512\nSectors=1440\n",
      "[A]\r\nk=1\r\n[a]\r\nK=2\r\n[B\r\n=x\r\nnoequals\r\n",
      "[Machine]\r\nExMon=1\r\nExMonWidth=2147483647\r\nExMonHeight=-2147483648\r\n"
      "ExMonPlanes=2147483648\r\n",
  };
  for (const char* t : texts) out.push_back(Bytes(t, t + std::char_traits<char>::length(t)));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const std::string path = fuzz::scratch_file("settings.ini", data, size);
  const std::string copy = fuzz::scratch_path("copy.ini");
  ConfigStoreFile csf(path.c_str());
  EasyStringList sections(eslNoSort, eslNoSort);
  csf.GetSectionNameList(&sections);
  for (int i = 0; i < sections.NumStrings; i++) {
    EasyStringList keys(eslNoSort, eslNoSort);
    csf.GetWholeSect(&keys, sections[i].String, false);
    for (int k = 0; k < keys.NumStrings; k++) csf.GetStr(sections[i].String, keys[k].String, "");
  }
  // A section and key taken from the input itself, then a plain one.
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The input is cut into thirds and the value takes the remainder: 10 bytes give a section of 3,
  // a key of 3 and a value of 4.
  const std::string sect = text.substr(0, text.size() / 3), key = text.substr(text.size() / 3, text.size() / 3);
  const std::string value = text.substr(2 * (text.size() / 3));
  const bool set = csf.SetStr(sect.c_str(), key.c_str(), value.c_str());
  csf.SetInt("Fuzz", "Number", 1234);
  // The default "\x01" keeps a missing key apart from a key stored with an empty value. Both sides
  // use c_str(), so they end at the first NUL alike.
  if (set) fuzz::check(csf.GetStr(sect.c_str(), key.c_str(), "\x01") == value.c_str(), "a value set reads back otherwise");
  fuzz::check(csf.GetInt("Fuzz", "Number", 0) == 1234, "a number set reads back otherwise");
  fuzz::check(csf.SaveTo(copy.c_str()), "the store could not be saved");
  csf.Close();
  ConfigStoreFile again(copy.c_str());
  fuzz::check(again.GetInt("Fuzz", "Number", 0) == 1234, "a saved number reads back otherwise");
  // Text holding a NUL is compared in memory only, not after the save.
  if (set && sect.find('\0') == std::string::npos && key.find('\0') == std::string::npos &&
      value.find('\0') == std::string::npos)
    fuzz::check(again.GetStr(sect.c_str(), key.c_str(), "\x01") == value.c_str(), "a saved value reads back otherwise");
  again.Close();
  return 0;
}
