// gwk_dir_lv: a host folder on an embedded icon list. Listing and the file operations live in
// dirview_files.cpp; this file maps the list's notifications to them, asks the user through
// alerts, prompts and menus, and tells the owner before and after each operation. An item's
// path and name are kept apart from its text (data value 4 indexes them), so a name holding
// the column byte 0x01 cannot make an operation act on another path.
#include <sys/stat.h>
#include <unistd.h>

#include <X11/keysym.h>

#include <cstring>

#include "shell/shell.h"
#include "support/host.h"
#include "toolkit/toolkit.h"

namespace {
// Returns the text after the last '/', or the whole string when it has none: "/home/a.txt" gives
// "a.txt". A path ending in '/' gives an empty string.
EasyStr last_component(const EasyStr& p) {
  const char* s = strrchr(p.c_str(), '/');
  return s ? EasyStr(s + 1) : p;
}

// The 0x01 column byte would cut the shown name; it shows as '?'.
EasyStr shown_text(const EasyStr& name) {
  // Works on a copy, so the real name kept in names stays untouched.
  EasyStr t = name;
  for (char* c = t.c_str(); *c; c++)
    if (*c == 1) *c = '?';
  return t;
}

// Adapts the owner's callback to the plain function pointer dlv_read_folder takes; ctx is the view
// that refresh_fol passes. Code 0 carries the path, and without an owner callback the answer is 0.
int type_query_thunk(void* ctx, const char* path, int) {
  gwk_dir_lv* v = static_cast<gwk_dir_lv*>(ctx);
  return v->notifyproc ? v->notifyproc(v, 0, intptr_t(path)) : 0;
}

// Callers send the same struct twice around an operation: stage 0 before it starts, then stage 1
// with took_effect holding the result.
void notify_ccn(gwk_dir_lv* v, dlv_ccn_struct& c) {
  if (v->notifyproc) v->notifyproc(v, 13, intptr_t(&c));
}
}  // namespace

gwk_dir_lv::gwk_dir_lv() {
  type_icons = &inner_list.icons;
  item_list = &inner_list.item_list;
}

// Reads one of the values refresh_fol stores with a row: 0 icon, 1 kind, 2 type, 3 flags, 4 index
// into paths and names. A missing row or value gives -1, which has every bit set, so test that the
// row exists before testing flag bits.
int gwk_dir_lv::item_data(int i, int value) {
  if (i < 0 || i >= item_list->NumStrings) return -1;
  ESLEntry& e = (*item_list)[i];
  return value < e.NumData ? int(e.Data[value]) : -1;
}

int gwk_dir_lv::create(Display* disp, Window par, int px, int py, int pw, int ph,
                       GWK_DIR_LV_NOTIFYPROC notify, void* own) {
  notifyproc = notify;
  owner = own;
  // notifyproc and owner must be set before this first listing, because reading the folder already
  // asks the owner through type_query_thunk.
  refresh_fol();
  inner_list.allow_drag = !readonly;
  inner_list.icon_click = icon_click_cycles_type;
  inner_list.view_mode = 1;
  inner_list.column_stops.DeleteAll(true);
  inner_list.column_stops.Add(-1);
  inner_list.create(disp, par, px, py, pw, ph, lv_notifyproc, this);
  return 0;
}

// Reads the folder into a local vector first and replaces the rows only on success, so a false
// return leaves rows, paths and names as they were.
bool gwk_dir_lv::refresh_fol() {
  EasyStr keep;
  // Rows get new numbers below, so the selection is remembered by name.
  if (inner_list.current_item >= 0) keep = last_component(get_item_path(inner_list.current_item, false));
  std::vector<DlvEntry> entries;
  bool at_top = shown_folder.CompareNoCase(top_folder) == 0;
  int (*query)(void*, const char*, int) = notifyproc ? type_query_thunk : nullptr;
  if (!dlv_read_folder(shown_folder, at_top, file_types, list_broken_links, query, this, entries))
    return false;
  item_list->DeleteAll();
  // Rows keep the order of entries. Paths are found through data value 4 and not through the row
  // number, so lookups do not depend on that order.
  item_list->Sort = eslNoSort;
  item_list->Sort2 = eslNoSort;
  paths.clear();
  names.clear();
  for (const DlvEntry& e : entries) {
    // Taken before the two push_backs, so it is the position of this entry in both vectors; they
    // must grow together.
    int index = int(paths.size());
    paths.push_back(e.path);
    names.push_back(e.name);
    // Column one is the cleaned name, column two the path. Both are for display; operations read
    // paths instead.
    EasyStr text = shown_text(e.name) + "\x01" + e.path;
    // Icons are stored with 101 added, so icon 4 becomes 105. The type change in lv_notifyproc
    // adds the same offset.
    item_list->Add(5, text.c_str(), e.icon + 101, e.kind, e.type, e.flags, index);
  }
  // The old row number means nothing now. With -1 here, select_item_by_name falls back to row 0
  // when the remembered name is gone; if nothing was selected before, nothing is selected after.
  inner_list.current_item = -1;
  if (keep.NotEmpty()) select_item_by_name(keep);
  inner_list.draw(true, true, true);
  return true;
}

