// A TOS image cut short: the program and run_machine take it, filled out with $FF, and say once
// that the file is shorter than a TOS ROM; the whole image is taken without a word.
// RUN_MACHINE_BINARY names the headless tool.
#include <cstdio>

#include "tests/shell/program_fixture.h"

namespace {

using namespace progx;

const char* const WARNING = "bytes, less than the 196608 of a TOS ROM: the file may be cut short.";

size_t count(const std::string& text, const std::string& what)
{
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
  return n;
}

class CutTos : public PlixaProgram {};

TEST_F(CutTos, TheProgramAndRunMachineSayOnceThatTheFileMayBeCutShort)
{
  ASSERT_NE(screen.dpy(), nullptr);
  if (!CopyTestTos("whole.img")) GTEST_SKIP() << "no TOS image";
  const std::string whole = read_file(dir + "/whole.img");
  std::ofstream(dir + "/cut.img", std::ios::binary) << whole.substr(0, 150000);
  const struct {
    const char* image;
    bool warned;
  } cases[] = {{"cut.img", true}, {"whole.img", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.image);
    const std::string said = std::string(dir) + "/" + c.image + " holds 150000 " + WARNING;

    const std::string cmd = std::string("'") + RUN_MACHINE_BINARY + "' '" + dir + "/" + c.image +
                            "' --frames 2 2>&1";
    FILE* out = popen(cmd.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string headless;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, out)) > 0;) headless.append(buf, n);
    EXPECT_EQ(pclose(out), 0) << headless;
    EXPECT_EQ(count(headless, WARNING), c.warned ? 1u : 0u) << headless;
    if (c.warned) {
      EXPECT_EQ(count(headless, said), 1u) << headless;
    }

    std::ofstream(dir + "/plixa.ini", std::ios::binary | std::ios::trunc)
        << "[Machine]\r\nROM_File=" << dir << "/" << c.image << "\r\n";
    Program p(dir);
    p.Start({});
    const Window main = MainWindow(p);
    EXPECT_NE(main, 0u) << p.Output();
    if (main) screen.Close(main);
    EXPECT_EQ(p.Wait(20), 0) << p.Output();
    EXPECT_EQ(count(p.Output(), WARNING), c.warned ? 1u : 0u) << p.Output();
    if (c.warned) {
      EXPECT_EQ(count(p.Output(), said), 1u) << p.Output();
    }
  }
}

}  // namespace
