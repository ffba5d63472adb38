// Fsfirst and Fsnext on host folders. The search lives in one of 100 host-side slots, found
// again through a marker and the slot number in the DTA's reserved bytes. Each Fsnext lists
// the folder again from its start up to the name remembered by the previous call, so the order
// is the host's. Only names that fit 8.3 and lie inside the drive (links resolved) are listed.
#include <climits>
#include <cstdlib>

#include "core/core.h"
#include "cpu/cpu.h"
#include "storage/plixdos_internal.h"
#include "support/dirsearch.h"
#include "support/host.h"

plixdos_fsnext_struct_type plixdos_fsnext_struct[PLIXDOS_FSNEXT_SLOTS];

namespace {

constexpr uint8_t MARKER[4] = {0x0B, 0xAD, 0xDE, 0xED};
constexpr int FINISHED = 255;

int drive_of_host(const std::string& host) {
  for (int x = 2; x < 26; x++)
    if (mount_flag[x] && plixdos_host_path_inside(host, mount_path[x].c_str())) return x;
  return -1;
}

// An entry that may be shown: "." and ".." only below a drive's root.
bool entry_listed(const DirSearch& ds, int drive) {
  const std::string dir = ds.Directory.c_str();
  const std::string name = ds.LongName.c_str();
  if (name == "." || name == "..") {
    char a[PATH_MAX], b[PATH_MAX];
    if (!realpath(dir.c_str(), a) || !realpath(mount_path[drive].c_str(), b)) return false;
    return std::string(a) != b;
  }
  return plixdos_host_path_inside(dir + name, mount_path[drive].c_str());
}

std::string upper_83(const DirSearch& ds) {
  std::string n = ds.ShortName.c_str();
  StrUpperNoSpecial(n);
  return n;
}

bool passes(const DirSearch& ds, int mask) {
  const int d = (ds.Attrib & HOST_ATTR_DIRECTORY) ? 0x10 : 0;
  return (mask & d) == d;
}

void finish(int slot) {
  plixdos_free_search(slot);
  m68k_poke(plixdos_dta + 4, FINISHED);
}

void fill_dta(const DirSearch& ds) {
  const uint32_t dta = plixdos_dta;
  int attr = (ds.Attrib & HOST_ATTR_DIRECTORY) ? 0x10 : 0;
  if (ds.Attrib & HOST_ATTR_READONLY) attr |= 0x01;
  m68k_poke(dta + 21, uint8_t(attr));
  m68k_dpoke(dta + 22, uint16_t(ds.LastWriteTime));
  m68k_dpoke(dta + 24, uint16_t(ds.LastWriteTime >> 16));
  m68k_lpoke(dta + 26, ds.SizeLow);
  const std::string n = upper_83(ds);
  for (int i = 0; i < 14; i++) m68k_poke(dta + 30 + uint32_t(i), i < int(n.size()) ? uint8_t(n[size_t(i)]) : 0);
}

}  // namespace

int PCAttrToSTAttr(uint32_t host_attributes) { return (host_attributes & HOST_ATTR_DIRECTORY) ? 0x10 : 0; }

void plixdos_free_search(int slot) {
  if (slot < 0 || slot >= PLIXDOS_FSNEXT_SLOTS) return;
  plixdos_fsnext_struct[slot].dta = 0;
  plixdos_fsnext_struct[slot].host_pattern = "";
  plixdos_fsnext_struct[slot].next_name = "";
}

bool plixdos_dta_has_marker() {
  for (int i = 0; i < 4; i++)
    if (m68k_peek(plixdos_dta + uint32_t(i)) != MARKER[i]) return false;
  return true;
}

int plixdos_search_wildcard_PC_path() {
  if (PC_filename.empty() || plixdos_filename.empty()) return -1;
  const int drive = plixdos_filename[0] - 'A';
  DirSearch ds;
  ds.Only83 = true;
  for (bool f = ds.Find(PC_filename.c_str()); f; f = ds.Next()) {
    const std::string name = ds.LongName.c_str();
    if (name == "." || name == "..") continue;
    if (!entry_listed(ds, drive)) continue;
    PC_filename = std::string(ds.Directory.c_str()) + name;
    return int(ds.Attrib);
  }
  return -1;
}