// Gives the stored path, or an empty string for a row that does not exist. With follow_link, a row
// whose low two flag bits are non-zero gives its link's target, one step deep.
EasyStr gwk_dir_lv::get_item_path(int i, bool follow_link) {
  int k = item_data(i, 4);
  if (k < 0 || k >= int(paths.size())) return EasyStr();
  EasyStr p = paths[size_t(k)];
  if (follow_link && (item_data(i, 3) & 3)) {
    EasyStr t = dlv_read_link(p);
    // An unreadable link falls back to its own path.
    if (t.IsEmpty()) return p;
    // A relative target counts from the folder holding the link: /a/b/link pointing to ../c gives
    // /a/b/../c.
    if (t[0] != '/') {
      EasyStr dir = p;
      char* s = strrchr(dir.c_str(), '/');
      if (s) *s = 0;
      t = dir + "/" + t;
    }
    return t;
  }
  return p;
}

// The name as read from the folder, which may hold the 0x01 byte that the shown text replaces.
EasyStr gwk_dir_lv::get_item_name(int i) {
  int k = item_data(i, 4);
  if (k < 0 || k >= int(names.size())) return EasyStr();
  return names[size_t(k)];
}

// Selects the first row whose last path component matches, ignoring case. Without a match the
// present selection stays, or row 0 is taken if there is none.
void gwk_dir_lv::select_item_by_name(const char* name) {
  for (int i = 0; i < item_list->NumStrings; i++) {
    if (last_component(get_item_path(i, false)).CompareNoCase(name) == 0) {
      inner_list.changesel(i);
      return;
    }
  }
  if (inner_list.current_item < 0) inner_list.changesel(0);
}

// Operation 1 moves, 2 copies and 3 makes a symbolic link; other values do nothing and return an
// empty string. The menu ids in drag_popup_notifyproc are built on these numbers.
EasyStr gwk_dir_lv::movecopylink_item(int operation, EasyStr from, EasyStr dest) {
  if (operation < 1 || operation > 3) return EasyStr();
  // Drops a trailing slash so that the join below does not double it; the root "/" is left alone.
  if (dest.NotEmpty() && dest.RightChar() == '/' && dest.Length() > 1) dest.SetLength(dest.Length() - 1);
  EasyStr name = last_component(from);
  EasyStr to;
  if (operation == 1) {
    // A move keeps the item's name, while copies and links take theirs from GetUniquePath. The
    // move is also the one operation here that is announced to the owner with code 13.
    to = dest + "/" + name;
    dlv_ccn_struct c{1, 0, 0, from, to, false};
    notify_ccn(this, c);
    c.took_effect = dlv_move(from, to);
    c.stage = 1;
    notify_ccn(this, c);
  } else if (operation == 2) {
    to = GetUniquePath(dest, name);
    dlv_copy(from, to);
  } else {
    to = GetUniquePath(dest, name);
    // An empty result tells the caller that no link was made.
    if (symlink(from, to) != 0) to = "";
  }
  // The folder is read again after failure too. For a move the returned path is the intended one,
  // so a caller that needs certainty checks the disk.
  refresh_fol();
  return to;
}

