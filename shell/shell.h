// Application shell: start-up, command line, settings, run control and the main window.
#pragma once

#include "support/config.h"

extern int _argc;
extern char** _argv;

extern const char* plix_version_text;
extern const char* plix_version_date_text;

// usage.cpp
void PrintHelpToStdout();
// True when ARG is one of the help keywords (-h, HELP, --help, /HELP, ...).
bool IsHelpArgument(const char* arg);