void plixdos_fsfirst(uint32_t args) {
  const std::string pattern = PC_filename;
  const int attr = m68k_dpeek(args + 6);
  int slot = -1;
  for (int i = 0; i < PLIXDOS_FSNEXT_SLOTS && slot < 0; i++)
    if (plixdos_fsnext_struct[i].dta == plixdos_dta) slot = i;
  for (int i = 0; i < PLIXDOS_FSNEXT_SLOTS && slot < 0; i++)
    if (plixdos_fsnext_struct[i].dta == 0) slot = i;
  if (slot < 0) {
    slot = 0;
    for (int i = 1; i < PLIXDOS_FSNEXT_SLOTS; i++)
      if (uint32_t(plixdos_fsnext_struct[i].start_hbl) < uint32_t(plixdos_fsnext_struct[slot].start_hbl))
        slot = i;
  }
  plixdos_fsnext_struct_type& s = plixdos_fsnext_struct[slot];
  s.dta = plixdos_dta;
  s.next_name = "";
  s.host_pattern = pattern.c_str();
  s.attr = attr;
  s.start_hbl = hbl_count;
  for (int i = 0; i < 4; i++) m68k_poke(plixdos_dta + uint32_t(i), MARKER[i]);
  m68k_poke(plixdos_dta + 4, uint8_t(slot));
  plixdos_fsnext();
}

void plixdos_fsnext() {
  const uint32_t dta = plixdos_dta;
  int slot = m68k_peek(dta + 4);
  if (slot == FINISHED) {
    r[0] = -49;
    return;
  }
  if (slot >= PLIXDOS_FSNEXT_SLOTS || plixdos_fsnext_struct[slot].dta != dta) {
    slot = -1;
    for (int i = 0; i < PLIXDOS_FSNEXT_SLOTS && slot < 0; i++)
      if (plixdos_fsnext_struct[i].dta == dta) slot = i;
    if (slot < 0) {
      r[0] = -49;
      return;
    }
    m68k_poke(dta + 4, uint8_t(slot));
  }
  plixdos_fsnext_struct_type& s = plixdos_fsnext_struct[slot];
  const bool first = s.next_name.Empty();
  r[0] = first ? -33 : -49;
  plixdos_hd_light();
  if (s.attr == 0x08) {
    m68k_poke(dta + 21, 0x09);
    m68k_dpoke(dta + 22, 0);
    m68k_dpoke(dta + 24, 0);
    m68k_lpoke(dta + 26, 0);
    const char* label = "PLIXDISK.MNT";
    for (int i = 0; i < 14; i++) m68k_poke(dta + 30 + uint32_t(i), i < 12 ? uint8_t(label[i]) : 0);
    r[0] = 0;
    finish(slot);
    return;
  }
  const std::string pattern = s.host_pattern.c_str();
  const int drive = drive_of_host(pattern);
  DirSearch ds;
  ds.Only83 = true;
  bool found = drive >= 0 && ds.Find(pattern.c_str());
  // Return pass: the first qualifying entry (any on the first call, else the remembered one).
  for (; found; found = ds.Next()) {
    if (!entry_listed(ds, drive)) continue;
    if (!first && upper_83(ds) != s.next_name.c_str()) continue;
    if (!passes(ds, s.attr)) {
      if (!first) {
        found = false;
        break;
      }
      continue;
    }
    break;
  }
  if (!found) {
    finish(slot);
    return;
  }
  fill_dta(ds);
  r[0] = 0;
  // Look-ahead pass: the name the next call returns.
  for (found = ds.Next(); found; found = ds.Next())
    if (entry_listed(ds, drive) && passes(ds, s.attr)) break;
  if (!found) {
    finish(slot);
    return;
  }
  s.next_name = upper_83(ds).c_str();
}
