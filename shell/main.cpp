// The program's entry point; the start-up, the main loop and the shutdown are in the shell.
#include "shell/shell.h"

int main(int argc, char** argv) { return plixa_main(argc, argv); }
