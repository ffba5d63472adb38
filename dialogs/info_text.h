// The General Info window's text work, apart from its widgets: the links list, the README
// reflow, the document search and the choice of program for a link.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The project's own links, fixed at build time.
extern const char* const INFO_WEBSITE;     // the About page's link
extern const char* const INFO_LINKS_PAGE;  // the disk manager's "links page"

struct InfoLink {
  std::string name, address;  // a heading has no address
  bool heading = false;
};

// The three built-in links, then the [LINKS] section of the scroller-text file at `path` (none
// when it cannot be read). `translate` maps the built-in names to the user's language.
std::vector<InfoLink> info_links(const char* path, std::string (*translate)(const char*) = nullptr);
// The [LINKS] part of a scroller-text file's bytes alone.
std::vector<InfoLink> info_parse_links(std::string_view file);

// The README with its single line breaks made spaces, so paragraphs wrap to the window.
std::string info_reflow(std::string_view text);

struct InfoFound {
  int index;          // where the text starts
  int line;           // its wrapped line
  int next_position;  // where the next search begins
};
// Finds `needle` in `document`, ignoring case, from `position`, once more from the start when
// that finds nothing. `linestarts` are the wrapped lines' first characters (the display's,
// closing index included). Nothing for an empty needle or when the text does not occur.
std::optional<InfoFound> info_search(std::string_view document, std::string_view needle,
                                     int position, const std::vector<int>& linestarts);

struct InfoCommand {
  int comline;           // 0 web, 1 FTP, 2 e-mail
  std::string argument;  // what [URL] and [ADDRESS] become
};
// The program a link button starts, from the button's text ("name|address" or an address);
// nothing for other schemes, control characters or an e-mail address that reads as an option.
std::optional<InfoCommand> info_link_command(std::string_view button_text);