void gwk_dir_lv::delete_item() {
  int sel = inner_list.current_item;
  // Rows of kind 0 can be opened but not deleted or renamed.
  if (sel < 0 || item_data(sel, 1) == 0) return;
  EasyStr path = get_item_path(sel, false);
  // A link to a folder counts as a file here, so the question does not speak of deleting contents.
  bool folder = item_data(sel, 1) == 1 && (item_data(sel, 3) & 3) == 0;
  EasyStr text = Translation(folder ? "Are you sure you want to delete this folder and all its contents?"
                                    : "Are you sure you want to delete this file?");
  text += EasyStr("\n\n") + path;
  alert.set_icons(nullptr, 0, nullptr, 0);
  int answer = alert.ask(inner_list.display, text,
                         Translation(folder ? "Delete Folder" : "Delete File"),
                         EasyStr(Translation("Yes")) + "|" + Translation("No"), 1, 1);
  // The answer is the index in "Yes|No", so anything but 0 leaves the item in place.
  if (answer != 0) return;
  int n = item_list->NumStrings;
  // Picks the row below, or the one above for the last row: of 5 rows, deleting row 2 gives 3 and
  // deleting row 4 gives 3. A single row gives -1, no selection.
  int next = sel + 1 < n ? sel + 1 : sel - 1;
  inner_list.current_item = next;
  // The owner hears of the new selection before the delete starts, while the old item still
  // exists.
  if (notifyproc) notifyproc(this, 3, next);
  dlv_ccn_struct c{0, 0, 0, path, EasyStr(), false};
  notify_ccn(this, c);
  bool ok = dlv_delete(path);
  c.took_effect = ok;
  c.stage = 1;
  notify_ccn(this, c);
  if (ok) {
    // current_item is already the neighbour, so refresh_fol remembers that name and the neighbour
    // stays selected in the new list.
    refresh_fol();
    if (notifyproc) notifyproc(this, 12, intptr_t(path.c_str()));
  } else {
    // The item is still there, so the selection returns to it and the owner is told again.
    inner_list.current_item = -1;
    inner_list.changesel(sel);
    if (notifyproc) notifyproc(this, 3, sel);
  }
}

void gwk_dir_lv::rename_item() {
  int sel = inner_list.current_item;
  if (sel < 0 || item_data(sel, 1) == 0) return;
  EasyStr old_path = get_item_path(sel, false);
  EasyStr name = last_component(old_path), ext;
  int flags = item_data(sel, 3);
  if (item_data(sel, 1) == 2 && (flags & 0x100)) {
    char* dot = strrchr(name.c_str(), '.');
    if (dot) {
      ext = dot;
      *dot = 0;
      // Built again from the cut buffer, so the string's length agrees with the shortened text.
      name = EasyStr(name.c_str());
    }
  }
  gwk_prompt prompt;
  EasyStr answer = prompt.ask(inner_list.display, name, Translation("Enter Name"));
  if (answer.IsEmpty()) return;
  // A typed name is one component: "/" or "." and ".." would put the entry elsewhere.
  if (!dlv_name_ok(answer + ext) || !dlv_name_ok(answer)) return;
  EasyStr new_path = shown_folder + "/" + answer + ext;
  dlv_ccn_struct c{2, 0, flags, old_path, new_path, false};
  notify_ccn(this, c);
  // Never onto a taken name: the move refuses one.
  bool ok = dlv_move(old_path, new_path);
  // The owner gets stage 1 for a failed rename as well, so each stage 0 has its counterpart.
  c.took_effect = ok;
  c.stage = 1;
  notify_ccn(this, c);
  if (!ok) return;
  // Must be read before refresh_fol, after which sel may number a different row.
  bool was_folder = item_data(sel, 1) == 1;
  refresh_fol();
  // refresh_fol looked for the old name, so the new one has to be selected explicitly.
  select_item_by_name(answer + ext);
  // Code 11 hands over the folder's old path, then code 5 the row it now has. The path pointer is
  // valid only during the call.
  if (was_folder && notifyproc) notifyproc(this, 11, intptr_t(old_path.c_str()));
  if (notifyproc) notifyproc(this, 5, inner_list.current_item);
}

void gwk_dir_lv::new_folder() {
  gwk_prompt prompt;
  EasyStr answer = prompt.ask(inner_list.display, Translation("New Folder"), Translation("Enter Name"));
  if (answer.IsEmpty() || !dlv_name_ok(answer)) return;
  EasyStr path = GetUniquePath(shown_folder, answer);
  // The process umask takes bits away from 0777. On failure the list stays as it is.
  if (mkdir(path, 0777) != 0) return;
  refresh_fol();
  // Selects by the path really made, as GetUniquePath may have settled on a name other than the
  // typed one.
  select_item_by_name(last_component(path));
  if (notifyproc) notifyproc(this, 3, inner_list.current_item);
}

