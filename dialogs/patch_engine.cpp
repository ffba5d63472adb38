// Applying a patch file: [OFFSETS] names found by pattern, then the [PATCH] lines written item
// by item. The whole file is checked and every address worked out before the first write, so a
// damaged file changes nothing.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "dialogs/patch_engine.h"
#include "support/host.h"

// Turns the text of a patch file into writes on a PatchMemory and reports what became of them.
// patch_apply_file loads the bytes and hands them to patch_apply, which resolves the [OFFSETS]
// names by pattern search, turns the [PATCH] lines into start addresses with items, and then sends
// the items through patch_poke. The searches are over before the first write, so they see memory
// as it was. The PatchOutcome gathers counts, unfound names or the reason for a refusal, and
// patch_alert words it for the user. patch_offered stands apart and only compares two version
// numbers.
bool patch_poke(PatchMemory& memory, uint32_t& address, int size, uint32_t value)
{
  address &= 0xFFFFFF;
  const uint32_t at = address;
  // Moves on before any check, so a refused item still takes up its room and the items after it
  // land where the patch meant them.
  address += uint32_t(size);
  if (size != 1 && size != 2 && size != 4) return false;
  // An item is written whole or not at all: with ram_end() at 0x80000, four bytes at 0x7FFFE would
  // end at 0x80002, so none is stored.
  if (uint64_t(at) + uint64_t(size) <= memory.ram_end()) {
    // Most significant byte first: 0x1234 with size 2 puts 0x12 at the address and 0x34 after it.
    for (int i = 0; i < size; i++) memory.set_ram_byte(at + uint32_t(i), uint8_t(value >> (8 * (size - 1 - i))));
    return true;
  }
  if (at >= PATCH_IO_START && at + uint32_t(size) <= 0x1000000) return memory.io_write(at, size, value);
  return false;
}

