// Link buttons clicked with the pointer: the address reaches the configured program as one
// argument, and links of other schemes start nothing.
#include "../toolkit/x_fixture.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "dialogs/dialogs.h"
#include "harness/argument_recorder.h"
#include "harness/test_paths.h"
#include "shell/shell_internal.h"

namespace {

namespace fs = std::filesystem;

class LinkButton : public xt::XToolkit {
protected:
  std::string dir, script;
  void SetUp() override
  {
    XToolkit::SetUp();
    dir = testpaths::make_temp_dir();
    // Each command records its arguments in a file named after it.
    script = dir + "/record";
    recorder::write_script(script);
    for (int i = 0; i < 3; i++) saved[i] = Comlines[i];
    Comlines[0] = (script + " " + dir + "/web \"[URL]\"").c_str();
    Comlines[1] = (script + " " + dir + "/ftp [URL]").c_str();
    Comlines[2] = (script + " " + dir + "/mail \"[ADDRESS]\"").c_str();
  }
  void TearDown() override
  {
    for (int i = 0; i < 3; i++) Comlines[i] = saved[i];
    fs::remove_all(dir);
    XToolkit::TearDown();
  }
  // Clicks a link button showing TEXT.
  void click_link(const std::string& text)
  {
    gwk_button link;
    link.create(dpy, host, 20, 20, 200, 20, hyperlink_np, nullptr, 0x21, text.c_str(), 7,
                gwk::col_bk, gwk::font);
    pump(20);
    click(link.handle, 5, 5);
    pump(30);
    gwk::destroy(&link);
  }
  // The arguments recorded in WHICH, waiting up to 20 s for them; the record is removed.
  std::string recorded(const char* which)
  {
    const std::string path = dir + "/" + which;
    const std::string got = recorder::wait_for(path);
    fs::remove(path);
    return got;
  }
  EasyStr saved[3];
};

TEST_F(LinkButton, EachSchemeStartsItsProgram)
{
  const struct {
    const char* text;
    const char* record;
    const char* arguments;
  } cases[] = {
      {"Site|http://a.example/", "web", "http://a.example/\n"},
      {"Secure|https://a.example/x", "web", "https://a.example/x\n"},
      {"Files|ftp://f.example/pub", "ftp", "ftp://f.example/pub\n"},
      {"Mail|mailto:me@example.org", "mail", "me@example.org\n"},
      {"Odd|http://a.example/\"it's\" a b", "web", "http://a.example/\"it's\" a b\n"},
  };
  for (const auto& c : cases) {
    click_link(c.text);
    EXPECT_EQ(recorded(c.record), c.arguments) << c.text;
  }
}

TEST_F(LinkButton, OtherLinksStartNothing)
{
  for (const char* text : {"Local|file:///etc/passwd", "Plain text", "Mail|mailto:-oX", "Ctl|http://a\x01"}) {
    click_link(text);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Only the script itself is there.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << text;
  }
}

}  // namespace
