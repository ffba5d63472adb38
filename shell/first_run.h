// The first-run wizard: on a start whose settings name no TOS, a few boxes and choosers set up
// the TOS image, the disk manager's home folder (with a blank disk in A when it holds none) and
// the ST hard drives. It sets what the settings save stores; it writes no settings itself.
#pragma once

#include "support/easystr.h"

// The boxes and choosers the wizard asks through; the program's are in first_run_x11.cpp.
class IntroAsker {
public:
  virtual ~IntroAsker() = default;
  // A modal box; the index of the button clicked, 1 when the box was closed.
  virtual int ask(const char* text, const char* title, const char* buttons) = 0;
  // The chosen TOS image, "" when none was chosen.
  virtual EasyStr choose_tos() = 0;
  // A folder chosen from START (NAME proposed), "" when none; CORNER is the Ico16 icon.
  virtual EasyStr choose_folder(const char* start, const char* name, int corner) = 0;
  // A warning box with OK.
  virtual void warn(const char* text, const char* title) = 0;
};

// first_run.cpp
// True when the user gave up (start-up then ends), false when the set-up is complete.
bool PlixaIntro(IntroAsker& asker);

// first_run_x11.cpp: through the toolkit's alert and file selector.
bool PlixaIntro();
