// The program's entry point. Until the machine, the main window and the settings are
// wired together, it prints the banner and the usage text and exits.
#include <cstdio>

#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "sound/sound.h"

int main(int argc, char** argv) {
  _argc = argc;
  _argv = argv;
  if (ComLineFirstHelp(argc, argv)) {
    PrintHelpToStdout();
    return 0;
  }
  std::printf("\n-- Plixa Engine v%s --\n\n", plix_version_text);
  sound_use_rtaudio();
  // Not yet built: the start-up sequence that opens the display and runs the machine.
  PrintHelpToStdout();
  return 0;
}
