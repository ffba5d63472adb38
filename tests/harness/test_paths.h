// Where the tests find their assembled 68000 programs and shared data.
#pragma once

#include <string>
#include <vector>

namespace testpaths {

// Path of tests/NAME.s once assembled, e.g. m68k_binary("cpu/moveq").
std::string m68k_binary(const std::string& name);
// The bytes of an assembled program; fails the current test when it is missing.
std::vector<unsigned char> load_m68k_binary(const std::string& name);
// A folder under the shared data next to the source tree.
std::string shared_dir(const std::string& sub);
// The TOS the tests boot as the real operating system: the image PLIXA_TEST_TOS names, else
// the free TOS of the shared data.
std::string tos_image();
// PROGRAM, once assembled, as FOLDER/AUTO/NAME (the AUTO folder made if missing): a drive on
// FOLDER runs it at boot.
void put_auto_program(const std::string& folder, const std::string& program,
                      const std::string& name);
// A fresh empty folder for one test's files, removed by the caller's fixture or left in /tmp.
std::string make_temp_dir();

}  // namespace testpaths
