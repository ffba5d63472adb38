// The shortcut scan. Each scan starts from empty taken-input tables and looks at every
// shortcut of the evaluated arrays (the edited file's CurrentCuts when that file is active,
// then Cuts) in four passes: A decides which are down and takes their inputs away from the ST
// (a combination one input short has that input taken in advance, so the ST never sees it
// first); B blocks a shortcut while a longer combination containing it is down; C runs the
// press and release actions; D lets a blocked shortcut act once its blockers are up. The
// blocker lists are made by UpdateDisableIfDownLists whenever the set changes, so a scan
// allocates nothing.
#include "dialogs/dialogs.h"
#include "input/ikbd_internal.h"
#include "input/input.h"
#include "shell/shell.h"
#include "support/dynamic_array.h"
#include "support/easystringlist.h"
#include "video/video.h"

DynamicArray<TYPE_SHORTCUTINFO> Cuts, CurrentCuts;
EasyStringList CutsStrings(eslNoSort, eslNoSort), CurrentCutsStrings(eslNoSort, eslNoSort);
EasyStringList CutFiles(eslSortByNameI, eslNoSort);

uint8_t CutDisableKey[256] = {};
uint8_t CutDisableAxis[8][20] = {};
uint8_t CutDisablePOV[8][9] = {};
uint32_t CutButtonMask[8] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
                             0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
int CutModDown = 0;
uint8_t CutButtonDown[2] = {};
int cut_slow_motion_speed = 0;
int shortcut_vbl_count = 0;

namespace {

bool scan_running = false;

bool id_empty(uint16_t id) { return (id >> 8) == 0xFF; }

bool edited_file_active() { return ShortcutBox.CurrentCutSelType == 2; }

// The shortcut a blocker reference names, or null when it names none (any more).
TYPE_SHORTCUTINFO* blocker(int16_t ref)
{
  if (ref > 0 && ref <= Cuts.NumItems) return &Cuts[ref - 1];
  if (ref < 0 && -ref <= CurrentCuts.NumItems) return &CurrentCuts[-ref - 1];
  return nullptr;
}

// The first blocker of CUT that is down or blocked itself; null when none is.
TYPE_SHORTCUTINFO* down_blocker(const TYPE_SHORTCUTINFO& cut)
{
  for (int16_t ref : cut.DisableIfDown) {
    if (ref == 0) break;
    TYPE_SHORTCUTINFO* b = blocker(ref);
    if (b && b->Down != 0) return b;
  }
  return nullptr;
}

void pass_down(TYPE_SHORTCUTINFO& cut)
{
  int empty = 0, missing = 0, first_missing = -1;
  for (int i = 0; i < 3 && missing < 2; i++) {
    if (id_empty(cut.Id[i])) {
      empty++;
    } else if (bAppActive != 1 || !IsDirIDPressed(cut.Id[i], 50, false, false)) {
      if (missing++ == 0) first_missing = i;
    }
  }
  const bool down = missing == 0 && empty <= 2;
  if (missing == 1) {
    CutDisableID(cut.Id[first_missing]);
  } else if (down) {
    for (uint16_t id : cut.Id) CutDisableID(id);
  }
  cut.OldDown = cut.Down;
  if (cut.OldDown == 2) {
    if (!down) cut.OldDown = cut.Down = 0;
  } else {
    cut.Down = down ? 1 : 0;
  }
}

// Every pass over the array indexes afresh: an action may load or edit shortcuts.
void scan_array(DynamicArray<TYPE_SHORTCUTINFO>& a)
{
  for (int i = 0; i < a.NumItems; i++) pass_down(a[i]);
  for (int i = 0; i < a.NumItems; i++) {
    if (!down_blocker(a[i])) continue;
    if (a[i].OldDown == 1) DoShortcutUp(a[i]);
    if (i < a.NumItems) a[i].Down = 2;
  }
  for (int i = 0; i < a.NumItems; i++) {
    if (a[i].Down == 1) DoShortcutDown(a[i]);
    else if (a[i].Down == 0 && a[i].OldDown == 1) DoShortcutUp(a[i]);
  }
  for (int i = 0; i < a.NumItems; i++) {
    if (a[i].Down != 2 || down_blocker(a[i])) continue;
    a[i].OldDown = 0;
    a[i].Down = 1;
    DoShortcutDown(a[i]);
  }
}

int empty_ids(const TYPE_SHORTCUTINFO& c)
{
  return int(id_empty(c.Id[0])) + int(id_empty(c.Id[1])) + int(id_empty(c.Id[2]));
}

// Records every shortcut T of the evaluated arrays that contains all inputs of S as a blocker
// of S, up to five.
void find_blockers(TYPE_SHORTCUTINFO& s, const TYPE_SHORTCUTINFO* self)
{
  for (int16_t& ref : s.DisableIfDown) ref = 0;
  const int u = empty_ids(s);
  if (u == 0) return;
  int slot = 0;
  auto consider = [&](DynamicArray<TYPE_SHORTCUTINFO>& a, int sign) {
    for (int j = 0; j < a.NumItems && slot < 5; j++) {
      const TYPE_SHORTCUTINFO& t = a[j];
      if (&t == self || empty_ids(t) >= u) continue;
      int same = 0;
      for (uint16_t id : s.Id) {
        if (id_empty(id)) continue;
        for (uint16_t tid : t.Id)
          if (tid == id) same++;
      }
      if (u + same > 2) s.DisableIfDown[slot++] = int16_t(sign * (j + 1));
    }
  };
  if (edited_file_active()) consider(CurrentCuts, -1);
  consider(Cuts, 1);
}

}  // namespace

