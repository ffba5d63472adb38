// The program's entry point. Until the machine, the main window and the settings are
// wired together, it prints the banner and the usage text and exits.
#include <cstdio>

#include "input/input.h"
#include "shell/shell.h"
#include "sound/sound.h"
#include "support/host.h"

namespace {

// The folder of the program file without a trailing "/"; the current folder when the
// program was found through the search path.
EasyStr program_folder() {
  EasyStr dir = GetEXEDir();
  if (dir.Empty()) return GetCurrentDir();
  if (dir.RightChar() == '/') return dir.Lefts(dir.Length() - 1);  // "/" becomes "", the root
  return dir;
}

}  // namespace

int main(int argc, char** argv) {
  _argc = argc;
  _argv = argv;
  for (int i = 1; i < argc; ++i) {
    if (IsHelpArgument(argv[i])) {
      PrintHelpToStdout();
      return 0;
    }
  }
  std::printf("\n-- Plixa Engine v%s --\n\n", plix_version_text);
  sound_use_rtaudio();
  RunDir = WriteDir = program_folder();
  HD6301.Init();  // before the display opens
  // Not yet built: the start-up sequence that opens the display and runs the machine.
  PrintHelpToStdout();
  return 0;
}
