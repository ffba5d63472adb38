// The General Info window: a list of pages on the left; the page on the right is rebuilt on
// a panel whenever another is chosen.
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "dialogs/dialogs.h"
#include "dialogs/dialogs_x11.h"
#include "dialogs/info_text.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "shell/shell_x11.h"
#include "support/config_store.h"
#include "toolkit/toolkit.h"

namespace {

// Shows the information window and swaps its pages. show_window fills the list from ListedPages,
// creates the panel page_p and calls create_page for the current page; a choice in the list
// reaches list_notify, which empties the panel and calls create_page again. The controls at file
// scope are reused this way, so a page has to be destroyed before the next is created. InfoBox
// holds the page and the position where the next document search starts. That position belongs to
// one text and is reset by show_document and when search_notify stores new search text.
constexpr int PANEL_W = 500, PANEL_H = 460;
constexpr int LABEL = 0x5, BUTTON = 0x1, LINK = 0x21;

gwk_listview page_lv;
gwk_button page_p;  // the parent of every page's controls
gwk_button thanks_label, about_link;
gwk_textdisplay about_text, credits_text, readme_text;
gwk_scrollarea links_area;

// Gives info_links the function pointer it expects, and returns a copy that outlives the temporary
// translation.
std::string translate(const char* s) { return Translation(s).c_str(); }

std::string read_whole(const EasyStr& path)
{
  std::string bytes;
  FILE* f = std::fopen(path, "rb");
  // A missing or unreadable file gives an empty page.
  if (f == nullptr) return bytes;
  char buffer[16384];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
  std::fclose(f);
  return bytes;
}

void create_about_page()
{
  EasyStr text = EasyStr("Plixa Engine v") + plix_version_text + "\n" + "Built " + plix_version_date_text +
                 "\n" + "Written by the plixa developers";
  if (TranslateBuf) text += EasyStr("\n\n") + Translation("Translation by [Your Name]");
  const int w = PANEL_W - 20;
  about_text.create(XD, page_p.handle, 10, 10, w, 20, BkCol, false);
  about_text.id = INFO_ID_ABOUT;
  about_text.set_text(text);
  if (gwk::font) about_text.line_h = gwk::font->ascent + gwk::font->descent + 2;
  // The height depends on how the text wraps, so the display is created with a provisional 20
  // pixels and resized once the lines are counted.
  const int lines = about_text.wordwrap(w - 2 * (about_text.margin + about_text.border), gwk::font, 1000);
  const int th = lines * about_text.line_h + 2 * about_text.border + 4;
  about_text.h = th;
  XResizeWindow(XD, about_text.handle, unsigned(w), unsigned(th));
  about_text.draw(true);
  // The label and the link are a text line high, and the credits give way so that the link
  // stays inside the panel whatever the font.
  const int fh = gwk::font ? gwk::font->ascent + gwk::font->descent : 13;
  const int label_h = fh + 4, link_h = fh + 2;
  thanks_label.create(XD, page_p.handle, 10, th + 20, w, label_h, nullptr, nullptr, LABEL,
                      Translation("Thanks To"), 0, BkCol, nullptr);
  EasyStr credits;
  for (int i = 0; Credits[i]; i++) credits += EasyStr(i ? "\n" : "") + Credits[i];
  const int credits_y = th + 20 + label_h;
  // The first limit holds for fonts up to 16 pixels high: at 13 the two are 390 - th and 396 - th.
  // At 20 the second, 382 - th, is smaller and makes the credits shorter.
  const int ch = std::min(PANEL_H - th - 70, PANEL_H - credits_y - 10 - link_h - 2);
  credits_text.create(XD, page_p.handle, 10, credits_y, w, ch, WhiteCol, false);
  credits_text.set_text(credits);
  credits_text.draw(true);
  about_link.create(XD, page_p.handle, 10, credits_y + ch + 10, gwk::get_text_width(XD, INFO_WEBSITE) + 10,
                    link_h, hyperlink_np, nullptr, LINK, INFO_WEBSITE, 0, BkCol, nullptr);
}

void create_links_page()
{
  links_area.create(XD, page_p.handle, 1, 1, PANEL_W - 2, PANEL_H - 2, nullptr, nullptr);
  links_area.id = INFO_ID_LINKS_AREA;
  int y = 10, id = INFO_ID_LINKS;
  for (const InfoLink& l : info_links(RunDir + "/plixa.new", translate)) {
    const int w = gwk::get_text_width(XD, l.name.c_str()) + 10;
    gwk_button* b;
    if (l.heading) {
      // A heading gets 10 extra pixels above it: one at the top starts at 20 and, being 25 high,
      // puts the next control at 50.
      y += 10;
      b = new gwk_button(XD, links_area.surface, 10, y, w, 25, nullptr, nullptr, LABEL, l.name.c_str(), 0, BkCol,
                         nullptr);
    } else {
      // info_link_command later cuts the text at the bar to recover the address.
      const std::string text = l.name + "|" + l.address;
      b = new gwk_button(XD, links_area.surface, 10, y, w, 20, hyperlink_np, nullptr, LINK, text.c_str(), 0,
                         BkCol, nullptr);
    }
    b->id = id++;
    y += b->h + 5;
  }
  links_area.adjust();
}

void search_document()
{
  TGeneralInfo& info = InfoBox;
  gwk_edit* ed = static_cast<gwk_edit*>(gwk::find(page_p.handle, INFO_ID_SEARCH));
  if (ed == nullptr || ed->text.Empty() || readme_text.handle == 0) return;
  // The line starts copied below exist only once the text has been wrapped, which drawing does.
  if (!readme_text.wrapped) readme_text.draw(true);
  const std::vector<int> starts(readme_text.linestarts.Data,
                                readme_text.linestarts.Data + readme_text.linestarts.NumItems);
  const auto found = info_search(readme_text.text.c_str(), ed->text.c_str(), info.SearchPosition, starts);
  // Without a match the highlight, scroll position and SearchPosition stay as they were.
  if (!found) return;
  readme_text.hilighted_lines.NumItems = 0;
  readme_text.hilighted_lines.Add(found->line);
  readme_text.scrollto((found->line < 3 ? 0 : found->line - 3) * readme_text.line_h);
  readme_text.draw(true);
  info.SearchPosition = found->next_position;
}

int find_notify(gwk_button* but, int code, int*)
{
  if (code == 1 && but->id == INFO_ID_FIND) search_document();
  return 0;
}

int search_notify(gwk_edit* ed, int code, int)
{
  if (code == 2) {
    InfoStoreSearchText(ed->text);
    InfoBox.SearchPosition = 0;
  } else if (code == 1) {
    search_document();
  }
  return 0;
}

void show_document(const char* name, bool reflow)
{
  std::string text = read_whole(RunDir + "/" + name);
  if (reflow) text = info_reflow(text);
  if (gwk::find(page_p.handle, INFO_ID_FIND) == nullptr) {
    const EasyStr search = Translation("Search"), find = Translation("Find");
    const int label_w = gwk::get_text_width(XD, search) + 10;
    const int find_w = gwk::get_text_width(XD, find) + 8;
    new gwk_button(XD, page_p.handle, 5, 5, label_w, 25, nullptr, nullptr, LABEL, search, 0, BkCol, nullptr);
    new gwk_button(XD, page_p.handle, PANEL_W - find_w - 5, 5, find_w, 25, find_notify, nullptr, BUTTON, find,
                   INFO_ID_FIND, BkCol, nullptr);
    // The field takes what the translated label and button leave over, ending 5 pixels before the
    // Find button.
    const int field_x = 5 + label_w;
    gwk_edit* ed = new gwk_edit(XD, page_p.handle, field_x, 5, PANEL_W - find_w - 10 - field_x, 25,
                                search_notify, nullptr);
    ed->id = INFO_ID_SEARCH;
    // The field starts with the text that InfoStoreSearchText last put into the settings file.
    ed->set_text(GetCSFStr("Info", "SearchText", "", INIFile), false);
  }
  readme_text.create(XD, page_p.handle, 5, 35, PANEL_W - 10, PANEL_H - 40, WhiteCol, false);
  readme_text.id = INFO_ID_DOCUMENT;
  readme_text.set_text(text.c_str());
  readme_text.scrollto(0);
  readme_text.draw(true);
  InfoBox.SearchPosition = 0;
}

void create_page(int page)
{
  switch (page) {
  case TGeneralInfo::PAGE_ABOUT: create_about_page(); break;
  case TGeneralInfo::PAGE_LINKS: create_links_page(); break;
  case TGeneralInfo::PAGE_README: show_document("README", true); break;
  case TGeneralInfo::PAGE_WIN32_README: show_document("win32.help", false); break;
  case TGeneralInfo::PAGE_FAQ: show_document("FAQ", false); break;
  case TGeneralInfo::PAGE_HOWTO: show_document("disk image howto.txt", false); break;
  default: break;
  }
}

int list_notify(gwk_listview* lv, int code, intptr_t)
{
  if ((code != 1 && code != 3) || lv->current_item < 0) return 0;
  const ESLEntry& e = lv->item_list[lv->current_item];
  // Data[1] is the page number, the second value given to item_list.Add in show_window; the icon
  // comes before it.
  const int page = e.NumData > 1 ? e.Data[1] : TGeneralInfo::PAGE_ABOUT;
  // Choosing the current page again would rebuild it and lose the scroll and search positions.
  if (page == InfoBox.Page) return 0;
  gwk::destroy_children_of(page_p.handle);
  InfoBox.Page = page;
  create_page(page);
  return 0;
}

void hide_window()
{
  TGeneralInfo& info = InfoBox;
  if (!XD || !info.Handle) return;
  // InfoBox.Page is left alone, so the next opening returns to the same page.
  info.StandardHide();
  if (PlixWin) InfBut.set_check(false);
}

int win_proc(void*, Window, XEvent* ev)
{
  if (gwk::is_close_request(ev))
    hide_window();
  return 0;
}

void show_window()
{
  TGeneralInfo& info = InfoBox;
  if (!XD || info.Handle) return;
  const std::vector<TGeneralInfo::PageEntry> pages = TGeneralInfo::ListedPages();
  page_lv.item_list.DeleteAll();
  // Keeps the order of ListedPages.
  page_lv.item_list.Sort = eslNoSort;
  page_lv.view_mode = 1;
  page_lv.icons = &Ico16;
  for (const auto& p : pages) page_lv.item_list.Add(p.text, p.icon, p.page);
  // The list has to be filled before this, as its widest entry sets the window's width.
  const int list_w = page_lv.get_max_width(XD);
  if (info.StandardShow(list_w + PANEL_W, PANEL_H, Translation("General Info"), 10, 0, win_proc)) return;
  bool listed = false;
  // The saved page may be a document that is no longer present; About needs no file.
  for (const auto& p : pages) listed = listed || p.page == info.Page;
  if (!listed) info.Page = TGeneralInfo::PAGE_ABOUT;
  page_lv.create(XD, info.Handle, 0, 0, list_w, PANEL_H, list_notify, &info);
  page_lv.id = INFO_ID_LIST;
  page_lv.select_item_by_data(info.Page, 1);
  page_p.create(XD, info.Handle, list_w, 0, PANEL_W, PANEL_H, nullptr, &info, LABEL, "", INFO_ID_PANEL, BkCol,
                nullptr);
  // Called directly because list_notify ignores a selection equal to InfoBox.Page.
  create_page(info.Page);
  if (PlixWin) InfBut.set_check(true);
  XMapWindow(XD, info.Handle);
  XFlush(XD);
}

}  // namespace

void InstallInfoWindowX() { info_window = {show_window, hide_window}; }
