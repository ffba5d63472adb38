// The scroller texts of "plixa.new". Outside the scroller sections the file holds other
// sections (the information window's links); the second empty line met outside a scroller
// section ends the reading.
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "shell/shell_internal.h"

namespace {

// Lines are read in pieces of at most this many characters.
constexpr int SCROLLER_PIECE_CHARS = 197;

bool is_scroller_header(const char* s) {
  return strcasecmp(s, "[SCROLLERS]") == 0 || strcasecmp(s, "[XSCROLLERS]") == 0 ||
         strcasecmp(s, "[UNIXSCROLLERS]") == 0;
}

}  // namespace

void LoadScrollerTexts(EasyStringList& list, const char* path) {
  FILE* f = std::fopen(path, "r");
  if (!f) return;
  list.Sort = eslNoSort;
  char piece[SCROLLER_PIECE_CHARS + 1];
  bool in_section = false;
  bool line_continues = false;  // the last piece ended inside a line
  int empty_lines = 0;
  while (std::fgets(piece, sizeof(piece), f)) {
    size_t n = std::strlen(piece);
    bool ends_line = n && piece[n - 1] == '\n';
    if (ends_line) piece[--n] = 0;
    if (n && piece[n - 1] == '\r') piece[--n] = 0;
    // The line end of a line that filled whole pieces is not an empty line of its own.
    bool was_continuation = line_continues;
    line_continues = !ends_line;
    if (n == 0 && was_continuation) continue;

    if (in_section) {
      if (n == 0) in_section = false;
      else list.Add(piece);
    } else if (n == 0) {
      if (++empty_lines >= 2) break;
    } else if (is_scroller_header(piece)) {
      in_section = true;
    }
  }
  std::fclose(f);
}
