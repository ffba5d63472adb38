/*
 * Prints the command-line help to standard output and defines the globals for the argument count
 * and vector, which start out as 0 and null. The help is a fixed table of text pieces written in
 * order, and printing it uses neither global.
 */
#include <cstdio>

#include "shell/shell.h"

int _argc = 0;
char** _argv = nullptr;

void PrintHelpToStdout() {
  // A piece is not a line: several end in a space and are continued by the next one, so a changed
  // piece must keep its own trailing space or line break.
  static const char* const pieces[] = {
      " \nplixa: run XPlixa, the Atari STE emulator for X \n",
      "by the Plixa developers\n",
      " \n",
      "Usage:  plixa [options] [disk_image_a [disk_image_b]] [cartridge]\n",
      "        plixa [options] [state_file]\n \n",
      "  disk image: name of disk image (extension ST/MSA/DIM/STT/ZIP/RAR) ",
      "for Plixa to load.  If 2 disks are specified, the first ",
      "will be ST drive A: and the second drive B:.\n \n",
      "  cartridge:  name of a cartridge image (.STC) to be loaded.\n \n",
      "  state file: previously saved state file (.STS) to load.  If none ",
      "is specified, Plixa will load \"auto.sts\" provided ",
      "the relevant option is checked in the Options dialog.\n \n",
      "  tos image:  name of TOS image to use (.IMG or .ROM).\n \n",
      "  options:    list of options separated by spaces.  Options are case-",
      "independent and can be prefixed by -, --, / or nothing.\n",
      "              NOSHM: disable use of Shared Memory.\n",
      "              NOSOUND: no sound output.\n",
      "              SOF=<n>: set sound output frequency to <n> Hz.\n",
      "              PABUFSIZE=<n>: set PortAudio buffer size to <n> samples.\n",
      "              FONT=<string>: use a different font.\n",
      "              HELP: print this message and quit.\n",
      "              INI=<file>: use <file> instead of plixa.ini to ",
      "initialise options.\n",
      "              TRANS=<file>: use <file> instead of searching for ",
      "Translate.txt or Translate_*.txt to ",
      "translate the GUI text.\n \n",
      "All of these options (except INI= and TRANS=) can be changed ",
      "from the GUI once Plixa is running.  It is easiest just to run ",
      "Plixa and play with the GUI.\n\n",
  };
  // fputs adds no line break, unlike puts, and takes no format string. "...If none " and "is
  // specified, Plixa will load..." therefore come out as one line.
  for (const char* piece : pieces) std::fputs(piece, stdout);
}
