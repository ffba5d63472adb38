// A state of the real TOS saved by one run_machine process and loaded by another, saved while
// TOS boots and at its desktop: the state names the TOS image as the program's own states do,
// and the loading process ends with the state (processor, chips and RAM) of the saving process
// and of one that never saved. TOS sets its clock from the host's (the keyboard's at RESET):
// every run is given the same time of day. RUN_MACHINE_BINARY names the tool.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "harness/test_paths.h"

namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& p)
{
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Where two files part, or "" when they are alike.
std::string difference(const fs::path& a, const fs::path& b)
{
  const std::string x = read_file(a), y = read_file(b);
  if (x == y) return "";
  size_t i = 0;
  while (i < x.size() && i < y.size() && x[i] == y[i]) i++;
  return a.filename().string() + " and " + b.filename().string() + " differ at byte " + std::to_string(i);
}

TEST(RunMachine, TosStateCarriesToASecondProcess)
{
  const std::string tos = testpaths::tos_image();
  if (!fs::exists(tos)) GTEST_SKIP() << "no TOS image at " << tos;
  const fs::path d = testpaths::make_temp_dir();
  // 31 December 2026, 23:59 UTC.
  const std::string run = std::string("'") + RUN_MACHINE_BINARY + "' '" + tos + "' --host-time 1798761540";
  auto run_in = [&](const std::string& args) {
    const std::string cmd = "cd '" + d.string() + "' && " + run + " " + args + " > out.txt 2>&1";
    return std::system(cmd.c_str()) == 0;
  };
  for (int k : {5, 300, 1800}) {
    SCOPED_TRACE("saved at frame " + std::to_string(k));
    const std::string frames = " --frames " + std::to_string(k + 50);
    ASSERT_TRUE(run_in(frames + " --save-state s.sts --save-frame " + std::to_string(k) + " --dump-ram a.ram"))
        << read_file(d / "out.txt");
    ASSERT_TRUE(run_in(frames + " --save-state c.sts --dump-ram c.ram")) << read_file(d / "out.txt");
    EXPECT_NE(read_file(d / "s.sts").find(fs::canonical(tos).string()), std::string::npos)
        << "the state names no TOS image";
    ASSERT_TRUE(run_in("--frames 50 --load-state s.sts --save-state b.sts --dump-ram b.ram"))
        << read_file(d / "out.txt");
    EXPECT_NE(read_file(d / "out.txt").find("state loaded"), std::string::npos);
    EXPECT_EQ(difference(d / "a.ram", d / "b.ram"), "");
    EXPECT_EQ(difference(d / "a.ram", d / "c.ram"), "");
    EXPECT_EQ(difference(d / "b.sts", d / "c.sts"), "");
  }
  fs::remove_all(d);
}

}  // namespace
