// The General Info window under pointer and key input: the pages it lists, the About page,
// the document search and its stored text, and the links page's buttons; the disk database
// search's link to the links page.
#include "tests/dialogs/dialogs_x_fixture.h"

#include <X11/keysym.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "dialogs/dialogs.h"
#include "dialogs/dialogs_x11.h"
#include "dialogs/diskman_window.h"
#include "dialogs/info_text.h"
#include "harness/argument_recorder.h"
#include "harness/test_paths.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "support/config_store.h"

namespace {

namespace fs = std::filesystem;

// Opens the General Info window on a test X server, drives it with clicks and keys, and checks its
// page list, document text, search and links. The fixture's show() sets the page and returns once
// the list is visible; the accessors then find controls by id below the window or its panel.
// Documents are files the tests write into their own folder before opening the window, and
// plixa.ini there is the settings file. For links, the web command is replaced by a script that
// records its arguments in a file, which the test waits for.
std::string read_file(const std::string& path)
{
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class InfoWindow : public dlgx::DialogsX {
protected:
  void SetUp() override
  {
    DialogsX::SetUp();
    INIFile = path("plixa.ini").c_str();
    SettingsNotSaved = false;
  }
  void TearDown() override
  {
    // Correct even in tests that never call record_web_links, since saved_web is given the command
    // when the fixture is constructed.
    Comlines[0] = saved_web;
    InfoBox.Hide();
    DialogsX::TearDown();
  }
  void write(const std::string& name, const std::string& body) { std::ofstream(dir + "/" + name) << body; }
  // The web command becomes a script that writes its arguments, one a line, into "web".
  void record_web_links()
  {
    recorder::write_script(path("record"));
    saved_web = Comlines[0];
    // The program puts the address in place of [URL]. The quotes keep it one argument, so it is
    // recorded as a single line.
    Comlines[0] = (path("record") + " " + path("web") + " \"[URL]\"").c_str();
  }
  // What the web command was given, waiting up to 20 s for it.
  std::string web_arguments() { return recorder::wait_for(path("web")); }
  EasyStr saved_web = Comlines[0];
  void show(int page)
  {
    // Set before Show, which opens the window on this page or on About if the page is not listed.
    InfoBox.Page = page;
    InfoBox.Show();
    ASSERT_NE(InfoBox.Handle, 0u);
    // Waits for the list to be viewable, because a click sent before the window is on screen would
    // not reach it.
    ASSERT_TRUE(pump_until([this] {
      XWindowAttributes wa;
      return XGetWindowAttributes(dpy, list().handle, &wa) && wa.map_state == IsViewable;
    }));
    pump(50);
  }
  // Looked up at each call and not kept, since tests hide the window and open it again.
  gwk_listview& list() { return *static_cast<gwk_listview*>(gwk::find(InfoBox.Handle, INFO_ID_LIST)); }
  Window panel() { return gwk::find(InfoBox.Handle, INFO_ID_PANEL)->handle; }
  // Gives null when the current page has no control with this id; tests check for that before they
  // use the result.
  gwk* on_panel(int id) { return gwk::find(panel(), id); }
  gwk_textdisplay& document() { return *static_cast<gwk_textdisplay*>(on_panel(INFO_ID_DOCUMENT)); }
  std::vector<std::string> pages()
  {
    std::vector<std::string> names;
    for (int i = 0; i < list().item_list.NumStrings; i++) names.push_back(list().item_list[i].String);
    return names;
  }
  // Aims at the middle of the row, below a 1 pixel offset: with rows 20 high, row 1 is clicked at
  // 1 + 20 + 10 = 31. This holds only while the list is not scrolled.
  void click_row(int row) { click(list().handle, 30, 1 + row * list().row_height + list().row_height / 2); }
};

TEST_F(InfoWindow, ListsTheDocumentsThatAreThere)
{
  show(3);  // a saved page that is not listed
  // With no documents in the folder, only the two pages that need no file are listed.
  EXPECT_EQ(pages(), (std::vector<std::string>{"About", "Links"}));
  EXPECT_EQ(InfoBox.Page, TGeneralInfo::PAGE_ABOUT);
  EXPECT_EQ(list().current_item, 0);
  auto* about = static_cast<gwk_textdisplay*>(on_panel(INFO_ID_ABOUT));
  ASSERT_NE(about, nullptr);
  const std::string text = about->text.c_str();
  EXPECT_NE(text.find(std::string("Plixa Engine v") + plix_version_text), std::string::npos) << text;
  EXPECT_NE(text.find(std::string("Built ") + plix_version_date_text), std::string::npos) << text;
  // The window is closed before the files are written, and the next show() has to find them.
  InfoBox.Hide();

  // The single line break inside the paragraph is expected back as a space, while the blank line
  // between paragraphs stays.
  write("README", "A line\nwrapped.\n\nNext paragraph\n");
  write("FAQ", "Questions\n");
  write("disk image howto.txt", "How\n");
  show(TGeneralInfo::PAGE_README);
  EXPECT_EQ(pages(), (std::vector<std::string>{"X Readme", "FAQ", "About", "Links", "Disk Image Howto"}));
  EXPECT_EQ(list().current_item, 0);
  EXPECT_STREQ(document().text.c_str(), "A line wrapped.\n\nNext paragraph\n");
  click_row(1);
  EXPECT_EQ(InfoBox.Page, TGeneralInfo::PAGE_FAQ);
  EXPECT_STREQ(document().text.c_str(), "Questions\n");
}

TEST_F(InfoWindow, SearchStoresItsTextAtEachKeyAndWrapsAround)
{
  write("FAQ", "an apple\nbanana\nan apple pie\n");
  show(TGeneralInfo::PAGE_FAQ);
  gwk* field = on_panel(INFO_ID_SEARCH);
  ASSERT_NE(field, nullptr);
  click(field->handle, 10, 10);
  type_key(XK_a);
  // Read back from the file after one key, with the window still open, so the text is stored at
  // every key and not only on closing.
  EXPECT_STREQ(GetCSFStr("Info", "SearchText", "", INIFile).c_str(), "a");
  type_key(XK_p);
  EXPECT_STREQ(GetCSFStr("Info", "SearchText", "", INIFile).c_str(), "ap");
  std::vector<int> lines;
  for (int i = 0; i < 3; i++) {
    type_key(XK_Return);
    ASSERT_EQ(document().hilighted_lines.NumItems, 1);
    lines.push_back(document().hilighted_lines[0]);
  }
  EXPECT_EQ(lines, (std::vector<int>{0, 2, 0}));
  click(on_panel(INFO_ID_FIND)->handle, 5, 5);
  EXPECT_EQ(document().hilighted_lines[0], 2);

  // A settings file the program does not write over stays as it was.
  write("plixa.ini", "not a settings file\n");
  type_key(XK_x);
  // The whole file is compared, so a search key added at its end would be noticed too.
  EXPECT_EQ(read_file(dir + "/plixa.ini"), "not a settings file\n");
}

TEST_F(InfoWindow, LinksPageStartsTheProgramOfALink)
{
  record_web_links();
  // A line starting with "..." is a heading; a link takes two lines, its name and then its
  // address.
  write("plixa.new", "[LINKS]\n...Demos\nDemo site\nhttp://demo.example/\n[LINKSEND]\n");
  show(TGeneralInfo::PAGE_LINKS);
  // Three built-in links, the heading, the new link; nothing more.
  const Window surface = static_cast<gwk_scrollarea*>(on_panel(INFO_ID_LINKS_AREA))->surface;
  std::vector<gwk_button*> buttons;
  // The ids count up from INFO_ID_LINKS without a gap, so the first one not found ends the list.
  // The heading uses an id as well: 3 built-in links + 1 heading + 1 link = 5.
  for (int i = 0; gwk::find(surface, INFO_ID_LINKS + i); i++)
    buttons.push_back(static_cast<gwk_button*>(gwk::find(surface, INFO_ID_LINKS + i)));
  ASSERT_EQ(buttons.size(), 5u);
  EXPECT_STREQ(buttons[3]->text.c_str(), "Demos");
  // Name and address share the button's text, split by "|".
  EXPECT_STREQ(buttons[4]->text.c_str(), "Demo site|http://demo.example/");
  click(buttons[4]->handle, 5, 5);
  EXPECT_EQ(web_arguments(), "http://demo.example/\n");
}

TEST_F(InfoWindow, TheDiskDatabaseSearchLinksToTheLinksPage)
{
  record_web_links();
  write("disk image list.txt", "");
  DiskMan.InitGetContents();
  // ShowDatabaseDiag runs its own event loop until modal_result is set, so the input is queued as
  // script steps before the call.
  xt::Script s(dpy, host);
  s.then([] {});
  s.then([this] {
    // The search window's handle is not known here, so the link is looked for by its id among all
    // controls on a display.
    for (gwk* g = gwk::first_gwk; g; g = g->next)
      if (g->display && g->id == 201) click(g->handle, 5, 5);
  });
  s.then([] {});
  // Ends the dialog; without this step ShowDatabaseDiag would not return and the check below would
  // never run.
  s.then([] { gwk::modal_result = 2; });
  s.start();
  ShowDatabaseDiag();
  pump_until([&] { return s.done(); });
  EXPECT_EQ(web_arguments(), std::string(INFO_LINKS_PAGE) + "\n");
}

}  // namespace