// Receives the embedded list's codes and turns them into this widget's own, which are numbered
// differently. value is a row for most codes, a key for 10 and a pointer to the drop struct for 7.
int gwk_dir_lv::lv_notifyproc(gwk_listview* lv, int code, intptr_t value) {
  gwk_dir_lv* v = static_cast<gwk_dir_lv*>(lv->owner);
  int i = int(value);
  switch (code) {
    case 1:
    case 3:
      if (v->notifyproc) v->notifyproc(v, 3, value);
      return 0;
    case 2:
    case 4: {
      if (i < 0) return 0;
      int kind = v->item_data(i, 1);
      if (kind == 0 || kind == 1) {
        // The link itself is not followed, so entering a linked folder shows it under the link's
        // path.
        EasyStr path = v->get_item_path(i, false);
        // A non-zero answer to code 8 means the owner handled the opening, and the list stays
        // where it is.
        if (v->notifyproc && v->notifyproc(v, 8, intptr_t(path.c_str()))) return 0;
        // refresh_fol reads shown_folder, so it has to change before the call and be put back if
        // the call fails.
        EasyStr old = v->shown_folder;
        v->shown_folder = path;
        // A folder that cannot be read (a link loop grown too long) leaves the list as it was.
        if (!v->refresh_fol()) {
          v->shown_folder = old;
          return 0;
        }
        // refresh_fol searched for the name selected in the previous folder; a newly entered
        // folder starts at its first row.
        v->inner_list.changesel(0);
        if (v->notifyproc) v->notifyproc(v, 3, 0);
        return 0;
      }
      return v->notifyproc ? v->notifyproc(v, code == 2 ? 4 : 2, i) : 0;
    }
    case 6:
      // Kinds 0 and 1, the rows that open as folders, answer 0; a file or no row answers 1.
      return (i < 0 || v->item_data(i, 1) == 2) ? 1 : 0;
    case 11:
      return (i < 0 || v->item_data(i, 1) == 0) ? 1 : 0;
    case 8: {
      int kind = v->item_data(i, 1);
      if (kind != 2) return 0;
      int t = v->item_data(i, 2), n = v->file_types.NumStrings;
      const char* ext = v->file_types[t].String;
      // Steps round the types from 2 to n-1, starting after the present one, to find another with
      // the same extension. With n = 6 and t = 4 it tries 5, 2, 3 and then 4, which is skipped.
      // With n = 2 the loop does not run, so the remainder is never taken by zero.
      for (int k = 1; k < n - 1 && ext; k++) {
        int c = 2 + (t - 2 + k) % (n - 2);
        if (c == t || !v->file_types[c].String || strcmp(v->file_types[c].String, ext) != 0) continue;
        ESLEntry& e = (*v->item_list)[i];
        int link = e.Data[3] & 3;
        e.Data[2] = c;
        ESLEntry& te = v->file_types[c];
        // The link bits choose among the type's icons: link 1 uses its value 1. A type without
        // that value uses icon 0.
        e.Data[0] = (link < te.NumData ? te.Data[link] : 0) + 101;
        v->inner_list.draw(false, true, true);
        if (v->notifyproc) v->notifyproc(v, 10, i);
        break;
      }
      return 1;
    }
    case 9: {
      if (v->readonly) return 0;
      // The same menu object also serves drops, so old items and icons are cleared before each
      // use.
      v->menu.items.DeleteAll();
      v->menu.icons = nullptr;
      if (i >= 0) {
        // delete_item and rename_item act on the current row, so the clicked row has to become
        // current first.
        if (i != lv->current_item) {
          lv->changesel(i);
          if (v->notifyproc) v->notifyproc(v, 3, i);
        }
        if (lv->current_item >= 0 && v->item_data(lv->current_item, 1) != 0) {
          // The last number is the command id, which drag_popup_notifyproc reads as data value 1;
          // separators carry 0 and do nothing.
          v->menu.items.Add(Translation("Delete") + "  (DEL)", -1, 60200);
          v->menu.items.Add(StripAndT("&Rename") + "  (F2)", -1, 60201);
          v->menu.items.Add("-", -1, 0);
        }
      }
      v->menu.items.Add(Translation("Refresh") + "  (ESC)", -1, 60203);
      v->menu.items.Add("-", -1, 0);
      v->menu.items.Add(Translation("New Folder"), -1, 60202);
      // The owner can add its own items now, before the menu opens. Ids below 60000, other than 0,
      // come back to it as code 7.
      if (v->notifyproc) v->notifyproc(v, 6, i);
      v->menu.create(lv->display, 0, -9999, 0, drag_popup_notifyproc, v);
      return 0;
    }
    case 10: {
      KeySym ks = KeySym(value);
      if (ks == XK_Escape) {
        // Escape reads the folder again even in a read-only view; the keys below need a writable
        // one.
        v->refresh_fol();
      } else if (!v->readonly && lv->current_item >= 0 && v->item_data(lv->current_item, 1) != 0) {
        if (ks == XK_Delete) v->delete_item();
        else if (ks == XK_F2) v->rename_item();
      }
      return 0;
    }
    case 7: {
      gwk_listview_drop_struct* d = reinterpret_cast<gwk_listview_drop_struct*>(value);
      if (d->target >= 0 && v->notifyproc) v->notifyproc(v, 3, d->target);
      if (!d->inside) {
        // A drop outside the list is the owner's affair, and it gets the list's struct unchanged.
        if (v->notifyproc) v->notifyproc(v, 1, value);
        return 0;
      }
      // The destination is the shown folder unless the drop hit a folder row other than the
      // dragged one. Source and destination are kept as paths in members, because the menu answers
      // later, when row numbers may have changed.
      v->drag_dest = v->shown_folder;
      if (d->target >= 0 && d->target != d->dragged && v->item_data(d->target, 1) <= 1)
        v->drag_dest = v->get_item_path(d->target, false);
      bool same = v->drag_dest == v->shown_folder;
      v->drag_src = v->get_item_path(d->dragged, false);
      // Button 1 moves at once; other buttons open a menu to choose from.
      if (d->button == 1) {
        if (!same) v->movecopylink_item(1, v->drag_src, v->drag_dest);
        return 0;
      }
      v->menu.items.DeleteAll();
      v->menu.icons = nullptr;
      int flags = v->item_data(d->dragged, 3);
      if (flags & 3) {
        // Link value 1 also offers work on the target. Ids are a base plus the operation number:
        // 60002 copies the dragged item and 60102 copies the link's target.
        if ((flags & 3) == 1) {
          v->menu.items.Add(Translation("Move Target Here"), -1, 60101);
          v->menu.items.Add(Translation("Copy Target Here"), -1, 60102);
          v->menu.items.Add("-", -1, 0);
        }
        if (!same) v->menu.items.Add(Translation("Move Link Here"), -1, 60001);
        v->menu.items.Add(Translation("Copy Link Here"), -1, 60002);
      } else {
        if (!same) v->menu.items.Add(StripAndT("&Move Here"), -1, 60001);
        v->menu.items.Add(StripAndT("&Copy Here"), -1, 60002);
        v->menu.items.Add(Translation("Link Here"), -1, 60003);
      }
      v->menu.items.Add("-", -1, 0);
      v->menu.items.Add(Translation("Cancel"), -1, 0);
      v->menu.create(lv->display, lv->handle, d->x + lv->border, d->y + lv->border,
                     drag_popup_notifyproc, v);
      return 0;
    }
  }
  return 0;
}