void ClearSHORTCUTINFO(TYPE_SHORTCUTINFO* cut)
{
  cut->Id[0] = cut->Id[1] = cut->Id[2] = 0xFFFF;
  cut->PressKey = 0xFFFF;
  cut->PressChar = 0;
  cut->OldDown = cut->Down = 2;
  cut->Action = 0;
  for (int16_t& ref : cut->DisableIfDown) ref = 0;
  cut->MacroFileIdx = -1;
}

void CutDisableID(uint16_t id)
{
  const int h = id >> 8, v = id & 0xFF;
  if (h == 0xFF) return;
  if (h == 0) {
    CutDisableKey[v] = 1;
    const uint8_t sc = key_table[v];
    if (sc && ST_Key_Down[sc & 0x7F]) HandleKeyPress(unsigned(v), true, 1);
    return;
  }
  if (h < 10) return;
  // Ids come from files: anything beyond the tables is ignored.
  const int j = (h - 10) / 10;
  if (j >= 8) return;
  if (v >= 200) {
    if (v - 200 < 9) CutDisablePOV[j][v - 200] = 1;
  } else if (v >= 100) {
    if (v - 100 < 32) CutButtonMask[j] &= ~(1u << (v - 100));
  } else {
    const int s = (h & 1) ? -v : v;
    if (s >= -10 && s < 10) CutDisableAxis[j][s + 10] = 1;
  }
}

void ShortcutsCheck()
{
  if (scan_running) return;
  scan_running = true;
  for (uint8_t& k : CutDisableKey) k = 0;
  for (auto& a : CutDisableAxis)
    for (uint8_t& x : a) x = 0;
  for (auto& p : CutDisablePOV)
    for (uint8_t& x : p) x = 0;
  for (uint32_t& m : CutButtonMask) m = 0xFFFFFFFF;
  DoSaveScreenShot &= ~2;
  CutModDown = 0;
  if (edited_file_active()) scan_array(CurrentCuts);
  scan_array(Cuts);
  scan_running = false;
}

void UpdateDisableIfDownLists()
{
  if (edited_file_active())
    for (int i = 0; i < CurrentCuts.NumItems; i++) find_blockers(CurrentCuts[i], &CurrentCuts[i]);
  for (int i = 0; i < Cuts.NumItems; i++) find_blockers(Cuts[i], &Cuts[i]);
}
