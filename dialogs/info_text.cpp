// The links list, the README reflow, the document search and the link commands of the General
// Info window.
#include "dialogs/info_text.h"

#include <cctype>
#include <cstdio>

// Turns plain text into what the General Info window shows and does, without touching a widget.
// info_links puts the built-in links before those info_parse_links finds in a file, which
// file_lines has first cut into lines. info_reflow and info_search serve the document pages, and
// info_link_command maps a link's text to a program number and argument. Nothing is kept between
// calls: the caller hands back next_position to search on.
const char* const INFO_WEBSITE = "https://plixa.example.org/";
const char* const INFO_LINKS_PAGE = "https://plixa.example.org/links.htm";

namespace {

// Longer lines of the scroller-text file are skipped whole.
constexpr size_t kLinksLineMax = 5000;

std::string upper(std::string_view s)
{
  std::string u(s);
  // toupper is undefined for most negative values, which a plain char above 127 can be. The length
  // stays the same, so positions found in the copy hold for the original.
  for (char& c : u) c = char(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

bool starts_with_nocase(std::string_view s, std::string_view prefix)
{
  return s.size() >= prefix.size() && upper(s.substr(0, prefix.size())) == upper(prefix);
}

// The file's lines without their CR and LF, each marked when it was too long to take.
struct FileLine {
  std::string_view text;
  bool too_long;
};

std::vector<FileLine> file_lines(std::string_view file)
{
  std::vector<FileLine> lines;
  size_t p = 0;
  while (p < file.size()) {
    size_t end = file.find('\n', p);
    if (end == std::string_view::npos) end = file.size();
    std::string_view line = file.substr(p, end - p);
    // The line break counts too: 4999 bytes before it are accepted, 5000 are not.
    const bool too_long = end - p + 1 > kLinksLineMax;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    lines.push_back({line, too_long});
    p = end + 1;
  }
  return lines;
}

}  // namespace

std::vector<InfoLink> info_parse_links(std::string_view file)
{
  std::vector<InfoLink> links;
  const std::vector<FileLine> lines = file_lines(file);
  size_t i = 0;
  while (i < lines.size() && (lines[i].too_long || lines[i].text.substr(0, 7) != "[LINKS]")) i++;
  // Lines of the section that are not too long and not empty.
  std::vector<std::string_view> body;
  // With no [LINKS] line, i is already at the end and the result is empty. Without [LINKSEND] the
  // section runs to the end of the file.
  for (i++; i < lines.size(); i++) {
    if (lines[i].too_long) continue;
    if (lines[i].text.substr(0, 10) == "[LINKSEND]") break;
    if (!lines[i].text.empty()) body.push_back(lines[i].text);
  }
  for (size_t k = 0; k < body.size(); k++) {
    // A heading takes one line, a link two, its name and then its address. A name left alone at
    // the end is dropped.
    if (body[k].substr(0, 3) == "...") {
      links.push_back({std::string(body[k].substr(3)), "", true});
    } else if (k + 1 < body.size()) {
      links.push_back({std::string(body[k]), std::string(body[k + 1]), false});
      k++;
    }
  }
  return links;
}

std::vector<InfoLink> info_links(const char* path, std::string (*translate)(const char*))
{
  auto t = [translate](const char* s) { return translate ? translate(s) : std::string(s); };
  std::vector<InfoLink> links = {
      {t("Plixa home page"), INFO_WEBSITE, false},
      {t("Plixa source code"), "https://git.example.org/plixa/plixa", false},
      {t("Atari ST pages"), "https://atari-st.example.net/", false},
  };
  FILE* f = std::fopen(path, "rb");
  if (f == nullptr) return links;
  std::string bytes;
  char buffer[16384];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
  std::fclose(f);
  for (InfoLink& l : info_parse_links(bytes)) links.push_back(std::move(l));
  return links;
}

std::string info_reflow(std::string_view text)
{
  std::string out(text);
  for (size_t i = 0; i < out.size(); i++) {
    if (text[i] != '\n') continue;
    // The ends of the text count as line breaks, so a final one stays. "a\nb\n\nc" becomes "a
    // b\n\nc".
    const char next = i + 1 < text.size() ? text[i + 1] : '\n';
    const char previous = i > 0 ? text[i - 1] : '\n';
    // Blank lines separate paragraphs; a line starting with a dot stays a line of its own.
    if (next != '.' && next != '\n' && previous != '\n') out[i] = ' ';
  }
  return out;
}

std::optional<InfoFound> info_search(std::string_view document, std::string_view needle,
                                     int position, const std::vector<int>& linestarts)
{
  if (needle.empty()) return std::nullopt;
  const std::string doc = upper(document), want = upper(needle);
  if (position < 0 || size_t(position) > doc.size()) position = 0;
  size_t at = doc.find(want, size_t(position));
  if (at == std::string::npos && position != 0) at = doc.find(want);
  if (at == std::string::npos) return std::nullopt;
  InfoFound found{int(at), 0, int(at) + 1};
  // The display's last entry closes the text; the lines are those before it.
  const int lines = int(linestarts.size()) - 1;
  for (int l = 0; l < lines; l++)
    if (linestarts[size_t(l)] <= int(at)) found.line = l;
  if (found.line + 1 < lines) found.next_position = linestarts[size_t(found.line) + 1];
  return found;
}

std::optional<InfoCommand> info_link_command(std::string_view text)
{
  if (const size_t bar = text.find('|'); bar != std::string_view::npos) text.remove_prefix(bar + 1);
  // hyperlink_np puts the argument into a list separated by line breaks, which a line break in the
  // address would split.
  for (char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return std::nullopt;
  if (starts_with_nocase(text, "http://") || starts_with_nocase(text, "https://"))
    return InfoCommand{0, std::string(text)};
  if (starts_with_nocase(text, "ftp://")) return InfoCommand{1, std::string(text)};
  if (starts_with_nocase(text, "mailto:")) {
    text.remove_prefix(7);
    if (text.empty() || text.front() == '-') return std::nullopt;
    return InfoCommand{2, std::string(text)};
  }
  return std::nullopt;
}
