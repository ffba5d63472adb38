/*
 * Builds paths from two compile-time folders, one for assembled programs and one for shared data,
 * and reads or copies files from them.
 */
#include "harness/test_paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace testpaths {

std::string m68k_binary(const std::string& name) {
  return std::string(PLIXA_M68K_BIN_DIR) + "/" + name + ".bin";
}

std::vector<unsigned char> load_m68k_binary(const std::string& name) {
  std::ifstream in(m68k_binary(name), std::ios::binary);
  // This check does not stop the caller: with the file missing it goes on with an empty vector.
  EXPECT_TRUE(in.good()) << "missing assembled program " << m68k_binary(name);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

std::string shared_dir(const std::string& sub) {
  return std::string(PLIXA_SHARED_DIR) + "/" + sub;
}

std::string tos_image() {
  const char* named = std::getenv("PLIXA_TEST_TOS");
  // A variable set to an empty string counts as unset.
  return named && *named ? named : shared_dir("tos/etos192us.img");
}

void put_auto_program(const std::string& folder, const std::string& program,
                      const std::string& name) {
  const std::filesystem::path autofolder = std::filesystem::path(folder) / "AUTO";
  std::filesystem::create_directories(autofolder);
  const std::vector<unsigned char> prog = load_m68k_binary(program);
  std::ofstream(autofolder / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(prog.data()), std::streamsize(prog.size()));
}

std::string make_temp_dir() {
  // mkdtemp fills in the X's in place, so the template must be a writable array; the result is
  // copied into the string before the array goes away.
  char tmpl[] = "/tmp/plixa-test-XXXXXX";
  const char* dir = mkdtemp(tmpl);
  EXPECT_NE(dir, nullptr) << "cannot make a temporary folder";
  return dir ? dir : "/tmp";
}

}  // namespace testpaths
