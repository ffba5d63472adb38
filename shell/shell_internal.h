// Helpers private to the shell.
#pragma once

#include "support/easystringlist.h"

// scroller_texts.cpp
// Appends to LIST, in file order, the texts of the scroller-text file at PATH: every line of a
// "[SCROLLERS]", "[XSCROLLERS]" or "[UNIXSCROLLERS]" section up to its first empty line. The
// list stops sorting. A missing file changes nothing.
void LoadScrollerTexts(EasyStringList& list, const char* path);
