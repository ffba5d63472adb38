// The tool windows' X sides, each installed by InstallDialogsX, and the ids of their widgets.
#pragma once

// patches_x11.cpp
void InstallPatchesWindowX();
enum { PATCHES_ID_APPLY = 100, PATCHES_ID_CHOOSE = 200, PATCHES_ID_LIST = 300,
       PATCHES_ID_PANELS = 301 };  // the panels: Description, Apply When, Version, Patch Author

// info_x11.cpp
void InstallInfoWindowX();
enum { INFO_ID_LIST = 60000, INFO_ID_PANEL = -4, INFO_ID_FIND = 500, INFO_ID_SEARCH = 501,
       INFO_ID_DOCUMENT = 502, INFO_ID_ABOUT = 503, INFO_ID_LINKS_AREA = 504,
       INFO_ID_LINKS = 600 };  // the links page's entries, in order from INFO_ID_LINKS
