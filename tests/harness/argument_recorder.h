// A stand-in for a program the system starts (a web browser, a mail program): a script that
// records the arguments it was given.
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace recorder {

// Writes the script SCRIPT. Run as "SCRIPT OUT ARG...", it puts each ARG on a line of its own
// into OUT, written aside and then renamed, so that a record that is there is whole.
inline void write_script(const std::string& script)
{
  std::ofstream(script) << "#!/bin/sh\nout=\"$1\"; shift\n"
                           "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$out.part\"\n"
                           "mv \"$out.part\" \"$out\"\n";
  chmod(script.c_str(), 0755);
}

// The record OUT, waiting up to 20 s for it; empty when none came.
inline std::string wait_for(const std::string& out)
{
  for (int i = 0; i < 1000 && !std::filesystem::exists(out); i++)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::ifstream f(out, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

}  // namespace recorder
