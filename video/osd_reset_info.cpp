// The lines of the panel shown while the machine stands at its reset address, and the
// shortening of a line that is too wide for the picture.
#include <cstdio>
#include <string>

#include "core/core.h"
#include "core/options.h"
#include "input/input.h"
#include "shell/memory.h"
#include "shell/shell.h"
#include "storage/storage.h"
#include "video/osd.h"
#include "video/osd_reset_info.h"

namespace {

// Gathers the state of the emulated machine from globals into ready-made text lines, and fits a
// single line to a given width. The caller owns the list, and lines are appended in display order,
// with sorting switched off before the first one goes in. The shortening routine knows nothing of
// fonts: it works in whatever unit the caller's measuring function returns.
std::string T(const char* text) { return Translation(text).c_str(); }

}  // namespace

void osd_get_reset_info(EasyStringList* list)
{
  list->Sort = eslNoSort;
  list->Add((std::string("Machine: ") + (VQXOption.STModel == 0 ? "STE" : "STF")).c_str());
  if (tos_version) {
    char v[8];
    // Three hex digits are printed and split after the first: 0x106 gives "106", shown as "v1.06".
    std::snprintf(v, sizeof v, "%03X", tos_version & 0xFFF);
    list->Add((std::string("TOS: v") + v[0] + "." + (v + 1)).c_str());
  }
  list->Add((T("Memory size") + ": " + std::to_string(mem_len / 1024) + "Kb").c_str());
  std::string monitor = T("Monitor") + ": ";
  if (extended_monitor)
    monitor += T("Extended Monitor At") + " " + std::to_string(em_width) + "x" + std::to_string(em_height) + "x" +
               std::to_string(em_planes);
  else if (mfp_gpip_no_interrupt & 0x80)
    monitor += T("Colour") + " (" + T("Low/Med Resolution") + ")";
  else
    monitor += T("Monochrome") + " (" + T("High Resolution") + ")";
  list->Add(monitor.c_str());
  list->Add((T("ST CPU speed") + ": " + std::to_string(n_millions_cycles_per_sec) + " " + T("Megahertz")).c_str());
  std::string drives = T("Active drives") + ": A";
  if (num_connected_floppies == 2) drives += ", B";
  for (int d = 2; d < 26; d++) {
    if (mount_flag[d]) drives += std::string(", ") + char('A' + d);
  }
  list->Add(drives.c_str());
  list->Add((T("Drive speed") + ": " + (floppy_instant_sector_access ? T("Fast") : T("Slow"))).c_str());
  std::string ports = T("Active ports") + ": ";
  if (STPort[0].IsOpen()) ports += "MIDI ";
  if (STPort[1].IsOpen()) ports += T("Parallel") + " ";
  if (STPort[2].IsOpen()) ports += T("Serial");
  // A line still ending in ": " got no port name, so it is left out.
  if (ports.size() < 2 || ports.compare(ports.size() - 2, 2, ": ") != 0) list->Add(ports.c_str());
  if (cart) {
    std::string name = CartFile.c_str();
    const size_t slash = name.rfind('/');
    // The directory goes first, so that a dot in a folder name cannot cut the name:
    // "/carts.v1/game" gives "game".
    if (slash != std::string::npos) name.erase(0, slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    list->Add((T("Cartridge") + ": " + name).c_str());
  }
}

int osd_shorten_line(std::string& text, int max_width, int extra, const std::function<int(const std::string&)>& measure)
{
  int width = measure(text) + extra;
  while (width >= max_width && !text.empty()) {
    if (text.back() == '.') {
      if (text.size() < 3) break;  // nothing left before the dots
      // "ABCDE" becomes "ABCD..", then "ABC..", and so on down to "..", where the loop stops even
      // if the width is still too large.
      text.erase(text.size() - 3, 1);
    } else {
      text.pop_back();
      text += "..";
    }
    width = measure(text) + extra;
  }
  return width;
}