int gwk_dir_lv::drag_popup_notifyproc(gwk_popup* menu, int code, int index) {
  gwk_dir_lv* v = static_cast<gwk_dir_lv*>(menu->owner);
  if (code != 0 || index < 0 || index >= menu->items.NumStrings) return 0;
  ESLEntry& e = menu->items[index];
  // Separators and Cancel have id 0. The tests below depend on their order: exact ids first, then
  // rising upper limits.
  int id = e.NumData > 1 ? int(e.Data[1]) : 0;
  if (id == 0) return 0;
  if (id == 60200) v->delete_item();
  else if (id == 60201) v->rename_item();
  else if (id == 60202) v->new_folder();
  else if (id == 60203) v->refresh_fol();
  else if (id < 60000) {
    // The owner gets the item's index in the menu, not its id.
    if (v->notifyproc) v->notifyproc(v, 7, index);
  } else if (id < 60100) {
    v->movecopylink_item(id - 60000, v->drag_src, v->drag_dest);
  } else if (id < 60200) {
    EasyStr link = v->drag_src;
    EasyStr target = dlv_read_link(link);
    if (target.IsEmpty()) return 0;
    // A relative target is resolved against the link's folder, as in get_item_path.
    if (target[0] != '/') {
      EasyStr dir = link;
      char* s = strrchr(dir.c_str(), '/');
      if (s) *s = 0;
      target = dir + "/" + target;
    }
    EasyStr moved = v->movecopylink_item(id - 60100, target, v->drag_dest);
    if (id == 60101 && moved.NotEmpty()) {
      struct stat st;
      // The link follows its target only when the target really went there.
      if (lstat(moved, &st) == 0 && lstat(target, &st) != 0 && unlink(link) == 0) {
        // The old link had to be removed first, since symlink fails on an existing path. The
        // folder is then read again because the listing made during the move still saw the old
        // link.
        symlink(moved, link);
        v->refresh_fol();
      }
    }
  }
  return 0;
}