namespace {

// The text is a view into the string given to section_lines, which must stay alive and unchanged
// while the lines are in use.
struct Line {
  std::string_view text;
  int number;
};

// The lines of the section whose header follows a line feed, without the header line.
std::vector<Line> section_lines(const std::string& text, const char* header)
{
  std::vector<Line> lines;
  const size_t at = text.find(std::string("\n") + header);
  if (at == std::string::npos) return lines;
  // Starts one past the header's own line feed, otherwise the section would end where it begins.
  size_t end = text.find("\n[", at + 1);
  if (end == std::string::npos) end = text.size();
  int number = 1;
  for (size_t i = 0; i <= at; i++) number += text[i] == '\n';
  size_t p = at + 1;
  // Skip the header line.
  while (p < end && text[p] != '\r' && text[p] != '\n') p++;
  while (p < end) {
    // Only line feeds raise the number, so CR LF counts once; the empty piece between the two
    // characters is dropped below, as blank lines are.
    if (text[p] == '\n') number++;
    p++;
    const size_t start = p;
    while (p < end && text[p] != '\r' && text[p] != '\n') p++;
    if (p > start) lines.push_back({std::string_view(text).substr(start, p - start), number});
  }
  return lines;
}

std::string trim_spaces(std::string_view s)
{
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

// "$", "0X" or nothing, then one to eight hexadecimal digits.
bool is_hex_address(const std::string& s)
{
  // Expects upper-case text, as patch_apply makes it. A bare word of hex digits passes too, so
  // BEEF is an address unless [OFFSETS] has that name.
  size_t p = s.compare(0, 1, "$") == 0 ? 1 : (s.compare(0, 2, "0X") == 0 ? 2 : 0);
  const size_t n = s.size() - p;
  if (n < 1 || n > 8) return false;
  for (; p < s.size(); p++)
    if (!std::isxdigit(static_cast<unsigned char>(s[p]))) return false;
  return true;
}

struct Found {
  std::string name;
  uint32_t address;
};

struct Write {
  uint32_t start;
  std::vector<PatchItem> items;
};

PatchOutcome damaged(std::string reason, int line)
{
  PatchOutcome o;
  o.kind = PatchOutcome::damaged;
  o.reason = std::move(reason);
  o.line = line;
  return o;
}

}  // namespace

PatchOutcome patch_apply(std::string_view file, PatchMemory& memory)
{
  if (file.size() > PATCH_FILE_MAX) return damaged("The file is larger than 1 MB.", 0);
  // Names and numbers are later passed on as C strings, which would end early at a NUL.
  if (const size_t nul = file.find('\0'); nul != std::string_view::npos) {
    int line = 1;
    for (size_t i = 0; i < nul; i++) line += file[i] == '\n';
    return damaged("The file holds a NUL byte.", line);
  }
  std::string text(file);
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');

  PatchOutcome outcome;
  std::vector<Found> table;
  // Holds each name listed, found or not, while the table holds the found ones. The difference
  // separates a pattern missing from memory, which skips a line, from an unknown name, which
  // condemns the file.
  std::vector<std::string> defined;
  for (const Line& line : section_lines(text, "[OFFSETS]")) {
    const size_t eq = line.text.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string name = trim_spaces(line.text.substr(0, eq));
    defined.push_back(name);
    bool word_aligned = false;
    std::vector<uint8_t> pattern;
    for (const PatchItem& item : patch_parse_items(line.text.substr(eq + 1), word_aligned))
      for (int b = item.size - 1; b >= 0; b--) pattern.push_back(uint8_t(item.value >> (8 * b)));
    const uint32_t found = patch_find_bytes(memory, pattern, word_aligned, 0, 1);
    if (found != PATCH_NOT_FOUND) table.push_back({name, found});
  }
  auto lookup = [&](const std::string& name) -> const Found* {
    // A name may be listed several times with different patterns; the first entry that was found
    // in memory wins.
    for (const Found& f : table)
      if (f.name == name) return &f;
    return nullptr;
  };
  auto is_defined = [&](const std::string& name) {
    for (const std::string& d : defined)
      if (d == name) return true;
    return false;
  };

  std::vector<Write> writes;
  for (const Line& line : section_lines(text, "[PATCH]")) {
    const size_t eq = line.text.find('=');
    if (eq == std::string_view::npos) continue;
    std::string_view where = line.text.substr(0, eq);
    size_t sign = where.find('-');
    if (sign == std::string_view::npos) sign = where.find('+');
    const std::string name = trim_spaces(where.substr(0, sign));
    const Found* f = lookup(name);
    uint32_t start;
    if (f == nullptr && is_defined(name)) {
      bool listed = false;
      for (const std::string& u : outcome.unfound) listed = listed || u == name;
      if (!listed) outcome.unfound.push_back(name);
      continue;
    }
    if (sign != std::string_view::npos) {
      if (f == nullptr) continue;
      const uint32_t offset = HexToVal(std::string(where.substr(sign + 1)).c_str());
      // With the name found at 0xFC0100, "-10" gives 0xFC00F0. The unsigned result may wrap, and
      // patch_poke keeps its low 24 bits.
      start = where[sign] == '-' ? f->address - offset : f->address + offset;
    } else if (f != nullptr) {
      start = f->address;
    } else if (is_hex_address(name)) {
      start = HexToVal(name.c_str());
    } else {
      // Leaves while the writes are still only collected, so memory is untouched even when earlier
      // lines were good.
      return damaged("\"" + name + "\" is neither an [OFFSETS] name nor an address.", line.number);
    }
    bool word_aligned = false;
    writes.push_back({start, patch_parse_items(line.text.substr(eq + 1), word_aligned)});
  }

  for (const Write& w : writes) {
    uint32_t address = w.start;
    for (const PatchItem& item : w.items) {
      // A refused item does not stop the rest; its size goes into the other count, and the kind
      // stays "applied".
      if (patch_poke(memory, address, item.size, item.value))
        outcome.bytes_written += uint64_t(item.size);
      else
        outcome.bytes_not_written += uint64_t(item.size);
    }
  }
  return outcome;
}

PatchOutcome patch_apply_file(const char* path, PatchMemory& memory)
{
  FILE* f = std::fopen(path, "rb");
  if (f == nullptr) {
    PatchOutcome o;
    o.kind = PatchOutcome::cannot_open;
    return o;
  }
  std::string bytes;
  char buffer[65536];
  bool failed = false;
  for (;;) {
    const size_t n = std::fread(buffer, 1, sizeof buffer, f);
    bytes.append(buffer, n);
    // Gives up soon after the limit is passed, so a huge file is never held whole. A file of
    // exactly 1 MB passes and ends with a read of zero bytes.
    if (bytes.size() > PATCH_FILE_MAX) break;
    if (n < sizeof buffer) {
      // A short read means end of file or an error, and only ferror tells which; it has to be
      // asked before fclose.
      failed = std::ferror(f) != 0;
      break;
    }
  }
  std::fclose(f);
  if (bytes.size() > PATCH_FILE_MAX) return damaged("The file is larger than 1 MB.", 0);
  if (failed) return damaged("The file could not be read whole.", 0);
  return patch_apply(bytes, memory);
}

PatchAlert patch_alert(const PatchOutcome& o, std::string (*translate)(const char*))
{
  // Only fixed texts go through the translation; reasons, names and numbers are added as they are.
  auto t = [translate](const char* s) { return translate ? translate(s) : std::string(s); };
  PatchAlert a{"", t("Patch Error"), 48};
  if (o.kind == PatchOutcome::cannot_open) {
    a.text = t("Couldn't open the patch file!");
    return a;
  }
  if (o.kind == PatchOutcome::damaged) {
    a.text = t("The patch file is damaged and was not applied.") + "\n" + o.reason;
    if (o.line > 0) a.text += "\n" + t("Line") + " " + std::to_string(o.line);
    return a;
  }
  // Success is judged by bytes written, not by the kind. Refused bytes and unfound names are added
  // below in either case, so a partly applied patch shows both.
  if (o.bytes_written > 0) {
    a.text = t("Patch successfully applied, number of bytes changed: ") + std::to_string(o.bytes_written);
    a.title = t("Successful Patch");
    a.icon = 64;
  } else {
    a.text = t("This patch file doesn't appear to do anything!");
  }
  if (o.bytes_not_written > 0)
    a.text += "\n" + t("Bytes not written (ROM, unmapped or refused): ") + std::to_string(o.bytes_not_written);
  if (!o.unfound.empty()) {
    a.text += "\n" + t("Not found in memory: ");
    for (size_t i = 0; i < o.unfound.size(); i++) a.text += (i ? ", " : "") + o.unfound[i];
  }
  return a;
}

namespace {

// A decimal number with an optional fraction; reading stops at anything else.
double read_decimal(const char* s)
{
  double v = 0;
  while (*s >= '0' && *s <= '9') v = v * 10 + (*s++ - '0');
  if (*s == '.') {
    // Each further digit weighs a tenth of the one before: "3.75" is 3 + 0.7 + 0.05. A second
    // point ends the reading.
    double scale = 0.1;
    for (s++; *s >= '0' && *s <= '9'; s++, scale /= 10) v += (*s - '0') * scale;
  }
  return v;
}

}  // namespace

bool patch_offered(const char* obsolete, const char* version)
{
  const double limit = read_decimal(obsolete && *obsolete ? obsolete : "9999");
  // Strictly above: a patch whose limit equals the program's version is no longer offered.
  return limit > read_decimal(version);
}
